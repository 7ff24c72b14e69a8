#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/my_alignment.hpp"

namespace Utilities::Components {

// A world column of the active children, `rowDistance` apart, each row `xOffset` further right.
// Aligns once on the first frame.
class VerticalAlignment : public MyAlignment {
public:
    enum class Alignment { Top = 0, Bottom = 1, Center = 2 };

    VerticalAlignment() = default;
    VerticalAlignment(const VerticalAlignment&) = default;
    static void describe(engine::TypeBuilder<VerticalAlignment>& t);

    Alignment alignmentType = Alignment::Top;
    float rowDistance = 0.0f;
    float xOffset = 0.0f;

    void Align() override;
    void AlignByTweener(std::function<void()> onFinish) override;

    void onFirstFrame() override { Align(); }

protected:
    // The UI form moves anchored positions instead.
    virtual bool UI() const { return false; }

private:
    std::vector<engine::Vector2> Targets(std::size_t n) const;
};

}  // namespace Utilities::Components
