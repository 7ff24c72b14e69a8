/*
 * Keeps a value, a maximum and a rank, and pushes each change to the bar's images and texts.
 * SetValue and SetMax turn the pair into a ratio, which SetFillAmount scales and Fill draws, and
 * then rewrite the texts. The three numbers start at -1, meaning not set, and no ratio is drawn
 * until the maximum is above 0. Validate looks for missing parts on the first frame and draws
 * again, so a fill set earlier reaches images found only then.
 */
#include "game/utilities/components/progress_text_bar.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/utilities/common/component_extension.hpp"
#include "game/utilities/common/time_helper.hpp"

namespace Utilities::Components {

using Common::ComponentExtension;

void ProgressTextBar::describe(engine::TypeBuilder<ProgressTextBar>& t) {
    t.field("imgBackground", &ProgressTextBar::imgBackground)
        .field("imgProgressValue", &ProgressTextBar::imgProgressValue)
        .field("txtProgessValueLayer1", &ProgressTextBar::txtProgessValueLayer1)
        .field("txtProgessValueLayer2", &ProgressTextBar::txtProgessValueLayer2)
        .field("txtRank", &ProgressTextBar::txtRank)
        .field("fillByBarWidth", &ProgressTextBar::fillByBarWidth)
        .field("minFillRatio", &ProgressTextBar::minFillRatio)
        .field("maxFillRatio", &ProgressTextBar::maxFillRatio)
        .field("isTimeCountdown", &ProgressTextBar::isTimeCountdown)
        .field("mWidthOffset", &ProgressTextBar::mWidthOffset);
}

float ProgressTextBar::FillAmount() const {
    return mValue / mMax;
}

void ProgressTextBar::SetFillAmount(float pFill) {
    // The ratio is scaled first and the minimum applied after: with bounds of 0.1 and 0.9, a ratio
    // of 0.05 gives 0.045 and is raised to 0.1. Exactly 0 stays 0, which keeps an empty bar empty.
    float v = maxFillRatio * pFill;
    if (v > 0.0f && v < minFillRatio)
        v = minFillRatio;
    Fill(v);
}

// The second text counts as separate only when it is neither the first text nor the rank label, so
// aligning it cannot move one of those.
bool ProgressTextBar::SeparateSecondText() const {
    engine::Text* second = txtProgessValueLayer2.tryGet();
    return second && second != txtProgessValueLayer1.tryGet() && second != txtRank.tryGet();
}

void ProgressTextBar::Fill(float pValue) {
    // A value not set yet (-1) reads as an empty bar rather than a negative one.
    pValue = std::max(0.0f, pValue);
    engine::Image* fill = imgProgressValue.tryGet();
    if (!fill)
        return;
    if (!fillByBarWidth) {
        fill->setFillAmount(pValue);
        return;
    }
    // The track is measured again on each fill by width, so a resized track is followed. With a
    // track 200 wide and an offset of 10, a fill of 0.5 comes out 95 wide.
    if (engine::Image* track = imgBackground.tryGet()) {
        const engine::Vector2 size = track->rectTransform().size();
        mBackgroundSize = {size.x - mWidthOffset, size.y};
    }
    if (SeparateSecondText()) {
        txtProgessValueLayer2->rectTransform().setAnchoredPosition(
            txtProgessValueLayer1 ? txtProgessValueLayer1->rectTransform().anchoredPosition()
                                  : txtProgessValueLayer2->rectTransform().anchoredPosition());
    }
    if (!mRectProgressValue)
        mRectProgressValue = &fill->rectTransform();
    engine::RectTransform& r = *mRectProgressValue;
    r.setSizeWithCurrentAnchors({mBackgroundSize.x * pValue, r.height()});
}

void ProgressTextBar::SetValue(float pValue) {
    if (pValue == mValue)
        return;
    mValue = pValue;
    // Dividing only by a maximum above 0 lets the value and the maximum be set in either order:
    // the setter called second draws the fill.
    if (mMax > 0.0f)
        SetFillAmount(mValue / mMax);
    SetProgressDisplay();
}

void ProgressTextBar::SetMax(float pMax) {
    if (pMax == mMax)
        return;
    mMax = pMax;
    if (mMax > 0.0f)
        SetFillAmount(mValue / mMax);
    SetProgressDisplay();
}

void ProgressTextBar::SetRank(int pRank) {
    if (pRank == mRank)
        return;
    mRank = pRank;
    if (engine::Text* t = txtRank.tryGet()) {
        t->setText(std::to_string(mRank));
        t->setEnabled(mRank >= 0);
    }
}

void ProgressTextBar::SetProgressDisplay() {
    std::vector<engine::Text*> texts;
    for (const auto& ref : {txtProgessValueLayer1, txtProgessValueLayer2}) {
        if (engine::Text* t = ref.tryGet())
            texts.push_back(t);
    }
    if (isTimeCountdown) {
        // With a maximum of 90 and a value of 30 this formats 60 seconds. The countdown leaves the
        // enabled state of the texts as it is.
        const std::string left = Common::TimeHelper::FormatHHMMss(mMax - mValue, true);
        for (engine::Text* t : texts)
            t->setText(left);
        return;
    }
    for (engine::Text* t : texts) {
        // A negative maximum hides the texts. At exactly 0 they are enabled but keep their last
        // string.
        t->setEnabled(mMax >= 0.0f);
        if (mMax > 0.0f)
            t->setText(fmt::format("{}/{}", mValue, mMax));
    }
}

void ProgressTextBar::Active(bool pValue) {
    ComponentExtension::SetActive(imgBackground, pValue);
    ComponentExtension::SetActive(imgProgressValue, pValue);
    ComponentExtension::SetActive(txtProgessValueLayer1, pValue);
    ComponentExtension::SetActive(txtProgessValueLayer2, pValue);
    ComponentExtension::SetActive(txtRank, pValue);
}

void ProgressTextBar::onUpdate() {
    // The first text may move between fills, so the second copies its position every frame.
    if (fillByBarWidth && SeparateSecondText() && txtProgessValueLayer1) {
        txtProgessValueLayer2->rectTransform().setAnchoredPosition(
            txtProgessValueLayer1->rectTransform().anchoredPosition());
        return;
    }
    // Nothing to follow: no need to run every frame.
    setEnabled(false);
}

void ProgressTextBar::Validate() {
    // One missing image is enough to replace both: the first two direct children with an image
    // become the track and the fill, in child order. With fewer than two, neither reference
    // changes.
    if (!imgBackground || !imgProgressValue) {
        std::vector<engine::Image*> images;
        for (const auto& child : gameObject()->children()) {
            if (auto* img = child->getComponent<engine::Image>())
                images.push_back(img);
        }
        if (images.size() >= 2) {
            imgBackground = images[0];
            imgProgressValue = images[1];
        }
    }
    if (!txtProgessValueLayer1) {
        // This comes after the image search, so a fill image found just above can supply its text.
        if (engine::Image* fill = imgProgressValue.tryGet())
            txtProgessValueLayer1 = fill->gameObject()->getComponentInChildren<engine::Text>();
    }
    if (SeparateSecondText() && txtProgessValueLayer1) {
        engine::RectTransform& first = txtProgessValueLayer1->rectTransform();
        engine::RectTransform& second = txtProgessValueLayer2->rectTransform();
        second.setSizeWithCurrentAnchors(first.size());
        second.setAnchoredPosition(first.anchoredPosition());
    }
    if (engine::Image* fill = imgProgressValue.tryGet())
        mRectProgressValue = &fill->rectTransform();
    if (mMax > 0.0f)
        SetFillAmount(mValue / mMax);
}

}  // namespace Utilities::Components
