/*
 * Times a dragon head's flame through its animator and switches a collider on and off as the kill
 * zone. When fireInterval is above zero, a routine waits fireDelay and then raises the Fire flag
 * once per interval. The routine never touches the collider: TurnOnKillzone and TurnOffKillzone do
 * that, and describe lists them with SetFire so they can be called by name.
 */
#include "game/objects/dragon_head_item.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

namespace {

// Serves as both the bool parameter's name and the state's name, so the animator needs both
// spelled this way.
constexpr const char* kFire = "Fire";

}  // namespace

void DragonHeadItem::describe(engine::TypeBuilder<DragonHeadItem>& t) {
    t.field("fireSFX", &DragonHeadItem::fireSFX, "clip played as the flame comes out")
        .field("maxDistanceSFX", &DragonHeadItem::maxDistanceSFX, "how far that clip is heard")
        .field("fireDelay", &DragonHeadItem::fireDelay, "seconds before the first burst")
        .field("fireInterval", &DragonHeadItem::fireInterval,
               "seconds from one burst to the next; 0: only when told")
        .method("SetFire", &DragonHeadItem::SetFire)
        .method("TurnOnKillzone", &DragonHeadItem::TurnOnKillzone)
        .method("TurnOffKillzone", &DragonHeadItem::TurnOffKillzone);
}

void DragonHeadItem::onFirstFrame() {
    if (fireInterval > 0.0f)
        startRoutine(FireOnTimer());
}

engine::Routine DragonHeadItem::FireOnTimer() {
    co_await engine::waitSeconds(fireDelay);
    while (true) {
        SetFire(1);
        // The flag stays up until the burst has begun, then drops so the burst plays once.
        const engine::Ref<engine::Animator> animator(
            gameObject()->getComponent<engine::Animator>());
        const double raised = fireInterval;
        double waited = 0.0;
        // The animator is looked up again on each pass because it may vanish between frames. The
        // time limit keeps the loop from hanging when the state is never entered.
        while (animator.tryGet() && !animator->currentStateInfo().isName(kFire) &&
               waited < raised) {
            co_await engine::nextFrame();
            waited += engine::Time::deltaTime();
        }
        SetFire(0);
        // Takes off the time already spent waiting, so the rhythm holds: with an interval of 3 s
        // and 0.4 s until the state began, 2.6 s remain. Without an animator the whole interval is
        // waited here.
        co_await engine::waitSeconds(raised > waited ? raised - waited : 0.0);
    }
}

// Only 1 raises the flag; any other number lowers it.
void DragonHeadItem::SetFire(int fire) {
    if (auto* animator = gameObject()->getComponent<engine::Animator>())
        animator->setBool(kFire, fire == 1);
}

void DragonHeadItem::TurnOnKillzone() {
    TrapSound::Play3D(fireSFX, transform().position(), maxDistanceSFX);
    SetKillzone(true);
}

void DragonHeadItem::TurnOffKillzone() {
    SetKillzone(false);
}

// Reports the collider's enabled state, not the animation's, so it follows the kill zone calls and
// is false without a collider.
bool DragonHeadItem::burning() const {
    const auto* zone = gameObject()->getComponent<engine::Collider2D>();
    return zone && zone->enabled();
}

void DragonHeadItem::SetKillzone(bool on) {
    if (auto* zone = gameObject()->getComponent<engine::Collider2D>())
        zone->setEnabled(on);
}

}  // namespace game
