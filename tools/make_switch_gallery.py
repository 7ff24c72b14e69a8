#!/usr/bin/env python3
"""Writes the "Switch Gallery" map (content/levels/debug/switch_gallery.tmj): every prop and switch
along one walk on the level tileset: grass and a fountain, the slingshot and the spring, a
button, a crate to push over two floor buttons holding a lift, a lever driving a lift, a switch
starting one, and a fan lever with a fan that cannot be stopped. After this tool has drawn it,
the map is an ordinary Tiled map.

The gallery's test (tests/app/switch_gallery_test.cpp) walks it with an input script timed to
these places: moving a piece means timing that script again (play it with --probe-at to see
where the figure is)."""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
W, H = 82, 18
GROUND = 4  # world y of the walk
ground = [0] * (W * H)


def put(c, r, g):
    ground[r * W + c] = g


for c in range(W):
    if c < 2 or c >= W - 2:
        for r in range(H):
            put(c, r, 5)
        continue
    top = H - GROUND
    for r in range(top, H):
        put(c, r, 1 if r == top else (2 if r < 16 else 7))

objs = []
nid = [1]


def obj(cls, x, y, name=None, props=None, point=True, w=0, h=0):
    """A point at (x, y), or a box of w × h centred there, in world units."""
    o = {"id": nid[0], "name": name or cls, "type": cls, "rotation": 0, "visible": True,
         "x": (x - w / 2) * 64, "y": (H - y - h / 2) * 64, "width": w * 64, "height": h * 64}
    if point:
        o["point"] = True
    if props:
        o["properties"] = props
    objs.append(o)
    nid[0] += 1
    return o["id"]


def p(name, t, v):
    return {"name": name, "type": t, "value": v}


def lift(name, x, moveOnStart=False):
    return obj("PathMovingPlatform", x, GROUND + 3.5, name,
               [p("pathPoints", "string", "[[0, 0], [0, 2]]"), p("movementSpeed", "float", 2.0),
                p("moveOnStart", "bool", moveOnStart)], point=False, w=3, h=0.4)


obj("Start", 3, GROUND)
obj("Player", 3, GROUND)
obj("Grass", 6, GROUND, "Grass 1")
obj("Grass", 7, GROUND, "Grass 2")
obj("Fountain", 9.5, GROUND, "Fountain")
obj("ItemSlingShot", 13, GROUND + 0.8, "Slingshot")
obj("LoXo", 26, GROUND, "Spring")
obj("ButtonSwitch", 34, GROUND, "Button")
obj("StickmanPushable", 38, GROUND + 0.5, "Crate", point=False, w=1, h=1)
button_lift = lift("Button Lift", 44)
obj("DoubleButtonSwitch", 44, GROUND, "Floor Buttons", [p("movingPlatform", "object", button_lift)])
lever_lift = lift("Lever Lift", 53)
obj("ToggleSwitch", 53, GROUND, "Lever", [p("movingPlatform", "object", lever_lift)])
switch_lift = lift("Switch Lift", 59, moveOnStart=True)
obj("SwitchPlatform", 59, GROUND, "Start Switch", [p("platform", "object", switch_lift)])
fan = obj("ItemFan", 71, GROUND, "Fan", [p("defaultOn", "bool", False), p("canTurnOff", "bool", False)])
obj("ToggleFanSwitch", 65, GROUND, "Fan Lever", [p("fan", "object", fan)])

m = {"compressionlevel": -1, "type": "map", "version": "1.10",
     "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
     "width": W, "height": H, "tilewidth": 64, "tileheight": 64, "nextlayerid": 3,
     "nextobjectid": nid[0], "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}],
     "layers": [
         {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
          "opacity": 1, "visible": True, "data": ground},
         {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
          "visible": True, "draworder": "topdown", "objects": objs}]}
OUT = ROOT / "content" / "levels" / "debug" / "switch_gallery.tmj"
OUT.parent.mkdir(parents=True, exist_ok=True)
with open(OUT, "w") as f:
    json.dump(m, f, indent=1)
    f.write("\n")
print(OUT)
