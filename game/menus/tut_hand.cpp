/*
 * Decides once, on the first frame, whether the hand stays, then lets the first press of its
 * button hide it.
 */
#include "game/menus/tut_hand.hpp"

#include "engine/core/game_object.hpp"
#include "game/data/config.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game {

void TutHand::onFirstFrame() {
    if (Config::currentScene != level) {
        // Returns before subscribing, so a hidden hand leaves no listener on the button.
        gameObject()->setActive(false);
        return;
    }
    if (auto* b = btnFocus.tryGet()) {
        engine::Ref<engine::GameObject> self(gameObject());
        b->onClick().addListener([self] {
            if (engine::GameObject* o = self.tryGet())
                o->setActive(false);
        });
    }
}

}  // namespace game
