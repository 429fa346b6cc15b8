#!/usr/bin/env python3
"""Time from the start of the desktop game's process to its first presented
frame (the loading screen), with the steps the game itself times on the way
(AFTERHOURS_FRAME_STATS): opening the display, the window, the renderer,
the clip library read meanwhile on a thread, the game, the first frame.
Starts the game in a window several times (under Xvfb when no display is
set) and prints each run and the median.

    bench/first_frame.py [build/afterhours] [--runs 7]

The process is started and its first frame stamped on the same monotonic
clock, so the figure includes loading the program and its libraries.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", nargs="?", default="build/afterhours")
    ap.add_argument("--runs", type=int, default=7)
    args = ap.parse_args()
    env = dict(os.environ, AFTERHOURS_FRAME_STATS="1")
    xvfb = None
    if not env.get("DISPLAY"):
        if not shutil.which("Xvfb"):
            sys.exit("needs a display or Xvfb")
        env["DISPLAY"] = ":94"
        xvfb = subprocess.Popen(["Xvfb", ":94", "-screen", "0", "1280x720x24"], stderr=subprocess.DEVNULL)
        time.sleep(1)
    totals = []
    try:
        for run in range(args.runs):
            data = tempfile.mkdtemp(prefix="afterhours-first-frame-")
            started = time.monotonic() * 1000
            game = subprocess.Popen([args.program, "--windowed", "--data-dir", data], env=env,
                                    stderr=subprocess.PIPE, text=True)
            try:
                for line in game.stderr:
                    m = re.search(r"first frame shown at ([0-9.]+) ms of the monotonic clock; steps \(ms\):(.*)", line)
                    if m:
                        total = float(m.group(1)) - started
                        totals.append(total)
                        print(f"run {run + 1}: {total:.0f} ms from the process start;{m.group(2)}")
                        break
                else:
                    sys.exit(f"the game ended without a frame (exit {game.wait()})")
            finally:
                game.terminate()
                game.wait()
                shutil.rmtree(data, ignore_errors=True)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    print(f"median {statistics.median(totals):.0f} ms, best {min(totals):.0f}, worst {max(totals):.0f}")


if __name__ == "__main__":
    main()
