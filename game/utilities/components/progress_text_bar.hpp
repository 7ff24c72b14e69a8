#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace Utilities::Components {

// A progress bar with its value as text ("3/10", or the time left), and an optional rank
// label. It fills either through the fill image's fill amount or by resizing the fill image
// across the track.
class ProgressTextBar : public engine::Component {
public:
    ProgressTextBar() = default;
    ProgressTextBar(const ProgressTextBar&) = default;
    static void describe(engine::TypeBuilder<ProgressTextBar>& t);

    engine::Ref<engine::Image> imgBackground;
    engine::Ref<engine::Image> imgProgressValue;
    engine::Ref<engine::Text> txtProgessValueLayer1;
    // An optional copy drawn over the first.
    engine::Ref<engine::Text> txtProgessValueLayer2;
    engine::Ref<engine::Text> txtRank;
    bool fillByBarWidth = false;
    // The smallest fill a value above 0 shows, and the fill of a full bar.
    float minFillRatio = 0.0f;
    float maxFillRatio = 1.0f;
    // Show the time left (max - value seconds) instead of value/max.
    bool isTimeCountdown = false;
    float mWidthOffset = 0.0f;

    virtual float FillAmount() const;
    virtual void SetFillAmount(float pFill);
    virtual float Value() const { return mValue; }
    virtual void SetValue(float pValue);
    virtual float Max() const { return mMax; }
    virtual void SetMax(float pMax);
    virtual int Rank() const { return mRank; }
    virtual void SetRank(int pRank);
    // Shows or hides every part of the bar.
    void Active(bool pValue);
    // Finds missing parts among the children and fills the bar from Value and Max.
    void Validate();

    void onFirstFrame() override { Validate(); }
    void onUpdate() override;

private:
    void Fill(float pValue);
    void SetProgressDisplay();
    bool SeparateSecondText() const;

    float mValue = -1.0f;
    float mMax = -1.0f;
    int mRank = -1;
    engine::Vector2 mBackgroundSize;
    engine::Ref<engine::RectTransform> mRectProgressValue;
};

}  // namespace Utilities::Components
