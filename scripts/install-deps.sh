#!/usr/bin/env bash
# Installs, by Debian package name, everything the build, the program and the tests need.
# Skips the work when every package is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttranslations5-l10n
  libboost-json1.81-dev libzip-dev zipcmp zipmerge ziptool
  qtkeychain-qt5-dev libsecret-1-dev
  libsentencepiece-dev sentencepiece libeigen3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-noto-cjk fonts-noto-color-emoji
  gnome-keyring dbus dbus-x11 libsecret-tools
  openssl python3 python3-numpy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
