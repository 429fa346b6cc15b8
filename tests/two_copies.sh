#!/usr/bin/env bash
# Two copies of the game on one data folder. Copy B waits on the menu while
# copy A finishes level 1 and quits; then B finishes level 2 and quits. The
# store must then hold both results, level 1's exactly as A stored it.
#   two_copies.sh PROGRAM SCRIPT_FOLDER WORK_FOLDER
set -u
program=$1 scripts=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"
mkfifo "$work/to-b" "$work/from-b"
"$program" --control --data-dir "$work/data" --seed 1 <"$work/to-b" >"$work/from-b" 2>"$work/b.err" &
b=$!
exec 3>"$work/to-b" 4<"$work/from-b"

fail() {
  echo "two copies: $*" >&2
  kill "$b" 2>/dev/null
  exit 1
}
# One command to copy B, its answer in $answer.
ask() {
  printf '%s\n' "$1" >&3
  IFS= read -r -t 120 -u 4 answer || fail "copy B gave no answer to '$1'"
  case "$answer" in ok*) ;; *) fail "copy B answered '$answer' to '$1'" ;; esac
}
# The values of KEYs in the store now, one line each, read by a third copy.
stored() {
  { for key in "$@"; do echo "get @store.$key"; done; echo quit; } |
    "$program" --control --data-dir "$work/data" --seed 1 2>>"$work/reader.err"
}

ask "wait 6000"
ask "expect @screen == playPage"

"$program" --script "$scripts/level1_walkthrough.ahs" --data-dir "$work/data" --seed 1 2>"$work/a.err" ||
  fail "copy A did not finish level 1: $(cat "$work/a.err")"
level1=$(stored gameScore1 timeCount1)
case "$level1" in *none*) fail "copy A stored no result of level 1: $level1" ;; esac

while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; quit) break ;; esac
  ask "$line"
done <"$scripts/level2_walkthrough.ahs"
printf 'quit\n' >&3
exec 3>&-
wait "$b" || fail "copy B exited with $?: $(cat "$work/b.err")"

after=$(stored gameScore1 timeCount1 gameScore2 timeCount2)
expected_level1=$(printf '%s\n' "$level1" | head -2)
[ "$(printf '%s\n' "$after" | head -2)" = "$expected_level1" ] ||
  fail "level 1's result was lost or changed by copy B: before '$level1', after '$after'"
case "$(printf '%s\n' "$after" | sed -n 3,4p)" in *none*) fail "copy B stored no result of level 2: $after" ;; esac
echo "both copies' results are kept"
