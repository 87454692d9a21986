# The licences of what the Windows program links in besides the system's DLLs, for the
# release package: ${CMAKE_BINARY_DIR}/licences.txt holds one line per text,
#   name in the package <tab> file it is copied from <tab> what it covers
# and scripts/package.sh takes the texts from that list alone. A library linked in adds
# its lines here.
#
# Every program is linked with -static: the mingw-w64 runtime (its start-up code, the C
# runtime's additions and winpthreads) and GCC's libgcc and libstdc++ are inside the
# .exe files. Debian's copyright files of the packages they come from are their notices;
# GCC's libraries are GPL 3 with the GCC Runtime Library Exception 3.1 (in GCC's file),
# which lets a program compiled with GCC carry them under terms of its own choosing.

string(REPLACE "_" "-" vistelo_debian_arch ${CMAKE_SYSTEM_PROCESSOR})
set(vistelo_licence_lines
  "Licences/mingw-w64 runtime.txt\t/usr/share/doc/mingw-w64-${vistelo_debian_arch}-dev/copyright\tthe mingw-w64 runtime: start-up code, C runtime additions and winpthreads"
  "Licences/GCC runtime libraries.txt\t/usr/share/doc/gcc-mingw-w64-${vistelo_debian_arch}-posix-runtime/copyright\tlibgcc and libstdc++ of GCC: GPL 3 with the GCC Runtime Library Exception 3.1"
  "Licences/GPL-3.txt\t/usr/share/common-licenses/GPL-3\tthe GNU General Public License 3, which that exception refers to")

# libjpeg-turbo, built from its unpacked source and linked statically.
if(TARGET vistelo_jpeg AND VISTELO_LIBJPEG_TURBO_SOURCE)
  list(APPEND vistelo_licence_lines
    "Licences/libjpeg-turbo.txt\t${VISTELO_LIBJPEG_TURBO_SOURCE}/LICENSE.md\tlibjpeg-turbo (IJG, BSD 3-clause and zlib licences)"
    "Licences/libjpeg-turbo README.ijg.txt\t${VISTELO_LIBJPEG_TURBO_SOURCE}/README.ijg\tthe Independent JPEG Group's notice for libjpeg-turbo")
endif()

string(REPLACE ";" "\n" vistelo_licence_text "${vistelo_licence_lines}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/licences.txt CONTENT "${vistelo_licence_text}\n" @ONLY)
