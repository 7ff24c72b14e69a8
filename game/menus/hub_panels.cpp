/*
 * Assembles the hub's child panels from code. Most builders follow one path: Frame makes the
 * dimmed root and its card, the panel component goes on the root, CloseOutside adds the tap area,
 * and the widgets go on the card and into the panel's fields. The panel classes then work only
 * through those fields, so a widget that is not assigned is unknown to its panel. Where a panel
 * fades, its root also gets the IFade marker. Positions are offsets from the parent's centre
 * unless an anchor says otherwise.
 */
#include "game/menus/hub_panels.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/coin_by_ads_panel.hpp"
#include "game/menus/hub_art.hpp"
#include "game/menus/hub_audio.hpp"
#include "game/menus/i_fade.hpp"
#include "game/menus/level_ui_item.hpp"
#include "game/menus/lock_screen.hpp"
#include "game/menus/map_panel.hpp"
#include "game/menus/settings_panel.hpp"
#include "game/menus/shop_panel.hpp"
#include "game/menus/upcoming_panel.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/menu_widgets.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"

namespace game::hub_panels {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
using menu_widgets::IconButton;
using menu_widgets::TextButton;
using ui_palette::kAccent;
using ui_palette::kCard;
using ui_palette::kGreen;
using ui_palette::kRed;
using ui_palette::kWarm;
using view_nodes::Label;
using view_nodes::Panel;

constexpr Color kDim{0.05f, 0.06f, 0.10f, 0.78f};
constexpr Color kSoft{0.78f, 0.80f, 0.86f, 1.0f};

// The panel's root (inactive, full screen, touch-swallowing dim) and its card.
GameObject* Frame(GameObject* parent, const char* name, Vector2 cardSize, GameObject*& card) {
    GameObject* root = view_nodes::Stretch(name, parent);
    auto* dim = root->addComponent<Image>();
    dim->setColor(kDim);
    // The card comes back through the reference parameter: panel components belong on the root,
    // visible content on the card.
    card = Panel(root, "Card", {0, 0}, cardSize, kCard)->gameObject();
    root->setActive(false);
    return root;
}

// A tap on the dim around the card closes the panel, as on the pause screen.
template <class P>
P* CloseOutside(P* panel) {
    GameObject* outside = view_nodes::Stretch("Close Outside", panel->gameObject());
    // Moved before the card among the siblings, so the card lies on top and takes the taps that
    // land on it; only taps beside it reach this area.
    outside->transform().setAsFirstSibling();
    auto* catcher = outside->addComponent<Image>();
    // Fully clear, yet still an image, because the button needs something that can be hit.
    catcher->setColor(Color::clear());
    auto* b = outside->addComponent<Utilities::Components::SimpleTextButton>();
    b->mEnabledFX = false;
    b->mPlaySound = false;
    // Invisible: keys and pads must not move the focus onto it.
    b->setNavigable(false);
    // Held as a ChildPanel reference, so P must derive from ChildPanel. It is looked up on each
    // tap, and a tap after the panel is gone does nothing.
    engine::Ref<ChildPanel> self(panel);
    b->onClick().addListener([self] {
        if (ChildPanel* p = self.tryGet())
            p->Close();
    });
    return panel;
}

// Anchored to the card's top right corner with its centre 60 units in on both axes. At a size of
// 96 that leaves a gap of 12 to each edge.
Utilities::Components::SimpleTextButton* CloseButton(GameObject* card) {
    return IconButton(card, "Close Button", "icon_close", {1, 1}, {-60, -60}, 96, kRed,
                      Color::white());
}

// The map's factory for one level tile: each call builds a new one with its parts stored in the
// LevelUIItem. The tile is returned inactive and without a number, so it must be filled in and
// switched on before it shows.
LevelUIItem* LevelButton(GameObject* parent) {
    GameObject* o = view_nodes::Node("Level", parent, {0.5f, 0.5f}, {0, 0}, {200, 150});
    o->setActive(false);
    auto* bg = o->addComponent<Image>();
    bg->setSprite(HubArt::Get("map_locked"));
    bg->setType(Image::Type::Sliced);
    auto* b = o->addComponent<Utilities::Components::SimpleTextButton>();
    b->setTransition(engine::Selectable::Transition::ColorTint);
    // Built on each page turn, after the hub bound its buttons.
    HubAudio::bindButton(*b);
    auto* item = o->addComponent<LevelUIItem>();
    item->imgBG = bg;
    item->btnSelect = b;
    // The order matters to whoever indexes this list: 0 is the won tile, 1 the next one. The
    // locked picture is not in it, being the background the tile starts with.
    item->imgButtons = {HubArt::Get("map_won"), HubArt::Get("map_next")};
    item->txtLevel = Label(o, "Number", "", {0, 18}, {180, 80}, 60, Color::white(), true);
    GameObject* stars = view_nodes::Node("Stars", o, {0.5f, 0.5f}, {0, -42}, {180, 50});
    for (int i = 0; i < 3; ++i) {
        // Three slots centred on the row: i = 0, 1, 2 gives x = -52, 0, 52.
        const float x = static_cast<float>(i - 1) * 52.0f;
        Image* slot = Panel(stars, "Slot", {x, 0}, {46, 46}, Color::white(), "star_empty");
        slot->setRaycastTarget(false);
        // Made inside the slot so that {0, 0} lands it exactly over the empty star, before it
        // moves to the shared parent.
        Image* star = Panel(slot->gameObject(), "Star", {0, 0}, {46, 46}, Color::white(), "star");
        star->setRaycastTarget(false);
        star->gameObject()->setActive(false);
        // Stars share one parent: the map hides it on a locked level.
        star->gameObject()->transform().setParent(&stars->transform(), true);
        // Stored from left to right, so index 0 is the leftmost star.
        item->imgStars.push_back(star->gameObject());
    }
    // Takes nearly the same place as the stars (-40 against -42), which works because a locked
    // level hides them.
    Image* lock = Panel(o, "Lock", {0, -40}, {44, 44}, kSoft, "icon_lock");
    lock->setRaycastTarget(false);
    item->objLock = lock->gameObject();
    return item;
}

Image* PageDot(GameObject* parent) {
    GameObject* o = view_nodes::Node("Page", parent, {0.5f, 0.5f}, {0, 0}, {34, 34});
    o->setActive(false);
    auto* img = o->addComponent<Image>();
    img->setSpriteName("circle");
    img->setColor(kSoft);
    // Page dots only show the position and must not catch touches.
    img->setRaycastTarget(false);
    return img;
}

}  // namespace

// Builds the level map: a grid for the tiles, a row for the page dots, two arrows and the play
// button. Grid and row start empty; the panel gets their transforms and the functions that make
// their contents.
MapPanel* Map(GameObject* parent) {
    GameObject* card = nullptr;
    GameObject* root = Frame(parent, "Map Panel", {1560, 940}, card);
    auto* p = CloseOutside(root->addComponent<MapPanel>());
    root->addComponent<IFade>();
    Label(card, "Title", "Levels", {0, 390}, {900, 100}, 72, Color::white(), true);
    p->btnBack = CloseButton(card);

    GameObject* grid = view_nodes::Node("Levels", card, {0.5f, 0.5f}, {0, 20}, {1160, 540});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    // The cells fill the 1160 by 540 area exactly with five columns and three rows: 5 * 200 + 4 *
    // 40 = 1160 and 3 * 150 + 2 * 45 = 540. Changing the cell size, spacing or column count means
    // resizing the area too.
    layout->cellSize = {200, 150};
    layout->spacing = {40, 45};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    layout->setChildAlignment(Text::Anchor::MiddleCenter);
    p->groupLevelUI = &grid->transform();
    // A function and not a ready object, so every tile comes from a fresh call to LevelButton.
    p->levelUIItemTemplate = &LevelButton;

    GameObject* dots = view_nodes::Node("Pages", card, {0.5f, 0.5f}, {0, -300}, {600, 40});
    auto* row = dots->addComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    // Without forced expansion the dots keep together, 20 apart, and do not spread over the row.
    // Up to 11 dots of 34 fit its width of 600: 11 * 34 + 10 * 20 = 574.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->setChildAlignment(Text::Anchor::MiddleCenter);
    p->groupNode = &dots->transform();
    p->imgNodeTemplate = &PageDot;

    // Both arrows share size and height. At x = 680 and 130 wide, an arrow spans 615 to 745, clear
    // of the grid's edge at 580 and inside the card's edge at 780.
    auto arrow = [card](const char* name, const char* sprite, float x) {
        GameObject* o = view_nodes::Node(name, card, {0.5f, 0.5f}, {x, 20}, {130, 130});
        auto* img = o->addComponent<Image>();
        img->setSprite(HubArt::Get(sprite));
        img->setColor(kWarm);
        auto* b = o->addComponent<Utilities::Components::SimpleTextButton>();
        b->setTransition(engine::Selectable::Transition::ColorTint);
        return b;
    };
    p->btnPre = arrow("Previous Page", "arrow_left", -680);
    p->btnNext = arrow("Next Page", "arrow_right", 680);
    p->btnStart = TextButton(card, "Play Button", "Play next", {0, -390}, {440, 110}, kGreen);
    // The play button takes the focus first, so keys and pads start there.
    p->firstSelected = p->btnStart->gameObject();
    return p;
}

ShopPanel* Shop(GameObject* parent) {
    GameObject* card = nullptr;
    GameObject* root = Frame(parent, "Shop Panel", {1100, 760}, card);
    auto* p = CloseOutside(root->addComponent<ShopPanel>());
    root->addComponent<IFade>();
    p->rectUI = &engine::RectTransform::of(*root);
    Label(card, "Title", "Shop", {0, 290}, {900, 100}, 72, Color::white(), true);
    p->btnBack1 = CloseButton(card);

    Image* tile = Panel(card, "Free Coins", {0, 30}, {520, 340}, kAccent);
    // The whole tile is the button, which is why the pictures laid over it are taken out of touch
    // handling below.
    auto* b = tile->gameObject()->addComponent<Utilities::Components::SimpleTextButton>();
    b->setTransition(engine::Selectable::Transition::ColorTint);
    p->btnFreeCoins = b;
    p->posFreeCoinFX = &tile->transform();
    Image* coin = Panel(tile->gameObject(), "Coin", {0, 50}, {150, 150}, Color::white(), "coin");
    coin->setPreserveAspect(true);
    coin->setRaycastTarget(false);
    // Fixed text: it has to follow any change of the amount the shop pays.
    Label(tile->gameObject(), "Amount", "+3000", {0, -80}, {480, 80}, 64, Color::white(), true);
    // The free label and the ad mark sit at the same spot, {180, 130}, so only one should be on at
    // a time. The panel receives both objects to switch between them.
    GameObject* free =
        Panel(tile->gameObject(), "Free Today", {180, 130}, {200, 60}, kRed)->gameObject();
    Label(free, "Label", "FREE", {0, 0}, {180, 50}, 36, Color::white(), true);
    // Panel has already put an Image on this object, so the lookup finds one.
    free->getComponent<Image>()->setRaycastTarget(false);
    p->imgFreeCoinNoti = free;
    Image* ring =
        Panel(tile->gameObject(), "Ad Mark", {180, 130}, {80, 80}, Color::white(), "circle");
    ring->setRaycastTarget(false);
    Image* play = Panel(ring->gameObject(), "Icon", {4, 0}, {40, 40}, kAccent, "icon_play");
    play->setRaycastTarget(false);
    p->imgAdsCoins = ring->gameObject();
    Label(card, "Hint", "Free coins once a day, then for a video", {0, -190}, {900, 50}, 32, kSoft);
    p->btnBack2 = TextButton(card, "Back Button", "Back", {0, -290}, {360, 100}, kWarm);
    p->firstSelected = b->gameObject();
    return p;
}

CoinByAdsPanel* CoinByAds(GameObject* parent) {
    GameObject* card = nullptr;
    GameObject* root = Frame(parent, "Coins For A Video", {900, 620}, card);
    // No IFade marker here, in step with the panel's constructor, which turns fading off.
    auto* p = CloseOutside(root->addComponent<CoinByAdsPanel>());
    Label(card, "Title", "More coins", {0, 220}, {800, 90}, 64, Color::white(), true);
    p->btnBack1 = CloseButton(card);
    Image* coin = Panel(card, "Coin", {-110, 70}, {120, 120}, Color::white(), "coin");
    coin->setPreserveAspect(true);
    coin->setRaycastTarget(false);
    p->txtCoin = Label(card, "Amount", "", {70, 70}, {300, 100}, 64, Color::white(), true);
    p->btnWatchAds =
        TextButton(card, "Watch Button", "Watch a video", {0, -80}, {560, 120}, kGreen, true);
    p->btnBack2 = TextButton(card, "Back Button", "No thanks", {0, -215}, {360, 90}, kWarm);
    p->firstSelected = p->btnWatchAds->gameObject();
    return p;
}

SettingsPanel* Settings(GameObject* parent) {
    GameObject* card = nullptr;
    GameObject* root = Frame(parent, "Settings Panel", {900, 640}, card);
    auto* p = CloseOutside(root->addComponent<SettingsPanel>());
    root->addComponent<IFade>();
    Label(card, "Title", "Settings", {0, 230}, {800, 90}, 64, Color::white(), true);
    // The three switches stand 90 units apart, at 100, 10 and -80; a fourth at the same step would
    // come at -170 and run into the Back button.
    p->togSound = menu_widgets::Switch(card, "Sound Toggle", "Sound", {-160, 100});
    p->togMusic = menu_widgets::Switch(card, "Music Toggle", "Music", {-160, 10});
    p->togVibration = menu_widgets::Switch(card, "Vibration Toggle", "Vibration", {-160, -80});
    p->btnBack = TextButton(card, "Back Button", "Back", {0, -220}, {360, 100}, kAccent);
    p->firstSelected = p->togSound->gameObject();
    return p;
}

namespace {

// Shared body for announcement panels. T must derive from ChildPanel and have the text and button
// fields assigned below.
template <class T>
T* BuildUpcoming(GameObject* parent, const char* name, const char* title, const char* note,
                 bool fades, bool followsProtocol) {
    GameObject* card = nullptr;
    GameObject* root = Frame(parent, name, {1100, 680}, card);
    auto* p = CloseOutside(root->addComponent<T>());
    // The flag and the marker go together: the root gets IFade only when the panel is told to
    // fade.
    p->fades = fades;
    p->followsProtocol = followsProtocol;
    if (fades)
        root->addComponent<IFade>();
    p->txtTitle = Label(card, "Title", title, {0, 240}, {1000, 100}, 68, Color::white(), true);
    Text* n = Label(card, "Note", note, {0, 60}, {940, 220}, 38, kSoft);
    p->txtNote = n;
    p->txtDetail = Label(card, "Detail", "", {0, -100}, {940, 60}, 34, kWarm, true);
    p->btnBack = TextButton(card, "Back Button", "Close", {0, -230}, {360, 100}, kAccent);
    p->firstSelected = p->btnBack->gameObject();
    return p;
}

}  // namespace

UpcomingPanel* Upcoming(GameObject* parent, const char* name, const char* title, const char* note,
                        bool fades, bool followsProtocol) {
    return BuildUpcoming<UpcomingPanel>(parent, name, title, note, fades, followsProtocol);
}

// Needs neither card nor dim: a clear image over the whole parent takes the touches. It covers the
// siblings added before it, so build it after the panels it has to block.
LockScreen* Lock(GameObject* parent) {
    GameObject* o = view_nodes::Stretch("Lock Screen", parent);
    auto* catcher = o->addComponent<Image>();
    catcher->setColor(Color::clear());
    return o->addComponent<LockScreen>();
}

}  // namespace game::hub_panels
