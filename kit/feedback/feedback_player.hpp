#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class AudioClip;
class ParticleSystem;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

// One simple thing a feedback does when played.
struct FeedbackAction {
    enum class Kind { Sound, Particles, ScalePunch, Flash };
    Kind kind = Kind::Sound;
    // Sound: the clip for the sound manager's plain play, or its name to load it by.
    std::string clip;
    const engine::AudioClip* clipAsset = nullptr;
    // Particles: the system to play. ScalePunch: the object to punch (this one if empty).
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::GameObject> target;
    // ScalePunch: how much bigger at the peak (0.2 = 20 %). Flash: the colour shown.
    float amount = 0.2f;
    engine::Color color = engine::Color::white();
    // Seconds the punch or flash lasts.
    float duration = 0.2f;

    static FeedbackAction sound(std::string clipName);
    static FeedbackAction sound(const engine::AudioClip* clip);
    static FeedbackAction playParticles(engine::ParticleSystem* system);
    // Target null: the player's own object.
    static FeedbackAction scalePunch(engine::GameObject* target, float amount, float seconds);
    static FeedbackAction flash(engine::GameObject* target, engine::Color color, float seconds);
};

// A list of feedback actions played together: a sound, particles, a scale punch, a flash.
// An empty player is fine to play (many hooks carry one that nothing was added to). Content
// fills it through the fields below; code adds actions directly.
class FeedbackPlayer : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FeedbackPlayer>& t);

    const std::vector<FeedbackAction>& actions() const { return actions_; }
    void add(FeedbackAction action) { actions_.push_back(std::move(action)); }
    void clear() { actions_.clear(); }

    void play();
    // Cuts running punches and flashes, putting scale and colour back.
    void stop();
    bool playing() const { return !running_.empty(); }
    int timesPlayed() const { return played_; }

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override { stop(); }

private:
    struct Running {
        FeedbackAction action;
        float elapsed = 0.0f;
        engine::Vector3 baseScale;
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color baseColor;
    };
    void finish(Running& r);

    // Content: each turns into an action when the player is created.
    std::vector<std::string> sounds_;
    bool playParticles_ = false;
    float punchAmount_ = 0.0f;
    float punchDuration_ = 0.2f;
    float flashDuration_ = 0.0f;
    engine::Color flashColor_ = engine::Color::white();

    std::vector<FeedbackAction> actions_;
    std::vector<Running> running_;
    int played_ = 0;
};

}  // namespace kit
