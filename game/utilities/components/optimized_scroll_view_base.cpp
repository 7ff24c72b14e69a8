/*
 * Shows a long list with a small set of item objects that are moved and refilled as the view
 * scrolls. Init measures one item, sizes the container for all entries, and fills enough objects
 * for the window plus a buffer. Scroll events then reach Scrolling, which works out the first
 * entry needed and gives new entries to the objects that fell out of range. Derived classes choose
 * the axis, the cells per line and how the scroll position is read. mListItemRect holds the
 * objects in use by slot, and its order stays fixed between Inits.
 */
#include "game/utilities/components/optimized_scroll_view_base.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/common/component_extension.hpp"

namespace Utilities::Components {

using Common::ComponentExtension;

namespace {

// The number of objects asked for when no earlier item is left to reuse.
constexpr int kPoolStart = 5;
// A thousandth of a row: 3.0004 still counts as row 3, while 3.002 rounds up to 4.
constexpr float kRowEpsilon = 1e-3f;

float along(engine::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Takes the configured fields only. A copied listener handle would let the copy's onDestroy remove
// the source's listener.
OptimizedScrollViewBase::OptimizedScrollViewBase(const OptimizedScrollViewBase& o)
    : Component(o),
      scrollView(o.scrollView),
      container(o.container),
      mask(o.mask),
      itemTemplate(o.itemTemplate),
      total(o.total),
      spacing(o.spacing),
      mTotalBuffer(o.mTotalBuffer) {}

engine::RectTransform* OptimizedScrollViewBase::content() const {
    engine::ScrollRect* s = scrollView.tryGet();
    return s ? s->content() : nullptr;
}

// Length along the scroll axis, from the mask or else the scroll view's viewport; 0 when neither
// is there.
float OptimizedScrollViewBase::WindowSize() const {
    engine::RectTransform* window = mask.tryGet();
    if (!window) {
        if (engine::ScrollRect* s = scrollView.tryGet())
            window = s->viewport();
    }
    return window ? along(window->size(), Axis()) : 0.0f;
}

// Can be called on every Init: the same scroll view is not subscribed twice, and a changed one has
// its old listener removed before the handle is overwritten.
void OptimizedScrollViewBase::Subscribe() {
    engine::ScrollRect* s = scrollView.tryGet();
    if (!s || mSubscribed == s)
        return;
    if (engine::ScrollRect* old = mSubscribed.tryGet())
        old->onValueChanged().removeListener(mListener);
    // The scrollbars follow the normalised position, so this is their value too, and a view
    // without a scrollbar still recycles.
    engine::Ref<OptimizedScrollViewBase> self(this);
    mListener = s->onValueChanged().addListener([self](engine::Vector2 n) {
        if (OptimizedScrollViewBase* v = self.tryGet())
            v->Scrolling(v->Axis() == 0 ? n.x : n.y);
    });
    mSubscribed = s;
}

void OptimizedScrollViewBase::onDestroy() {
    if (engine::ScrollRect* old = mSubscribed.tryGet())
        old->onValueChanged().removeListener(mListener);
    mSubscribed.reset();
}

void OptimizedScrollViewBase::Init(OptimizedScrollItem* pItemTemplate, int pTotalItems,
                                   bool pForce) {
    itemTemplate = pItemTemplate;
    Init(pTotalItems, pForce);
}

void OptimizedScrollViewBase::Init(int pTotalItems, bool pForce) {
    // mInitialised matters because total may already hold the configured count before anything was
    // built.
    if (pTotalItems == total && !pForce && mInitialised)
        return;
    engine::RectTransform* box = container.tryGet();
    OptimizedScrollItem* templ = itemTemplate.tryGet();
    if (!box || !templ) {
        engine::Log::error("{}: Init needs a container and an item template",
                           gameObject() ? gameObject()->name() : typeName());
        return;
    }
    mInitialised = true;
    const int axis = Axis();
    const int cells = std::max(1, CellsPerLine());
    pTotalItems = std::max(0, pTotalItems);

    mListItemRect.clear();
    // Only live items may remain, since the front one is measured below.
    std::erase_if(mListItem, [](const auto& item) { return !item; });
    if (!mListItem.empty())
        ComponentExtension::Free(mListItem, &box->transform());
    else
        ComponentExtension::Prepare(mListItem, *templ, box->transform().parent(), kPoolStart);

    total = pTotalItems;
    box->setAnchoredPosition3D(engine::Vector3::zero());

    // Shaped before it is measured, so the size is the one the items will have in the list.
    auto& first = engine::RectTransform::of(*mListItem.front()->gameObject());
    ShapeItem(first);
    const engine::Vector2 itemSize = first.size();
    // From here on these are steps from one item to the next, with the spacing included.
    mItemSizeX = itemSize.x + spacing;
    mItemSizeY = itemSize.y + spacing;
    mPivot = first.pivot();

    // Rounds up, so 10 entries in 3 cells take 4 lines; 0 entries take none.
    const int lines = (total + cells - 1) / cells;
    engine::Vector2 boxSize;
    if (axis == 1)
        boxSize = {itemSize.x * static_cast<float>(cells), mItemSizeY * static_cast<float>(lines)};
    else
        boxSize = {mItemSizeX * static_cast<float>(lines), itemSize.y};
    box->setSizeWithCurrentAnchors(boxSize);
    mHalftSizeContainer = along(boxSize, axis) / 2.0f;
    AfterContainerSized();

    const float window = WindowSize();
    const float step = axis == 1 ? mItemSizeY : mItemSizeX;
    // A window of 450 with a step of 100 needs 5 lines. The check on step avoids a division by
    // zero.
    mTotalVisible = step > 0 ? static_cast<int>(std::ceil(window / step)) * cells : 0;
    // Worked out afresh from the configured lines each time: the configured value stays put.
    mBufferCells = std::max(0, mTotalBuffer) * cells;

    const float itemAlong = along(itemSize, axis);
    if (axis == 1) {
        // Entries run downwards, which is negative y.
        mOffsetVec = {0.0f, -1.0f, 0.0f};
    } else {
        mOffsetVec = {1.0f, 0.0f, 0.0f};
    }
    // Centre of the first item, measured from the container's middle: a half size of 5000 and an
    // item height of 90 give y 4955 in a vertical list.
    mStartPos = -mOffsetVec * mHalftSizeContainer + mOffsetVec * (itemAlong / 2.0f);

    // Never more objects than entries, which also keeps the upper limit of the clamp in Scrolling
    // from going below 0.
    mOptimizedTotal = std::min(total, mTotalVisible + mBufferCells);
    // Slot i starts with entry i, the arrangement Scrolling relies on. Content is filled without
    // comparing indices, so a forced Init also shows changed data.
    for (int i = 0; i < mOptimizedTotal; ++i) {
        OptimizedScrollItem* item = ComponentExtension::Obtain(mListItem, &box->transform());
        MoveItemByIndex(*item, i);
        mListItemRect.emplace_back(&engine::RectTransform::of(*item->gameObject()));
        item->gameObject()->setActive(true);
        item->UpdateContent(i);
    }

    ComponentExtension::SetActive(itemTemplate, false);
    // Puts the container's start at the window's start: with a half size of 5000 and a window of
    // 450 a vertical list goes to y -4775.
    box->setAnchoredPosition3D(mOffsetVec * (mHalftSizeContainer - window / 2.0f));
    OnInitialised();
}

// Depends on the steps and start position set by Init, so it must not run before them.
void OptimizedScrollViewBase::MoveItemByIndex(OptimizedScrollItem& item, int index) const {
    auto& rect = engine::RectTransform::of(*item.gameObject());
    ShapeItem(rect);
    const int cells = std::max(1, CellsPerLine());
    const int line = index / cells;
    const int column = index % cells;
    const float step = Axis() == 1 ? mItemSizeY : mItemSizeX;
    engine::Vector3 p = mStartPos + mOffsetVec * (static_cast<float>(line) * step);
    if (Axis() == 1 && cells > 1) {
        const engine::RectTransform* box = container.tryGet();
        const float width = box ? box->width() : 0.0f;
        // Columns are spread from the left edge: a step of 100 in a box 300 wide gives x -100, 0
        // and 100.
        p.x = mItemSizeX * static_cast<float>(column) - width / 2.0f + mItemSizeX / 2.0f;
    }
    // The item keeps its own depth.
    p.z = rect.anchoredPosition3D().z;
    rect.setAnchoredPosition3D(p);
}

// Slot k holds the entry whose index leaves remainder k when divided by the object count, so
// moving on by one entry refills a single object.
void OptimizedScrollViewBase::Scrolling(float p) {
    // Also keeps the remainder below from dividing by zero.
    if (mOptimizedTotal < 1)
        return;
    const float v = std::clamp(WindowPosition(p), 0.0f, 1.0f);
    // A hair under the ceiling: a window that sits exactly on a row must not read as the row
    // after it through float noise, which would refill two objects for one row.
    const float rows = static_cast<float>(total - mTotalVisible) * v;
    // With 100 entries, 5 visible and a buffer of 2, v 0.5 gives 47.5 rows, rounded up to 48, so
    // first is 46.
    int first = static_cast<int>(std::ceil(rows - kRowEpsilon)) - mBufferCells;
    // Keeps the whole run of objects inside the list; a list shorter than the window gives
    // negative rows and ends at 0.
    first = std::clamp(first, 0, total - mOptimizedTotal);
    const int n = mOptimizedTotal;
    const int shift = first % n;
    for (int k = 0; k < n && k < static_cast<int>(mListItemRect.size()); ++k) {
        auto* rect = mListItemRect[static_cast<std::size_t>(k)].tryGet();
        auto* item = rect ? rect->getComponent<OptimizedScrollItem>() : nullptr;
        if (!item)
            continue;
        // With first 46 and 7 objects, shift is 4: slots 4 to 6 show 46 to 48, and slots 0 to 3
        // show 49 to 52.
        const int index = k >= shift ? first + (k - shift) : first + (n - shift) + k;
        if (item->Index() == index)
            continue;
        MoveItemByIndex(*item, index);
        item->UpdateContent(index);
    }
}

// For data that changed under unchanged indices, which Scrolling would pass over.
void OptimizedScrollViewBase::RefreshCurrents() {
    for (OptimizedScrollItem* item : GetListItem())
        item->UpdateContent(item->Index());
}

// Objects in slot order, which after scrolling is not entry order. Spare pool items are left out.
std::vector<OptimizedScrollItem*> OptimizedScrollViewBase::GetListItem() const {
    std::vector<OptimizedScrollItem*> out;
    for (const auto& rect : mListItemRect) {
        if (auto* r = rect.tryGet()) {
            if (auto* item = r->getComponent<OptimizedScrollItem>())
                out.push_back(item);
        }
    }
    return out;
}

}  // namespace Utilities::Components
