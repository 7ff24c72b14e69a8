#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

// An item that flies to a target once told to follow it (a magnet power-up draws coins in).
// Its speed starts at 0 and grows by the follow acceleration each second, up to the follow
// position speed; each frame it moves that far straight towards where the target is now, and
// stops on it. The type id says which magnets may draw it (0: any).
class MagneticItem : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MagneticItem>& t);

    int typeId() const { return typeId_; }
    void setTypeId(int id) { typeId_ = id; }
    float followAcceleration() const { return acceleration_; }
    void setFollowAcceleration(float a) { acceleration_ = a; }
    float followPositionSpeed() const { return maxSpeed_; }
    void setFollowPositionSpeed(float s) { maxSpeed_ = s; }

    engine::Transform* target() const;
    void setTarget(engine::Transform* target);
    void startFollowing();
    void stopFollowing();
    bool following() const { return following_; }
    float currentSpeed() const { return speed_; }

    void onUpdate() override;

private:
    int typeId_ = 0;
    float acceleration_ = 20.0f;
    float maxSpeed_ = 10.0f;
    engine::Ref<engine::GameObject> target_;
    bool following_ = false;
    float speed_ = 0.0f;
};

}  // namespace kit
