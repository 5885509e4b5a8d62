#!/usr/bin/env bash
# Installs every Debian package the project needs, only those that are missing.
# Safe to run again; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  nettle-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl
  qt6-base-dev libqscintilla2-qt6-dev qt6-webengine-dev libgl-dev
  qt6-translations-l10n fonts-noto-cjk xvfb xauth imagemagick xdg-utils
  librsvg2-bin dpkg-dev desktop-file-utils shared-mime-info appstream man-db
  tidy python3-html5lib
  # real web pages from elsewhere, for the round trip of 转换 and compile
  git-doc debian-reference-en valgrind libxslt1-dev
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
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
