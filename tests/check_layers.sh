#!/usr/bin/env bash
# Includes run one way: each folder of src/ may use only itself and the folders named here.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"

declare -A below=(
  [foundation]=''
  [gateway]='foundation'
  [visit]='foundation gateway'
  [identify]='foundation gateway visit'
  [charges]='foundation gateway visit'
  [registration]='foundation gateway visit'
  [plugin]='foundation gateway visit identify charges registration'
  [library]='foundation gateway visit identify charges registration plugin'
  [windows]='foundation plugin library'
)

status=0
for folder in *; do
  [[ -d $folder ]] || continue
  allowed="$folder ${below[$folder]}"
  if grep -rn '#include "' "$folder" | grep -vE "#include \"(${allowed// /|})/"; then status=1; fi
done
exit "$status"
