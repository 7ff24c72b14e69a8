/*
 * Adds a wobbling band to the launch that the base class performs. A player entering the trigger
 * starts a routine that steps through a table of shapes and writes each one to the line's points 1
 * to 3, leaving point 0 where it is.
 */
#include "game/objects/item_sling_shot.hpp"

#include <array>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/level/marker_support.hpp"

namespace game {

namespace {

// The band's sag at its sides (points 1 and 3) and middle (point 2), one step after another.
struct BandShape {
    float side, middle;
};
// The last shape is flat, so each pass leaves these points level.
constexpr std::array<BandShape, 8> kWobble = {{{-0.08f, -0.1f},
                                               {-0.2f, -0.2f},
                                               {-0.08f, -0.1f},
                                               {0.08f, 0.1f},
                                               {0.2f, 0.2f},
                                               {-0.08f, -0.1f},
                                               {0.08f, 0.1f},
                                               {0.0f, 0.0f}}};

}  // namespace

void ItemSlingShot::describe(engine::TypeBuilder<ItemSlingShot>& t) {
    t.field("lineRenderer", &ItemSlingShot::lineRenderer, "the band, 4 points or more (its own)");
}

void ItemSlingShot::onFirstFrame() {
    lineRenderer = getComponent<engine::LineRenderer>();
}

void ItemSlingShot::onTriggerEnter2D(engine::Collider2D& other) {
    // The base handles every toucher; the player check below limits only the wobble.
    kit::Jumper::onTriggerEnter2D(other);
    if (TaggedToucher(other, "Player"))
        startRoutine(Wobble());
}

// Two passes of eight steps at 0.02 s take about 0.32 s. The counter goes up at the start, so it
// counts wobbles begun, not finished.
engine::Routine ItemSlingShot::Wobble() {
    ++wobbles_;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (const BandShape& shape : kWobble) {
            co_await engine::waitSeconds(kStepSeconds);
            engine::LineRenderer* band = lineRenderer.tryGet();
            // Point 3 needs a count of at least 4. A step without a fitting band is skipped after
            // its wait, so the timing stays the same.
            if (!band || band->positionCount() < 4)
                continue;
            band->setPosition(1, {-0.2f, shape.side, 0.0f});
            band->setPosition(2, {0.0f, shape.middle, 0.0f});
            band->setPosition(3, {0.2f, shape.side, 0.0f});
        }
    }
}

}  // namespace game
