#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "kit/items/jumper.hpp"

namespace engine {
class LineRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A slingshot: the kit's jumper launches whatever enters it, and a player's launch sets its
// band wobbling, two passes of eight shapes 0.02 s apart.
class ItemSlingShot : public kit::Jumper {
public:
    static constexpr float kStepSeconds = 0.02f;
    static constexpr int kPasses = 2;

    static void describe(engine::TypeBuilder<ItemSlingShot>& t);

    void onFirstFrame() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    int wobbles() const { return wobbles_; }

    engine::Ref<engine::LineRenderer> lineRenderer;

private:
    engine::Routine Wobble();
    int wobbles_ = 0;
};

}  // namespace game
