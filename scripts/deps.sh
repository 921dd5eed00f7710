#!/usr/bin/env bash
# Installs the Debian packages the build needs, when some are missing.
# Sourced by scripts/play and scripts/test.
PACKAGES=(g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libstb-dev libbullet-dev libopenal-dev libfreetype-dev
  fonts-dejavu-core nlohmann-json3-dev libcereal-dev libglm-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0
  dpkg-dev desktop-file-utils appstream)

# Only scripts/fuzz and scripts/test --sanitize need these (clang with libFuzzer and the
# sanitizers' runtimes).
FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev)

# install_missing_packages [PACKAGE...]: those named, else PACKAGES.
install_missing_packages() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local line="apt-get install -y --no-install-recommends ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "These Debian packages are missing: ${missing[*]}"
      echo "Install them as root, then run this script again:"
      echo "  apt-get update && $line"
      exit 1
    fi
  fi
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo $line
}

# CURBSIDE_JOBS limits the parallel compile jobs (default: every core); ccache is used when
# it is installed, so several checkouts of the tree share their compiled objects.
configure_and_build() {
  local build_dir=$1; shift
  configure_and_build_targets "$build_dir" all "$@"
}

# The same for some targets only: configure_and_build_targets BUILD_DIR "TARGET..." CMAKE_ARGS...
configure_and_build_targets() {
  local build_dir=$1 targets=$2; shift 2
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$ROOT" -B "$build_dir" -G Ninja "${launcher[@]}" "$@"
  cmake --build "$build_dir" -j "${CURBSIDE_JOBS:-$(nproc)}" --target $targets
}
