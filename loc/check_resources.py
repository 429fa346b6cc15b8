#!/usr/bin/env python3
"""Checks the language resources of the game in this folder.

Each resource must:
  - start with the UTF-8 byte-order mark and decode as UTF-8,
  - use line feeds only (no carriage returns) and end with a line feed,
  - hold every key exactly once as KEY=value,
  - hold no "|" anywhere,
  - hold no other lines; only the Portuguese resource ends with one
    comment line (a line without a key) after its entries.

Prints every problem found; exits with 1 if there is any, 0 otherwise.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BOM = b"\xef\xbb\xbf"

CODES = ["en", "pt", "ru", "ro", "rm", "it", "jp", "fr", "ch", "ar", "in",
         "sp", "hi", "ne", "ko", "cz", "po", "sv", "da", "he", "tr", "vi"]

KEYS = ["IDS_TR_PLAY", "IDS_TR_MORE_GAMES", "IDS_TR_NEXT", "IDS_TR_SKIP",
        "IDS_TR_PLAY_AGAIN", "IDS_TR_BACK", "IDS_TR_OPTION", "IDS_TR_MENU",
        "IDS_TR_LEVEL_SELECT", "IDS_TR_WALKTHROUGH", "IDS_TR_SOUND_ON",
        "IDS_TR_SOUND_OFF", "IDS_TR_RATE_THIS_GAME", "IDS_TR_OVER_ALL_TIME",
        "IDS_TR_OVER_ALL_SCORE", "IDS_TR_GAME_SCORE",
        "IDS_TR_NEW_LEVEL_COMING_SOON", "IDS_TR_COMING_SOON",
        "IDS_TR_ARE_YOU_SURE", "IDS_TR_YES", "IDS_TR_NO", "IDS_TR_REPLAY",
        "IDS_TR_CONGRATULATION", "IDS_TR_HELP", "IDS_TR_WELL_DONE"] + \
       ["IDS_TR_LEVEL_%d" % i for i in range(1, 11)] + \
       ["IDS_TR_LEVEL_COMPLETED"]
EXTRA = {"pt": ["IDS_TR_PLAY_MORE", "IDS_TR_EXIT_THE_GAME"]}
FIRST_KEY = {"jp": "IDS_TR_NEXT"}   # every other resource starts with IDS_TR_PLAY
COMMENT_AT_END = {"pt"}

ENTRY = re.compile(r"^(IDS_TR_[A-Z0-9_]+)=(.*)$")


def check(code):
    problems = []
    name = code + ".txt"
    path = os.path.join(HERE, name)

    def bad(msg):
        problems.append("%s: %s" % (name, msg))

    if not os.path.isfile(path):
        bad("file missing")
        return problems
    with open(path, "rb") as f:
        raw = f.read()

    if not raw.startswith(BOM):
        bad("no UTF-8 byte-order mark at the start")
    body = raw[len(BOM):] if raw.startswith(BOM) else raw
    if b"\r" in raw:
        bad("contains carriage returns")
    if b"|" in raw:
        bad('contains "|"')
    if not raw.endswith(b"\n"):
        bad("does not end with a line feed")
    try:
        text = body.decode("utf-8")
    except UnicodeDecodeError as e:
        bad("not valid UTF-8 (%s)" % e)
        return problems
    if "\ufeff" in text:
        bad("byte-order mark inside the text")

    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()

    wanted = KEYS + EXTRA.get(code, [])
    seen = {}
    other = []          # (line number, text) of lines that hold no key
    first_key = None
    for n, line in enumerate(lines, 1):
        m = ENTRY.match(line)
        if not m:
            other.append((n, line))
            continue
        key, value = m.group(1), m.group(2)
        if first_key is None:
            first_key = key
        seen.setdefault(key, []).append(n)
        if key not in wanted:
            bad("line %d: unknown key %s" % (n, key))
        if value.strip() == "":
            bad("line %d: empty value for %s" % (n, key))
        elif value != value.strip():
            bad("line %d: value of %s has leading or trailing blanks" % (n, key))
        if "IDS_TR_" in value:
            bad("line %d: value of %s holds a key" % (n, key))

    for key in wanted:
        count = len(seen.get(key, []))
        if count == 0:
            bad("key %s missing" % key)
        elif count > 1:
            bad("key %s appears %d times (lines %s)"
                % (key, count, ", ".join(map(str, seen[key]))))

    expected_first = FIRST_KEY.get(code, "IDS_TR_PLAY")
    if first_key != expected_first:
        bad("first entry is %s, expected %s" % (first_key, expected_first))

    if code in COMMENT_AT_END:
        if not other:
            bad("final comment line missing")
        for n, line in other:
            if n != len(lines):
                bad("line %d holds no key and is not the final comment line: %r"
                    % (n, line))
            elif line.strip() == "" or "=" in line:
                bad("line %d: final comment line is empty or looks like an entry: %r"
                    % (n, line))
    else:
        for n, line in other:
            bad("line %d holds no key: %r" % (n, line))
    return problems


def main():
    problems = []
    for code in CODES:
        problems.extend(check(code))
    known = {c + ".txt" for c in CODES}
    for entry in sorted(os.listdir(HERE)):
        if entry.endswith(".txt") and entry not in known:
            problems.append("%s: not one of the 22 language resources" % entry)
    for p in problems:
        print(p)
    if problems:
        print("%d problem(s) found." % len(problems))
        return 1
    print("All %d resources are fine." % len(CODES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
