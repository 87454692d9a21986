#!/usr/bin/env bash
# Installs with apt-get whatever the build and the tests need and this machine lacks,
# then fetches libjpeg-turbo's source package for the Windows builds (outside the
# repository; see fetch-libjpeg-turbo.sh).
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev libbenchmark-dev python3
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386
  fonts-wine xvfb xauth x11-utils imagemagick
  libjpeg62-turbo-dev nasm dpkg-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

"$(dirname "$0")/fetch-libjpeg-turbo.sh"
