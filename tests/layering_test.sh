#!/usr/bin/env bash
# Checks that each folder includes only the folders it may build on, so the
# run never reaches the screen and the batch formatter never the desktop.
# Usage: layering_test.sh SOURCE_DIR
set -uo pipefail
cd "$1"

core="support platform settings caps engine"
declare -A allowed=(
    [support]="support"
    [platform]="support platform"
    [settings]="support platform settings"
    [caps]="support platform settings caps"
    [engine]="$core"
    [tv]="support tv"
    [cli]="$core cli"
    [app]="$core tv app"
)
status=0
for folder in "${!allowed[@]}"; do
    [[ -d $folder ]] || continue
    while IFS= read -r file; do
        ok=" ${allowed[$folder]} "
        while IFS= read -r used; do
            if [[ $ok != *" $used "* ]]; then
                echo "$file includes $used/, which $folder/ may not use"
                status=1
            fi
        done < <(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$file" | sort -u)
    done < <(find "$folder" -name '*.h' -o -name '*.cpp')
done
exit $status
