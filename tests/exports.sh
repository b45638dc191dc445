#!/usr/bin/env bash
# exports.sh SOURCE_DIR LIBRARY
# The list of exports is in byte order, and the host library exports those names and no others.
set -euo pipefail
export LC_ALL=C

listed=$(echo qrodkGetLibVersion; sed -n 's/^QRODK_EXPORT(\([^,]*\),.*/qros\1/p' "$1/src/frame/exports.def")
sort --check --unique <<<"$listed"
diff <(echo "$listed") <(nm --dynamic --defined-only --format=just-symbols "$2" | sort)
