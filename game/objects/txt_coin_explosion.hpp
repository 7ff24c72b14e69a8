#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/text_renderer.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The label of a coin burst: the amount a coin pays.
class TxtCoinExplosion : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TxtCoinExplosion>& t);

    void onFirstFrame() override;

    engine::Ref<engine::TextRenderer> txtCoin;
};

}  // namespace game
