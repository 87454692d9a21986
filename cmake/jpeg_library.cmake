# libjpeg-turbo, the one library the program links besides the system's. Gives the
# target `vistelo_jpeg`, which the core links.
#  - Native Linux build: the system's development package (libjpeg62-turbo-dev).
#  - Cross build with mingw-w64: built here, statically, from Debian's source package,
#    which scripts/install-deps.sh unpacks outside the repository (see
#    scripts/fetch-libjpeg-turbo.sh); SIMD on, the TurboJPEG API left out.
#  - Native Windows build (MSYS2): the distribution's package, linked statically.

function(vistelo_default_jpeg_source out)
  if(DEFINED ENV{VISTELO_DEPS_DIR})
    set(cache $ENV{VISTELO_DEPS_DIR})
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(cache $ENV{XDG_CACHE_HOME}/vistelo)
  else()
    set(cache $ENV{HOME}/.cache/vistelo)
  endif()
  set(${out} ${cache}/libjpeg-turbo PARENT_SCOPE)
endfunction()

vistelo_default_jpeg_source(default_source)
set(VISTELO_LIBJPEG_TURBO_SOURCE ${default_source} CACHE PATH
    "libjpeg-turbo's unpacked source, for the mingw-w64 builds")

if(NOT WIN32)
  find_package(JPEG REQUIRED)
  add_library(vistelo_jpeg INTERFACE)
  target_link_libraries(vistelo_jpeg INTERFACE JPEG::JPEG)
elseif(CMAKE_CROSSCOMPILING)
  if(NOT EXISTS ${VISTELO_LIBJPEG_TURBO_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No libjpeg-turbo source in ${VISTELO_LIBJPEG_TURBO_SOURCE}: "
                        "run scripts/install-deps.sh (or set VISTELO_LIBJPEG_TURBO_SOURCE)")
  endif()
  include(ExternalProject)
  set(jpeg_build ${CMAKE_BINARY_DIR}/libjpeg-turbo)
  file(MAKE_DIRECTORY ${jpeg_build})
  # $(MAKE) shares the parent build's job slots; `cmake --build` started from make gets
  # no jobserver and compiles the library one file at a time.
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(jpeg_build_command $(MAKE) jpeg-static)
  else()
    set(jpeg_build_command ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static --parallel)
  endif()
  # Only the static library is built: not the tools, tests or documentation.
  ExternalProject_Add(libjpeg_turbo
    SOURCE_DIR ${VISTELO_LIBJPEG_TURBO_SOURCE}
    BINARY_DIR ${jpeg_build}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_ASM_NASM_COMPILER=nasm
      # Its own default is a Windows path, which its package files cannot use here.
      -DCMAKE_INSTALL_PREFIX=${jpeg_build}/unused-install
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
      -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
      # The encoder's arithmetic coding makes such files for the tests.
      -DWITH_TURBOJPEG=OFF -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=ON
    BUILD_COMMAND ${jpeg_build_command}
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${jpeg_build}/libjpeg.a)
  add_library(vistelo_jpeg_static STATIC IMPORTED)
  set_target_properties(vistelo_jpeg_static PROPERTIES
    IMPORTED_LOCATION ${jpeg_build}/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES "${VISTELO_LIBJPEG_TURBO_SOURCE};${jpeg_build}")
  add_dependencies(vistelo_jpeg_static libjpeg_turbo)
  add_library(vistelo_jpeg INTERFACE)
  target_link_libraries(vistelo_jpeg INTERFACE vistelo_jpeg_static)
else()
  find_path(VISTELO_JPEG_INCLUDE jpeglib.h REQUIRED)
  find_library(VISTELO_JPEG_ARCHIVE NAMES libjpeg.a jpeg REQUIRED)
  add_library(vistelo_jpeg INTERFACE)
  target_include_directories(vistelo_jpeg INTERFACE ${VISTELO_JPEG_INCLUDE})
  target_link_libraries(vistelo_jpeg INTERFACE ${VISTELO_JPEG_ARCHIVE})
endif()
