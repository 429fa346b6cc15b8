#!/usr/bin/env python3
"""CPU that the desktop game costs while nothing moves, and when its first
frame appears: starts the game in a window (under Xvfb when no display is
set), waits for each screen to settle and reads the process's CPU time from
/proc over a stretch of seconds.

    bench/idle_cpu.py [build/afterhours] [--seconds 30]

Needs xdotool (to press the menu's buttons) and, without a display, Xvfb.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


def cpu_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def core_share(pid, seconds):
    """The share of one core, in per cent, that process `pid` uses over the next `seconds`."""
    a = cpu_ticks(pid)
    time.sleep(seconds)
    return 100.0 * (cpu_ticks(pid) - a) / os.sysconf("SC_CLK_TCK") / seconds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/afterhours")
    ap.add_argument("--seconds", type=float, default=30)
    args = ap.parse_args()
    for tool in ("xdotool",) + (() if os.environ.get("DISPLAY") else ("Xvfb",)):
        if not shutil.which(tool):
            sys.exit(f"needs {tool}")
    env = dict(os.environ, AFTERHOURS_FRAME_STATS="1")
    xvfb = None
    if not env.get("DISPLAY"):
        env["DISPLAY"] = ":93"
        xvfb = subprocess.Popen(["Xvfb", ":93", "-screen", "0", "1280x720x24"], stderr=subprocess.DEVNULL)
        time.sleep(1)
    data = tempfile.mkdtemp(prefix="afterhours-idle-")
    started = time.monotonic()
    game = subprocess.Popen([args.program, "--windowed", "--data-dir", data], env=env,
                            stderr=subprocess.PIPE, text=True)
    try:
        for line in game.stderr:
            if "first frame shown" in line:
                print(f"first frame: {(time.monotonic() - started) * 1000:.0f} ms after the process started")
                break
        # Keeps reading what the game says, so that it never blocks on it.
        subprocess.Popen(["cat"], stdin=game.stderr, stdout=subprocess.DEVNULL)

        def press(x, y):
            wid = subprocess.run(["xdotool", "search", "--sync", "--name", "After Hours"], env=env,
                                 capture_output=True, text=True).stdout.split()[0]
            subprocess.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1"], env=env)

        def measure(screen):
            time.sleep(3)  # the screen settles: slides end, rasters are drawn
            print(f"{screen}: {core_share(game.pid, args.seconds):.2f} % of a core over {args.seconds:g} s")

        time.sleep(7)  # the loading screen's count
        measure("menu")
        press(574, 327)  # Play
        measure("level select")
        press(70, 330)  # the page of levels 1 and 2
        time.sleep(2)
        press(723, 330)  # level 2
        measure("level 2, main room")
        status = open(f"/proc/{game.pid}/status").read()
        print("peak resident memory:", status.split("VmHWM:")[1].split("\n")[0].strip())
    finally:
        game.kill()
        if xvfb:
            xvfb.kill()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
