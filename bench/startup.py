#!/usr/bin/env python3
"""Start-up of the release game against a bare SDL2 window, side by side in one run.

Windowed: the time from launching a program to its "first frame presented" line, for the game
and for bench/trivial_window (a window presented once), taken in turns so that both see the same
machine; the median ratio has to stay within the goal. Headless: the time from launch to the
game's first frame, and with valgrind installed its instruction count, which does not depend on
the machine's load.

Without a display it starts a virtual one (Xvfb). Exits 1 when a goal is missed.

    bench/startup.py [--build build/release] [--runs 15] [--scene NAME]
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

WINDOW_GOAL = 1.5  # the game's first frame over the bare window's
# Instructions of a headless start to the first frame of the game's own first scene before
# start-up was made lazy (the three background sets, every sound and every skin icon were made up
# front), on the release build.
HEADLESS_BEFORE = 1_868_000_000
HEADLESS_GOAL = 0.25  # of HEADLESS_BEFORE
MARK = b"first frame presented"


def time_to_mark(cmd, env, limit=30.0):
    """Seconds from launch to the line that marks the first presented frame."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    seen = None
    try:
        for line in proc.stdout:
            if MARK in line:
                seen = time.monotonic() - start
                break
            if time.monotonic() - start > limit:
                break
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    if seen is None:
        raise SystemExit(f"startup: no '{MARK.decode()}' line from {' '.join(cmd)}")
    return seen


def start_display():
    """A virtual display of our own; (process, DISPLAY value)."""
    if shutil.which("Xvfb") is None:
        raise SystemExit("startup: no DISPLAY and no Xvfb (apt-get install xvfb)")
    read, write = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            proc.kill()
            raise SystemExit("startup: Xvfb did not start")
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def headless_instructions(game, args):
    if shutil.which("valgrind") is None:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={tmp}/cg.out", game] + args,
            capture_output=True, text=True, check=False)
    m = re.search(r"Collected : (\d+)", out.stderr)
    return int(m.group(1)) if m else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--build", default=os.path.join(here, "..", "build", "release"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--scene", default=None, help="first scene (default: the game's own)")
    opts = parser.parse_args()

    game = os.path.join(opts.build, "inkstride")
    bare = os.path.join(opts.build, "bench", "trivial_window")
    for exe in (game, bare):
        if not os.access(exe, os.X_OK):
            raise SystemExit(f"startup: {exe} is missing; build the release preset first")

    data = tempfile.mkdtemp(prefix="inkstride-startup-")
    scene = ["--scene", opts.scene] if opts.scene else []
    common = ["--data-dir", data, "--log-level", "info"] + scene
    env = dict(os.environ)
    display = None
    failed = False
    try:
        if not env.get("DISPLAY"):
            display, env["DISPLAY"] = start_display()
        # A player's start finds its store already made; the first run makes it.
        time_to_mark([game, "--headless", "--frames", "2"] + common, env)

        ours, theirs = [], []
        for _ in range(opts.runs):
            theirs.append(time_to_mark([bare], env))
            ours.append(time_to_mark([game, "--seconds", "30"] + common, env))
        ratio = statistics.median(o / t for o, t in zip(ours, theirs))
        ok = ratio <= WINDOW_GOAL
        failed |= not ok
        print(f"windowed first frame: game {statistics.median(ours) * 1000:.0f} ms, "
              f"bare window {statistics.median(theirs) * 1000:.0f} ms (medians of {opts.runs})")
        print(f"windowed start-up ratio {ratio:.2f} (goal <= {WINDOW_GOAL}): "
              f"{'met' if ok else 'MISSED'}")

        headless = [time_to_mark([game, "--headless", "--frames", "2"] + common, env)
                    for _ in range(opts.runs)]
        print(f"headless first frame: {statistics.median(headless) * 1000:.0f} ms "
              f"(median of {opts.runs})")
        count = headless_instructions(game, ["--headless", "--frames", "1", "--log-level", "off",
                                             "--data-dir", data] + scene)
        if count is None:
            print("headless instructions: not measured (no valgrind)")
        elif opts.scene:
            print(f"headless start-up {count / 1e6:.0f} M instructions (the goal is for the "
                  f"game's own first scene)")
        else:
            share = count / HEADLESS_BEFORE
            ok = share <= HEADLESS_GOAL
            failed |= not ok
            print(f"headless start-up {count / 1e6:.0f} M instructions, {share:.2f} of the "
                  f"{HEADLESS_BEFORE / 1e6:.0f} M before (goal <= {HEADLESS_GOAL}): "
                  f"{'met' if ok else 'MISSED'}")
    finally:
        if display is not None:
            display.terminate()
            display.wait()
        shutil.rmtree(data, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
