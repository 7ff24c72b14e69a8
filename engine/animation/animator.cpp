/*
 * Plays a controller's state machine on a game object. Once per step advanceAnimation() moves each
 * layer's playback, fires clip events and picks transitions, then starts the skeleton animations
 * asked for, and last blends the layers into one pose and applies it. Parameter setters and play()
 * only record what that step reads later. values_ and layers_ run parallel to the controller's
 * parameters and layers, so restart() rebuilds both when the controller changes. Event handlers
 * may swap the controller or destroy the component in mid-step, so the stepping methods report
 * whether it may go on.
 */
#include "engine/animation/animator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_updater.hpp"
#include "engine/animation/clip_sampler.hpp"
#include "engine/animation/skeleton_animation_target.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

using Mode = AnimatorCondition::Mode;

// Searches depth first and returns the first match: the object's own components, then each child's
// whole subtree in order. A deep match under the first child therefore wins over a shallow one
// under the second. Components that are no longer alive are skipped.
SkeletonAnimationTarget* findSkeleton(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->alive())
            continue;
        if (auto* s = dynamic_cast<SkeletonAnimationTarget*>(c.get()))
            return s;
    }
    for (const auto& child : o.children()) {
        if (auto* s = findSkeleton(*child))
            return s;
    }
    return nullptr;
}

}  // namespace

// The copy shares the controller but not the samplers, which were built for the source's game
// object. Parameters and playback are not copied either; restart() gives the copy the defaults.
// Copying loadedFile_ keeps it from loading the same file again.
Animator::Animator(const Animator& other)
    : Component(other),
      Animated(other),
      controllerFile(other.controllerFile),
      controller_(other.controller_),
      speed_(other.speed_),
      loadedFile_(other.loadedFile_) {
    restart();
}

// The casts pick the name overloads, since setTrigger and resetTrigger also exist for hashes.
void Animator::describe(TypeBuilder<Animator>& t) {
    t.fileField("controller", &Animator::controllerFile, "animator controller JSON file")
        .field("speed", &Animator::speed_, "playback speed multiplier")
        .method("SetTrigger",
                static_cast<void (Animator::*)(std::string_view)>(&Animator::setTrigger))
        .method("ResetTrigger",
                static_cast<void (Animator::*)(std::string_view)>(&Animator::resetTrigger));
}

std::string Animator::owner() const {
    return fmt::format("Animator on '{}'", gameObject() ? gameObject()->name() : "?");
}

// The key alone decides what counts as a repeat. The set is not cleared by rebind(), so a new
// controller does not bring an old warning back.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second)
        Log::warning("{}: {}", owner(), message);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    rebind();
}

// Dropping the samplers makes sampler() build new ones against the present object. The raised
// generation tells a running advance() that the layer data it refers to has been replaced.
void Animator::rebind() {
    samplers_.clear();
    ++generation_;
    restart();
}

// Discards set triggers, pending plays, running fades and changed layer weights along with the
// playback. Without a controller both vectors stay empty, so layerCount() is 0.
void Animator::restart() {
    values_.clear();
    layers_.clear();
    if (!controller_)
        return;
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool});
    // All layers exist before the first enter(), which takes a reference into this vector and may
    // write a skeleton request to the same element.
    layers_.resize(controller_->layers().size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = controller_->layers()[i];
        // The base layer ignores the weight in its definition, and setLayerWeight() refuses index
        // 0 to keep it at 1.
        layers_[i].weight = i == 0 ? 1.0f : layer.weight;
        enter(i, layers_[i].current, layer.defaultState, 0.0, 0.0f);
    }
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    static const std::vector<AnimatorParameter> kNone;
    return controller_ ? controller_->parameters() : kNone;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name) >= 0;
}

bool Animator::hasParameter(int hash) const {
    return controller_ && controller_->findParameter(hash) >= 0;
}

// Gives an index that is valid for values_ too, or -1 when the parameter is absent or of another
// type. Setters pass warn as true and getters pass false.
int Animator::parameterIndex(std::string_view name, ParameterType type, bool warn) const {
    const int index = controller_ ? controller_->findParameter(name) : -1;
    if (index < 0) {
        if (warn)
            warnOnce(fmt::format("name {}", name),
                     controller_ ? fmt::format("no parameter \"{}\"", name)
                                 : fmt::format("no controller to set \"{}\" on", name));
        return -1;
    }
    const ParameterType actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
    // Only a silent lookup accepts a trigger as a bool: getBool() can tell whether a trigger is
    // set, but setBool() on it warns and changes nothing.
    const bool fits = actual == type ||
                      (type == ParameterType::Bool && actual == ParameterType::Trigger && !warn);
    if (!fits) {
        if (warn)
            warnOnce(fmt::format("type {}", name), fmt::format("\"{}\" is of type {}, not {}", name,
                                                               animatorParameterTypeName(actual),
                                                               animatorParameterTypeName(type)));
        return -1;
    }
    return index;
}

int Animator::parameterIndex(int hash, ParameterType type, bool warn) const {
    const int index = controller_ ? controller_->findParameter(hash) : -1;
    if (index < 0) {
        if (warn)
            warnOnce(fmt::format("hash {}", hash),
                     fmt::format("no parameter with the hash {}", hash));
        return -1;
    }
    // Continues by name so that both overloads share the type check and its warning key; a wrong
    // type is logged once whether it was reached by hash or by name.
    return parameterIndex(controller_->parameters()[static_cast<std::size_t>(index)].name, type,
                          warn);
}

void Animator::setFloat(std::string_view name, float value) {
    if (const int i = parameterIndex(name, ParameterType::Float, true); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}
void Animator::setFloat(int hash, float value) {
    if (const int i = parameterIndex(hash, ParameterType::Float, true); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}
void Animator::setInteger(std::string_view name, int value) {
    if (const int i = parameterIndex(name, ParameterType::Int, true); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}
void Animator::setInteger(int hash, int value) {
    if (const int i = parameterIndex(hash, ParameterType::Int, true); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}
void Animator::setBool(std::string_view name, bool value) {
    if (const int i = parameterIndex(name, ParameterType::Bool, true); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}
void Animator::setBool(int hash, bool value) {
    if (const int i = parameterIndex(hash, ParameterType::Bool, true); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}
// A trigger lives in the same flag as a bool. It differs in that startTransition() clears it.
void Animator::setTrigger(std::string_view name) {
    if (const int i = parameterIndex(name, ParameterType::Trigger, true); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::setTrigger(int hash) {
    if (const int i = parameterIndex(hash, ParameterType::Trigger, true); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (const int i = parameterIndex(name, ParameterType::Trigger, true); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
void Animator::resetTrigger(int hash) {
    if (const int i = parameterIndex(hash, ParameterType::Trigger, true); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
// Types are not converted: asking for an Int parameter that holds 3 gives 0 here, without a
// warning.
float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Float, false);
    return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)].f;
}
float Animator::getFloat(int hash) const {
    const int i = parameterIndex(hash, ParameterType::Float, false);
    return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)].f;
}
int Animator::getInteger(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Int, false);
    return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}
int Animator::getInteger(int hash) const {
    const int i = parameterIndex(hash, ParameterType::Int, false);
    return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}
bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Bool, false);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
bool Animator::getBool(int hash) const {
    const int i = parameterIndex(hash, ParameterType::Bool, false);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

// Only records the request; stepLayer() carries it out. A second call for the same layer before
// that step replaces the first. With a negative layer the search starts at the base layer and
// stops at the first one that has the state.
void Animator::play(std::string_view state, float normalizedTime, int layer) {
    if (!controller_) {
        warnOnce(fmt::format("play {}", state),
                 fmt::format("no controller to play \"{}\" on", state));
        return;
    }
    const auto& layers = controller_->layers();
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
    // The second bound sends a layer past the end to the warning below: layer 5 of a two-layer
    // controller never enters the loop.
    for (int i = first; i <= last && i < static_cast<int>(layers.size()); ++i) {
        const int s = layers[static_cast<std::size_t>(i)].findState(state);
        if (s >= 0) {
            layers_[static_cast<std::size_t>(i)].pendingPlay =
                PendingPlay{s, std::max(0.0f, normalizedTime)};
            return;
        }
    }
    warnOnce(fmt::format("play {} {}", state, layer),
             layer < 0 ? fmt::format("no state \"{}\" on any layer", state)
                       : fmt::format("no state \"{}\" on layer {}", state, layer));
}

// The new speed is passed to the skeleton at once, multiplied by the speed of the state that last
// started an animation on it. While disabled the skeleton must stay at 0, so onEnable() applies
// the new value then.
void Animator::setSpeed(float speed) {
    speed_ = speed;
    if (SkeletonAnimationTarget* s = isActiveAndEnabled() ? skeleton() : nullptr)
        s->setAnimationSpeed(speed_ * skeletonStateSpeed_);
}

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount())
        return;  // the base layer always counts whole
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::info(std::size_t layer, const Playback& p) const {
    const AnimatorState& s = controller_->layers()[layer].states[static_cast<std::size_t>(p.state)];
    AnimatorStateInfo out;
    out.name = s.name;
    out.nameHash = s.hash;
    out.length = s.length();
    // The time is not wrapped: 3 seconds into a state of length 2 gives 1.5.
    out.normalizedTime = static_cast<float>(p.time / s.length());
    out.speed = s.speed;
    out.loop = s.loop;
    return out;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    return info(static_cast<std::size_t>(layer), layers_[static_cast<std::size_t>(layer)].current);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].fading;
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    // Until the first fade `next` has state -1, which must not be used as an index, and after a
    // fade it still holds the old target. It is read only while fading.
    if (!isInTransition(layer))
        return {};
    return info(static_cast<std::size_t>(layer), layers_[static_cast<std::size_t>(layer)].next);
}

// There is one sampler per clip, so states that use the same clip share it, across layers too. The
// result is a shared pointer because an event handler may call rebind() and empty the map while
// the sampler is still firing. Without a clip or game object it is null, and callers then skip
// sampling and events while time still advances.
std::shared_ptr<ClipSampler> Animator::sampler(const AnimatorState& state) {
    if (!state.clip || !gameObject())
        return nullptr;
    auto& slot = samplers_[state.clip.get()];
    if (!slot)
        slot = std::make_shared<ClipSampler>(state.clip, *gameObject(), owner());
    return slot;
}

SkeletonAnimationTarget* Animator::skeleton() const {
    return gameObject() ? findSkeleton(*gameObject()) : nullptr;
}

// Puts a playback at the start of a state without moving it. Clearing `started` lets the next
// advance() treat its step as the first, so events at the start time are included.
void Animator::enter(std::size_t layerIndex, Playback& p, int state, double time, float mix) {
    p.state = state;
    p.time = time;
    p.previous = time;
    p.started = false;
    const AnimatorState& s =
        controller_->layers()[layerIndex].states[static_cast<std::size_t>(state)];
    // A layer holds one request, so a later state replaces one not yet started. The mix is the
    // fade duration, or 0 for a direct cut.
    if (s.clip && !s.clip->skeletonAnimation.empty())
        layers_[layerIndex].pendingSkeleton = PendingSkeleton{state, mix};
}

bool Animator::advance(const AnimatorLayer& layer, Playback& p, double seconds) {
    const AnimatorState& s = layer.states[static_cast<std::size_t>(p.state)];
    p.previous = p.time;
    // A negative step stops at the start of the clip.
    p.time = std::max(0.0, p.time + seconds);
    const bool first = !p.started;
    p.started = true;
    if (auto smp = sampler(s)) {
        // Taken before the handlers run, because they may call setController() or rebind(), which
        // destroys the layer that `p` belongs to. After the call `p` is not touched, and false
        // tells the callers to leave as well.
        const std::uint64_t generation = generation_;
        smp->fireEvents(p.previous, p.time, first, s.loop);
        return alive() && generation == generation_;
    }
    return true;
}

// The exit time, if there is one, and all conditions must hold in the same step. A transition with
// neither passes at once.
bool Animator::passes(const AnimatorTransition& t, const AnimatorLayer& layer, const Playback& p,
                      double previousTime) const {
    if (t.exitTime) {
        const AnimatorState& s = layer.states[static_cast<std::size_t>(p.state)];
        const double e = *t.exitTime;
        // Both times are in state lengths. With e = 0.75, a loop going from 1.70 to 1.80 has
        // floors 0 and 1, so the point was crossed; from 1.80 to 1.90 both are 1, and it waits for
        // the next cycle. For a state that doesn't loop, or for e of 1 or more, the test stays
        // true once the time is reached.
        const double now = p.time / s.length();
        const double before = previousTime / s.length();
        // A looping state is left at that point of whichever cycle reaches it.
        const bool reached =
            s.loop && e < 1.0 ? std::floor(before - e) < std::floor(now - e) : now >= e;
        if (!reached)
            return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const auto& param = controller_->parameters()[static_cast<std::size_t>(c.parameter)];
        const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
        // The numeric modes compare this without any tolerance. If and IfNot ignore it and read
        // the flag.
        const double value = param.type == ParameterType::Float ? v.f : v.i;
        bool ok = false;
        switch (c.mode) {
            case Mode::Greater:
                ok = value > c.threshold;
                break;
            case Mode::Less:
                ok = value < c.threshold;
                break;
            case Mode::Equals:
                ok = value == c.threshold;
                break;
            case Mode::NotEqual:
                ok = value != c.threshold;
                break;
            case Mode::If:
                ok = v.b;
                break;
            case Mode::IfNot:
                ok = !v.b;
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

void Animator::startTransition(std::size_t layerIndex, const AnimatorTransition& t) {
    // The triggers that let it through are used up.
    for (const AnimatorCondition& c : t.conditions) {
        // Parameters of other types keep their values, so their conditions can pass again in a
        // later step.
        if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
            ParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
    }
    LayerRun& run = layers_[layerIndex];
    const AnimatorState& to =
        controller_->layers()[layerIndex].states[static_cast<std::size_t>(t.to)];
    // The offset is a fraction of the target state: 0.25 of a 2 second state starts it at 0.5
    // seconds.
    const double start = static_cast<double>(t.offset) * to.length();
    // Without a duration the target replaces the current state right away. Otherwise it runs in
    // `next` beside the current one until stepLayer() moves it over.
    if (t.duration <= 0.0f) {
        run.fading = false;
        enter(layerIndex, run.current, t.to, start, 0.0f);
        return;
    }
    run.fading = true;
    run.fadeElapsed = 0.0f;
    run.fadeDuration = t.duration;
    enter(layerIndex, run.next, t.to, start, t.duration);
}

// Handles a pending play first, then moves the playback and any fade, and tests transitions last.
// A layer takes at most one transition per step. False means the layer data may be gone and the
// whole step has to end.
bool Animator::stepLayer(std::size_t index, double dt) {
    LayerRun& run = layers_[index];
    const AnimatorLayer& layer = controller_->layers()[index];
    if (run.pendingPlay) {
        const PendingPlay play = *run.pendingPlay;
        run.pendingPlay.reset();
        run.fading = false;
        const double time =
            play.normalizedTime * layer.states[static_cast<std::size_t>(play.state)].length();
        // The state is entered but not advanced, so this frame shows exactly the requested time
        // and events there fire in the next step. Any running fade is dropped.
        enter(index, run.current, play.state, time, 0.0f);
        return true;
    }
    const auto stateSpeed = [&](const Playback& p) {
        return static_cast<double>(layer.states[static_cast<std::size_t>(p.state)].speed);
    };
    if (!advance(layer, run.current, dt * stateSpeed(run.current)))
        return false;
    if (run.fading) {
        // During a fade both states move, each at its own speed, and both fire their events.
        if (!advance(layer, run.next, dt * stateSpeed(run.next)))
            return false;
        // The fade runs on the animator's speed but not the state's. With a frame of 0.1 seconds,
        // animator speed 2 and state speed 0.5, the fade moves by 0.2 and the state by 0.1.
        run.fadeElapsed += static_cast<float>(dt);
        if (run.fadeElapsed >= run.fadeDuration) {
            // Copying the whole playback keeps its time, previous time and started flag, so events
            // are not fired again and exit times are tested over the right interval.
            run.current = run.next;
            run.fading = false;
        }
        // No transition is tested until the fade is over. In the step that ends it, the tests
        // below already apply to the new state.
        if (run.fading)
            return true;
    }
    const Playback& now = run.current;
    // These come before the state's own transitions and so win over them; within each list the
    // first that passes is taken.
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        // Without this, a condition that stays true would restart the state again and again.
        if (t.to == now.state && !t.canTransitionToSelf)
            continue;
        if (passes(t, layer, now, now.previous)) {
            startTransition(index, t);
            return true;
        }
    }
    for (const AnimatorTransition& t :
         layer.states[static_cast<std::size_t>(now.state)].transitions) {
        if (passes(t, layer, now, now.previous)) {
            startTransition(index, t);
            return true;
        }
    }
    return true;
}

// Runs after all layers have stepped, so no event handler can replace the layers between a request
// and its start. The layers share one skeleton, so if several ask in the same step the last one is
// what remains playing.
void Animator::startSkeletons() {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRun& run = layers_[i];
        if (!run.pendingSkeleton)
            continue;
        const PendingSkeleton p = *run.pendingSkeleton;
        // Cleared before the search, so a request that finds no skeleton is dropped and not
        // retried.
        run.pendingSkeleton.reset();
        SkeletonAnimationTarget* target = skeleton();
        if (!target) {
            warnOnce("skeleton", "a state plays a skeleton animation but no skeleton is here");
            continue;
        }
        const AnimatorState& s = controller_->layers()[i].states[static_cast<std::size_t>(p.state)];
        // Kept for setSpeed() and onEnable(), which need it to work out the skeleton's speed
        // again.
        skeletonStateSpeed_ = s.speed;
        target->playAnimation(s.clip->skeletonAnimation, s.loop, p.mix);
        target->setAnimationSpeed(speed_ * skeletonStateSpeed_);
    }
}

// Each layer is first gathered in layerPose_, with the current state at full weight and the fade
// target after it, and then blended into pose_ by the layer's weight. Layers go in order, so later
// ones are laid over earlier ones. At 0.1 seconds into a 0.4 second fade the target is sampled
// with weight 0.25. The division is sound because startTransition() sets `fading` only for
// durations above 0.
void Animator::sampleAndApply() {
    pose_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const LayerRun& run = layers_[i];
        const AnimatorLayer& layer = controller_->layers()[i];
        layerPose_.clear();
        const auto put = [&](const Playback& p, float weight) {
            const AnimatorState& s = layer.states[static_cast<std::size_t>(p.state)];
            if (auto smp = sampler(s))
                smp->sample(p.time, s.loop, weight, layerPose_);
        };
        put(run.current, 1.0f);
        if (run.fading)
            put(run.next, std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f));
        pose_.blend(layerPose_, run.weight);
    }
    // The error text is part of the key, so each different error is logged once and not every
    // frame.
    if (const std::string error = pose_.apply(); !error.empty())
        warnOnce("apply " + error, error);
}

void Animator::advanceAnimation(float dt) {
    // Comes before the time check, so a changed path is loaded even while time is frozen.
    if (controllerFile != loadedFile_)
        loadControllerFile();
    // Frozen at time scale 0: nothing moves, nothing changes state.
    if (!controller_ || dt <= 0.0f)
        return;
    // A speed of 0 or below stops clips and fades, but the layers are still stepped, so play() and
    // transitions that don't wait for time still work.
    const double scaled = static_cast<double>(dt) * std::max(0.0f, speed_);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // The layers or the component itself may be gone, so nothing more is touched; a new
        // controller starts with the next step.
        if (!stepLayer(i, scaled))
            return;
    }
    startSkeletons();
    sampleAndApply();
}

void Animator::loadControllerFile() {
    // Noted before loading, so a file that fails to load is tried once and not at every step.
    // After a failure, or with an empty path, the controller already set stays in use.
    loadedFile_ = controllerFile;
    if (controllerFile.empty())
        return;
    if (auto c = AnimatorController::load(controllerFile))
        setController(std::move(c));
}

void Animator::onCreate() {
    if (controllerFile != loadedFile_)
        loadControllerFile();
}

// Playback continues where it was, since disabling does not reset the layers. The skeleton gets
// back the speed that onDisable() took away.
void Animator::onEnable() {
    AnimationUpdater::add(*this, *this);
    if (SkeletonAnimationTarget* s = skeleton())
        s->setAnimationSpeed(speed_ * skeletonStateSpeed_);
}

// Leaving the updater stops the clips, but the skeleton has a speed of its own and has to be set
// to 0 separately.
void Animator::onDisable() {
    AnimationUpdater::remove(*this);
    if (SkeletonAnimationTarget* s = skeleton())
        s->setAnimationSpeed(0.0f);
}

}  // namespace engine
