#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "packages/skeleton/animation_state.hpp"
#include "packages/skeleton/skeleton.hpp"
#include "packages/skeleton/skeleton_data.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace skeleton::test {

// An arm on a body, small enough to work poses out by hand: "walk" turns the arm 0 -> 90
// degrees over 1 s with events at 0 and 0.5; "wave" holds it at 180 for 2 s; "grab" switches
// and tints the hand; "move" translates and scales it.
inline constexpr const char* kArm = R"({
  "name": "arm",
  "outline": 0.05,
  "mix": {"default": 0, "pairs": [{"from": "walk", "to": "wave", "duration": 0.5}]},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "length": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "dot", "color": "#ff0000"},
    {"name": "hand", "bone": "arm", "attachment": "open"}
  ],
  "skins": {
    "default": {"attachments": {
      "body": {"dot": {"type": "circle", "radius": 0.5}},
      "hand": {"open": {"type": "line", "width": 0.1}, "fist": {"type": "circle", "radius": 0.2}}
    }},
    "blue": {"colors": {"body": "#0000ff"},
             "attachments": {"hand": {"open": {"type": "circle", "radius": 0.3}}}},
    "blue_2": {"extends": "blue", "colors": {"hand": "#00ff00"}}
  },
  "events": {"step": {"int": 3}},
  "animations": {
    "walk": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step", "int": 7}]
    },
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 180}, {"time": 2, "angle": 180}]}}},
    "grab": {"slots": {"hand": {
      "attachment": [{"time": 0.25, "name": "fist"}, {"time": 0.75, "name": null}],
      "color": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#ffffff"}]
    }}},
    "move": {"bones": {"arm": {
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 4}],
      "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 3, "y": 2}]
    }}},
    "ease": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "inQuad"},
                                          {"time": 1, "angle": 100}]}}}
  }
})";

// A posed skeleton and its animation state over the arm data, inside a running app (the
// log is captured).
class SkeletonFixture : public engine::test::EngineFixture {
protected:
    std::shared_ptr<const SkeletonData> data = SkeletonData::parse(kArm, "arm.json");
    Skeleton skeleton{data};
    AnimationState state{data};

    // Moves the state on and poses the skeleton.
    void play(float dt) {
        state.update(dt);
        state.apply(skeleton);
    }
    float armRotation() { return skeleton.findBone("arm")->rotation; }
};

}  // namespace skeleton::test
