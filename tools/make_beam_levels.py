#!/usr/bin/env python3
"""Writes the light-beam levels and their replays: content/levels/level_NN.tmj and
content/replays/level_NN.input for the three courses below, numbered from FIRST (13 by
default: `tools/make_beam_levels.py --first 13`), so they can be renumbered.

The courses are laid out with tools/make_levels.py's course builder. Their replays hold right,
push each mirror handle to the end of its rail (the figure leans on it at half its run), jump
over it, and wait at a pit until the platform its receiver raises is up."""

import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_levels as ml  # noqa: E402

PLATFORM_SPEED = 3.0        # units per second of a beam platform
HANDLE_HALF = 0.25          # half the width of a handle's block
HANDLE_TRAVEL = 1.0         # from the middle of its rail to its end


class BeamCourse(ml.TrapCourse):
    """A course with beam pieces; positions are world units."""

    pushed_at = 0.0     # when the route last finished pushing a handle

    def walk(self, x, t, steps, lines):
        for st in steps:
            if st[0] < x - 1e-6:
                continue
            t = super().walk(x, t, [st], lines)
            if st[1] == "push":
                x = st[2]
                self.pushed_at = t
            elif st[1] == "hold":
                x = st[2][1]
            elif st[1] == "swap":
                x = st[2]
            else:
                x = st[0]
        return t

    def timed_replay(self):
        text = super().timed_replay()
        return text.replace("stop short of a trap until crossing it is safe.",
                            "push each handle home, wait for each platform.").replace(
            "tools/make_levels.py", "tools/make_beam_levels.py")

    def emitter(self, x, y, rotation=0, danger=False, color="Red", name="Emitter"):
        props = {"danger": True, "beamColor": color} if danger else {}
        return self.point_at("LaserBeam", x, y, name=name, props=props, rotation=rotation)

    def ice_emitter(self, x, y, rotation=0, name="Ice Emitter"):
        return self.point_at("IceLaserBeam", x, y, name=name, rotation=rotation)

    def mirror(self, x, y, rotation=0, name="Mirror"):
        return self.point_at("Mirror", x, y, name=name, rotation=rotation)

    def handle(self, x, mirror, angle, name="Handle"):
        """A handle on the ground at x turning `mirror` by `angle` degrees at the rail's right
        end (counter-clockwise is positive); the route pushes it there and jumps over it."""
        g = self.ground[int(x)]
        self.point_at("MirrorRotation", x, g, name=name,
                      props={"connectMirror": ("object", mirror), "angleLimit": float(-angle)})
        start = x - HANDLE_HALF - ml.FIGURE_HALF_WIDTH
        self.push(start, start + HANDLE_TRAVEL)
        self.step_jump(start + HANDLE_TRAVEL + 0.05)
        return start + HANDLE_TRAVEL

    def reciever(self, x, y, platform, name="Reciever"):
        return self.point_at("LightReciever", x, y, name=name,
                             props={"movingPlatform": ("object", platform)})

    def bridge_pit(self, n, name="Lift"):
        """A pit n wide with a kill zone at its bottom and a platform down in it that a receiver
        raises level with the ground; returns (first column, platform id, rise time)."""
        h = self.ground[-1]
        p = self.pit(n)
        low, high = 1.5, h - 0.2
        pid = self.point_at("BeamPlatform", p + n / 2, low, name=name, props={
            "pathPoints": json.dumps([[0, 0], [0, round(high - low, 2)]]),
            "movementSpeed": PLATFORM_SPEED})
        return p, pid, (high - low) / PLATFORM_SPEED

    def door(self, x, height, name="Door"):
        """A door half a unit wide standing on the ground at x, `height` high, that a receiver
        lifts by 4 units; returns its id."""
        g = self.ground[int(x)]
        return self.rect_object("BeamPlatform", x, g, 0.5, height, {
            "pathPoints": json.dumps([[0, 0], [0, 4.0]]), "movementSpeed": PLATFORM_SPEED},
            name=name)

    def wait_for_door(self, stop, lift):
        self.timed_gate(stop, lambda t: max(t, self.pushed_at + lift / PLATFORM_SPEED + 0.4),
                        "door")

    def cross_bridge(self, p, n, rise):
        """Wait short of pit p (n wide) until the platform, raised from the last push of a
        handle on, is up; then hop on it in the pit's middle and off the far side."""
        self.timed_gate(p - 0.6, lambda t: max(t, self.pushed_at + rise + 0.4), "lift")
        self.step_jump(p - 0.5)
        self.step_jump(p + n / 2 + 1.0)


def level_a(number):
    """One mirror: push its handle to send the light up to a receiver that raises the way on."""
    c = BeamCourse(number, "First Light")
    c.flat(16, h=6, tufts=(3, 12))
    c.start(4)
    c.sign(5, 8, 5, "Push the handle")
    c.emitter(2.7, 11.5)
    m = c.mirror(14.5, 11.5)
    c.handle(10.5, m, 45)
    p, lift, rise = c.bridge_pit(7)
    c.reciever(14.5, 13.8, lift)
    c.cross_bridge(p, 7, rise)
    s = c.flat(12, h=6, tufts=(5,))
    c.finish(s + 6)
    c.wall(2)
    return c


def level_b(number):
    """A chain of two mirrors to a receiver that lifts a door, then danger beams that only one
    of the two figures survives each."""
    c = BeamCourse(number, "Two Colours")
    c.flat(46, tufts=(3, 14, 27, 40))
    c.start(5)
    c.emitter(2.7, 13.5)
    c.mirror(9.5, 13.5, rotation=45, name="Mirror A")          # the light goes down
    b = c.mirror(9.5, 9.5, name="Mirror B")
    c.handle(7.5, b, -45, name="Handle B")                     # then right
    door = c.door(18.0, 5.4, name="Door")
    c.reciever(16.5, 9.5, door)
    c.wait_for_door(17.2, 4.0)
    c.point("Partner", 21, 4)
    c.checkpoint(22)
    c.sign(21, 7, 6, "Red spares the second figure")
    # A red beam bent down across the path by a fixed mirror.
    c.emitter(23.7, 12.5, danger=True, color="Red", name="Red Beam")
    c.mirror(28.5, 12.5, rotation=45, name="Red Mirror")
    c.swap(25.5, 24.0)
    # A blue beam straight down from above: back to the first figure.
    c.sign(32, 7, 6, "Blue spares the first")
    c.emitter(38.5, 13.0, rotation=90, danger=True, color="Blue", name="Blue Beam")
    c.swap(35.5, 34.0)
    c.finish(43)
    c.wall(2)
    return c


def level_c(number):
    """Ice over water, then three mirrors, two of them turned, to raise the last bridge."""
    c = BeamCourse(number, "Ice and Light")
    c.flat(12, tufts=(3,))
    c.start(4)
    c.ice_emitter(2.7, 10.5)
    i = c.mirror(12.5, 10.5, name="Ice Mirror")
    c.handle(8.5, i, -45, name="Ice Handle")                   # the ice beam goes down
    c.water(9, floor=1, level=4)
    s = c.flat(14, tufts=(8,))
    c.checkpoint(s + 1)
    c.emitter(s + 1.7, 13.0)
    p1 = c.mirror(s + 8.5, 13.0, name="Mirror 1")
    c.handle(s + 5.5, p1, -45, name="Handle 1")               # down
    c.mirror(s + 8.5, 9.5, rotation=45, name="Mirror 2")       # right
    s2 = c.flat(10)
    p3 = c.mirror(s2 + 6.5, 9.5, name="Mirror 3")
    c.handle(s2 + 3.5, p3, 45, name="Handle 3")                # up
    p, lift, rise = c.bridge_pit(7)
    c.reciever(s2 + 6.5, 15.0, lift)
    c.cross_bridge(p, 7, rise)
    s3 = c.flat(12, tufts=(6,))
    c.finish(s3 + 6)
    c.wall(2)
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--first", type=int, default=13, help="number of the first level")
    args = parser.parse_args()
    levels = ml.ROOT / "content" / "levels"
    replays = ml.ROOT / "content" / "replays"
    for course in (level_a(args.first), level_b(args.first + 1), level_c(args.first + 2)):
        ml.write_tmj(levels / f"level_{course.number:02}.tmj", course.tmj())
        (replays / f"level_{course.number:02}.input").write_text(course.timed_replay())
        print(f"level {course.number}: the replay reaches the finish at "
              f"{course.finish_time:.2f} s")


if __name__ == "__main__":
    main()
