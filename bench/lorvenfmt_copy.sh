# shellcheck shell=bash disable=SC2154,SC2034
# Sourced by the bench scripts that time lorvenfmt, once repo, build and
# work are set: installs the packages of the build and the bench, builds
# lorvenfmt (a Release build when BUILD has none) and sets fmt to a copy of
# it in a folder of its own, so no settings file beside it changes the
# defaults.

# shellcheck source=scripts/setup.sh
source "$repo/scripts/setup.sh"
need_packages bench build bench
[[ -f $build/CMakeCache.txt ]] || cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target lorvenfmt >/dev/null

mkdir -p "$work/bin"
cp "$build/bin/lorvenfmt" "$work/bin/lorvenfmt"
fmt=$work/bin/lorvenfmt
