#pragma once

#include "game/objects/objest_set_child.hpp"

namespace game {

// An object that stays level whatever turns it (a seat on a wheel), and that the player rides
// as on ObjestSetChild. It is set level after the frame's tweens, so the physics step that
// follows sees it level.
class ObjectNoRotate : public ObjestSetChild {
public:
    static void describe(engine::TypeBuilder<ObjectNoRotate>& t);

    void onFirstFrame() override { onLateUpdate(); }
    void onLateUpdate() override;
};

}  // namespace game
