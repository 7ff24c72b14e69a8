#!/usr/bin/env python3
"""Writes the "Platform Gallery" map (content/levels/debug/platform_gallery.tmj): every platform,
prop and switch along one walk on the level tileset: the platforms, each behind a checkpoint;
then the props and switches (grass and a fountain, the slingshot and the spring, a button, a
crate to push over two floor buttons holding a lift, a lever driving a lift, a switch starting
one, a fan lever with a fan that cannot be stopped); then a path platform that carries its rider
into spikes; with a flat stretch left free at the right end. After this tool has drawn it, the
map is an ordinary Tiled map.

The gallery's test (tests/app/platform_gallery_test.cpp) walks it with an input script timed to
these places and to the platforms' clocks: moving a piece or changing a timing means timing
that script again (play it with --probe-at to see where the figure and the platforms are)."""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
W, H = 190, 18
TOP = 14            # the ground's top row: the ground's surface is at y = H - TOP = 4
GROUND_Y = H - TOP
ground = [0] * (W * H)
def put(c, r, g):
    ground[r * W + c] = g
# holes in the ground, by column (x from its left edge)
PITS = {
    "broken": range(10, 12),      # exactly the breaking plank's width
    "mover": range(20, 30),       # crossed on the one-trip platform
    "hanging": range(45, 52),     # crossed on the hung plank
    "seesaw": range(58, 64),      # under the seesaw
    "path": range(70, 78),        # crossed on the kit's path platform
    "spikes": range(166, 176),    # under the platform that rides into spikes
}
pit = set()
for cols in PITS.values():
    pit |= set(cols)
for c in range(W):
    if c < 2 or c >= W - 2:
        for r in range(H):
            put(c, r, 5)
        continue
    if c in pit:
        continue
    for r in range(TOP, H):
        put(c, r, 1 if r == TOP else (2 if r < 16 else 7))

objs = []
nid = [1]
def add(o):
    o["id"] = nid[0]
    nid[0] += 1
    objs.append(o)
    return o["id"]
def obj(cls, x, y, name=None, props=None):
    return add({"name": name or cls, "type": cls, "rotation": 0, "visible": True, "point": True,
                "x": x * 64, "y": (H - y) * 64, "width": 0, "height": 0,
                **({"properties": props} if props else {})})
def rect(cls, left, top, w, h, name, props=None):
    return add({"name": name, "type": cls, "rotation": 0, "visible": True,
                "x": left * 64, "y": (H - top) * 64, "width": w * 64, "height": h * 64,
                **({"properties": props} if props else {})})
def polyline(cls, x, y, points, name, props=None):
    return add({"name": name, "type": cls, "rotation": 0, "visible": True,
                "x": x * 64, "y": (H - y) * 64, "width": 0, "height": 0,
                "polyline": [{"x": px * 64, "y": -py * 64} for px, py in points],
                **({"properties": props} if props else {})})
def p(name, t, v):
    return {"name": name, "type": t, "value": v}
def component(name):
    # A class-typed property with no members adds a component that has no fields to set.
    return {"name": name, "type": "class", "propertytype": name, "value": {}}
def pit_zone(key, name):
    cols = PITS[key]
    rect("StickmanKillzone", cols.start, 1, len(cols), 1, name, [p("fatal", "bool", False)])

obj("Start", 3, GROUND_Y)
obj("Player", 3, GROUND_Y)

# A breaking plank flush with the ground over a two-unit hole: stop on it and it gives way.
obj("Checkpoint", 6, GROUND_Y, "Checkpoint Broken")
obj("BrokenPlatform", 11, GROUND_Y - 0.15, "Broken Plank",
    [p("breakDelay", "float", 0.6), p("respawnDelay", "float", 2.0)])
pit_zone("broken", "Broken Pit")

# One trip across a ten-unit hole; the arrival opens the gate beyond it.
obj("Checkpoint", 16, GROUND_Y, "Checkpoint Mover")
dest = obj("", 28.75, GROUND_Y - 0.15, "Mover Destination")
door = obj("HingeDoor", 32, GROUND_Y + 3.2, "Gate")
obj("ItemMovingPlatform", 21.25, GROUND_Y - 0.15, "One Trip",
    [p("destination", "object", dest), p("duration", "float", 2.0), p("roundTrip", "bool", False),
     p("rotateOnComplete", "bool", True), p("door1", "object", door),
     p("angleRotate", "float", 90.0)])
pit_zone("mover", "Mover Pit")

# A bar turning a quarter every 2 s, high enough to walk under.
obj("Checkpoint", 35, GROUND_Y, "Checkpoint Spinner")
obj("SpinningPlatform", 39, GROUND_Y + 3.6, "Spinner",
    [p("speed", "float", 0.5), p("clockwise", "bool", False)])

# A plank hung on two ropes over a hole, kept level as it swings.
obj("Checkpoint", 42, GROUND_Y, "Checkpoint Hanging")
obj("HangingPlatform", 48.5, GROUND_Y - 0.15, "Hung Plank",
    [p("ForceOnStart", "float", 40.0), component("ObjectNoRotate")])
for i, x in enumerate((47.3, 49.7)):
    polyline("Rope", x, GROUND_Y + 5.5, [(0, 0), (0, -5.65)], f"Rope {i + 1}")
pit_zone("hanging", "Hanging Pit")

# A seesaw over a hole: climb its low end, walk across, step off the other end.
obj("Checkpoint", 55, GROUND_Y, "Checkpoint Seesaw")
obj("Seesaw", 61, GROUND_Y + 0.3, "Seesaw",
    [p("angleLimit", "float", 12.0), p("smoothness", "float", 0.6)])
pit_zone("seesaw", "Seesaw Pit")

# The kit's path platform, which carries the figure as its child.
obj("Checkpoint", 67, GROUND_Y, "Checkpoint Path")
rect("PathMovingPlatform", 70, GROUND_Y, 2.5, 0.3, "Path Platform",
     [p("pathPoints", "string", "[[0, 0], [5.5, 0]]"), p("movementSpeed", "float", 2.5),
      p("pauseAtPoints", "float", 0.5)])
pit_zone("path", "Path Pit")

# The props and switches, along the flat after the path platform. The figure waits where it
# stepped off the path platform (x = 85.36), and their walk starts from there as from a start of
# its own, SWITCH_X to the right of x = 3; none of them runs on a clock before it is touched.
SWITCH_X = 82.36
def centred(cls, x, y, name, props=None, w=0.0, h=0.0):
    """A point at (x, y) after SWITCH_X, or a box of w x h centred there, in world units."""
    if w == 0.0:
        return obj(cls, x + SWITCH_X, y, name, props)
    return rect(cls, x + SWITCH_X - w / 2, y + h / 2, w, h, name, props)
def lift(name, x, move_on_start=False):
    return centred("PathMovingPlatform", x, GROUND_Y + 3.5, name,
                   [p("pathPoints", "string", "[[0, 0], [0, 2]]"), p("movementSpeed", "float", 2.0),
                    p("moveOnStart", "bool", move_on_start)], w=3, h=0.4)
centred("Grass", 6, GROUND_Y, "Grass 1")
centred("Grass", 7, GROUND_Y, "Grass 2")
centred("Fountain", 9.5, GROUND_Y, "Fountain")
centred("ItemSlingShot", 13, GROUND_Y + 0.8, "Slingshot")
centred("LoXo", 26, GROUND_Y, "Spring")
centred("ButtonSwitch", 34, GROUND_Y, "Button")
centred("StickmanPushable", 38, GROUND_Y + 0.5, "Crate", w=1, h=1)
button_lift = lift("Button Lift", 44)
centred("DoubleButtonSwitch", 44, GROUND_Y, "Floor Buttons",
        [p("movingPlatform", "object", button_lift)])
lever_lift = lift("Lever Lift", 53)
centred("ToggleSwitch", 53, GROUND_Y, "Lever", [p("movingPlatform", "object", lever_lift)])
switch_lift = lift("Switch Lift", 59, move_on_start=True)
centred("SwitchPlatform", 59, GROUND_Y, "Start Switch", [p("platform", "object", switch_lift)])
fan = centred("ItemFan", 71, GROUND_Y, "Fan",
              [p("defaultOn", "bool", False), p("canTurnOff", "bool", False)])
centred("ToggleFanSwitch", 65, GROUND_Y, "Fan Lever", [p("fan", "object", fan)])

# A path platform that carries its rider into spikes: the figure dies aboard and comes back at
# the checkpoint, not with the platform.
obj("Checkpoint", 162, GROUND_Y, "Checkpoint Spike Ride")
rect("PathMovingPlatform", 166, GROUND_Y, 2.5, 0.3, "Spike Ride",
     [p("pathPoints", "string", "[[0, 0], [8, 0]]"), p("movementSpeed", "float", 2.5),
      p("pauseAtPoints", "float", 0.5)])
rect("StickmanKillzone", 171, GROUND_Y + 2.0, 2, 1, "Low Spikes", [p("fatal", "bool", False)])
pit_zone("spikes", "Spike Ride Pit")

# From here to the end wall the floor is left free for more rooms.

m = {"compressionlevel": -1, "type": "map", "version": "1.10",
     "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
     "width": W, "height": H, "tilewidth": 64, "tileheight": 64, "nextlayerid": 3,
     "nextobjectid": nid[0], "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}],
     "layers": [
         {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
          "opacity": 1, "visible": True, "data": ground},
         {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
          "visible": True, "draworder": "topdown", "objects": objs}]}
OUT = ROOT / "content" / "levels" / "debug" / "platform_gallery.tmj"
OUT.parent.mkdir(parents=True, exist_ok=True)
with open(OUT, "w") as f:
    json.dump(m, f, indent=1)
    f.write("\n")
print(OUT)
