#pragma once

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A creature that walks straight on until a wall is 1.5 units ahead, then stops, turns round
// after a rest and walks the other way. It faces left at a Y rotation of 0, right at 180.
class EnemyWalker : public engine::Component {
public:
    static constexpr float kLookAhead = 1.5f;
    static constexpr float kEyeHeight = 0.5f;

    static void describe(engine::TypeBuilder<EnemyWalker>& t);

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

    float speed = 1.5f;
    engine::Ref<engine::Animator> animator;
    int direction = -1;
    bool changingDirection = false;

protected:
    // The rest before turning round.
    virtual double turnSeconds() const = 0;
    virtual bool holdsStill() const { return false; }

private:
    engine::Routine IEChangeDirection();
    void SetDirection(int d);
};

}  // namespace game
