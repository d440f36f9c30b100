#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Packages already present are skipped, so a second run does nothing.
# Works as root, or through sudo for an ordinary user.
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev qt6-multimedia-dev libqt6svg6
  libgl-dev
  # tests: offscreen windows, loop-mounted images, screenshots
  xvfb xauth openbox x11-utils xdotool imagemagick
  e2fsprogs btrfs-progs util-linux
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
