#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/utilities/components/holed_layer_mask.hpp"
#include "game/utilities/components/message_with_pointer.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace kit {
class InputManager;
}

namespace game {

// The first level's tutorial: as the figure runs up to the first hole, the screen darkens
// except the jump button, with a pointer and "Tap to jump!" over it. Touches reach only the
// jump button while it shows. It never stops the game: it goes once the player jumps (and is
// not shown again), once the figure is over the hole, and while the game is paused or the
// revive offer is up. A figure sent back before the hole without having jumped sees it again.
class JumpHint : public engine::Component {
public:
    static constexpr int kLevel = 1;
    // How far before the hole the hint comes up, in world units (about a second of running).
    static constexpr float kLead = 7.0f;
    static constexpr const char* kMessage = "Tap to jump!";

    // Puts the hint on the HUD canvas when `scene` is the tutorial's level.
    static JumpHint* addIfTutorialLevel(engine::Scene& scene, engine::GameObject& hudCanvas,
                                        engine::RectTransform& jumpButton);

    engine::Ref<Utilities::Components::HoledLayerMask> mask;
    engine::Ref<Utilities::Components::MessageWithPointer> message;
    engine::Ref<engine::RectTransform> jumpButton;

    bool Showing() const { return mShowing; }
    bool Learnt() const { return mLearnt; }
    // The left edge of the first hole ahead of the figure; NaN when the level has none.
    float HoleStart() const { return mHoleStart; }

    void onFirstFrame() override;
    void onUpdate() override;

private:
    void Show();
    void Hide();

    float mHoleStart = 0.0f;
    float mHoleEnd = 0.0f;
    bool mHasHole = false;
    bool mShowing = false;
    bool mLearnt = false;
};

}  // namespace game
