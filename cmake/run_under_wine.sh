#!/bin/sh
# Usage: run_under_wine.sh DIR PROGRAM [ARGUMENT...]
# Runs a build tool under Wine, without a display and with code page 936. DIR keeps the prefix and the locale.
set -eu

dir=$1
shift
mkdir -p "$dir/locale"
[ -f "$dir/locale/zh_CN.UTF-8/LC_CTYPE" ] || localedef -i zh_CN -f UTF-8 "$dir/locale/zh_CN.UTF-8"

unset DISPLAY WAYLAND_DISPLAY
export LOCPATH="$dir/locale" LC_ALL=zh_CN.UTF-8
export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# Wine's background processes inherit its output, and the build would wait for them on a pipe.
status=0
wine "$@" </dev/null >"$dir/output.log" 2>&1 || status=$?
wineserver --kill || true
wineserver --wait
[ "$status" -eq 0 ] || cat "$dir/output.log" >&2
exit "$status"
