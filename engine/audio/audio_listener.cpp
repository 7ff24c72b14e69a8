/*
 * Keeps a process-wide list of the enabled listeners in the order they were enabled and answers
 * with the last one. The list holds plain pointers, so both disabling and destruction must take
 * the entry out, or active() could return a dead component.
 */
#include "engine/audio/audio_listener.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {
namespace {

std::vector<AudioListener*>& enabledListeners() {
    static std::vector<AudioListener*> list;
    return list;
}

void forget(AudioListener* l) {
    std::erase(enabledListeners(), l);
}

}  // namespace

AudioListener::~AudioListener() {
    forget(this);
}

void AudioListener::describe(TypeBuilder<AudioListener>& /*t*/) {}

void AudioListener::onEnable() {
    // Removing first keeps one entry per listener and moves it to the back.
    forget(this);
    enabledListeners().push_back(this);
}

void AudioListener::onDisable() {
    forget(this);
}

AudioListener* AudioListener::active() {
    auto& list = enabledListeners();
    return list.empty() ? nullptr : list.back();
}

std::optional<Vector2> AudioListener::activePosition() {
    AudioListener* l = active();
    if (!l || !l->gameObject())
        return std::nullopt;
    Vector3 p = l->transform().position();
    return Vector2(p.x, p.y);
}

}  // namespace engine
