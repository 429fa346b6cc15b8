#!/usr/bin/env python3
"""CPU that the desktop game costs on the ending's screens: plays level 5
through in a window (under Xvfb when no display is set), from the progress
of a player who has finished levels 1 to 4, then reads the process's CPU
time from /proc on the escape screen with its rating card up, without it,
and on the score screen.

    bench/ending_idle_cpu.py [build/afterhours] [--seconds 20] [--plan-with PROGRAM] [--later X,Y]

The window is played by the level's walkthrough script. A headless copy of
the game, with the same seed and progress, plays each step first and says
where its taps land and that what the script expects is there, so the window
gets the same touches at the same places (`--plan-with` names another build
for the copy, one that knows `tappoint`, and `--later` the stage point of
the rating card's "Ask Me Later" where that build places it elsewhere).
Needs xdotool and, without a display, Xvfb.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from idle_cpu import core_share

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "scripts")
STAGE_W, STAGE_H = 1147, 659


class Headless:
    def __init__(self, program, data):
        self.p = subprocess.Popen([program, "--control", "--data-dir", data, "--seed", "1"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if not answer.startswith("ok"):
            sys.exit(f"headless copy: {line}: {answer}")
        return answer[3:]

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def steps_to_escape(program, store):
    """The script's touches as stage points and its waits, up to the escape screen."""
    data = tempfile.mkdtemp(prefix="afterhours-ending-plan-")
    shutil.copy(store, os.path.join(data, "Ruzid.store"))
    game = Headless(program, data)
    steps = []
    try:
        for raw in open(os.path.join(SCRIPTS, "level5_walkthrough.ahs")):
            line = raw.split("#", 1)[0].strip() if raw.lstrip().startswith("#") else raw.strip()
            if not line:
                continue
            if line.startswith("expect @screen == escapepage"):
                break
            word = line.split()
            if word[0] == "tap":
                px, py = map(float, game.ask(f"tappoint {word[1]}").split())
                for cmd in ("move", "down", "up"):
                    game.ask(f"{cmd} {px} {py}")
                steps.append(("tap", px, py))
            else:
                game.ask(line)
                if word[0] == "wait":
                    steps.append(("wait", float(word[1])))
        if game.ask("get @screen") != "escapepage":
            sys.exit("the walkthrough did not reach the escape screen")
        later = game.ask("tappoint adverts/rating/later_btn")
        game.ask("tap adverts/rating/later_btn")
        nxt = game.ask("tappoint nextbtnn")
    finally:
        game.close()
        shutil.rmtree(data, ignore_errors=True)

    def point(answer):
        x, y = map(float, answer.split())
        return x, y

    return steps, point(later), point(nxt)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/afterhours")
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--plan-with")
    ap.add_argument("--later")
    args = ap.parse_args()
    for tool in ("xdotool",) + (() if os.environ.get("DISPLAY") else ("Xvfb",)):
        if not shutil.which(tool):
            sys.exit(f"needs {tool}")
    store = os.path.join(SCRIPTS, "level5_walkthrough.store")
    steps, later, nxt = steps_to_escape(args.plan_with or args.program, store)
    if args.later:
        later = tuple(map(float, args.later.split(",")))

    env = dict(os.environ)
    xvfb = None
    if not env.get("DISPLAY"):
        env["DISPLAY"] = ":94"
        xvfb = subprocess.Popen(["Xvfb", ":94", "-screen", "0", "1280x720x24"], stderr=subprocess.DEVNULL)
        time.sleep(1)
    data = tempfile.mkdtemp(prefix="afterhours-ending-")
    shutil.copy(store, os.path.join(data, "Ruzid.store"))
    game = subprocess.Popen([args.program, "--windowed", "--data-dir", data, "--seed", "1"], env=env,
                            stderr=subprocess.DEVNULL)
    try:
        wid = subprocess.run(["xdotool", "search", "--sync", "--name", "After Hours"], env=env,
                             capture_output=True, text=True).stdout.split()[0]
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env,
                                  capture_output=True, text=True).stdout
        size = dict(kv.split("=") for kv in geometry.split())
        sx, sy = int(size["WIDTH"]) / STAGE_W, int(size["HEIGHT"]) / STAGE_H

        def press(x, y):
            subprocess.run(["xdotool", "mousemove", "--window", wid, str(round(x * sx)), str(round(y * sy)),
                            "click", "1"], env=env)
            time.sleep(0.05)

        for step in steps:
            if step[0] == "tap":
                press(step[1], step[2])
            else:
                time.sleep(step[1] / 1000 * 1.2 + 0.05)  # a little more than the script's time
        time.sleep(3)  # the exit's last steps, into the escape screen

        def measure(screen, settle):
            time.sleep(settle)
            print(f"{screen}: {core_share(game.pid, args.seconds):.2f} % of a core over {args.seconds:g} s")

        measure("escape screen, rating card up", 22)
        press(*later)
        measure("escape screen", 1)
        press(*nxt)
        measure("score screen", 4)
    finally:
        game.kill()
        if xvfb:
            xvfb.kill()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
