#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from another working
# directory, as a player's installed copy runs: it must find its content beside itself, play, and
# save into its data directory.
#   install_and_play.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(mktemp -d "${TMPDIR:-/tmp}/lootguard-install.XXXXXX")"
trap '[ -n "${KEEP:-}" ] || rm -rf "$root"' EXIT
prefix="$root/prefix"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$root/install.log" || { cat "$root/install.log" >&2; fail "cmake --install failed"; }

for f in bin/lootguard share/lootguard/scenes.json share/lootguard/scenes/Battle.json \
         share/doc/lootguard/README.md share/doc/lootguard/NOTICES.md \
         share/applications/lootguard.desktop \
         share/icons/hicolor/48x48/apps/lootguard.png share/icons/hicolor/256x256/apps/lootguard.png; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=lootguard$' "$prefix/share/applications/lootguard.desktop" || fail "the menu entry does not run lootguard"
grep -q '^Icon=lootguard$' "$prefix/share/applications/lootguard.desktop" || fail "the menu entry has no icon"

# Another working directory, no content override: only the installed content can be found.
mkdir -p "$root/elsewhere" "$root/data"
cd "$root/elsewhere"
env -u LOOTGUARD_CONTENT -u DISPLAY -u WAYLAND_DISPLAY \
    "$prefix/bin/lootguard" --bot --seconds 60 --seed 3 --data-dir "$root/data" \
    >"$root/out.txt" 2>"$root/err.txt" || { tail -20 "$root/err.txt" >&2; fail "the installed game did not run"; }
grep -q 'stage' "$root/out.txt" || { cat "$root/out.txt" >&2; fail "the installed game played no stage"; }
grep -qsF "$prefix/share/lootguard" "$root/err.txt" "$root/data"/*.log \
  || { tail -20 "$root/err.txt" >&2; fail "the game did not read the installed content"; }
[ -s "$root/data/prefs.db" ] || fail "the installed game saved nothing into its data directory"

# A content folder that is not there is named in the error.
if env -u DISPLAY "$prefix/bin/lootguard" --headless --seconds 1 --content "$root/nowhere" --data-dir "$root/data" \
     >/dev/null 2>"$root/missing.txt"; then
  fail "a missing content folder was accepted"
fi
grep -q "$root/nowhere" "$root/missing.txt" || { cat "$root/missing.txt" >&2; fail "the error does not name the missing folder"; }
echo "install test: installed into $prefix, played and saved"
