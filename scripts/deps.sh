#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
QUENBOR_PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libluabind-dev liblua5.2-dev libboost-dev libtinyxml-dev libpng-dev libjpeg-dev zlib1g-dev
  libpugixml-dev netpbm)

quenbor_install_deps() {
  local missing=()
  local pkg
  for pkg in "${QUENBOR_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
