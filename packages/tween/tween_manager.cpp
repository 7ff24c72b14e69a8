/*
 * Keeps one manager per Application and steps its tweens from a frame hook. Tweens live in
 * tweens_, or in added_ while a pass is running; the pass ends by dropping inactive ones and
 * merging added_. Killing only clears a tween's active flag, so callbacks can kill tweens during a
 * pass without changing the list being walked.
 */
#include "packages/tween/tween_manager.hpp"

#include <exception>
#include <unordered_map>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/util/log.hpp"

namespace tween {
namespace {

// The frame hook owns each manager, so a manager ends with its Application; this table only
// finds it again. An expired entry belongs to an Application that is gone.
std::unordered_map<engine::Application*, std::weak_ptr<TweenManager>>& installed() {
    static std::unordered_map<engine::Application*, std::weak_ptr<TweenManager>> table;
    return table;
}

}  // namespace

TweenManager& TweenManager::of(engine::Application& app) {
    auto& table = installed();
    // A new Application can get the address of a destroyed one. Its entry is then expired, the
    // lock fails and a fresh manager replaces it below.
    if (auto it = table.find(&app); it != table.end()) {
        if (auto existing = it->second.lock())
            return *existing;
    }
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
    auto manager = std::make_shared<TweenManager>();
    // This capture is the lasting owner; the table entry alone would let the manager die on
    // return.
    app.addHook(engine::AppPhase::Tweens, [manager] {
        // Set before update, which compares it with the frame each tween was made in.
        manager->frame_ = engine::Time::frameCount();
        manager->update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    });
    table[&app] = manager;
    return *manager;
}

TweenManager& TweenManager::current() {
    return of(engine::Application::current());
}

// Stamps the tween with the current frame, then queues it in added_ during a pass, since growing
// tweens_ there would extend the running loop to the new tween.
void TweenManager::add(std::shared_ptr<Tween> tween) {
    if (!tween)
        return;
    if (engine::Application* app = engine::Application::tryCurrent())
        tween->bornFrame_ = app->timeState().frameCount;
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::update(float dt, float unscaledDt) {
    updating_ = true;
    // By index: callbacks may add tweens (they wait in added_) but never reorder this list.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, so the tween outlives whatever its own callbacks do.
        std::shared_ptr<Tween> t = tweens_[i];
        if (!t->isActive())
            continue;
        if (!t->linksAlive()) {
            t->dieSilently();
            continue;
        }
        // While frame_ is 0, as when update is called without the hook, this test is off and new
        // tweens move at once.
        if (frame_ != 0 && t->bornFrame_ == frame_)
            continue;
        // Caught per tween, so one failing callback stops its own tween and the rest still
        // advance.
        try {
            t->advance(t->realTime() ? unscaledDt : dt);
        } catch (const std::exception& e) {
            engine::Log::error("tween stopped: {}", e.what());
            t->dieSilently();
        }
    }
    updating_ = false;
    // Done after the loop, where shifting indices can no longer skip a tween. The order of the
    // survivors is kept.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->isActive(); });
    for (auto& t : added_)
        tweens_.push_back(std::move(t));
    added_.clear();
}

// Returns owning copies, so the caller can run callbacks that add tweens while it walks the
// result.
std::vector<std::shared_ptr<Tween>> TweenManager::matching(const engine::Object& object) const {
    std::vector<std::shared_ptr<Tween>> out;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& t : *list) {
            if (t->isActive() && t->linksAlive() && t->targets(object))
                out.push_back(t);
        }
    }
    return out;
}

int TweenManager::kill(const engine::Object& object, bool complete) {
    int n = 0;
    for (const auto& t : matching(object)) {
        // A callback of an earlier kill may already have stopped this one; it is then not counted.
        if (!t->isActive())
            continue;
        t->kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::complete(const engine::Object& object) {
    return kill(object, true);
}

void TweenManager::killAll(bool complete) {
    // Works on a copy because callbacks may add tweens; those new ones are not killed.
    std::vector<std::shared_ptr<Tween>> all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (const auto& t : all)
        t->kill(complete);
}

bool TweenManager::isTweening(const engine::Object& object) const {
    return !matching(object).empty();
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_}) {
        for (const auto& t : *list)
            n += t->isActive() ? 1 : 0;
    }
    return n;
}

}  // namespace tween
