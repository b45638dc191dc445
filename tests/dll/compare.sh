#!/usr/bin/env bash
# compare.sh HOST_TRANSCRIBER DLL_TRANSCRIBER DLL
# The DLL and the host library must give the same bits and statuses. Both run under the emulator, whose
# estimates and choices between NaNs are not the hardware's. Its Conroe has SSSE3 and nothing newer.
set -euo pipefail

qemu-x86_64 -cpu Conroe "$1" >host.transcript &
QRODK_DLL=$3 qemu-i386 -cpu Conroe "$2" >dll.transcript
wait $!

if ! diff host.transcript dll.transcript >transcript.diff; then
  head -n 40 transcript.diff
  echo "The host library (<) and the DLL (>) differ; all of it is in $PWD/transcript.diff"
  exit 1
fi
