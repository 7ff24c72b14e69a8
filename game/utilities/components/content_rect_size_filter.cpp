/*
 * Measures a content rectangle's children and uses the result to size the content or shift the
 * children. The child list is built once, by whichever public method runs first. AutoSize stores
 * the two corners of the measured box and sizes the content from them; RepositionChildren reads
 * the same corners to shift the children. MoveContentToChild needs only the list.
 */
#include "game/utilities/components/content_rect_size_filter.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/common/transform_extension.hpp"

namespace Utilities::Components {

using Common::TransformExtension;

// The child list, its flag, the index and the corners are left out, so a copy starts unlisted with
// index -1 and measures for itself.
ContentRectSizeFilter::ContentRectSizeFilter(const ContentRectSizeFilter& o)
    : Component(o),
      m_Content(o.m_Content),
      m_mMinTweenTime(o.m_mMinTweenTime),
      m_mMaxTweenTime(o.m_mMaxTweenTime),
      m_TransitionSpeed(o.m_TransitionSpeed),
      m_ChildPosOffset(o.m_ChildPosOffset),
      m_ContentSizeBonus(o.m_ContentSizeBonus) {}

void ContentRectSizeFilter::describe(engine::TypeBuilder<ContentRectSizeFilter>& t) {
    t.field("m_Content", &ContentRectSizeFilter::m_Content)
        .field("m_mMinTweenTime", &ContentRectSizeFilter::m_mMinTweenTime)
        .field("m_mMaxTweenTime", &ContentRectSizeFilter::m_mMaxTweenTime)
        .field("m_TransitionSpeed", &ContentRectSizeFilter::m_TransitionSpeed)
        .field("m_ChildPosOffset", &ContentRectSizeFilter::m_ChildPosOffset)
        .field("m_ContentSizeBonus", &ContentRectSizeFilter::m_ContentSizeBonus);
}

void ContentRectSizeFilter::ListChildren() {
    // Listed once: the children are the content's as the scene built it.
    if (mListed)
        return;
    engine::RectTransform* content = m_Content.tryGet();
    if (!content)
        return;
    for (const auto& child : content->gameObject()->children())
        m_Children.emplace_back(&engine::RectTransform::of(*child));
    // Set only after the content was found, so a call made while m_Content is empty leaves the
    // next one free to try again.
    mListed = true;
}

void ContentRectSizeFilter::AutoSize() {
    ListChildren();
    engine::RectTransform* content = m_Content.tryGet();
    if (!content)
        return;
    // Both corners start at the origin, so the box always holds it: a lone child from x 50 to 150
    // gives a width of 150, not 100, before the bonus.
    m_ChildTopRight = {};
    m_ChilBotLeft = {};
    for (const auto& ref : m_Children) {
        engine::RectTransform* child = ref.tryGet();
        if (!child)
            continue;
        const engine::Vector2 tr = TransformExtension::TopRight(*child);
        const engine::Vector2 bl = TransformExtension::BotLeft(*child);
        m_ChildTopRight = {std::max(m_ChildTopRight.x, tr.x), std::max(m_ChildTopRight.y, tr.y)};
        m_ChilBotLeft = {std::min(m_ChilBotLeft.x, bl.x), std::min(m_ChilBotLeft.y, bl.y)};
    }
    content->setSizeWithCurrentAnchors(m_ChildTopRight - m_ChilBotLeft + m_ContentSizeBonus);
}

void ContentRectSizeFilter::RepositionChildren() {
    AutoSize();
    // A box from x -100 to 300 has its centre at 100, so the children end up from -200 to 200.
    const engine::Vector2 centre = (m_ChildTopRight + m_ChilBotLeft) * 0.5f;
    for (const auto& ref : m_Children) {
        if (engine::RectTransform* child = ref.tryGet())
            child->setAnchoredPosition(child->anchoredPosition() - centre);
    }
    // The shift has made the stored corners stale, so they are measured again.
    AutoSize();
}

void ContentRectSizeFilter::MoveContentToChild(int pIndex, bool /*pSmooth*/) {
    ListChildren();
    engine::RectTransform* content = m_Content.tryGet();
    if (pIndex < 0 || pIndex >= static_cast<int>(m_Children.size())) {
        engine::Log::error("Index is invalid");
        return;
    }
    engine::RectTransform* child = m_Children[static_cast<std::size_t>(pIndex)].tryGet();
    if (!content || !child)
        return;
    // Reached only with both rectangles found, so a failed move keeps the old index.
    m_Index = pIndex;
    content->setAnchoredPosition(
        TransformExtension::CovertAnchoredPosFromChildToParent(*child, *content) -
        m_ChildPosOffset);
}

}  // namespace Utilities::Components
