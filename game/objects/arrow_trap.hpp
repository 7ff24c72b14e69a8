#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class Animator;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A launcher that shoots volleys of arrows on a timer: after `delay`, every `shootInterval`,
// either one of the first three arrows (Single) or all of them (All). Each arrow is a body
// pointing along its right axis; a volley pushes it along that axis and switches its collider
// on. Whatever the arrow carries takes it out of play (it hides itself on a hit), and the trap
// puts every hidden arrow back where it was, at rest and unturned, on the next frame. Arrows
// join the trap on its first frame, so a trap is aimed by turning it.
class ArrowTrap : public engine::Component {
public:
    enum class ShootMode { Single = 0, All = 1 };
    // Single picks among this many arrows, so a trap in that mode needs at least as many.
    static constexpr int kSingleChoices = 3;

    static void describe(engine::TypeBuilder<ArrowTrap>& t);

    void onFirstFrame() override;
    void onUpdate() override;

    // Why the configured trap cannot work, or empty.
    std::string ContentProblem() const;
    // One volley now: the sound is the routine's, not part of this.
    void Fire();
    int volleys() const { return volleys_; }

    ShootMode shootMode = ShootMode::All;
    std::vector<engine::Ref<engine::GameObject>> arrows;
    std::vector<engine::Ref<engine::Animator>> fire;
    float projectileSpeed = 12.0f;
    float shootInterval = 2.0f;
    float delay = 0.0f;
    std::string arrowShoot = "sfx_arrow";
    float maxDistanceSFX = 15.0f;
    std::vector<engine::Vector3> arrowPos;

private:
    engine::Routine Volleys();
    void Shoot(engine::GameObject& arrow) const;
    void Reload(engine::GameObject& arrow, engine::Vector3 at) const;

    int volleys_ = 0;
};

}  // namespace game
