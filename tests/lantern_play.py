#!/usr/bin/env python3
"""Plays a level from the level select to its exit by pressing only the hint
lantern and tapping what it points at. Puzzles are solved once the lantern
points at their pieces: tile boards dealt at random from their dealt frames,
the fixed ones with the moves of the level's walkthrough script. Once per
step the lantern is pressed a second time at its target, and the way to the
step's clue, when it has one, is followed until the clue itself glows.

    lantern_play.py PROGRAM LEVEL WALKTHROUGH [--shots DIR]

Fails when the lantern has nothing to show while the level still runs, when
what it points at cannot be tapped, when the way to a clue never reaches a
clue that shows, or when the level is not left through its exit within a
bound of presses."""
import os
import subprocess
import sys
import tempfile

MAX_PRESSES = 400
MAX_CLUE_HOPS = 12

# Tile boards whose winning frames are not simply 1, 2, 3, ... in order.
SWAP_TARGETS = {"zpr4": [2, 5, 1, 4, 6, 7, 9, 8, 3]}


class Game:
    def __init__(self, program, data_dir):
        self.proc = subprocess.Popen([program, "--control", "--seed", "1", "--data-dir", data_dir],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer:
            raise SystemExit(f"no answer to '{line}'")
        return answer

    def must(self, line):
        answer = self.ask(line)
        if not answer.startswith("ok"):
            raise SystemExit(f"'{line}' failed: {answer}")
        return answer[3:]

    def get(self, what):
        answer = self.ask("get " + what)
        return answer[3:] if answer.startswith("ok") else None

    def close(self):
        self.ask("quit")
        self.proc.wait(timeout=30)


def clear_adverts(game):
    for card in ("adverts/interstitial", "adverts/advert"):
        if game.get(card + ".visible") == "true":
            game.must(f"tap {card}/close_btn")


def walkthrough_moves(script, pieces):
    """The walkthrough's taps on the pieces under `pieces`, each with the raw
    pointer moves that follow it (a bone dragged to its place)."""
    moves, taking = [], False
    prefix = "@level/" + pieces + "/"
    for raw in open(script, encoding="utf-8"):
        line = raw.strip()
        word = line.split(" ", 1)[0]
        if word == "tap":
            path = line[4:]
            leaf = path.rsplit("/", 1)[-1]
            taking = path.startswith(prefix) and not leaf.startswith(("hitstobj", "thing"))
            if taking:
                moves.append(line)
        elif word in ("down", "move", "up") and taking:
            moves.append(line)
        elif word not in ("expect", "wait", "") and not word.startswith("#"):
            taking = False
    return moves


def solve_swap_board(game, board, dealt_field):
    pieces = len(game.get(f"{board}.{dealt_field}").split())
    name = board.rsplit("/", 1)[-1]
    target = SWAP_TARGETS.get(name, list(range(1, pieces + 1)))
    for i in range(1, pieces + 1):
        frames = [int(game.get(f"{board}/s{k}.frame")) for k in range(1, pieces + 1)]
        want = target[i - 1]
        if frames[i - 1] == want:
            continue
        j = next(k for k in range(i + 1, pieces + 1) if frames[k - 1] == want)
        game.must(f"tap {board}/s{i}")
        game.must(f"tap {board}/s{j}")


def solve(game, hint, script):
    board = hint
    game.must("wait 600")
    for dealt_field in ("genarr", "genarrt"):
        if game.get(f"{board}.{dealt_field}") is not None:
            solve_swap_board(game, board, dealt_field)
            return
    moves = walkthrough_moves(script, hint[len("@level/"):])
    if not moves:
        raise SystemExit(f"nothing known of how to solve {hint}")
    for move in moves:
        game.must(move)


def press_when_lit(game):
    while game.get("hint_btn.ready") != "true":
        game.must("wait 1000")
    clear_adverts(game)
    game.must("tap hint_btn")
    return game.get("@level.hint"), game.get("hint_btn.aim"), game.get("hint_btn.step")


def follow_clue(game, level, step):
    """Presses again at a step's target: the same target means the step has
    no clue elsewhere; else the lantern's ways are followed to the clue, which
    must show on the stage. Returns the presses made and, for a step without
    a clue, what the second press pointed at (None once a clue has shown)."""
    for hop in range(1, MAX_CLUE_HOPS + 1):
        hint, aim, now = press_when_lit(game)
        if hint in (None, "none"):
            raise SystemExit(f"level {level}, step {step}: pressed again, the lantern shows nothing")
        if now != step:
            raise SystemExit(f"level {level}: asked again at step {step}, the lantern moved to step {now}")
        if aim == "clue":
            # A bare area (a zoom area) draws nothing but has its box on the stage.
            box = game.get(hint + ".bounds") or "0 0 0 0"
            x, y, w, h = (float(v) for v in box.split())
            if game.get(hint + ".visible") != "true" or w <= 0 or h <= 0 or x + w <= 0 or y + h <= 0:
                raise SystemExit(f"level {level}, step {step}: the clue {hint} does not show ({box})")
            return hop, None
        if aim != "way":
            if hop > 1:
                raise SystemExit(f"level {level}, step {step}: the way to the clue led back to {hint}")
            return hop, (hint, aim)
        answer = game.ask("tap " + hint)
        if not answer.startswith("ok"):
            raise SystemExit(f"level {level}, step {step}: the way to the clue, {hint}, cannot be tapped: {answer}")
        game.must("wait 1200")
        clear_adverts(game)
    raise SystemExit(f"level {level}, step {step}: the clue is not reached in {MAX_CLUE_HOPS} taps")


def enter_level(game, level):
    game.must("wait 6000")
    game.must("tap play_btn")
    game.must("wait 2000")
    if level <= 2:
        game.must("tap nextlevel")
        game.must("wait 1200")
    game.must(f"tap coml/comlevel/levl{level}")
    game.must("wait 1000")
    if game.get("@screen") != "addlevel":
        raise SystemExit(f"level {level} did not start")


def play(program, level, script, shots, store):
    with tempfile.TemporaryDirectory() as data:
        if store:
            with open(store, encoding="utf-8") as src, open(os.path.join(data, "Ruzid.store"), "w", encoding="utf-8") as dst:
                dst.write(src.read())
        game = Game(program, data)
        enter_level(game, level)
        presses = 0
        asked_again = set()
        while game.get("@screen") == "addlevel":
            clear_adverts(game)
            if game.get("options.visible") == "false":
                game.must("wait 1000")  # the exit is open: the level completes by itself
                continue
            if game.get("hint_btn.ready") != "true":
                game.must("wait 1000")
                continue
            presses += 1
            if presses > MAX_PRESSES:
                raise SystemExit(f"level {level}: still not out after {MAX_PRESSES} presses")
            game.must("tap hint_btn")
            hint, aim, step = game.get("@level.hint"), game.get("hint_btn.aim"), game.get("hint_btn.step")
            if shots and presses <= 3:
                game.must(f"shot {shots}/level{level}_press{presses}.png")
            if hint in (None, "none"):
                busy = game.get("@level/stop_mc.visible") == "true" or game.get("@level/panel_stop_mc.visible") == "true"
                if busy:
                    game.must("wait 1000")
                    continue
                raise SystemExit(f"level {level}: the lantern shows nothing (after {presses} presses)")
            if aim in ("puzzle", "target") and step not in asked_again:
                asked_again.add(step)
                hops, again = follow_clue(game, level, step)
                presses += hops
                if again is None:
                    continue  # the clue has shown; the lantern leads back to the step
                hint, aim = again
            if aim == "puzzle":
                solve(game, hint, script)
            elif aim != "clue":
                answer = game.ask("tap " + hint)
                if not answer.startswith("ok"):
                    raise SystemExit(f"level {level}, step {step}: the lantern points at {hint}, which cannot be tapped: {answer}")
            game.must("wait 1200")
            if presses % 25 == 0:
                print(f"level {level}: {presses} presses, step {step}", flush=True)
        screen = game.get("@screen")
        expected = "escapepage" if level == 5 else "levelpage"
        if screen != expected:
            raise SystemExit(f"level {level} left for {screen}, not {expected}")
        if level < 5 and game.get(f"@store.gameScore{level}") in (None, "none"):
            raise SystemExit(f"level {level}: no score stored")
        game.close()
        print(f"level {level}: out through the exit after {presses} presses of the lantern")


if __name__ == "__main__":
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        i = args.index("--shots")
        shots = args[i + 1]
        del args[i:i + 2]
    program, level, script = args[0], int(args[1]), args[2]
    store = os.path.splitext(script)[0] + ".store"
    play(program, level, script, shots, store if os.path.exists(store) else None)
