/*
 * Plays one clip onto an object tree. The constructor resolves each curve to a transform or
 * component field and keeps the hits in bound_; sample then evaluates just those at a clip time
 * and blends them into a pose, without writing to the objects itself. Events take a separate path:
 * fireEvents works out which ones a step passed, and fire calls the named method on the root's
 * components. Targets are not searched again after construction, so objects added later are not
 * picked up.
 */
#include "engine/animation/clip_sampler.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/types/type_registry.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Far more cycles than one frame can cover at any sane speed; keeps a huge step bounded.
constexpr double kMaxCyclesPerStep = 64.0;

// The component's type info when it is `name` or derives from it.
const TypeInfo* registeredAs(const TypeRegistry& registry, const Component& c,
                             std::string_view name) {
    // Returns the component's own type even when a base matched, so that bind looks fields up on
    // the actual type. The walk ends at a type without a base or at a base that isn't registered.
    const TypeInfo* own = registry.find(c);
    for (const TypeInfo* info = own; info;
         info = info->base.empty() ? nullptr : registry.find(info->base)) {
        if (info->name == name)
            return own;
    }
    return nullptr;
}

}  // namespace

ClipSampler::ClipSampler(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                         std::string owner)
    : clip_(std::move(clip)), root_(&root), owner_(std::move(owner)) {
    // Runs in the body, when all members exist: bind reads clip_ and fills bound_, and its
    // warnings use owner_ and warned_.
    bind(root);
}

void ClipSampler::warnOnce(const std::string& what) {
    // insert reports true only for a new text, so a looping clip doesn't repeat its warning every
    // cycle.
    if (warned_.insert(what).second)
        Log::warning("{}: clip '{}': {}", owner_, clip_->name, what);
}

// A curve that can't be resolved is skipped with a warning and the rest still play.
void ClipSampler::bind(GameObject& root) {
    const TypeRegistry& registry = TypeRegistry::current();
    for (const ClipCurve& curve : clip_->curves) {
        Transform* t = curve.path.empty() ? &root.transform() : root.transform().find(curve.path);
        if (!t) {
            warnOnce(fmt::format("no child \"{}\" under {}", curve.path, root.name()));
            continue;
        }
        // Points into the curve list of the clip, which clip_ keeps alive. The channel name is
        // built once here and not on every sample.
        Bound b{&curve, curve.channel(), {}};
        b.target.property = curve.property;
        if (curve.property != ClipProperty::Field) {
            b.target.transform = t;
            bound_.push_back(std::move(b));
            continue;
        }
        Component* found = nullptr;
        const TypeInfo* info = nullptr;
        for (const auto& c : t->gameObject()->components()) {
            if (!c->alive())
                continue;
            // The first living component that matches wins when an object has several of the type.
            if ((info = registeredAs(registry, *c, curve.component))) {
                found = c.get();
                break;
            }
        }
        if (!found) {
            warnOnce(fmt::format("no {} on {}", curve.component, t->gameObject()->name()));
            continue;
        }
        b.target.component = found;
        b.target.field = curve.field;
        // A registered field comes first; "enabled" gets its special handling only when the type
        // has no field of that name.
        if (const FieldInfo* f = info->field(curve.field)) {
            b.target.fieldType = f->type;
        } else if (curve.field == "enabled") {
            b.target.fieldType = FieldType::Bool;
            b.target.switchesEnabled = true;
        } else {
            warnOnce(fmt::format("{} has no field \"{}\"", curve.component, curve.field));
            continue;
        }
        bound_.push_back(std::move(b));
    }
}

// With a length of 2, playback 5 gives 1 when looping and 2 when not; playback of exactly 2 gives
// 0 when looping. The wrap needs a length above zero.
float ClipSampler::clipTime(double playback, bool loop) const {
    const double length = clip_->length;
    if (playback <= 0.0)
        return 0.0f;
    if (!loop)
        return static_cast<float>(std::min(playback, length));
    return static_cast<float>(std::fmod(playback, length));
}

void ClipSampler::sample(double playback, bool loop, float weight, AnimatedPose& pose) const {
    const float t = clipTime(playback, loop);
    for (const Bound& b : bound_) {
        // A copy of the prepared target, so only the sampled value has to be filled in: held for a
        // stepped curve, number for a smooth one.
        AnimatedPose::Value v = b.target;
        if (b.curve->stepped())
            v.held = b.curve->stepAt(t);
        else
            v.number = b.curve->curve.evaluate(t);
        pose.blend(b.channel, v, weight);
    }
}

// The open start lets steps follow each other without firing twice: an event at 0.5 belongs to the
// step ending at 0.5, not to the one starting there. A step backwards fires nothing.
void ClipSampler::fireEvents(double from, double to, bool includeFrom, bool loop) {
    const auto& events = clip_->events;
    if (events.empty() || to < from)
        return;
    const double length = clip_->length;
    auto inside = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!loop) {
        for (const ClipEvent& e : events) {
            // Checked again for each event, because a method called by an earlier one may have
            // destroyed the root.
            if (inside(e.time) && !root_.empty())
                fire(e);
        }
        return;
    }
    // From the cycle before, for events at the very end of it; never before the first.
    const double first = std::max(0.0, std::floor(from / length) - 1.0);
    // Length 2, step from 3 to 5: cycles 0 to 2 are tried, and an event at 0.5 falls at 0.5, 2.5
    // and 4.5, of which only 4.5 fires. Cycles beyond the cap are dropped, not postponed.
    const double last = std::min(std::floor(to / length), first + kMaxCyclesPerStep);
    for (double k = first; k <= last; k += 1.0) {
        for (const ClipEvent& e : events) {
            if (inside(k * length + e.time) && !root_.empty())
                fire(e);
        }
    }
}

void ClipSampler::fire(const ClipEvent& event) {
    GameObject* root = root_.tryGet();
    if (!root)
        return;
    const TypeRegistry& registry = TypeRegistry::current();
    // Copied: the called method may add or remove components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : root->components()) {
        // Only the root's own components are asked, not those of its children, and disabled ones
        // are passed over.
        if (!c->alive() || !c->enabled())
            continue;
        const TypeInfo* info = registry.find(*c);
        if (info && info->method(event.function))
            targets.emplace_back(c.get());
    }
    if (targets.empty()) {
        warnOnce(
            fmt::format("no component of {} has a method \"{}\"", root->name(), event.function));
        return;
    }
    for (const Ref<Component>& r : targets) {
        // Empty when a method called earlier in this loop destroyed the component.
        Component* c = r.tryGet();
        if (!c)
            continue;
        // An empty string means success. A failed call is reported and the remaining targets are
        // still called.
        const std::string error = registry.call(*c, event.function, event.argument);
        if (!error.empty())
            warnOnce(error);
    }
}

}  // namespace engine
