#!/usr/bin/env bash
# install.sh SOURCE_DIR BUILD_DIR
# An installed library serves a C program through its CMake package and through pkg-config.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$2" --prefix "$work/prefix"

cat >"$work/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)
project(user C)
find_package(qrodk 7 REQUIRED)
add_executable(user "$1/examples/demo.c")
target_link_libraries(user PRIVATE qrodk::qrodk)
END
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix"
cmake --build "$work/build"
"$work/build/user"

PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix" -name qrodk.pc)")
export PKG_CONFIG_PATH
read -ra flags <<<"$(pkg-config --cflags --libs qrodk)"
cc "$1/examples/demo.c" "${flags[@]}" -o "$work/user"
LD_LIBRARY_PATH=$PKG_CONFIG_PATH/.. "$work/user"
