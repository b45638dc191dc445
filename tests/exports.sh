#!/usr/bin/env bash
# exports.sh SOURCE_DIR LIBRARY
# The list of exports, which is the order of ExportSlotTable, is in byte order. The header declares those 391
# names, and the host library exports them and no others.
set -euo pipefail
export LC_ALL=C

listed=$(echo qrodkGetLibVersion; sed -n 's/^QRODK_EXPORT(\([^,]*\),.*/qros\1/p' "$1/src/frame/exports.def")
sort --check --unique <<<"$listed"
(($(wc -l <<<"$listed") == 391))
diff <(echo "$listed") <(grep -oP 'QRO_CALL \K\w+(?=\()' "$1/include/qrodk.h" | sort)
diff <(echo "$listed") <(nm --dynamic --defined-only --format=just-symbols "$2" | sort)

# It can allocate nothing, since it imports nothing that could, and it has no data to write.
diff /dev/null <(nm --dynamic --undefined-only --format=just-symbols "$2" | grep -vE '^mem(cpy|set)@')
diff /dev/null <(size -A "$2" | grep -E '^\.t?(data|bss) +[1-9]')
