/*
 * Builds three gallery pages that show the game's own UI components at work: recycling lists,
 * snapping rows, and progress bars with icons and a flexible grid. addKitPages makes the page
 * roots, fills each one and ties them to tab buttons through one UiGalleryPages. The helpers
 * assemble the object tree a component works on, and the page functions add the labels and buttons
 * that report on it and drive it. The readouts capture plain pointers to their widgets, so those
 * widgets have to live as long as the readouts do.
 */
#include "game/boot/ui_gallery_kit_pages.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "engine/util/log.hpp"
#include "game/boot/ui_gallery_list_item.hpp"
#include "game/boot/ui_gallery_pages.hpp"
#include "game/boot/ui_gallery_parts.hpp"
#include "game/boot/ui_gallery_readout.hpp"
#include "game/boot/ui_gallery_toolkit_pages.hpp"
#include "game/utilities/components/flexible_layout_group.hpp"
#include "game/utilities/components/horizontal_snap_scroll_view.hpp"
#include "game/utilities/components/image_with_text.hpp"
#include "game/utilities/components/left_snap_scroll_view.hpp"
#include "game/utilities/components/optimized_vertical_scroll_view.hpp"
#include "game/utilities/components/progress_text_bar.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/utilities/components/vertical_snap_scroll_view.hpp"
#include "game/views/ui_palette.hpp"

namespace game::ui_gallery {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using ui_palette::kAccent;
using ui_palette::kInk;
using ui_palette::kWarm;
using namespace Utilities::Components;

constexpr Color kFrame{0.84f, 0.85f, 0.88f, 1.0f};
constexpr Color kTrack{0.78f, 0.80f, 0.84f, 1.0f};
constexpr Color kHint{0.35f, 0.36f, 0.42f, 1.0f};

// With of at 8, index 0 is pure kAccent, 7 is pure kWarm and 8 wraps back to kAccent. of must be
// at least 2, because the blend divides by of - 1.
Color tint(int i, int of) {
    return Color::lerp(kAccent, kWarm, static_cast<float>(i % of) / static_cast<float>(of - 1));
}

// The frame is both the visible panel and the window: its mask clips the content to the panel's
// rectangle. Scrolling is on for exactly one axis, and the caller still has to make the content
// and pass it to setContent.
engine::ScrollRect* scrollFrame(GameObject* parent, const char* name, Vector2 centre, Vector2 size,
                                bool horizontal) {
    Image* frame = panel(parent, name, centre, size, kFrame);
    frame->gameObject()->addComponent<engine::RectMask>();
    auto* scroll = frame->gameObject()->addComponent<engine::ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    return scroll;
}

void verticalBar(GameObject* parent, engine::ScrollRect& scroll, Vector2 centre, float height) {
    Image* track = panel(parent, "Scrollbar", centre, {24, height}, kTrack);
    Image* handle = panel(track->gameObject(), "Handle", {0, 0}, {0, 0}, kInk);
    // The handle ignores the pointer, so presses on it land on the track, which is the object that
    // carries the Scrollbar.
    handle->setRaycastTarget(false);
    auto* bar = track->gameObject()->addComponent<engine::Scrollbar>();
    bar->setDirection(engine::Scrollbar::Direction::BottomToTop);
    bar->setHandleRect(&handle->rectTransform());
    // Cleared again after the bar has taken the handle, so that no fixed size is added to the
    // share of the track the bar gives it.
    RectTransform::of(*handle->gameObject()).setSizeDelta({0, 0});
    scroll.setVerticalScrollbar(bar);
}

// A recycling list over `total` entries in `cells` columns of `item`-sized cells.
OptimizedVerticalScrollView* recyclingList(GameObject* page, const char* name, Vector2 centre,
                                           Vector2 size, Vector2 item, int cells, int total,
                                           const char* prefix) {
    engine::ScrollRect* scroll = scrollFrame(page, name, centre, size, false);
    GameObject* frame = scroll->gameObject();
    GameObject* content = node("Content", frame, {0, 0}, {0, 0});
    scroll->setContent(&RectTransform::of(*content));
    // The entry hangs under the frame, not under the content, because it is the pattern handed to
    // Init and not one of the rows.
    Image* templ = panel(frame, "Entry", {0, 0}, item, Color::white());
    templ->setRaycastTarget(false);
    auto* entry = templ->gameObject()->addComponent<UiGalleryListItem>();
    entry->imgBackground = templ;
    entry->txtLabel =
        label(templ->gameObject(), "Label", "", {0, 0}, {item.x - 20, item.y - 8}, 30, kInk);
    entry->prefix = prefix;
    entry->cellsPerRow = cells;
    // The bar's centre sits 30 units right of the frame's edge. For the list at x 480 and 640 wide
    // that is 830, and a 24 wide bar then leaves a gap of 18.
    verticalBar(page, *scroll, {centre.x + size.x / 2 + 30, centre.y}, size.y);

    auto* view = frame->addComponent<OptimizedVerticalScrollView>();
    view->scrollView = scroll;
    view->container = &RectTransform::of(*content);
    view->mask = &RectTransform::of(*frame);
    // In the grid three cells of 190 with two gaps of 10 take 590 of the 640 wide frame. A single
    // column has only the gap between its rows and uses a tighter 4.
    view->spacing = cells > 1 ? 10.0f : 4.0f;
    view->totalCellOnRow = cells;
    // Has to come after the fields above: the view gets its scroll rect, container, mask and
    // column count from them, and Init itself is given only the entry and the total.
    view->Init(entry, total, true);
    return view;
}

// Shows that recycling works by setting the number of pooled objects against the total. Indices
// count from 0 and the text from 1, so items 499 to 510 read as "500 to 511".
std::string objectsText(const OptimizedVerticalScrollView* view, int total, const char* what) {
    std::vector<int> shown;
    for (OptimizedScrollItem* item : view->GetListItem())
        shown.push_back(item->Index());
    // On an empty list both iterators are the end and must not be dereferenced, which is why the
    // shown.empty() branch comes first.
    const auto [lo, hi] = std::minmax_element(shown.begin(), shown.end());
    return shown.empty() ? fmt::format("no item objects for {} {}", total, what)
                         : fmt::format("{} item objects for {} {}: {} to {}", view->PooledCount(),
                                       total, what, *lo + 1, *hi + 1);
}

void listPage(GameObject* page) {
    label(page, "ListHeader", "Recycling list", {500, 900}, {700, 60}, 44, kInk, true);
    OptimizedVerticalScrollView* list =
        recyclingList(page, "List", {480, 540}, {640, 600}, {600, 60}, 1, 1000, "Entry");
    Text* status = label(page, "ListStatus", "", {500, 200}, {760, 40}, 26, kHint);
    // The 1000 is written out again here and has to match the total given to recyclingList, or the
    // text reports the wrong count.
    status->gameObject()->addComponent<UiGalleryReadout>()->read = [list] {
        return objectsText(list, 1000, "entries");
    };
    button(page, "Top", "Top", {330, 110}, {220, 80}, 34)->onClick().addListener([list] {
        list->MoveToTop();
    });
    // Indices count from 0, so 499 is the five-hundredth entry.
    button(page, "To500", "To 500", {630, 110}, {220, 80}, 34)->onClick().addListener([list] {
        list->MoveToTargetIndex(499, true);
    });

    label(page, "GridHeader", "Recycling grid", {1400, 900}, {700, 60}, 44, kInk, true);
    OptimizedVerticalScrollView* grid =
        recyclingList(page, "Grid", {1390, 540}, {640, 600}, {190, 110}, 3, 300, "Cell");
    Text* gridStatus = label(page, "GridStatus", "", {1400, 200}, {760, 40}, 26, kHint);
    gridStatus->gameObject()->addComponent<UiGalleryReadout>()->read = [grid] {
        return objectsText(grid, 300, "cells");
    };
}

// A card of a carousel: a tinted panel with its number.
GameObject* card(GameObject* content, const char* name, int i, int of, Vector2 size,
                 const std::string& caption) {
    // Shared by all three snapping rows. The card starts at position 0 because the layout group of
    // its parent places it.
    Image* c = panel(content, name, {0, 0}, size, tint(i, of));
    c->setRaycastTarget(false);
    // The layout group and the size fitter work from preferred sizes, so the card states its own;
    // the content's length is the sum of these plus spacing and padding.
    auto* le = c->gameObject()->addComponent<engine::LayoutElement>();
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    label(c->gameObject(), "Number", caption, {0, 0}, size, 48, Color::white(), true);
    return c->gameObject();
}

// Each of the three areas is put together in the same order: frame, content with a layout group
// and a size fitter, cards, setContent, and then the snap component that works on the finished
// row. They differ in axis and in where an item comes to rest.
void carouselPage(GameObject* page) {
    // Across: the focused card rests in the middle; padding lets the first and last get there.
    label(page, "CardsHeader", "Snapping carousel", {520, 900}, {700, 60}, 44, kInk, true);
    engine::ScrollRect* cards = scrollFrame(page, "Cards", {520, 700}, {600, 300}, true);
    GameObject* row = node("Content", cards->gameObject(), {0, 0}, {0, 300});
    // With the pivot on the left edge the content grows to the right as the fitter widens it, so
    // its start stays in place.
    RectTransform::of(*row).setPivot({0, 0.5f});
    auto* across = row->addComponent<engine::HorizontalLayoutGroup>();
    across->spacing = 20;
    across->childForceExpandWidth = across->childForceExpandHeight = false;
    // The side padding is (600 - 260) / 2 = 170, half of what the frame has left beside one card.
    // Changing the frame or card width means changing this too. The whole row comes to 8 x 260 + 7
    // x 20 + 2 x 170 = 2560.
    across->setPadding({170, 170, 20, 20});
    across->setChildAlignment(Text::Anchor::MiddleLeft);
    row->addComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 8; ++i)
        card(row, "Card", i, 8, {260, 260}, std::to_string(i + 1));
    cards->setContent(&RectTransform::of(*row));
    Text* cardStatus = label(page, "CardStatus", "Card 1", {520, 520}, {600, 40}, 30, kHint);
    auto* snap = cards->gameObject()->addComponent<HorizontalSnapScrollView>();
    snap->m_ScrollView = cards;
    // The index counts from 0, so index 3 reads "Card 4". The label was created with "Card 1"
    // already in it, which covers the time before the first change is reported.
    snap->onIndexChanged = [cardStatus](int i) {
        cardStatus->setText(fmt::format("Card {}", i + 1));
        engine::Log::info("UI Gallery: card {}", i + 1);
    };

    label(page, "RowsHeader", "Snapping column", {1420, 900}, {600, 60}, 44, kInk, true);
    engine::ScrollRect* rows = scrollFrame(page, "Rows", {1420, 600}, {420, 450}, false);
    GameObject* column = node("Content", rows->gameObject(), {0, 0}, {420, 0});
    // The pivot is on the top edge here, so the column grows downwards from its first row.
    RectTransform::of(*column).setPivot({0.5f, 1});
    auto* down = column->addComponent<engine::VerticalLayoutGroup>();
    down->spacing = 10;
    down->childForceExpandWidth = down->childForceExpandHeight = false;
    // Same rule as for the cards, now above and below: (450 - 150) / 2 = 150 lets the first and
    // last rows reach the middle.
    down->setPadding({20, 20, 150, 150});
    down->setChildAlignment(Text::Anchor::UpperCenter);
    column->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i)
        card(column, "Row", i, 6, {380, 150}, fmt::format("Row {}", i + 1));
    rows->setContent(&RectTransform::of(*column));
    Text* rowStatus = label(page, "RowStatus", "Row 1", {1420, 330}, {420, 40}, 30, kHint);
    auto* snapRows = rows->gameObject()->addComponent<VerticalSnapScrollView>();
    snapRows->m_ScrollView = rows;
    snapRows->onIndexChanged = [rowStatus](int i) {
        rowStatus->setText(fmt::format("Row {}", i + 1));
        engine::Log::info("UI Gallery: row {}", i + 1);
    };

    // A row that rests on a tile's left edge.
    label(page, "TilesHeader", "Left-edge snap", {520, 440}, {700, 60}, 44, kInk, true);
    engine::ScrollRect* tiles = scrollFrame(page, "Tiles", {520, 270}, {900, 170}, true);
    GameObject* strip = node("Content", tiles->gameObject(), {0, 0}, {0, 170});
    RectTransform& sr = RectTransform::of(*strip);
    // Anchor and pivot both sit on the left edge, so position 0 puts the first tile flush with the
    // frame. There is no side padding for the same reason: a tile rests at the edge, not in the
    // middle.
    sr.setAnchors({0, 0.5f}, {0, 0.5f});
    sr.setPivot({0, 0.5f});
    sr.setAnchoredPosition({0, 0});
    auto* line = strip->addComponent<engine::HorizontalLayoutGroup>();
    line->spacing = 20;
    line->childForceExpandWidth = line->childForceExpandHeight = false;
    line->setPadding({0, 0, 15, 15});
    strip->addComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i)
        card(strip, "Tile", i, 10, {200, 140}, std::to_string(i + 1));
    tiles->setContent(&sr);
    // Set up while off: it measures its row when it is switched on.
    GameObject* tilesObject = tiles->gameObject();
    // The pointer and all ten tiles are in place before the frame goes active again, so the
    // measuring finds a complete row.
    tilesObject->setActive(false);
    tilesObject->addComponent<LeftSnapScrollView>()->mScrollView = tiles;
    tilesObject->setActive(true);
}

// A bar of a track, a fill and a value text, found by the bar itself.
ProgressTextBar* progressBar(GameObject* page, const char* name, Vector2 centre, bool byWidth) {
    // Builds one of two bar styles. By width, the fill's rectangle itself changes size; otherwise
    // the rectangle stays as it is and the image is drawn only up to the fill amount.
    GameObject* root = node(name, page, centre, {600, 48});
    panel(root, "Track", {0, 0}, {600, 48}, kTrack)->setRaycastTarget(false);
    Image* fill = node("Fill", root, {0, 0}, {600, 48})->addComponent<Image>();
    fill->setColor(kAccent);
    fill->setRaycastTarget(false);
    Text* value = nullptr;
    if (byWidth) {
        // Grows from the left; the value sits over the middle of the track.
        RectTransform& r = fill->rectTransform();
        // Anchored and pivoted on the left, the fill keeps its left edge when its width changes
        // and only the right edge moves.
        r.setAnchors({0, 0.5f}, {0, 0.5f});
        r.setPivot({0, 0.5f});
        r.setAnchoredPosition({0, 0});
        fill->setSpriteName("panel");
        fill->setType(Image::Type::Sliced);
        // The text is a child of the root here, since under the fill it would shift as the fill's
        // width changes. The other style keeps its fill rectangle fixed, so there the text can sit
        // under the fill.
        value = label(root, "Value", "", {0, 0}, {600, 48}, 30, kInk, true);
    } else {
        // A plain colour inside the track's rounded ends: a stretched panel would squash them.
        fill->rectTransform().setSizeDelta({584, 32});
        fill->setType(Image::Type::Filled);
        fill->setFillMethod(Image::FillMethod::Horizontal);
        fill->setFillOrigin(0);
        value = label(fill->gameObject(), "Value", "", {0, 0}, {600, 48}, 30, kInk, true);
    }
    auto* bar = root->addComponent<ProgressTextBar>();
    bar->fillByBarWidth = byWidth;
    bar->txtProgessValueLayer1 = value;
    // Called only once the children exist and both fields are set, since the bar looks up its own
    // parts.
    bar->Validate();
    return bar;
}

GameObject* gridCell(GameObject* grid, int i) {
    // The size of 10 by 10 is a placeholder, as the grid's layout sizes its cells. Tints repeat
    // after six cells, so the seventh has the colour of the first.
    Image* c = panel(grid, "Cell", {0, 0}, {10, 10}, tint(i, 6));
    c->setRaycastTarget(false);
    label(c->gameObject(), "Number", std::to_string(i + 1), {0, 0}, {80, 50}, 34, Color::white(),
          true);
    return c->gameObject();
}

void barsPage(GameObject* page) {
    label(page, "BarsHeader", "Progress bars", {520, 900}, {700, 60}, 44, kInk, true);
    label(page, "FillCaption", "By fill amount", {520, 830}, {600, 40}, 28, kHint);
    ProgressTextBar* byFill = progressBar(page, "BarFill", {520, 780}, false);
    label(page, "WidthCaption", "By width, never under 5 %", {520, 700}, {600, 40}, 28, kHint);
    ProgressTextBar* byWidth = progressBar(page, "BarWidth", {520, 650}, true);
    byWidth->minFillRatio = 0.05f;
    label(page, "TimeCaption", "Time left", {520, 570}, {600, 40}, 28, kHint);
    ProgressTextBar* timeLeft = progressBar(page, "BarTime", {520, 520}, false);
    timeLeft->isTimeCountdown = true;
    timeLeft->SetMax(3600);
    timeLeft->SetValue(1325);
    for (ProgressTextBar* b : {byFill, byWidth}) {
        b->SetMax(100);
        // The second bar starts at 1 of 100, a ratio of 0.01 and below its 0.05 minimum, so the
        // minimum can be seen from the start.
        b->SetValue(b == byFill ? 30.0f : 1.0f);
    }
    // Each bar is clamped on its own, so the distance between them is lost at the ends: from 30
    // and 1, "-10" gives 20 and 0, and "+10" then gives 30 and 10. The listeners hold copies of
    // this lambda, so it may outlive barsPage. The time bar is left out on purpose of the pair.
    auto change = [byFill, byWidth](float by) {
        for (ProgressTextBar* b : {byFill, byWidth})
            b->SetValue(std::clamp(b->Value() + by, 0.0f, 100.0f));
    };
    button(page, "Less", "-10", {390, 420}, {220, 80}, 36)->onClick().addListener([change] {
        change(-10);
    });
    button(page, "More", "+10", {650, 420}, {220, 80}, 36)->onClick().addListener([change] {
        change(10);
    });

    label(page, "IconsHeader", "Icons sized to their sprites", {520, 300}, {700, 50}, 32, kInk,
          true);
    const struct {
        const char* sprite;
        const char* caption;
        AutoResizeType type;
        float x;
    } icons[] = {{"coin", "Coin", AutoResizeType::FixedHeight, 360},
                 {"flag", "Flag", AutoResizeType::FixedWith, 520},
                 {"star", "Star", AutoResizeType::FixedHeight, 680}};
    for (const auto& i : icons) {
        GameObject* root = node("Icon", page, {i.x, 170}, {140, 160});
        Image* img = node("Image", root, {0, 20}, {90, 90})->addComponent<Image>();
        img->setRaycastTarget(false);
        label(root, "Label", i.caption, {0, -60}, {140, 36}, 26, kInk);
        // The resize mode is set before the sprite, so it already applies when the picture
        // arrives.
        auto* iwt = root->addComponent<ImageWithText>();
        iwt->mAutoReize = true;
        iwt->mAutoReizeType = i.type;
        iwt->setSprite(engine::Sprites::get(i.sprite));
    }

    label(page, "GridHeader", "Flexible grid", {1400, 900}, {700, 60}, 44, kInk, true);
    Image* gridFrame = panel(page, "FlexGrid", {1400, 560}, {600, 560}, kFrame);
    GameObject* grid = gridFrame->gameObject();
    auto* flex = grid->addComponent<FlexibleLayoutGroup>();
    flex->fitType = FitType::Uniform;
    flex->spacing = {12, 12};
    flex->setPadding({16, 16, 16, 16});
    for (int i = 0; i < 5; ++i)
        gridCell(grid, i);
    Text* gridStatus = label(page, "FlexStatus", "", {1400, 230}, {700, 40}, 28, kHint);
    // Reads the rows and columns the layout group holds at that moment, so the text follows the
    // buttons below; an empty grid gets its own message.
    gridStatus->gameObject()->addComponent<UiGalleryReadout>()->read = [flex] {
        const std::size_t n = flex->rectChildren().size();
        return n == 0 ? std::string("No cells: nothing to place")
                      : fmt::format("{} cells in {} rows of {}", n, flex->rows, flex->columns);
    };
    // The buttons hold a Ref and check tryGet on each press, so a press after the grid is gone
    // does nothing.
    engine::Ref<GameObject> gridRef(grid);
    // The child count serves as the next index: with five cells the new one gets index 5 and shows
    // 6.
    button(page, "Add", "Add", {1260, 130}, {240, 80}, 34)->onClick().addListener([gridRef] {
        if (GameObject* g = gridRef.tryGet())
            gridCell(g, static_cast<int>(g->children().size()));
    });
    // Takes the last child, so the remaining numbers keep running from 1 without a gap. An empty
    // grid is left alone, since back() needs at least one child.
    button(page, "Remove", "Remove", {1540, 130}, {240, 80}, 34)->onClick().addListener([gridRef] {
        GameObject* g = gridRef.tryGet();
        if (g && !g->children().empty())
            GameObject::destroy(g->children().back().get());
    });
}

}  // namespace

void addKitPages(GameObject* canvas, GameObject* widgetsPage) {
    GameObject* list = page(canvas, "Page List");
    listPage(list);
    GameObject* carousels = page(canvas, "Page Carousels");
    carouselPage(carousels);
    GameObject* bars = page(canvas, "Page Bars");
    barsPage(bars);

    auto* pages = canvas->addComponent<UiGalleryPages>();
    // The order must match tabs below, because button i shows page i. The widgets page comes from
    // the caller and takes index 0.
    pages->pages = {widgetsPage, list, carousels, bars};
    const char* tabs[] = {"Widgets", "List", "Carousels", "Bars"};
    // Tabs are 170 apart and 160 wide, at x 1270, 1440, 1610 and 1780, which leaves gaps of 10. i
    // is captured by value, so each button keeps its own page number.
    for (int i = 0; i < 4; ++i) {
        button(canvas, tabs[i], tabs[i], {1270.0f + 170.0f * i, 1010}, {160, 64}, 24)
            ->onClick()
            .addListener([pages, i] { pages->Show(i); });
    }
    // Runs after all four pages are filled and listed, so the gallery opens on Widgets.
    pages->Show(0);
    // Gets the same pages object with indices 0 to 3 already taken, so anything it appends has to
    // start at 4.
    addToolkitPages(canvas, *pages);
}

}  // namespace game::ui_gallery
