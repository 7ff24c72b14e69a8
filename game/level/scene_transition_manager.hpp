#pragma once

#include "engine/animation/animation.hpp"
#include "engine/core/ref.hpp"
#include "game/utilities/common/persistent_singleton.hpp"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The one transition player of the run: kept across scene loads, it plays its "Outro" clip
// and then its "Intro" clip once, on its first frame.
class SceneTransitionManager
    : public Utilities::Common::PersistentSingleton<SceneTransitionManager> {
public:
    static constexpr const char* kOutroClip = "animation/clips/transition_outro.json";
    static constexpr const char* kIntroClip = "animation/clips/transition_intro.json";
    static constexpr int kSortingOrder = 900;

    static void describe(engine::TypeBuilder<SceneTransitionManager>& t);

    // A manager on `o` with its own full-screen cover that the two clips fade in and out.
    static SceneTransitionManager* Build(engine::GameObject& o);

    void onFirstFrame() override;

    // Queues "Outro" and then, through PlayIntro, "Intro" behind it.
    void PlayOutro();
    void PlayIntro();

    engine::Ref<engine::Animation> animation;
};

}  // namespace game
