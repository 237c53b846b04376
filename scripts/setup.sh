#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Safe to run again: it only
# installs what is missing. As root it runs apt-get itself; otherwise it prints the command.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ make pkg-config
  librttr-dev nlohmann-json3-dev libfmt-dev libspdlog-dev libglm-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libmuparser-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libsdl2-mixer-dev libssl-dev
  libdbus-1-dev
  ccache
  libcurl4-openssl-dev libcpp-httplib-dev libcsv-dev
  libtweeny-dev
)
# `setup.sh fuzz`: what the fuzz targets need on top (clang with its sanitizer and fuzzer runtimes).
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES=(clang libclang-rt-14-dev)
fi
# `setup.sh package`: what the Debian package's build needs (dpkg-shlibdeps reads the libraries).
if [ "${1:-}" = "package" ]; then
  PACKAGES=(dpkg-dev file)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "setup: these packages are missing: ${missing[*]}"
  echo "setup: run as root:  sudo sh -c '$cmd'"
  exit 1
fi
