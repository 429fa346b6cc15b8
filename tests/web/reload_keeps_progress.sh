#!/usr/bin/env bash
# The web build keeps what the player chose in the browser's local storage:
# a language picked in one visit is the one the next visit starts in, and a
# visit in a fresh profile starts from nothing again.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/choose.ahs" <<'AHS'
wait 5000
tap combobox
tap langbox/lb13
expect play_btn/txt.text == खेलें
expect @store.strloc == 13
AHS
cat > "$work/again.ahs" <<'AHS'
wait 5000
expect @store.strloc == 13
expect combobox/flag.label == hi
expect play_btn/txt.text == खेलें
AHS
cat > "$work/fresh.ahs" <<'AHS'
wait 5000
expect @store.strloc == none
AHS

tools/web-control --script "$work/choose.ahs" --data-dir "$work/profile"
tools/web-control --script "$work/again.ahs" --data-dir "$work/profile"
tools/web-control --script "$work/fresh.ahs" --data-dir "$work/other"
echo "reload keeps progress: ok"
