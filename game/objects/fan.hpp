#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The looks of a fan's wind: on the first frame its particles are fitted to the wind area, so
// they fill it and live long enough to cross it. The push is the wind area's own effector.
class Fan : public engine::Component {
public:
    // The wind height a particle of lifetime 1 was drawn for.
    static constexpr float kReferenceHeight = 13.5f;

    static void describe(engine::TypeBuilder<Fan>& t);

    void onFirstFrame() override { SetSize(); }
    void SetSize();

    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::ParticleSystem> particleSystem1;
    engine::Ref<engine::ParticleSystem> particleSystem2;
    engine::Ref<engine::ParticleSystem> particleSystem3;
};

}  // namespace game
