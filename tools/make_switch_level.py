#!/usr/bin/env python3
"""Writes the switch level (content/levels/level_NN.tmj, Level 9 unless told otherwise) and its
replay (content/replays/level_NN.input): one idea at a time, each behind a checkpoint.

  1. a spring (LoXo) up a step too high to jump, past grass and a fountain;
  2. a crate to push onto a pair of floor buttons that hold a door open under a low ceiling
     (standing on a button alone opens it, but it shuts before the figure gets there; a kerb
     past the buttons keeps the crate from being pushed on into the door);
  3. a lever that sends a lift up to a high ledge;
  4. a fan lever, and a fan whose wind lifts the figure up a wall (it cannot be turned off);
  5. a slingshot up to a higher ledge;
  6. a switch that starts a lift up to the finish, with a button by the flag.

    tools/make_switch_level.py [--level N]

The replay holds right and stops, jumps and waits at the places below; it relies on the
figure's run (7 units/s) and the props' speeds. After this tool has drawn the map it is an
ordinary Tiled map: if the route changes, record a new replay with --record-input and check it
with --verify-replays."""

import argparse
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
W, H = 100, 24
TOP, UNDER, DEEP, BLOCK = 1, 2, 7, 5

# The replay, in seconds of the run.
REPLAY = """# Level {n}: spring, crate and floor buttons, lever and lift, fan, slingshot, switch and lift
0.5 down right
# push the crate onto the first floor button, then stop while the door opens
{crate_stop} up right
{crate_hop} down right
{crate_hop} tap jump
# and over the kerb
{kerb_hop} tap jump
# over the lever, onto its lift as it rises; ride it up
{lift_jump} tap jump
{lift_ride} up right
{lift_off} down right
# the fan lever turns the fan on; ride its wind up the wall, then the slingshot
# the switch starts the last lift: onto it, up, and off to the flag
{last_jump} tap jump
{last_ride} up right
{last_off} down right
"""
TIMES = dict(crate_stop=4.35, crate_hop=4.6, kerb_hop=5.3, lift_jump=7.59, lift_ride=7.79, lift_off=9.64,
             last_jump=15.64, last_ride=15.84, last_off=17.44)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--level", type=int, default=9)
    n = ap.parse_args().level

    top = [4] * W  # world y of the ground's surface, per column
    for c in range(14, 20):
        top[c] = 8            # the step the spring reaches
    top[31] = 5               # a kerb past the buttons: a crate pushed to it rests on one
    for c in range(50, 58):
        top[c] = 10           # the lift's ledge
    for c in range(65, 72):
        top[c] = 10           # the fan's wall
    for c in range(72, 81):
        top[c] = 16           # the slingshot's ledge
    for c in range(81, 90):
        top[c] = 10
    for c in range(90, 98):
        top[c] = 14           # the finish ledge
    ground = [0] * (W * H)

    def put(c, r, g):
        ground[r * W + c] = g

    for c in range(W):
        if c < 2 or c >= W - 2:
            for r in range(H):
                put(c, r, BLOCK)
            continue
        surface = H - top[c]
        for r in range(max(surface, 0), H):
            put(c, r, TOP if r == surface else (UNDER if r < surface + 2 else DEEP))
    # the low ceiling over the door, with the slot the door rises into
    for c in range(33, 39):
        for r in range(0, H - 8):
            if c == 36 and r >= H - 12:
                continue
            put(c, r, BLOCK)

    objs = []
    nid = [1]

    def obj(cls, x, y, name=None, props=None, w=0, h=0):
        o = {"id": nid[0], "name": name or cls, "type": cls, "rotation": 0, "visible": True,
             "x": (x - w / 2) * 64, "y": (H - y - h / 2) * 64, "width": w * 64, "height": h * 64}
        if not w:
            o["point"] = True
        if props:
            o["properties"] = props
        objs.append(o)
        nid[0] += 1
        return o["id"]

    def p(name, t, v):
        return {"name": name, "type": t, "value": v}

    def platform(name, x, y, w, h, path, speed, **extra):
        props = [p("pathPoints", "string", json.dumps(path)), p("movementSpeed", "float", speed),
                 p("moveOnStart", "bool", extra.get("moveOnStart", False))]
        if "pause" in extra:
            props.append(p("pauseAtPoints", "float", extra["pause"]))
        return obj("PathMovingPlatform", x, y, name, props, w=w, h=h)

    obj("Start", 3.5, 4)
    obj("Player", 3.5, 4)
    obj("Grass", 5.5, 4, "Grass 1")
    obj("Grass", 6.4, 4, "Grass 2")
    obj("Fountain", 8.5, 4)
    obj("LoXo", 11, 4, "Spring")
    obj("Checkpoint", 22, 4)
    obj("StickmanPushable", 25, 4.5, "Crate", w=1, h=1)
    door = platform("Door", 36.5, 6, 0.8, 4, [[0, 0], [0, 4]], 6.0)
    obj("DoubleButtonSwitch", 29, 4, "Floor Buttons", [p("movingPlatform", "object", door)])
    obj("Checkpoint", 41, 4)
    lift = platform("Lever Lift", 48, 4.2, 3, 0.4, [[0, 0], [0, 5.6]], 2.5)
    obj("ToggleSwitch", 44.5, 4, "Lever", [p("movingPlatform", "object", lift)])
    obj("Checkpoint", 53, 10)
    fan = obj("ItemFan", 64, 4, "Fan", [p("defaultOn", "bool", False), p("canTurnOff", "bool", False)])
    obj("ToggleFanSwitch", 60.5, 4, "Fan Lever", [p("fan", "object", fan)])
    obj("Checkpoint", 67, 10)
    obj("ItemSlingShot", 70, 10.8, "Slingshot")
    obj("Checkpoint", 76, 16)
    last = platform("Last Lift", 88, 10.2, 3, 0.4, [[0, 0], [0, 3.8]], 2.0, moveOnStart=True,
                    pause=1.0)
    obj("SwitchPlatform", 84, 10, "Lift Switch", [p("platform", "object", last),
                                                    p("button", "bool", True)])
    obj("ButtonSwitch", 92.5, 14, "Flag Button")
    obj("Grass", 91.3, 14, "Grass 3")
    obj("Fountain", 96.3, 14, "Flag Fountain")
    obj("Finish", 94.5, 14)

    # Coins where the replay goes, last so the ids above stay as they are: a row on each run
    # over the ground (0.9 up, where a running figure takes them), the high ones on the
    # spring's step and the slingshot's ledge, and columns up the lever's lift and the wind.
    def coin_row(x0, x1, surface):
        for i in range(int(x1 - x0) + 1):
            obj("CoinItem", x0 + i, surface + 0.9, "Coin")

    coin_row(5, 9, 4)
    coin_row(15, 19, 8)
    coin_row(38, 45, 4)
    for y in (9.0, 10.0):
        obj("CoinItem", 47.1, y, "Coin")
    coin_row(50, 57, 10)
    coin_row(61, 63, 4)
    for y in (7.0, 9.0):
        obj("CoinItem", 64.7, y, "Coin")
    coin_row(74, 80, 16)
    coin_row(90, 93, 14)

    m = {"compressionlevel": -1, "type": "map", "version": "1.10",
         "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
         "width": W, "height": H, "tilewidth": 64, "tileheight": 64, "nextlayerid": 3,
         "nextobjectid": nid[0], "tilesets": [{"firstgid": 1, "source": "tilesets/ground.tsj"}],
         "layers": [
             {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0,
              "y": 0, "opacity": 1, "visible": True, "data": ground},
             {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
              "visible": True, "draworder": "topdown", "objects": objs}]}
    out = ROOT / "content" / "levels" / f"level_{n:02d}.tmj"
    with open(out, "w") as f:
        json.dump(m, f, indent=1)
        f.write("\n")
    replay = ROOT / "content" / "replays" / f"level_{n:02d}.input"
    replay.write_text(REPLAY.format(n=n, **{k: f"{v:.2f}" for k, v in TIMES.items()}))
    print(out)
    print(replay)


main()
