#!/usr/bin/env python3
"""Writes the platform levels (content/levels/level_NN.tmj) and the replays that finish them with
every star (content/replays/level_NN.input): one level of breaking and moving platforms and one
of spinning and hanging platforms and the seesaw. The level numbers are parameters, so a level
can be renumbered:

    tools/make_platform_levels.py --moving 7 --swinging 8

The courses use tools/make_levels.py's columns. The replays are written here as timed events,
not from places alone: riding a platform or waiting for a seesaw to tip takes time the run speed
does not tell. Moving a platform means timing its replay again (play it headless with
--probe-at to see where the figure and the platforms are), then --verify-replays."""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_levels import ROOT, TILE, HEIGHT, Course, write_tmj  # noqa: E402
from place_coins import LIFT, coin_arc, coin_row  # noqa: E402

PLANK_HALF = 0.15           # half the platforms' thickness: a plank flush with ground at y
                            # has its middle at y - PLANK_HALF


class PlatformCourse(Course):
    def __init__(self, number, title):
        super().__init__(number, title)
        self.events = []     # (seconds, "down right"), ...
        self.riding_coins = []  # coins placed by their surface: over planks and platforms

    def coins_on(self, x0, x1, surface):
        """A coin every unit from x0 to x1 over a surface at height `surface` that is no tile:
        planks the replay runs over, a platform it rides."""
        self.riding_coins += coin_row(x0, x1, lambda x: surface)

    def coins_over_hop(self, x, surface):
        """Three coins along the flight of the replay's jump at x from a surface of that
        height (a plank, not the ground under the hole)."""
        self.riding_coins += coin_arc(x, surface)

    def coins_up(self, x, y0, y1):
        """A column of coins a unit apart from y0 to y1 (the figure's middle) where a lift
        carries the replay straight up at x."""
        y = y0
        while y <= y1 + 1e-6:
            self.riding_coins.append((x, round(y, 3)))
            y += 1.0

    def coin_points(self):
        return super().coin_points() + self.riding_coins

    def polyline(self, cls, x, y, points, name, props=None):
        """A polyline from world (x, y) through points relative to it (world units, y up)."""
        self.objects.append({"type": cls, "name": name, "x": x * TILE, "y": (HEIGHT - y) * TILE,
                             "width": 0, "height": 0,
                             "polyline": [{"x": px * TILE, "y": -py * TILE} for px, py in points],
                             "props": props or {}})
        return len(self.objects)

    def broken(self, x, y, name="Breaking Plank", delay=0.6, back=2.0):
        return self.point_at("BrokenPlatform", x, y - PLANK_HALF, name,
                             {"breakDelay": delay, "respawnDelay": back})

    def flush_planks(self, n, name="Breaking Plank"):
        """A hole n tiles wide (n even) bridged by breaking planks flush with the ground."""
        start = self.pit(n)
        h = self.ground[start - 1]
        for i in range(n // 2):
            self.broken(start + 1 + 2 * i, h, f"{name} {i + 1}")
        return start

    def hung(self, x, y, rope_top, name, push=40.0):
        """A plank hung on two ropes from rope_top, its top at y, kept level."""
        self.point_at("HangingPlatform", x, y - PLANK_HALF, name,
                      {"ForceOnStart": push, "ObjectNoRotate": ("class", {})})
        for i, dx in enumerate((-1.2, 1.2)):
            self.polyline("Rope", x + dx, rope_top, [(0, 0), (0, -(rope_top - y + PLANK_HALF))],
                          f"{name} Rope {i + 1}")

    def at(self, t, what):
        self.events.append((t, what))

    def tmj(self):
        data = super().tmj()
        for layer in data["layers"]:
            if layer["name"] != "Objects":
                continue
            for entry, o in zip(layer["objects"], self.objects):
                if "polyline" in o:
                    entry.update({"width": 0, "height": 0, "polyline": o["polyline"]})
                for p in entry.get("properties", []):
                    if p["type"] == "class":
                        p["propertytype"] = p["name"]
        return data

    def timed_replay(self):
        lines = [f"# Finishes level {self.number} with every star; written by "
                 f"tools/make_platform_levels.py."]
        for t, what in sorted(self.events):
            lines.append(f"{t:.2f} {what}")
        return "\n".join(lines) + "\n"


def moving_level(number):
    """Breaking planks, then platforms that carry the figure once: across, then up."""
    c = PlatformCourse(number, "Shaky Ground")
    c.flat(12, tufts=(3, 9))
    c.start(4)
    # Planks that give way a moment after they are stepped on: run across and they hold.
    c.flush_planks(6, "Bridge Plank")
    s = c.flat(10, tufts=(5,))
    c.checkpoint(s + 2)
    # One plank in the middle of a hole: jump on and straight off again.
    p = c.pit(7)
    c.broken(p + 3.5, 4, "Stepping Plank")
    s = c.flat(6)
    c.checkpoint(s + 2)
    # A platform that carries the figure across a wide hole once, and opens the gate beyond.
    p = c.pit(12)
    dest = c.point_at("", p + 10.75, 4 - 0.15, "Ferry Landing")
    gate_x = p + 14
    s = c.flat(6)
    gate = c.point_at("HingeDoor", gate_x, 4 + 3.2, "Gate")
    c.point_at("ItemMovingPlatform", p + 1.25, 4 - 0.15, "Ferry",
               {"destination": ("object", dest), "duration": 2.0, "roundTrip": False,
                "rotateOnComplete": True, "door1": ("object", gate), "angleRotate": 90.0})
    c.checkpoint(s + 4)
    # A lift up to a high ledge.
    c.flat(2)
    p = c.pit(3)
    top = c.point_at("", p + 1.25, 8 - 0.15, "Lift Top")
    c.point_at("ItemMovingPlatform", p + 1.25, 4 - 0.15, "Lift",
               {"destination": ("object", top), "duration": 2.0, "roundTrip": False})
    s = c.flat(7, h=8, tufts=(4,))
    c.checkpoint(s + 3)
    # Up on the ledge, one more breaking bridge, then the flag.
    c.flush_planks(4, "Ledge Plank")
    s = c.flat(10, h=8, tufts=(6,))
    c.finish(s + 6)
    c.wall(2)
    # The replay, timed to the course above (run speed 7 units/s).
    c.at(0.5, "down right")
    c.at(4.03, "tap jump")          # onto the stepping plank, and at once off it
    c.at(4.66, "tap jump")
    c.at(6.04, "up right")          # stand on the ferry
    c.at(8.4, "down right")         # the gate has opened
    c.at(9.93, "up right")          # stand on the lift
    c.at(11.8, "down right")        # up: walk onto the ledge, over the last planks, to the flag
    # Coins where the replay runs, rides and jumps: over the breaking bridges, along the hop
    # on and off the stepping plank, on the ferry's deck and up the lift.
    c.coins(6, 13)
    c.coins_on(14.5, 19.5, 4)
    c.coins(21, 28)
    c.coins_over_jump(29.4)
    c.coins_over_hop(33.6, 4)
    c.coins(39, 42)
    c.coins_on(45, 52, 4)
    c.coins(56, 62)
    c.coins_up(63.4, 4 + LIFT + 1, 8 + LIFT)
    c.coins(67, 72)
    c.coins_on(73.5, 76.5, 8)
    c.coins(77, 82)
    return c


def swinging_level(number):
    """Spinning bars overhead, hung planks over holes, and a seesaw."""
    c = PlatformCourse(number, "Swing and Tip")
    c.flat(10, tufts=(3, 8))
    c.start(4)
    # Bars turning overhead, high enough to walk under.
    s = c.flat(14, tufts=(4, 11))
    c.point_at("SpinningPlatform", s + 4, 4 + 3.6, "Spinner", {"speed": 0.5})
    c.point_at("SpinningPlatform", s + 10, 4 + 3.6, "Spinner Clockwise",
               {"speed": 0.75, "clockwise": True})
    c.checkpoint(s + 12)
    # A plank hung over a hole: jump on, jump off.
    p = c.pit(7)
    c.hung(p + 3.5, 4, 9.5, "Swing")
    s = c.flat(6)
    c.checkpoint(s + 3)
    # A seesaw over a hole: hop onto it, walk to its far end and let it tip down, step off.
    p = c.pit(6)
    c.point_at("Seesaw", p + 3, 4 + 0.3, "Seesaw", {"angleLimit": 12.0, "smoothness": 0.6})
    s = c.flat(6)
    c.checkpoint(s + 3)
    # Two hung planks in a row.
    p = c.pit(13)
    c.hung(p + 3, 4, 9.5, "Swing A", push=20.0)
    c.hung(p + 8.8, 4, 9.5, "Swing B", push=20.0)
    # A path platform that carries the figure as its child, back and forth over the last hole.
    c.flat(4)
    p = c.pit(8)
    c.rect_object("PathMovingPlatform", p, 4 - 0.3, 2.5, 0.3, {
        "pathPoints": "[[0, 0], [5.5, 0]]", "movementSpeed": 2.75, "pauseAtPoints": 1.0},
        name="Shuttle")
    s = c.flat(12, tufts=(5,))
    c.finish(s + 6)
    c.wall(2)
    c.at(0.5, "down right")
    c.at(3.51, "tap jump")          # onto the swing, and off it
    c.at(4.2, "tap jump")
    c.at(5.13, "tap jump")          # onto the seesaw's left half
    c.at(6.15, "up right")          # stand at its right end while it tips down
    c.at(7.4, "down right")         # step off
    c.at(8.31, "tap jump")          # swing to swing
    c.at(8.97, "tap jump")
    c.at(9.8, "tap jump")
    c.at(10.85, "up right")         # wait at the edge for the shuttle (at its start 11 to 12 s)
    c.at(11.05, "down right")
    c.at(11.2, "up right")          # ride it across
    c.at(14.05, "down right")
    # Coins on the ground runs, on the jump out to the first swing and on the shuttle's ride.
    c.coins(6, 24)
    c.coins_over_jump(25.1)
    c.coins(35, 36)
    c.coins(46, 50)
    c.coins(65, 67)
    c.coins_on(70, 74, 4)
    c.coins(76, 81)
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--moving", type=int, default=7, help="number of the moving level")
    parser.add_argument("--swinging", type=int, default=8, help="number of the swinging level")
    args = parser.parse_args()
    levels = ROOT / "content" / "levels"
    replays = ROOT / "content" / "replays"
    for course in (moving_level(args.moving), swinging_level(args.swinging)):
        write_tmj(levels / f"level_{course.number:02}.tmj", course.tmj())
        (replays / f"level_{course.number:02}.input").write_text(course.timed_replay())
        print(f"level {course.number}: {course.title}")


if __name__ == "__main__":
    main()
