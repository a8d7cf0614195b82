#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test, benchmark and run.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config ccache
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-translations-l10n libqt6svg6
  # archives, RAW, JPEG and GIF writing
  libzip-dev zlib1g-dev libraw-dev libjpeg62-turbo-dev libgif-dev libimagequant-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libvips-tools libvips-dev imagemagick poppler-utils time
  # real-window checks
  xvfb xauth xdotool x11-utils
  # fonts and real photographs for fixtures
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra mate-backgrounds
  # a real print queue for the print tests (they skip where the scheduler cannot run)
  cups printer-driver-cups-pdf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
