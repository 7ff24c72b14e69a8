/*
 * Builds a skeleton skin's name from a skin id and the figure's swap order, and puts that skin on
 * the model. The PlayerController goes first and may settle on another id; this figure's variant
 * is then laid over the result. Missing references are looked up both on the first frame and in
 * SetSkin(), so a skin can be set before the first frame.
 */
#include "game/characters/stickman_skin.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_swap.hpp"
#include "kit/characters/character.hpp"
#include "kit/feedback/feedback_player.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace game {

void StickmanSkin::describe(engine::TypeBuilder<StickmanSkin>& t) {
    t.field("stickmanSwap", &StickmanSkin::stickmanSwap, "whose order picks the variant")
        .field("model", &StickmanSkin::model, "the skeleton that wears the skin")
        .field("changeSkinFeedback", &StickmanSkin::changeSkinFeedback,
               "played when a skin change asks for it");
}

void StickmanSkin::onFirstFrame() {
    if (!stickmanSwap)
        stickmanSwap = getComponent<StickmanSwap>();
    if (!model)
        model = gameObject()->getComponentInChildren<skeleton::SkeletonRenderer>();
}

// The order counts from 0 and the name from 1: skin 0 on order 1 gives "0_2".
std::string StickmanSkin::VariantName(int skinId, int order) {
    return fmt::format("{}_{}", skinId, order + 1);
}

void StickmanSkin::SetSkin(int skinId, bool playFeedback) {
    // Played before the skin is looked up, so it is heard or seen even when the skeleton lacks the
    // variant.
    if (playFeedback) {
        if (kit::FeedbackPlayer* f = changeSkinFeedback.tryGet())
            f->play();
    }
    if (auto* figure = getComponent<PlayerController>()) {
        figure->SetSkin(skinId, false);
        // The variant's name must use the id the controller really wears, not the one asked for.
        skinId = figure->WornSkinId(skinId);
    }
    if (!stickmanSwap)
        stickmanSwap = getComponent<StickmanSwap>();
    if (!model)
        model = gameObject()->getComponentInChildren<skeleton::SkeletonRenderer>();
    skeleton::SkeletonRenderer* m = model.tryGet();
    if (!m)
        return;
    const StickmanSwap* swap = stickmanSwap.tryGet();
    // A figure without a swap component counts as order 0.
    const std::string name = VariantName(skinId, swap ? swap->order() : 0);
    // An unknown name ends here with a warning, and the pose is not reset.
    if (!m->setSkin(name)) {
        engine::Log::warning("StickmanSkin on '{}': the skeleton has no skin \"{}\"",
                             gameObject()->name(), name);
        return;
    }
    m->setToSetupPose();
}

}  // namespace game
