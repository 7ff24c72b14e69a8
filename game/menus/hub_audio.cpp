/*
 * Sets up the hub's sound objects and attaches press sounds to buttons. The build call creates
 * both managers and adds a HubAudio component, whose first frame starts the looping music. The
 * bind calls put a sound component on a button and wrap its pointer-down action; one names a clip,
 * the other a record.
 */
#include "game/menus/hub_audio.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "game/utilities/components/audio_manager.hpp"
#include "game/utilities/components/audio_sfx.hpp"
#include "game/utilities/components/hybird_audio_manager.hpp"
#include "game/utilities/components/hybird_audio_sfx.hpp"
#include "game/utilities/components/just_button.hpp"

namespace game {

using Utilities::Components::AudioManager;
using Utilities::Components::AudioSFX;

void HubAudio::build(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::create("AudioManager", &scene);
    auto* manager = root->addComponent<AudioManager>();
    // Gathers the music source and the pool now, so the unlimited source below stays out.
    manager->SFXSources();
    engine::GameObject* unlimited = engine::GameObject::create("SFX_Unlimited", &scene);
    unlimited->transform().setParent(&root->transform(), false);
    manager->mSFXSourceUnlimited = unlimited->addComponent<engine::AudioSource>();
    root->addComponent<HubAudio>();
    engine::GameObject::create("HybirdAudioManager", &scene)
        ->addComponent<Utilities::Components::HybirdAudioManager>()
        ->SFXSources();
}

void HubAudio::bindHybirdButton(Utilities::Components::JustButton& button, std::string record) {
    auto* sfx = button.gameObject()->addComponent<Utilities::Components::HybirdAudioSFX>();
    sfx->mIdStrings = {std::move(record)};
    engine::Ref<Utilities::Components::HybirdAudioSFX> ref(sfx);
    // The earlier action moves into the new one and runs first, so binding adds to what the button
    // did. Binding the same button twice therefore plays two sounds. The sound component is looked
    // up at press time, and the press is silent if it is gone.
    button.onPointerDownAction = [ref, before = std::move(button.onPointerDownAction)] {
        if (before)
            before();
        if (auto* s = ref.tryGet())
            s->PlaySFX();
    };
}

void HubAudio::bindButton(Utilities::Components::JustButton& button, std::string clip) {
    auto* sfx = button.gameObject()->addComponent<AudioSFX>();
    sfx->mClips = {std::move(clip)};
    engine::Ref<AudioSFX> ref(sfx);
    // Same wrapping as for records: the previous action is kept and runs before the clip.
    button.onPointerDownAction = [ref, before = std::move(button.onPointerDownAction)] {
        if (before)
            before();
        if (AudioSFX* s = ref.tryGet())
            s->PlaySFX();
    };
}

void HubAudio::onFirstFrame() {
    // Sources only play once the scene is live.
    if (AudioManager* m = AudioManager::Instance())
        m->PlayMusic(kMusic, true, kMusicFade);
}

}  // namespace game
