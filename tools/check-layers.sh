#!/usr/bin/env bash
# The layer check: no file under src/ may include a header of a layer above
# its own or of a unit beside it. The layers are tools/layers.txt (or the file
# named by LAYERS_FILE); every quoted include that names a header under src/
# is checked, and that no library but the executable links all of the engine.
# Prints each fault; exits with 1 when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
layers_file=${LAYERS_FILE:-$root/tools/layers.txt}
src=$root/src

# rank: the line of an entry; unit: the unit it belongs to.
declare -A rank=() unit=()
line=0
while IFS= read -r text; do
  text=${text%%#*}
  [[ $text =~ [^[:space:]] ]] || continue
  line=$((line + 1))
  part=0
  IFS='|' read -r -a units <<<"$text"
  for members in "${units[@]}"; do
    part=$((part + 1))
    for entry in $members; do
      rank[$entry]=$line
      unit[$entry]=$line.$part
    done
  done
done <"$layers_file"

# Sets `found` to the entry of a path under src/: the path itself when it is
# listed, else the nearest listed folder that holds it; "" when none does.
entry_of() {
  local path=$1 dir
  found=""
  if [ -n "${rank[$path]+x}" ]; then
    found=$path
    return
  fi
  dir=$path
  while [[ $dir == */* ]]; do
    dir=${dir%/*}
    if [ -n "${rank[$dir]+x}" ]; then
      found=$dir
      return
    fi
  done
}

faults=0
declare -A reported=()
cd "$src"
# Every file, so that a folder missing from the list is reported even when
# its files include nothing.
while IFS= read -r -d '' file; do
  relative=${file#./}
  entry_of "$relative"
  if [ -z "$found" ] && [ -z "${reported[${relative%/*}]+x}" ]; then
    reported[${relative%/*}]=1
    echo "src/${relative%/*}: not in the layer list $layers_file"
    faults=$((faults + 1))
  fi
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
while IFS= read -r match; do
  relative=${match%%:*}
  relative=${relative#./}
  rest=${match#*:}
  number=${rest%%:*}
  text=${rest#*:}
  [[ $text =~ $include ]] || continue
  header=${BASH_REMATCH[1]}
  [ -f "$header" ] || continue
  entry_of "$relative"
  from=$found
  [ -z "$from" ] && continue
  entry_of "$header"
  to=$found
  if [ -z "$to" ] || [ "${unit[$to]}" = "${unit[$from]}" ]; then
    continue
  fi
  if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
    echo "src/$relative:$number: includes $header, a layer above ($to over $from)"
    faults=$((faults + 1))
  elif [ "${rank[$to]}" -eq "${rank[$from]}" ]; then
    echo "src/$relative:$number: includes $header, a layer beside ($to next to $from)"
    faults=$((faults + 1))
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' "$include" . | sort)

# Only the executable links all of the engine (`engine`): every other library
# names the engine parts it uses, so that one which does not draw in the
# window (engine_platform) keeps its tests free of OpenGL.
window='[[:space:]](engine)[[:space:])]'
while IFS= read -r match; do
  file=${match%%:*}
  case $file in ./app/* | ./engine/*) continue ;; esac
  text=${match#*:*:}
  if [[ " $text " =~ $window ]]; then
    echo "src/${file#./}: links ${BASH_REMATCH[1]}; name the engine parts the library uses instead"
    faults=$((faults + 1))
  fi
done < <(grep -rn --include=CMakeLists.txt 'caseroll_add_library' . | sort)

if [ "$faults" -gt 0 ]; then
  echo "layer check: $faults fault(s) against the layers of $layers_file"
  exit 1
fi
echo "layer check: every include goes to the file's own unit or a layer below"
