# Precompiled headers: the Qt, GoogleTest and standard headers nearly every
# unit of a target includes, parsed once per target instead of once per
# unit, which is most of a unit's compile time. Targets with the same
# flags and Qt modules share one (REUSE_FROM); the compiler refuses a
# precompiled header made with other Qt module definitions or sanitizer
# options.
option(VELMARIN_PRECOMPILED_HEADERS "Precompile the headers most units include" ON)
if(NOT VELMARIN_PRECOMPILED_HEADERS)
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

# The toolkit, the windows of the trick and the program's entry.
set(VELMARIN_PCH_WIDGETS
  <QApplication> <QByteArray> <QImage> <QPainter> <QString> <QTimer> <QWidget>
  <functional> <memory> <vector>)
# Test programs on Qt's GUI types: pictures, sprites, the desktop tests.
set(VELMARIN_PCH_GUI_TESTS
  <gtest/gtest.h> <QByteArray> <QImage> <QString>
  <algorithm> <functional> <memory> <string> <vector>)
# The widget tests.
set(VELMARIN_PCH_WIDGET_TESTS <gtest/gtest.h> <QTest> ${VELMARIN_PCH_WIDGETS})

# Unity builds for the test programs and the artwork tool (each folder's
# CMakeLists.txt turns them on): up to 16 of a target's units compiled as
# one, which saves most of what each unit costs beyond its own code (the
# precompiled header's load, the templates every test instantiates, the
# debug information of the headers). The program and the toolkit are
# compiled unit by unit, as they ship. A unity build makes the helpers of
# one unit visible to the others, so two units of a test program may not
# define the same name for different things.
set(VELMARIN_UNITY_BATCH 16)
