#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class TextRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The board at a level's start, titled with the level: "Level N" counted from the progress
// once every level has been won, else the scene's own name.
class StartBoard : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StartBoard>& t);

    void onFirstFrame() override;

    engine::Ref<engine::TextRenderer> levelName;
};

}  // namespace game
