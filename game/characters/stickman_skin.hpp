#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {
class FeedbackPlayer;
}

namespace skeleton {
class SkeletonRenderer;
}

namespace game {

class StickmanSwap;

// Dresses one of the level's figures: skin 4 on the figure of swap order 0 is the skeleton's
// "4_1", on order 1 "4_2" (the same look with a badge of its own), so two figures in one level
// never look alike.
class StickmanSkin : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StickmanSkin>& t);

    void onFirstFrame() override;

    // The body of the skin table's entry (through the figure's PlayerController, which also
    // stands in skin 0 for an id the table lacks), then this figure's variant of it.
    void SetSkin(int skinId, bool playFeedback);
    // "4_1" for skin 4 on the figure of order 0.
    static std::string VariantName(int skinId, int order);

    engine::Ref<StickmanSwap> stickmanSwap;
    engine::Ref<skeleton::SkeletonRenderer> model;
    engine::Ref<kit::FeedbackPlayer> changeSkinFeedback;
};

}  // namespace game
