#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Utilities::Components {

// Sizes a scroll content to the box around its children and the content's origin, can centre
// the children on that origin, and can bring one child to the middle of the view.
class ContentRectSizeFilter : public engine::Component {
public:
    ContentRectSizeFilter() = default;
    ContentRectSizeFilter(const ContentRectSizeFilter& o);
    static void describe(engine::TypeBuilder<ContentRectSizeFilter>& t);

    engine::Ref<engine::RectTransform> m_Content;
    // Kept for configuration; moves are immediate.
    float m_mMinTweenTime = 0.25f;
    float m_mMaxTweenTime = 0.75f;
    float m_TransitionSpeed = 10.0f;
    engine::Vector2 m_ChildPosOffset;
    engine::Vector2 m_ContentSizeBonus;

    void AutoSize();
    void RepositionChildren();
    void MoveContentToChild(int pIndex, bool pSmooth);

    int Index() const { return m_Index; }
    engine::Vector2 ChildTopRight() const { return m_ChildTopRight; }
    engine::Vector2 ChilBotLeft() const { return m_ChilBotLeft; }

    void onFirstFrame() override { AutoSize(); }

private:
    void ListChildren();

    std::vector<engine::Ref<engine::RectTransform>> m_Children;
    bool mListed = false;
    int m_Index = -1;
    engine::Vector2 m_ChildTopRight;
    engine::Vector2 m_ChilBotLeft;
};

}  // namespace Utilities::Components
