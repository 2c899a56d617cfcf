#!/usr/bin/env bash
# The layer check: no file under src/ may include a header of a layer above
# its own or of a unit beside it. The layers are tools/layers.txt (or the file
# named by LAYERS_FILE); every quoted include that names a header under src/
# is checked. Prints each offending include; exits with 1 when there is one.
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

# The entry of a path under src/: the path itself when it is listed, else the
# nearest listed folder that holds it; "" when none does.
entry_of() {
  local path=$1 dir
  if [ -n "${rank[$path]+x}" ]; then
    echo "$path"
    return
  fi
  dir=$path
  while [[ $dir == */* ]]; do
    dir=${dir%/*}
    if [ -n "${rank[$dir]+x}" ]; then
      echo "$dir"
      return
    fi
  done
  echo ""
}

faults=0
while IFS= read -r -d '' file; do
  relative=${file#"$src"/}
  from=$(entry_of "$relative")
  if [ -z "$from" ]; then
    echo "src/$relative: its folder is not in the layer list $layers_file"
    faults=$((faults + 1))
    continue
  fi
  number=0
  while IFS= read -r text || [ -n "$text" ]; do
    number=$((number + 1))
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    [ -f "$src/$header" ] || continue
    to=$(entry_of "$header")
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
  done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "layer check: $faults include(s) against the layers of $layers_file"
  exit 1
fi
echo "layer check: every include goes to the file's own unit or a layer below"
