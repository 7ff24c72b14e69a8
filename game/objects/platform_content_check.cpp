/*
 * Checks the platform components on a built object and sorts what it finds into errors and
 * warnings. Each component type is looked up on its own, so an object carrying several is checked
 * for each, and an absent one skips its block. Both lists are only appended to, so findings
 * already in them stay.
 */
#include "game/objects/platform_content_check.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tilemap/map_object.hpp"
#include "game/objects/broken_platform.hpp"
#include "game/objects/item_moving_platform.hpp"
#include "game/objects/rope.hpp"
#include "game/objects/seesaw.hpp"
#include "game/objects/spinning_platform.hpp"

namespace game {

namespace {

// Binds one map object to one list, so a check passes just a property and a message. It holds
// references and must not outlive either.
struct Reporter {
    const engine::MapObject& object;
    std::vector<engine::TileMapError>& out;
    // On the object as a whole when `property` is null.
    void operator()(const char* property, std::string message) const {
        out.emplace_back(object.file, property ? object.place.withProperty(property) : object.place,
                         std::move(message));
    }
};

// Written as !(v >= 0) so that NaN, which fails every ordered comparison, is refused too: 0
// passes, while -1, NaN and infinity do not.
bool negative(float v) {
    return !(v >= 0.0f) || !std::isfinite(v);
}

}  // namespace

void PlatformContentCheck::Check(const engine::MapObject& object, const engine::GameObject& built,
                                 std::vector<engine::TileMapError>& errors,
                                 std::vector<engine::TileMapError>& warnings) {
    const Reporter error{object, errors};
    const Reporter warning{object, warnings};
    if (const auto* b = built.getComponent<BrokenPlatform>()) {
        if (negative(b->breakDelay))
            error("breakDelay", "must be 0 or more seconds");
        if (negative(b->respawnDelay))
            error("respawnDelay", "must be 0 or more seconds");
    }
    if (const auto* m = built.getComponent<ItemMovingPlatform>()) {
        if (!m->destination)
            error("destination", "required: the object the platform travels to");
        if (negative(m->duration))
            error("duration", "must be 0 or more seconds");
        // At most one of the three door warnings fires: a turn with no door, a door with a zero
        // turn, or a door with no turn asked for.
        if (m->rotateOnComplete && !m->door1)
            warning("door1", "rotateOnComplete is set but there is no door to open");
        if (m->rotateOnComplete && m->door1 && m->angleRotate == 0.0f)
            warning("angleRotate", "0 gives the door no way to turn: its motor stays off");
        if (!m->rotateOnComplete && m->door1)
            warning("rotateOnComplete", "false: door1 is never opened");
    }
    if (const auto* s = built.getComponent<SpinningPlatform>()) {
        if (!(s->speed > 0.0f))
            warning("speed",
                    "0 or less: the platform does not spin (a quarter turn would take "
                    "1 / speed seconds)");
    }
    if (const auto* s = built.getComponent<Seesaw>()) {
        // The negated range refuses NaN as well as 180 itself.
        if (!(s->angleLimit >= 0.0f && s->angleLimit < 180.0f))
            error("angleLimit", "must be 0 or more and below 180 degrees");
        if (negative(s->smoothness))
            error("smoothness", "must be 0 or more degrees a step");
    }
    if (const auto* r = built.getComponent<Rope>()) {
        // A drawn path wins over nodes, as in Rope::onFirstFrame, so it is the one counted and
        // named.
        const std::size_t points = r->path.empty() ? r->nodes.size() : r->path.size();
        if (points < 2)
            error(r->path.empty() ? "nodes" : "path",
                  "a rope needs 2 points or more: draw it as a polyline");
        if (r->useBendLimit && (r->bendLimit < 0 || r->bendLimit > 180))
            error("bendLimit", "must be 0 to 180 degrees");
        if (!(r->segmentLength > 0.0f))
            error("segmentLength", "must be more than 0");
    }
}

}  // namespace game
