# The test builds of the program with one thing broken in its form
# resources, which the desktop tests (tests/desktop/variants) and the
# page's tests (tests/web/variants) start alike. Each broken resource is
# derived from the real one when CMake runs, so they never drift apart;
# a derivation that no longer finds what it breaks stops the
# configuration.
#
# velmarin_broken_builds(VARIANT command): calls the includer's
# command(name [OUTPUT_NAME name] FORMS form...) once a broken build, with
# `real_forms`, `assets` and `derived` set as derive_form asks.
include(${PROJECT_SOURCE_DIR}/cmake/DeriveForm.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/HexCount.cmake)

macro(velmarin_broken_builds)
  cmake_parse_arguments(broken "" "VARIANT" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${real_forms}/Main.form ${real_forms}/Boi.form ${assets}/pictures/choice.jpg)

  # The main window's resource names a class of component there is none
  # of. (A resource that does not parse stops the build instead.)
  derive_form(OUT broken-form FROM Main.form REGEX "object Button1: TButton" REPLACE "object Button1: TPushButton")
  cmake_language(CALL ${broken_VARIANT} velmarin-broken-form
                 FORMS ${derived}/broken-form/Main.form ${real_forms}/Boi.form)

  # The naming picture's stream says it holds no JPEG data. The file name
  # has capitals and an extension, which the application title loses.
  derive_form(OUT broken-picture FROM Main.form
              REGEX "@count pictures/naming.jpg" REPLACE "00000000")
  cmake_language(CALL ${broken_VARIANT} velmarin-broken-picture OUTPUT_NAME Velmarin-Broken-Picture.bin
                 FORMS ${derived}/broken-picture/Main.form ${real_forms}/Boi.form)

  # The spinner's image list counts more frames than its bitmaps hold.
  derive_form(OUT broken-image-list FROM Boi.form REGEX "04000000" REPLACE "09000000")
  cmake_language(CALL ${broken_VARIANT} velmarin-broken-image-list
                 FORMS ${real_forms}/Main.form ${derived}/broken-image-list/Boi.form)

  # The choice picture cut off halfway: its headers read, its pixels do
  # not, which shows only when the layer is first painted.
  file(SIZE ${assets}/pictures/choice.jpg broken_choice_size)
  math(EXPR broken_half "${broken_choice_size} / 2")
  file(READ ${assets}/pictures/choice.jpg broken_choice_hex LIMIT ${broken_half} HEX)
  velmarin_hex_count(${broken_half} broken_half_count)
  derive_form(OUT corrupt-picture FROM Main.form
              REGEX "@count pictures/choice.jpg[ \t\r\n]+@bytes pictures/choice.jpg"
              REPLACE "${broken_half_count}\n      ${broken_choice_hex}")
  cmake_language(CALL ${broken_VARIANT} velmarin-corrupt-picture
                 FORMS ${derived}/corrupt-picture/Main.form ${real_forms}/Boi.form)
endmacro()
