# The toolkit's sources, for the program's build and the fuzzers' tree:
# VELMARIN_TOOLKIT_SOURCES (relative to this folder) holds all of them but
# the JPEG picture class, which is a library of its own.
set(VELMARIN_TOOLKIT_SOURCES
  BmpReader.cpp
  ClientAreaWidget.cpp
  Colors.cpp
  ComponentFactory.cpp
  ControlProperties.cpp
  Exception.cpp
  FormBinding.cpp
  FormError.cpp
  FormTree.cpp
  FormValue.cpp
  HandlerCall.cpp
  PictureStream.cpp
  TApplication.cpp
  TButton.cpp
  TCanvas.cpp
  TFont.cpp
  TForm.cpp
  TImage.cpp
  TImageList.cpp
  TLabel.cpp
  TTimer.cpp
  TimerService.cpp
  WindowFrame.cpp
  WindowPlacement.cpp)
# The platform's notice that the desktop session ends.
if(WIN32)
  list(APPEND VELMARIN_TOOLKIT_SOURCES SessionEndNotice_windows.cpp)
elseif(UNIX)
  list(APPEND VELMARIN_TOOLKIT_SOURCES SessionEndNotice_unix.cpp)
endif()
set(VELMARIN_JPEG_SOURCES TJPEGImage.cpp)
