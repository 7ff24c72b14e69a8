#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Sizes its own rectangle to what its content asks for (its layout group's or graphic's
// minimum or preferred size), per axis; scroll contents grow with their items this way.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    static void describe(TypeBuilder<ContentSizeFitter>& t);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now; the layout pass calls it.
    void fit();
};

}  // namespace engine
