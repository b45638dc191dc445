#!/usr/bin/env bash
# Installs the Debian packages that building and testing qrodk need and that this machine lacks.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config                        # the host build
  g++-mingw-w64-i686-win32                                # the DLL
  g++-multilib qemu-user                                  # running the DLL
  libgtest-dev libmpfr-dev libmpc-dev libbenchmark-dev    # tests and benchmark
  python3 python3-mpmath python3-gmpy2 sollya             # table generators
  clang-format clang-tidy                                 # make lint
)

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "This is not a Debian system. Install its equivalents of: ${packages[*]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing the missing packages: ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
