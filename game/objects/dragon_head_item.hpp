#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A head that breathes fire. Its animator's "Fire" flag starts a burst; the burst's clip turns
// the kill zone (the collider on this object) on while the flame is out and off again. The
// head fires on its own timer, `fireDelay` after the level starts and then every
// `fireInterval` (none when that is 0 or less), and anything may call SetFire as well.
class DragonHeadItem : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DragonHeadItem>& t);

    void onFirstFrame() override;

    void SetFire(int fire);
    void TurnOnKillzone();
    void TurnOffKillzone();
    bool burning() const;

    std::string fireSFX = "sfx_fire";
    float maxDistanceSFX = 15.0f;
    float fireDelay = 0.0f;
    float fireInterval = 3.0f;

private:
    engine::Routine FireOnTimer();
    void SetKillzone(bool on);
};

}  // namespace game
