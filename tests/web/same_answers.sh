#!/usr/bin/env bash
# Any protocol client gets the same answers from tools/web-control as from
# `afterhours --control`: errors, lookups, hit tests and the effects heard included.
#   AFTERHOURS_DESKTOP: the desktop binary to compare with (build/afterhours)
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=${AFTERHOURS_DESKTOP:-build/afterhours}
[ -x "$desktop" ] || { echo "no desktop build at $desktop (set AFTERHOURS_DESKTOP)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/lines" <<'LINES'
get @screen
wait 6000
get @screen
find play_btn
children langbox
hittable play_btn
hittable langbox/lb13
get play_btn.bounds
get play_btn/txt.text
get combobox/flag.label
get @platform.music
get @platform.urls
get @store.strloc
tap no_such_clip
tap langbox/lb13
bogus command
expect @screen == levelpage
tap more_btn
wait 500
get @platform.url
key back
wait 500
tap play_btn
wait 2000
get @screen
get @platform.sound
get @platform.sounds
get @sounds.click
get @sounds.page
get @sounds.no_such_effect
children coml/comlevel
hittable coml/comlevel/levl1
get coml/comlevel.x
down 10 10
move 20 20
up 20 20
get @shell.no_such_field
quit
LINES

"$desktop" --control --data-dir "$work/desktop" --seed 1 < "$work/lines" > "$work/desktop.out"
tools/web-control --control --data-dir "$work/web" --seed 1 < "$work/lines" > "$work/web.out"
if ! diff -u "$work/desktop.out" "$work/web.out"; then
  echo "the web build answers differently" >&2
  exit 1
fi
echo "same answers: $(wc -l < "$work/web.out") lines"
