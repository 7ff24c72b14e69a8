/*
 * Collects an object's active children and puts them on target positions worked out by a derived
 * layout, either at once or by a timed slide. Children and targets are paired by index, so both
 * lists must be in the same order. Place and PositionOf share one coordinate choice, the ui flag,
 * which must stay the same through a whole move. One tween handle holds the current slide, so a
 * new slide replaces the one before it.
 */
#include "game/utilities/components/my_alignment.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "packages/tween/tweens.hpp"

namespace Utilities::Components {

// Switched-off children take no slot in the layout. The pointers are raw, so use the list before
// any child can be destroyed.
std::vector<engine::Transform*> MyAlignment::ActiveChildren() const {
    std::vector<engine::Transform*> out;
    for (const auto& child : gameObject()->children()) {
        if (child->activeSelf())
            out.push_back(&child->transform());
    }
    return out;
}

// A world child loses any depth it had, since z is written as 0.
void MyAlignment::Place(engine::Transform& child, engine::Vector2 p, bool ui) {
    if (ui)
        engine::RectTransform::of(*child.gameObject()).setAnchoredPosition(p);
    else
        child.setLocalPosition({p.x, p.y, 0.0f});
}

engine::Vector2 MyAlignment::PositionOf(engine::Transform& child, bool ui) {
    if (ui)
        return engine::RectTransform::of(*child.gameObject()).anchoredPosition();
    return child.localPosition().xy();
}

// Stops at the shorter list: with 5 children and 3 targets the last two stay put.
void MyAlignment::PlaceAll(const std::vector<engine::Transform*>& children,
                           const std::vector<engine::Vector2>& targets, bool ui) const {
    for (std::size_t i = 0; i < children.size() && i < targets.size(); ++i)
        Place(*children[i], targets[i], ui);
}

void MyAlignment::StopSlide() {
    mMove.kill();
}

void MyAlignment::Slide(const std::vector<engine::Transform*>& children,
                        const std::vector<engine::Vector2>& targets, bool ui, float duration,
                        std::function<void()> onFinish) {
    StopSlide();
    // Written as a negated comparison so that a NaN duration also lands here. onFinish then runs
    // before Slide returns.
    if (children.empty() || !(duration > 0.0f)) {
        PlaceAll(children, targets, ui);
        if (onFinish)
            onFinish();
        return;
    }
    struct Leg {
        // A Ref rather than a pointer, because the child may be destroyed while the tween runs.
        engine::Ref<engine::GameObject> object;
        engine::Vector2 from, to;
    };
    std::vector<Leg> legs;
    // Starts are read after the old slide was stopped, so an interrupted child goes on from where
    // it is.
    for (std::size_t i = 0; i < children.size() && i < targets.size(); ++i)
        legs.push_back({children[i]->gameObject(), PositionOf(*children[i], ui), targets[i]});
    // One tween from 0 to 1 drives every leg: from x 20 to x 100, t 0.25 gives 40.
    mMove = tween::to<float>([] { return 0.0f; },
                             [legs, ui](const float& t) {
                                 for (const Leg& l : legs) {
                                     // A child removed on the way is passed over.
                                     if (engine::GameObject* o = l.object.tryGet())
                                         Place(o->transform(),
                                               l.from + (l.to - l.from) * std::clamp(t, 0.0f, 1.0f),
                                               ui);
                                 }
                             },
                             1.0f, duration)
                .setEase(engine::Ease::Linear)
                .setLink(*gameObject())
                .onComplete([onFinish = std::move(onFinish)] {
                    if (onFinish)
                        onFinish();
                });
}

}  // namespace Utilities::Components
