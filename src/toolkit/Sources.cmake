# The toolkit's sources (relative to this folder), on Qt; the readers of
# stored data are the core's (src/core).
set(VELMARIN_TOOLKIT_SOURCES
  AccessibilityBus.cpp
  ClientAreaWidget.cpp
  ClientScroller.cpp
  ComponentFactory.cpp
  ControlAccessible.cpp
  ControlProperties.cpp
  ErrorReport.cpp
  FormBinding.cpp
  HandlerCall.cpp
  Narration.cpp
  PlatformChoice.cpp
  QtConversion.cpp
  TApplication.cpp
  TButton.cpp
  TCanvas.cpp
  TForm.cpp
  TImage.cpp
  TImageList.cpp
  TLabel.cpp
  TTimer.cpp
  TimerService.cpp
  TitleStrip.cpp
  WindowFrame.cpp
  WindowPlacement.cpp)
# The Qt modules it links (VELMARIN_TOOLKIT_QT_COMPONENTS), the other
# libraries (VELMARIN_TOOLKIT_LIBRARIES), and per platform the notice that
# the desktop session ends, the accessibility bus (on Unix AT-SPI, which is
# D-Bus), the check that the display opens, a window's name on the
# taskbar, where the window system's keyboard focus is, and the font
# configuration read ahead.
set(VELMARIN_TOOLKIT_QT_COMPONENTS Widgets)
set(VELMARIN_TOOLKIT_LIBRARIES)
if(WIN32)
  list(APPEND VELMARIN_TOOLKIT_SOURCES SessionEndNotice_windows.cpp AccessibilityBus_windows.cpp
       DisplayCheck_windows.cpp IconName_windows.cpp WindowFocus_windows.cpp
       FontConfigWarmUp_windows.cpp)
elseif(UNIX)
  list(APPEND VELMARIN_TOOLKIT_SOURCES SessionEndNotice_unix.cpp AccessibilityBus_unix.cpp
       DisplayCheck_unix.cpp IconName_xcb.cpp WindowFocus_xcb.cpp
       FontConfigWarmUp_unix.cpp)
  list(APPEND VELMARIN_TOOLKIT_QT_COMPONENTS DBus)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  list(APPEND VELMARIN_TOOLKIT_LIBRARIES PkgConfig::XCB PkgConfig::FONTCONFIG)
endif()
