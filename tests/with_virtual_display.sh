#!/usr/bin/env bash
# Runs a command on a virtual display of its own and exits with the command's
# code. The X server picks a free display number itself (-displayfd), so runs
# at once never race for one, and nothing is left to clean up but the server.
set -u
fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$fifo_dir/display" >/dev/null 2>&1 &
server=$!
number=
read -r -t 30 number <"$fifo_dir/display" || true
if [ -z "$number" ]; then
  echo "with_virtual_display: the virtual display did not start" >&2
  kill "$server" 2>/dev/null
  exit 125
fi
DISPLAY=":$number" "$@"
code=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$code"
