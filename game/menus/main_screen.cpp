/*
 * Builds the hub scene in code, from the sky at the back to the fader that covers the screen at
 * the start. Small helpers make the repeated pieces (canvas, tile, dot, figure, particle burst),
 * and MainScreen::build places them and stores the ones the hub drives in the fields of one
 * MainPanel. Depth comes from sorting orders: backdrop -10, hub 0, skeleton figures 10, panels 20,
 * fly effects 30. The MainPanel object stays inactive during the wiring and is switched on in the
 * last step, so new pieces must be created and assigned before that. The rating prompt reaches the
 * hub through callbacks set here.
 */
#include "game/menus/main_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/level/background_art.hpp"
#include "game/menus/coin_by_ads_panel.hpp"
#include "game/menus/firework_ui.hpp"
#include "game/menus/hub_art.hpp"
#include "game/menus/hub_audio.hpp"
#include "game/menus/hub_panels.hpp"
#include "game/menus/i_fade.hpp"
#include "game/menus/image_changer.hpp"
#include "game/menus/main_panel.hpp"
#include "game/menus/map_panel.hpp"
#include "game/menus/particle_gold.hpp"
#include "game/menus/rate_panel.hpp"
#include "game/menus/rate_popup.hpp"
#include "game/menus/settings_panel.hpp"
#include "game/menus/shop_panel.hpp"
#include "game/menus/tut_hand.hpp"
#include "game/menus/upcoming_panel.hpp"
#include "game/utilities/components/audio_sfx.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/menu_widgets.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/fader/screen_fader_renderer.hpp"
#include "packages/skeleton/ui_skeleton.hpp"

namespace game {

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
using ui_palette::kInk;
using ui_palette::kRed;
using ui_palette::kWarm;
using Utilities::Components::SimpleTextButton;
using view_nodes::Label;
using view_nodes::Node;
using view_nodes::Panel;

// Just over half opaque, so the backdrop shows through the balance box and the stage under the
// preview figure.
constexpr Color kBox{0.08f, 0.09f, 0.13f, 0.55f};
constexpr Color kSoft{0.78f, 0.80f, 0.86f, 1.0f};
// Over the hub's canvas (0) and under the panels' (20).
constexpr int kFigureOrder = 10;
constexpr int kPanelsOrder = 20;
// Above the panels' order, so coins and hearts fly over an open panel instead of vanishing behind
// it.
constexpr int kEffectsOrder = 30;

// Makes a root canvas in the given scene. Every canvas made here shares the 1920 x 1080 reference,
// so the offsets and sizes in this file are in those units and not in screen pixels; a canvas with
// another reference would no longer line up with the rest.
GameObject* Canvas(engine::Scene& scene, const char* name, int order) {
    GameObject* o = GameObject::create(name, &scene);
    auto* c = o->addComponent<engine::Canvas>();
    c->setRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    c->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    c->setReferenceResolution({1920.0f, 1080.0f});
    c->setSortingOrder(order);
    engine::RectTransform::of(*o);
    return o;
}

// The day sky and hills of the first levels behind everything.
void Backdrop(engine::Scene& scene) {
    // A negative order keeps this canvas behind the hub's at 0. Its three images take no raycasts,
    // as they are pure decoration.
    GameObject* canvas = Canvas(scene, "Backdrop", -10);
    auto* sky = view_nodes::Stretch("Sky", canvas)->addComponent<Image>();
    sky->setSprite(BackgroundArt::Get("bg_day"));
    sky->setRaycastTarget(false);
    // Tied to the middle of the bottom edge. At 2160 wide it reaches 120 units past each side of
    // the 1920 reference width.
    GameObject* hills = Node("Hills", canvas, {0.5f, 0.0f}, {0, 0}, {2160, 540}, {0.5f, 0.0f});
    auto* h = hills->addComponent<Image>();
    h->setSprite(BackgroundArt::Get("bg_day_detail"));
    h->setRaycastTarget(false);
    auto* fade = view_nodes::Stretch("Haze", canvas)->addComponent<Image>();
    fade->setSprite(BackgroundArt::Get("bg_day_fade"));
    fade->setRaycastTarget(false);
}

// Makes a red notification dot and returns its object, so the hub can switch the whole dot on and
// off. The tiles pass {62, 62}: with a half size of 19 the dot reaches 81 from the tile's centre,
// 6 past the tile's edge at 75. It takes no raycasts, so a press on it still lands on the tile.
GameObject* Dot(GameObject* parent, Vector2 offset) {
    Image* dot = Panel(parent, "Dot", offset, {38, 38}, kRed, "circle");
    dot->setRaycastTarget(false);
    return dot->gameObject();
}

// A square tile with an icon and a caption under it, anchored at `anchor`.
SimpleTextButton* Tile(GameObject* parent, const char* name, const char* caption, Vector2 anchor,
                       Vector2 offset, Color face, std::shared_ptr<engine::Sprite> icon,
                       const char* iconName = nullptr) {
    // The icon and caption share the 150 unit height without overlapping: the icon, 92 high and
    // centred at 14, ends at -32, and the caption, 40 high and centred at -52, begins there.
    // Changing one size or offset means moving the other.
    GameObject* o = Node(name, parent, anchor, offset, {150, 150});
    auto* bg = o->addComponent<Image>();
    bg->setSpriteName("panel");
    bg->setType(Image::Type::Sliced);
    bg->setColor(face);
    // The icon has to stay the first child added to the tile, because build fetches the skin
    // button's icon with child(0). A ready sprite in `icon` replaces the named one just below;
    // with neither given, the plain "white" sprite remains.
    Image* mark =
        Panel(o, "Icon", {0, 14}, {92, 92}, Color::white(), iconName ? iconName : "white");
    if (icon)
        mark->setSprite(std::move(icon));
    mark->setPreserveAspect(true);
    mark->setRaycastTarget(false);
    Text* label = Label(o, "Label", caption, {0, -52}, {146, 40}, 28, Color::white(), true);
    // Longer captions shrink from 28 down to 16 to fit the 146 unit width, so a caption can change
    // without resizing the tile.
    label->setBestFit(true);
    label->setBestFitRange(16, 28);
    auto* b = o->addComponent<SimpleTextButton>();
    b->setTransition(engine::Selectable::Transition::ColorTint);
    b->colors.pressed = {0.7f, 0.7f, 0.75f, 1.0f};
    // Keeps the caption reachable through the button; build takes the text of the coins-for-video
    // tile from here.
    b->mLabelText = label;
    return b;
}

// Makes a skeleton figure on a small node that serves only as its position. The figure sorts by
// its own order, 10, so it draws over everything on the hub's canvas whatever its place among the
// children there, and under the panels.
skeleton::UISkeleton* Figure(GameObject* parent, const char* name, Vector2 offset) {
    GameObject* o = Node(name, parent, {0.5f, 0.5f}, offset, {10, 10});
    auto* s = o->addComponent<skeleton::UISkeleton>();
    // The same number as the default of MainPanel::figurePixelsPerUnit; change both together, or
    // the figure starts at a size other than the one the hub works from.
    s->pixelsPerUnit = 190.0f;
    s->setSortingOrder(kFigureOrder);
    return s;
}

// Makes a one-shot particle effect that ParticleGold steers towards `target`. It is handed back
// switched off, fully set up, and neither starts by itself nor repeats.
ParticleGold* Burst(GameObject* effects, const char* name, const char* sprite,
                    engine::Transform* target) {
    GameObject* o = GameObject::create(name);
    o->transform().setParent(&effects->transform(), false);
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->setScreenSpace(true);
    ps->setSortingOrder(kEffectsOrder);
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    // Only the emitting time is this short. The particles live 2.5 seconds, so the effect must
    // stay active well beyond the 0.2 seconds for them to finish their flight.
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 2.5f;
    ps->main.startSize = engine::MinMaxCurve::between(36.0f, 54.0f);
    ps->main.simulationSpace = engine::SimulationSpace::World;
    // With no steady rate, the particles come only from the single burst of 24 at time 0.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts.push_back({0.0f, 24.0f, 1, 0.01f, 1.0f});
    ps->shape.type = engine::ParticleShape::Circle;
    ps->shape.radius = 20.0f;
    ps->shape.randomizeDirection = 1.0f;
    ps->renderer.sprite = sprite;
    auto* fx = o->addComponent<ParticleGold>();
    fx->system = ps;
    fx->transformTarget = target;
    o->setActive(false);
    return fx;
}

}  // namespace

// Each call adds a complete set of objects, including another MainPanel, which is a singleton, so
// call it once for a scene. The order matters in places: later siblings draw over earlier ones,
// and the bursts, the tutorial hand and the first selection use pieces made before them.
void MainScreen::build(engine::Scene& scene) {
    // A level left from its pause screen arrives at time scale 0.
    engine::Time::setTimeScale(1.0f);

    // Made first and kept, because the first selected object can only be set once the start button
    // exists.
    auto* events = GameObject::create("EventSystem", &scene)->addComponent<engine::EventSystem>();
    Backdrop(scene);

    GameObject* canvas = Canvas(scene, "Hub", 0);
    GameObject* hubRoot = view_nodes::Stretch("Hub Root", canvas);
    // The group sits on the root under the canvas, so one alpha covers every hub element placed
    // below hubRoot. A piece parented to the canvas itself would stay visible when the hub fades.
    auto* group = hubRoot->addComponent<engine::CanvasGroup>();
    hubRoot->addComponent<IFade>();
    // Wired while off, so it comes on knowing every piece.
    GameObject* hubObject = GameObject::create("MainPanel", &scene);
    hubObject->setActive(false);
    auto* hub = hubObject->addComponent<MainPanel>();
    hub->canvasGroup = group;

    // Info bar: balance and the add-coins button, top left; settings and daily reward, top right.
    GameObject* coinBox = Node("Coins", hubRoot, {0, 1}, {230, -80}, {360, 100});
    auto* coinBg = coinBox->addComponent<Image>();
    coinBg->setSpriteName("panel");
    coinBg->setType(Image::Type::Sliced);
    coinBg->setColor(kBox);
    coinBg->setRaycastTarget(false);
    // Kept in a local because both fly effects further down use this icon as their target.
    Image* coinIcon = Panel(coinBox, "Coin Icon", {-125, 0}, {76, 76}, Color::white(), "coin");
    coinIcon->setPreserveAspect(true);
    coinIcon->setRaycastTarget(false);
    hub->txtCoin = Label(coinBox, "Balance", "0", {30, 0}, {220, 80}, 50, Color::white(), true,
                         Text::Anchor::MiddleLeft);
    // The button's own icon is drawn in a clear colour, so only the green face and the "+" label
    // added next are seen.
    hub->btnAddCoins =
        IconButton(hubRoot, "Add Coins", "white", {0, 1}, {470, -80}, 90, kGreen, Color::clear());
    Label(hub->btnAddCoins->gameObject(), "Plus", "+", {0, 4}, {90, 90}, 72, Color::white(), true);

    hub->btnSettings = IconButton(hubRoot, "Settings Button", "icon_sound", {1, 1}, {-100, -90},
                                  120, Color::white(), kInk);
    hub->btnDailyReward =
        Tile(hubRoot, "Daily Reward Button", "Daily", {1, 1}, {-260, -100}, kWarm, nullptr, "star");
    hub->imgDailyRewardNoti = Dot(hub->btnDailyReward->gameObject(), {62, 62});

    // Left column: shop, skins, lucky spin, gifts.
    hub->btnShop =
        Tile(hubRoot, "Shop Button", "Shop", {0, 0.5f}, {110, 270}, kAccent, nullptr, "coin");
    hub->imgShopNoti = Dot(hub->btnShop->gameObject(), {62, 62});
    hub->btnSkin =
        Tile(hubRoot, "Skin Button", "Skins", {0, 0.5f}, {110, 90}, kAccent, nullptr, "circle");
    // The skins' icons take turns on the button; the hub hands them over on its first frame.
    auto* changer = hub->btnSkin->gameObject()->addComponent<ImageChanger>();
    // Relies on Tile adding its icon first. The dot is added after this and so cannot take index
    // 0.
    changer->imgIcon =
        hub->btnSkin->gameObject()->transform().child(0)->gameObject()->getComponent<Image>();
    hub->skinIconChanger = changer;
    hub->imgSkinNoti = Dot(hub->btnSkin->gameObject(), {62, 62});
    // Without a dot the tile shows just its icon.
    hub->imgSkinNormal = Node("Normal", hub->btnSkin->gameObject(), {1, 1}, {0, 0}, {0, 0});
    hub->btnSpin =
        Tile(hubRoot, "Spin Button", "Spin", {0, 0.5f}, {110, -90}, kAccent, HubArt::Get("spark"));
    hub->imgSpinNoti = Dot(hub->btnSpin->gameObject(), {62, 62});
    hub->btnGifts =
        Tile(hubRoot, "Gifts Button", "Gifts", {0, 0.5f}, {110, -270}, kAccent, nullptr, "heart");
    hub->imgGiftsNoti = Dot(hub->btnGifts->gameObject(), {62, 62});

    // Right column: features announced as coming, and coins for a video.
    hub->btnRace =
        Tile(hubRoot, "Race Button", "Race", {1, 0.5f}, {-110, 270}, kCard, nullptr, "flag");
    hub->btnAchievement = Tile(hubRoot, "Achievement Button", "Trophies", {1, 0.5f}, {-110, 90},
                               kCard, nullptr, "star");
    // Starts with an empty caption; the text object is passed to the hub below as txtCoinByAds, to
    // be filled at run time.
    hub->btnCoinByAds =
        Tile(hubRoot, "Coins By Ads Button", "", {1, 0.5f}, {-110, -90}, kGreen, nullptr, "coin");
    hub->txtCoinByAds = hub->btnCoinByAds->mLabelText.tryGet();
    // Sits in the upper left corner, opposite the place the other tiles use for their dots.
    // Centred at -52 and 56 wide, it reaches -80, 5 units past the tile's edge at -75.
    Image* adRing = Panel(hub->btnCoinByAds->gameObject(), "Ad Badge", {-52, 52}, {56, 56},
                          Color::white(), "circle");
    adRing->setRaycastTarget(false);
    Panel(adRing->gameObject(), "Icon", {3, 0}, {28, 28}, kGreen, "icon_play")
        ->setRaycastTarget(false);

    // The skin preview.
    GameObject* skin = view_nodes::Stretch("Skin Preview", hubRoot);
    hub->groupSkin = skin;
    Image* stage = Panel(skin, "Stage", {0, -150}, {420, 70}, kBox, "circle");
    stage->setRaycastTarget(false);
    hub->modelCharacter1 = Figure(skin, "Preview Figure", {0, -200});
    // Builds one arrow button level with the middle of the screen. The two calls below mirror each
    // other at 360 units on either side of the figure.
    auto arrow = [skin](const char* name, const char* sprite, float x) {
        GameObject* o = Node(name, skin, {0.5f, 0.5f}, {x, 0}, {130, 130});
        auto* img = o->addComponent<Image>();
        img->setSprite(HubArt::Get(sprite));
        img->setColor(kWarm);
        auto* b = o->addComponent<SimpleTextButton>();
        b->setTransition(engine::Selectable::Transition::ColorTint);
        return b;
    };
    hub->btnPre = arrow("Previous Skin", "arrow_left", -360);
    hub->btnNext = arrow("Next Skin", "arrow_right", 360);
    // Try and Select share the same spot and size, so only one should be active at a time. With
    // both on, Select is the later sibling and covers Try.
    hub->btnTrySkin = TextButton(skin, "Try Skin", "Try it", {0, -232}, {340, 86}, kWarm, true);
    hub->btnSelectSkin = TextButton(skin, "Select Skin", "Select", {0, -232}, {340, 86}, kAccent);

    // The end-of-level area: the result card, the celebrating figure and the firework.
    GameObject* end = view_nodes::Stretch("End Level", hubRoot);
    hub->groupEndLevel = end;
    // Stands clear of the result card: the card is 980 wide and centred at 60, so its left edge is
    // at -430, 190 units right of this figure's origin.
    hub->modelWin = Figure(end, "Win Figure", {-620, -220});
    hub->modelWin->gameObject()->setActive(false);
    Image* card = Panel(end, "Result", {60, 70}, {980, 500}, kCard);
    GameObject* info = card->gameObject();
    hub->groupEndLevelInfo = info;
    Label(info, "Caption", "LEVEL", {-120, 190}, {260, 70}, 48, kSoft, true);
    hub->txtLastLevel = Label(info, "Level", "", {90, 190}, {200, 90}, 72, Color::white(), true);
    // Lays out three stars at x -200, 0 and 200, with the middle one raised by 20 (70 against 50).
    // Each time label hangs 100 below its own star, so the labels follow the same arc, at -50, -30
    // and -50.
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * 200.0f;
        const float y = i == 1 ? 70.0f : 50.0f;
        // The empty slot stays visible as the outline, while the filled star is a child of the
        // same size that starts off. Earning a star only needs the child switched on.
        Image* slot = Panel(info, "Star Slot", {x, y}, {150, 150}, Color::white(), "star_empty");
        slot->setPreserveAspect(true);
        slot->setRaycastTarget(false);
        Image* star = Panel(slot->gameObject(), "Star", {0, 0}, {150, 150}, Color::white(), "star");
        star->setPreserveAspect(true);
        star->setRaycastTarget(false);
        star->gameObject()->setActive(false);
        // The star and its time label are pushed in the same pass, so one index means the same
        // star in imgStars and txtStarTimes. MainPanel's default sfxStars also has three entries;
        // a fourth star would need one there too.
        hub->imgStars.push_back(star->gameObject());
        hub->txtStarTimes.push_back(
            Label(info, "Star Time", "", {x, y - 100}, {190, 40}, 28, kSoft, true));
    }
    hub->txtNewBestTime =
        Label(info, "Your Time", "", {0, -110}, {900, 50}, 36, Color::white(), true);
    Image* rewardCoin = Panel(info, "Reward Coin", {-120, -185}, {70, 70}, Color::white(), "coin");
    rewardCoin->setPreserveAspect(true);
    rewardCoin->setRaycastTarget(false);
    hub->txtRewardCoin = Label(info, "Reward", "", {50, -185}, {240, 70}, 56, ui_palette::kGold,
                               true, Text::Anchor::MiddleLeft);
    // Created with the plain "white" sprite and then given its real art. It pokes out of the card
    // on purpose of its numbers: centred at 380 and 260 wide, it ends at 510, while the card ends
    // at 490.
    Image* badge = Panel(info, "New Best", {380, 200}, {260, 96}, Color::white(), "white");
    badge->setSprite(HubArt::Get("badge"));
    badge->setRaycastTarget(false);
    Label(badge->gameObject(), "Label", "NEW BEST", {0, 0}, {220, 60}, 34, Color::white(), true);
    badge->gameObject()->setActive(false);
    hub->imgNewBestTime = badge->gameObject();
    // Switched off separately from the group around it, so turning on groupEndLevel alone does not
    // show the card; groupEndLevelInfo has to be turned on as well.
    info->setActive(false);

    GameObject* fireworkObject = Node("Firework", end, {0.5f, 0.5f}, {60, 360}, {10, 10});
    auto* fw = fireworkObject->addComponent<FireworkUI>();
    const Vector2 sparks[] = {{-380, -20}, {380, 10}, {0, 60}};
    const Color sparkColours[] = {ui_palette::kGold, kRed, kAccent};
    // The loop bound must match the lengths of both `sparks` and `sparkColours`, which are read by
    // the same index.
    for (int i = 0; i < 3; ++i) {
        Image* s = Panel(fireworkObject, "Spark", sparks[i], {150, 150}, sparkColours[i], "white");
        s->setSprite(HubArt::Get("spark"));
        s->setRaycastTarget(false);
        // Each spark starts off as well as the firework node itself, so activating the node shows
        // none until its sparks are switched on one by one or together through `childs`.
        s->gameObject()->setActive(false);
        fw->childs.push_back(s->gameObject());
    }
    fireworkObject->setActive(false);
    hub->firework = fireworkObject;
    end->setActive(false);

    // The start area: the start button, the caption of the doubling offer, and the offer.
    hub->txtCurrentLevel =
        Label(hubRoot, "Current Level", "", {0, -370}, {480, 110}, 50, Color::white(), true);
    // Has the same centre and width as the level caption made just before and is a little taller
    // (130 against 110), so while the button is on it lies over the caption.
    Image* start = Panel(hubRoot, "Start Button", {0, -370}, {480, 130}, kGreen);
    auto* startButton = start->gameObject()->addComponent<SimpleTextButton>();
    startButton->setTransition(engine::Selectable::Transition::ColorTint);
    startButton->colors.pressed = {0.7f, 0.7f, 0.75f, 1.0f};
    hub->btnStart = startButton;
    // PLAY and START fill the same box on the button, so one of them must be off or the words
    // overlap.
    hub->txtPlay =
        Label(start->gameObject(), "Play", "PLAY", {0, 0}, {440, 110}, 60, Color::white(), true);
    hub->txtStart =
        Label(start->gameObject(), "Start", "START", {0, 0}, {440, 110}, 60, Color::white(), true);
    // Made without a caption; its text object goes to the hub as txtLastWinCoin, which supplies
    // the words. The coin on its right side takes no raycasts, so the whole button stays
    // pressable.
    SimpleTextButton* twice =
        TextButton(hubRoot, "Double Reward", "", {0, -240}, {420, 100}, kWarm, true);
    hub->btnLastWinCoin = twice;
    hub->txtLastWinCoin = twice->mLabelText.tryGet();
    Image* twiceCoin =
        Panel(twice->gameObject(), "Coin", {150, 0}, {60, 60}, Color::white(), "coin");
    twiceCoin->setPreserveAspect(true);
    twiceCoin->setRaycastTarget(false);

    // The first visit after Level 1 points at the start button.
    Image* hand = Panel(hubRoot, "Tutorial Hand", {250, -420}, {130, 130}, Color::white(), "white");
    hand->setSprite(HubArt::Get("hand"));
    // The hand covers part of the start button: it spans x 185 to 315 and the button ends at 240.
    // Without this line it would catch presses meant for the button beneath.
    hand->setRaycastTarget(false);
    auto* tut = hand->gameObject()->addComponent<TutHand>();
    tut->btnFocus = startButton;
    tut->level = 1;

    // The panels, over the hub and its figures.
    GameObject* panels = Canvas(scene, "Panels", kPanelsOrder);
    GameObject* panelsRoot = view_nodes::Stretch("Panels Root", panels);
    hub->mapPanel = hub_panels::Map(panelsRoot);
    hub->shopPanel = hub_panels::Shop(panelsRoot);
    hub->coinByAdsPanel = hub_panels::CoinByAds(panelsRoot);
    hub->settingsPanel = hub_panels::Settings(panelsRoot);
    hub->skinPanel = hub_panels::Upcoming(
        panelsRoot, "Skin Panel", "Skins",
        "Soon: every skin in groups, premium ones for videos, rescue ones earned by level, and "
        "a random unlock for coins.",
        true, true);
    hub->spinPanel = hub_panels::Upcoming(
        panelsRoot, "Spin Panel", "Lucky spin",
        "Soon: a prize wheel with a free spin every eight hours, more spins for videos, and "
        "bonuses at spin milestones.",
        true, true);
    hub->spinMorePanel = hub_panels::Upcoming(panelsRoot, "Spin More Panel", "Spin prize",
                                              "Soon: what the wheel gave you, and a video "
                                              "for one more spin.",
                                              true, true);
    hub->spinBonusPanel = hub_panels::Upcoming(panelsRoot, "Spin Bonus Panel", "Spin bonus",
                                               "Soon: the prize of a spin milestone.", true, true);
    hub->giftsPanel = hub_panels::Upcoming(
        panelsRoot, "Gifts Panel", "Gifts",
        "Soon: a board of gift cards, opened with videos, with coins, lives and skins inside.",
        true, true);
    hub->getSkinPanel =
        hub_panels::Upcoming(panelsRoot, "Get Skin Panel", "A new skin",
                             "Soon: the skin this level rescues, yours for a video.", false, true);
    hub->dailyRewardPanel = hub_panels::Upcoming(
        panelsRoot, "Daily Reward Panel", "Daily reward",
        "Soon: a seven-day calendar of rewards, one to claim each day.", false, false);
    // The rating prompt sits on a canvas of its own above the panels; the hub answers its calls.
    RatePanel* rate = RatePopup::Build(scene)->Prompt();
    hub->ratePanel = rate;
    {
        // The callbacks hold a Ref and look the hub up on every call, so a prompt that outlives
        // the hub does nothing instead of following a dangling pointer.
        engine::Ref<MainPanel> self(hub);
        rate->onShowChildPanel = [self] {
            if (MainPanel* h = self.tryGet())
                h->ShowChildPanel();
        };
        rate->onHideChildPanel = [self] {
            if (MainPanel* h = self.tryGet())
                h->HideChildPanel();
        };
        rate->onShowInfo = [self] {
            if (MainPanel* h = self.tryGet())
                h->ShowInfo();
        };
        rate->onPlayCoinFX = [self](Vector2 at) {
            if (MainPanel* h = self.tryGet())
                h->PlayCoinFX(at);
        };
        // Its shade is what holds the hub's touches while it shows.
        if (engine::Transform* shade = rate->transform().find("Shade"))
            rate->lockGroup = shade->gameObject();
    }

    // Fly effects, centred on the screen: the hub places them in offsets from the middle.
    GameObject* effects = Node("Effects", panelsRoot, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Both bursts fly to the coin icon of the balance box, the hearts included, as the info bar
    // has no counter for lives.
    hub->particleGold = Burst(effects, "Coin Burst", "coin", &coinIcon->transform());
    hub->particleLive = Burst(effects, "Life Burst", "heart", &coinIcon->transform());
    hub_panels::Lock(panelsRoot);

    hub->fadingRenderers = {hub->modelCharacter1.tryGet(), hub->modelWin.tryGet()};
    // Replaces the single "idle" that MainPanel sets by default.
    hub->character1AnimStartNames = {"idle", "victory0", "victory3"};
    // Gives keys and pads a starting point on the button that leads into play.
    events->setFirstSelectedGameObject(startButton->gameObject());

    GameObject* cover = GameObject::create("Screen Fader", &scene);
    auto* fader = cover->addComponent<kit::ScreenFader>();
    // The id ties this fader to the hub, which holds the same number in FaderID; a different value
    // here would leave the hub addressing another fader. It starts covered, so the scene stays
    // hidden until a fade uncovers it.
    fader->setId(hub->FaderID);
    fader->setStartCovered(true);
    cover->addComponent<kit::ScreenFaderRenderer>()->setFader(fader);

    // Every hub button clicks; the prompt's buttons came with their own sounds.
    HubAudio::build(scene);
    // Runs after all buttons on both canvases exist, since one added later would stay silent.
    // Buttons that already carry an AudioSFX are skipped, so they keep their own sound and do not
    // play two.
    for (GameObject* root : {canvas, panels}) {
        for (auto* b : root->getComponentsInChildren<Utilities::Components::JustButton>()) {
            if (!b->getComponent<Utilities::Components::AudioSFX>())
                HubAudio::bindButton(*b);
        }
    }

    // Must remain the last step: from here on the hub may use any of its fields, and one assigned
    // later could still be empty when it first looks.
    hubObject->setActive(true);
}

}  // namespace game
