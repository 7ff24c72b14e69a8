/*
 * Kills a swappable kit character that enters the water's trigger, and switches the ice over it.
 * The trigger path narrows down to a living character of the right swap order, then leaves the
 * death to StickmanLevelManager; without a level manager nothing dies. SetFrozen works apart from
 * that path: the trigger handler never reads `frozen`, so freezing alone does not stop a kill.
 */
#include "game/level/stickman_water.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/characters/player_controller.hpp"
#include "game/level/marker_support.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

void StickmanWater::describe(engine::TypeBuilder<StickmanWater>& t) {
    t.field("OderPlayerType", &StickmanWater::OderPlayerType,
            "character order it kills; -1 for any")
        .field("frozenSurface", &StickmanWater::frozenSurface, "the ice shown while frozen")
        .field("frozen", &StickmanWater::frozen)
        .field("freezeSFX", &StickmanWater::freezeSFX, "clip played when frozen or thawed")
        .method("SetFrozen", &StickmanWater::SetFrozen);
}

void StickmanWater::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* who = other.gameObject();
    // The collider may sit on a child of the figure, hence the search up through its parents.
    auto* character = who ? who->getComponentInParent<kit::Character>() : nullptr;
    if (!character || !character->alive())
        return;
    auto* swap = character->gameObject()->getComponent<kit::CharacterSwap>();
    if (!swap)
        return;
    // -1 skips this test. With OderPlayerType 1, a figure of order 0 is left alone, while one of
    // order 1 goes on to the kill.
    if (OderPlayerType != -1 && OderPlayerType != swap->order())
        return;
    StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet();
    if (!level)
        return;
    // The figure that fell in, which in a two-figure level may be the idle one.
    if (auto* figure = character->getComponent<PlayerController>())
        level->KillFigure(*figure, false);
    else
        level->KillPlayer(false);
}

void StickmanWater::SetFrozen(bool f) {
    frozen = f;
    engine::GameObject* ice = frozenSurface.tryGet();
    if (ice)
        ice->setActive(f);
    PlayMarkerSound(freezeSFX, transform().position());
    if (auto* sheet = ice ? ice->getComponentInChildren<engine::SpriteRenderer>() : nullptr) {
        // Drops a fade left from an earlier call, which would otherwise write the same alpha as
        // the new one.
        tween::kill(*sheet);
        sheet->setColor(sheet->color().withAlpha(0.0f));
        tween::fade(*sheet, 1.0f, kIceFadeSeconds);
    }
    // The bubbles are the particle systems right under the water.
    for (const auto& child : gameObject()->children()) {
        for (engine::ParticleSystem* bubbles : child->getComponents<engine::ParticleSystem>())
            bubbles->emission.rateOverTime = 0.0f;
    }
}

}  // namespace game
