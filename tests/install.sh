#!/usr/bin/env bash
# install.sh SOURCE_DIR BUILD_DIR DLL_BUILD_DIR
# An installed library serves a C program through its CMake package and through pkg-config, and the installed
# DLL's import library links a 32-bit Windows program that calls every export by its undecorated name.
set -euo pipefail
export LC_ALL=C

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

# The header's __stdcall declarations must meet the decorated symbols of the import library, and those the
# undecorated names that the DLL exports.
cmake --install "$3" --prefix "$work/windows"
mapfile -t exports < <(grep -oP 'QRO_CALL \K\w+(?=\()' "$1/include/qrodk.h" | sort)
{
  echo '#include <qrodk.h>'
  echo 'typedef void (*Entry)(void);'
  echo 'const Entry kEvery[] = {'
  printf '  (Entry)&%s,\n' "${exports[@]}"
  echo '};'
  echo 'int main(void) { return kEvery[0] == 0; }'
} >"$work/every.c"
i686-w64-mingw32-gcc -std=c99 -pedantic-errors -Wall -Werror -I"$work/windows/include" "$work/every.c" \
  -L"$work/windows/lib" -lqrodk -o "$work/every.exe"
imported=$(i686-w64-mingw32-objdump -p "$work/every.exe" |
  awk '/DLL Name:/ { ours = $3 == "qrodkw7-7.0.dll"; next } ours && /^\t[0-9a-f]+\t +[0-9]+  / { print $3 }')
diff <(printf '%s\n' "${exports[@]}") <(sort <<<"$imported")
