#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "packages/tween/tween.hpp"

namespace tween {

// Turns a transform through Euler angles (degrees).
// - Absolute: towards the end angles the short way round, each axis by at most 180 degrees.
// - Relative: by exactly the given angles, so turns beyond a full circle keep their turns.
// - Blend: relative, and each update turns by its own step from wherever the rotation is now,
//   so that several blending turns add up.
// Incremental loops add the start-to-end turn again every loop.
class RotationTween final : public Tween {
public:
    enum class Mode { Absolute, Blend };

    RotationTween(engine::Transform& transform, engine::Vector3 endEuler, float duration,
                  engine::Space space, Mode mode = Mode::Absolute);

    bool makeFrom(bool relative) override;

protected:
    void capture() override;
    void apply(float progress, float linear) override;

private:
    engine::Vector3 readEuler() const;
    void write(engine::Quaternion q);

    engine::Ref<engine::Transform> transform_;
    engine::Vector3 end_;
    engine::Space space_;
    Mode mode_;
    engine::Vector3 start_;
    engine::Vector3 delta_;
    engine::Vector3 applied_;
    engine::Vector3 fromValue_;
    bool from_ = false;
};

}  // namespace tween
