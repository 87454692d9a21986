#!/usr/bin/env bash
# Fetches libjpeg-turbo's Debian source package (the version of the installed
# libjpeg62-turbo-dev, so the Windows builds and the native one decode alike) with
# `apt-get source`, and unpacks it outside the repository, where CMake builds it for each
# Windows target:
#
#   ${VISTELO_DEPS_DIR:-${XDG_CACHE_HOME:-~/.cache}/vistelo}/libjpeg-turbo
#
# The download is checked as apt checks every package: the suite's Release file against
# the archive's signing keys, the Sources index against the Release file, and each file of
# the source package against the index; dpkg-source then checks the files against the
# .dsc before it unpacks. Any mismatch stops the script and leaves the old tree (if any)
# as it was. (The maintainer's own signature on the .dsc is checked too where the
# debian-keyring package is installed; without it dpkg-source only warns, and the chain
# of checksums from the archive's signed Release file is what vouches for the files.)
#
# Where the machine's apt has no deb-src entries, a private source list for the suite the
# development package came from is used, with apt's own state and cache directories kept
# under the cache directory: the machine's apt configuration is not changed.
set -euo pipefail

cache=${VISTELO_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vistelo}
target="$cache/libjpeg-turbo"
binary=libjpeg62-turbo-dev

version=$(dpkg-query -W -f='${Version}' "$binary" 2>/dev/null || true)
if [[ -z "$version" ]]; then
  echo "fetch-libjpeg-turbo: $binary is not installed" >&2
  exit 1
fi
if [[ -f "$target/.vistelo-source-version" && "$(cat "$target/.vistelo-source-version")" == "$version" ]]; then
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

apt_options=()
# apt's download user cannot write into root's cache directory.
if [[ $(id -u) -eq 0 ]]; then apt_options+=(-o "APT::Sandbox::User=root"); fi
if ! apt-get source --print-uris -q "libjpeg-turbo=$version" >/dev/null 2>&1; then
  # No source entry: one for the archive and suite the installed package came from,
  # e.g. "500 http://deb.debian.org/debian bookworm/main amd64 Packages".
  origin=$(apt-cache policy "$binary" |
           awk -v v="$version" '$1 == "***" || $1 == v { found = 1; next }
                                found && $2 ~ /^[a-z]+:\/\// { print $2, $3; exit }')
  if [[ -z "$origin" ]]; then
    echo "fetch-libjpeg-turbo: cannot tell which archive $binary $version came from" >&2
    exit 1
  fi
  read -r uri suite_component <<<"$origin"
  suite=${suite_component%%/*}
  component=${suite_component#*/}
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  signed_by=""
  if [[ -f "$keyring" ]]; then signed_by="[signed-by=$keyring] "; fi
  mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/apt/etc/sources.list.d"
  echo "deb-src ${signed_by}$uri $suite $component" >"$cache/apt/etc/sources.list"
  apt_options+=(
    -o "Dir::Etc::SourceList=$cache/apt/etc/sources.list"
    -o "Dir::Etc::SourceParts=$cache/apt/etc/sources.list.d"
    -o "Dir::State::Lists=$cache/apt/lists"
    -o "Dir::Cache=$cache/apt/cache"
  )
  apt-get "${apt_options[@]}" update -q
fi

# Downloaded and checked against the signed index by apt; unpacked and checked against
# the .dsc by dpkg-source.
(cd "$work" && apt-get "${apt_options[@]}" source -q --download-only "libjpeg-turbo=$version")
dsc=$(ls "$work"/*.dsc)
dpkg-source --require-strong-checksums -x "$dsc" "$work/tree" >/dev/null
test -f "$work/tree/CMakeLists.txt"
echo "$version" >"$work/tree/.vistelo-source-version"

rm -rf "$target"
mv "$work/tree" "$target"
echo "libjpeg-turbo $version source in $target"
