// The program's version, written here only: the version resource and the About box,
// the program's own version text, the CMake project and the release package
// (scripts/package.sh) all take it from this file. The text is what the program shows
// and writes into its settings file: the major number, a point and the minor number in
// two digits.
#pragma once

#define VISTELO_VERSION_MAJOR 2
#define VISTELO_VERSION_MINOR 0
#define VISTELO_VERSION_TEXT "2.00"
