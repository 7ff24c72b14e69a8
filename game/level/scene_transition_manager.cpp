/*
 * Plays a full-screen cover through two animation clips. Build creates the overlay canvas, the
 * cover and a clip player on the given object, then points the manager at that player. On the
 * first frame PlayOutro queues its clip and goes on to PlayIntro, so a single call lines up both.
 */
#include "game/level/scene_transition_manager.hpp"

#include "engine/animation/animation_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "game/views/view_nodes.hpp"

namespace game {

void SceneTransitionManager::describe(engine::TypeBuilder<SceneTransitionManager>& t) {
    t.field("animation", &SceneTransitionManager::animation,
            "clip player holding \"Outro\" and \"Intro\"")
        .method("PlayOutro", &SceneTransitionManager::PlayOutro)
        .method("PlayIntro", &SceneTransitionManager::PlayIntro);
}

SceneTransitionManager* SceneTransitionManager::Build(engine::GameObject& o) {
    engine::GameObject* canvas = view_nodes::OverlayCanvas(&o, "TransitionCanvas", kSortingOrder);
    engine::GameObject* cover = view_nodes::Stretch("Cover", canvas);
    // Clear until a clip says otherwise, and never in the way of a touch.
    auto* group = cover->addComponent<engine::CanvasGroup>();
    group->setAlpha(0.0f);
    group->setBlocksRaycasts(false);
    auto* image = cover->addComponent<engine::Image>();
    image->setColor(engine::Color{0.05f, 0.05f, 0.08f, 1.0f});
    image->setRaycastTarget(false);

    auto* player = o.addComponent<engine::Animation>();
    // onFirstFrame starts the clips, so the player must not start by itself.
    player->playAutomatically = false;
    player->clipFiles = {kOutroClip, kIntroClip};
    for (const std::string& file : player->clipFiles) {
        // A file that fails to load is skipped. No name is passed along, so the clips themselves
        // must be named Outro and Intro to match the queue calls.
        if (auto clip = engine::AnimationClip::load(file))
            player->addClip(std::move(clip));
    }
    auto* manager = o.addComponent<SceneTransitionManager>();
    manager->animation = player;
    return manager;
}

void SceneTransitionManager::onFirstFrame() {
    // Only this automatic start checks the inherited flag; direct calls to the two Play methods do
    // not.
    if (_enabled)
        PlayOutro();
}

void SceneTransitionManager::PlayOutro() {
    if (engine::Animation* a = animation.tryGet())
        a->queue("Outro");
    // Runs even without a player, since PlayIntro makes its own check. Callers should not call
    // PlayIntro as well, or the intro is queued twice.
    PlayIntro();
}

void SceneTransitionManager::PlayIntro() {
    if (engine::Animation* a = animation.tryGet())
        a->queue("Intro");
}

}  // namespace game
