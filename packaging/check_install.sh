#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the programs, the control, its registration,
# the menu entries and the icons are where desktops and the shell look for them, and that the shell runs.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
expect() {
    if [ ! -e "$prefix/$1" ]; then
        echo "missing after install: $1" >&2
        fail=1
    fi
}
for file in bin/VORAXClient bin/Updater bin/vorax share/applications/VORAXClient.desktop \
    share/applications/Updater.desktop share/icons/hicolor/scalable/apps/vorax-client.svg \
    share/icons/hicolor/scalable/apps/vorax-updater.svg; do
    expect "$file"
done
library="$(find "$prefix" -name libVORAXProj1.so -print -quit)"
if [ -n "$library" ]; then
    registry="$prefix/etc/xdg/vorax/registry.ini"
    expect etc/xdg/vorax/registry.ini
    if [ -e "$registry" ] && ! grep -qxF "InprocServer32=$library" "$registry"; then
        echo "the registry does not name the installed library $library" >&2
        fail=1
    fi
fi
for entry in "$prefix"/share/applications/*.desktop; do
    program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    [ -x "$prefix/bin/$program" ] || { echo "$entry starts $program, which is not installed" >&2; fail=1; }
    [ -e "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || { echo "$entry shows icon $icon, which is not installed" >&2; fail=1; }
done
version="$("$prefix/bin/VORAXClient" --version)"
[[ "$version" == "VORAXClient "* ]] || { echo "VORAXClient --version said: $version" >&2; fail=1; }
exit $fail
