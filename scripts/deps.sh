#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorvel needs,
# and only those that are missing (quick when all are there).  Names given
# as arguments are installed too (scripts/check-deb asks for lintian).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth x11-utils dbus-daemon fonts-liberation fonts-dejavu-core
  desktop-file-utils librsvg2-bin dpkg-dev file locales xdg-utils
  libxcb-xtest0-dev libxcb-damage0-dev xclip xdotool openbox
  at-spi2-core dbus-bin
  appstream
  weston qt6-wayland libwayland-dev qt6-base-private-dev
  g++-mingw-w64-x86-64-posix wine64 xdotool openbox imagemagick nsis zip unzip
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "Installing packages needs root: run this as root, or with sudo installed" >&2
    exit 1
  fi
  $sudo apt-get update -qq
  # sudo drops DEBIAN_FRONTEND from the environment: env hands it on.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Two locales with a decimal comma, so that the tests can show the number
# texts do not follow the user's regional settings.
for loc in de_DE fr_FR; do
  if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done
