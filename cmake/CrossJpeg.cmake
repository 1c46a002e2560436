# libjpeg-turbo for a cross build (Windows, the web), as JPEG::JPEG:
# Debian's own source package, of the version the Linux build links (that
# of the installed libjpeg62-turbo-dev), fetched by apt into this tree
# (scripts/fetch-debian-source), unpacked with Debian's patches and built
# here as a static library with this tree's toolchain. Nothing prebuilt
# for the target comes in. It is built once per tree and version: a second
# build finds it done.
#
# The includer sets VELMARIN_JPEG_SIMD_OPTIONS: the SIMD code and its
# assembler where the target has them (nasm for Windows), or
# -DWITH_SIMD=OFF (WebAssembly, for which this version has none).
execute_process(
  COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" libjpeg62-turbo-dev
  OUTPUT_VARIABLE velmarin_jpeg_source RESULT_VARIABLE failed)
if(failed OR NOT velmarin_jpeg_source MATCHES "^([^ ]+) ([^ ]+)$")
  message(FATAL_ERROR "A cross build takes libjpeg-turbo's source of the version the Linux build "
                      "links, named by the installed libjpeg62-turbo-dev, which is missing: "
                      "scripts/install-deps windows (or web) installs it.")
endif()
set(VELMARIN_JPEG_PACKAGE ${CMAKE_MATCH_1})
set(VELMARIN_JPEG_VERSION ${CMAKE_MATCH_2})
# A folder per version, without the epoch (make takes a colon for a rule).
string(REGEX REPLACE "^[0-9]+:" "" version_folder ${VELMARIN_JPEG_VERSION})
set(jpeg_dir ${CMAKE_BINARY_DIR}/libjpeg-turbo-${version_folder})
set(jpeg_install ${jpeg_dir}/install)
set(jpeg_library ${jpeg_install}/lib/libjpeg.a)

# The library alone: its command-line programs are not needed here. Under
# make, the outer make's $(MAKE) shares its job slots with the library's
# build, which would otherwise compile one file at a time; Ninja builds in
# parallel by itself.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(jpeg_build_command $(MAKE) jpeg-static)
else()
  set(jpeg_build_command ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static)
endif()

include(ExternalProject)
ExternalProject_Add(libjpeg-turbo
  PREFIX ${jpeg_dir}
  DOWNLOAD_COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source
                   ${VELMARIN_JPEG_PACKAGE} ${VELMARIN_JPEG_VERSION} libjpeg62-turbo-dev ${jpeg_dir}
  SOURCE_DIR ${jpeg_dir}/source
  BINARY_DIR ${jpeg_dir}/build
  INSTALL_DIR ${jpeg_install}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
             ${VELMARIN_REPRODUCIBLE_ARGS}
             -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
             -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
             -DWITH_TURBOJPEG=OFF ${VELMARIN_JPEG_SIMD_OPTIONS}
  BUILD_COMMAND ${jpeg_build_command}
  INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory <INSTALL_DIR>/lib <INSTALL_DIR>/include
          COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib/
          COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/jconfig.h <SOURCE_DIR>/jpeglib.h
                  <SOURCE_DIR>/jmorecfg.h <SOURCE_DIR>/jerror.h <INSTALL_DIR>/include/
  BUILD_BYPRODUCTS ${jpeg_library}
  LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)

file(MAKE_DIRECTORY ${jpeg_install}/include)
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION ${jpeg_library}
  INTERFACE_INCLUDE_DIRECTORIES ${jpeg_install}/include)
add_dependencies(JPEG::JPEG libjpeg-turbo)
