/*
 * Gives the registry tests one component whose describe table covers scalars, files, vectors,
 * colors, enums, lists and object handles. The builder takes the kind of an entry from its member
 * pointer, so a member and its entry must change together. The initializers double as test data:
 * the defaults table in TypeRegistryTest repeats them value for value.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/type_builder.hpp"
#include "tests/engine/types/lever.hpp"

namespace engine::test {

// One field of every kind a map can configure.
class Crate : public Component {
public:
    // describe lists these names without values, so they stand for 0, 1 and 2 in this order;
    // reordering one side alone would shift the mapping.
    enum class Mode { Loop, PingPong, Once };
    // The values do not count up from 0, so describe pairs each name with its value; 0 is not a
    // valid Side.
    enum class Side { Left = -1, Right = 1 };

    // fileField marks sprite and sounds as paths; through field their std::string type would be
    // deduced as plain text.
    static void describe(TypeBuilder<Crate>& t) {
        t.field("locked", &Crate::locked, "opens only with a key")
            .field("count", &Crate::count)
            .field("uses", &Crate::uses)
            .field("speed", &Crate::speed, "units per second")
            .field("weight", &Crate::weight)
            .field("label", &Crate::label)
            .fileField("sprite", &Crate::sprite)
            .field("offset", &Crate::offset)
            .field("spawn", &Crate::spawn)
            .field("tint", &Crate::tint)
            .enumField("mode", &Crate::mode, {"Loop", "PingPong", "Once"})
            .enumField("side", &Crate::side, {{"Left", Side::Left}, {"Right", Side::Right}})
            .field("steps", &Crate::steps)
            .field("palette", &Crate::palette)
            .enumField("sequence", &Crate::sequence, {"Loop", "PingPong", "Once"})
            .fileField("sounds", &Crate::sounds)
            .field("target", &Crate::target)
            .field("pivot", &Crate::pivot)
            .field("trigger", &Crate::trigger)
            .field("levers", &Crate::levers);
    }

    bool locked = false;
    int count = 3;
    unsigned uses = 2;
    float speed = 1.5f;
    double weight = 0.25;
    std::string label = "crate";
    std::string sprite = "sprites/crate.png";
    Vector2 offset{1.0f, 2.0f};
    Vector3 spawn{0.0f, 1.0f, 2.0f};
    Color tint = Color::white();
    Mode mode = Mode::PingPong;
    Side side = Side::Right;
    std::vector<int> steps{1, 2};
    std::vector<Color> palette{Color::red()};
    std::vector<Mode> sequence;
    std::vector<std::string> sounds;
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Lever> trigger;
    std::vector<Ref<Lever>> levers;
};

}  // namespace engine::test
