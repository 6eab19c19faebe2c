#!/usr/bin/env bash
# Installs the Debian packages QUILLVANE needs to build, run and test.
# Safe to run again: packages already there are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth xdotool ghostscript time
  console-setup-linux hershey-fonts-data wamerican
  wamerican-small wamerican-large glpk-utils
  cups-daemon cups-client libcups2-dev
  libcairo2-dev fonts-dejavu-core poppler-utils libxtst-dev
  dpkg-dev lintian desktop-file-utils
  clang libclang-rt-14-dev
  nlohmann-json3-dev libpugixml-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
