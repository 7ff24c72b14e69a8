/*
 * Builds the gallery scene: an event system, a canvas with background and title, and a widgets
 * page filled section by section. Each section function places its own widgets at fixed page
 * coordinates and wires them with listeners or small components, so the sections do not depend on
 * each other. The two component classes cover what a still layout cannot show, a text that keeps
 * changing and a button that stays pressed. The kit pages are added last, because they need the
 * canvas and the finished widgets page.
 */
#include "game/boot/ui_gallery_scene.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/boot/ui_gallery_kit_pages.hpp"
#include "game/boot/ui_gallery_parts.hpp"
#include "game/utilities/components/custom_toggle_group.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/custom_toggle_tab.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/ui_palette.hpp"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using ui_gallery::button;
using ui_gallery::label;
using ui_gallery::node;
using ui_gallery::panel;
using ui_palette::kAccent;
using ui_palette::kInk;
using ui_palette::kPaper;
using ui_palette::kWarm;

// A running counter, drawn letter by letter once it keeps changing.
class GalleryClock : public engine::Component {
public:
    // Needs a Text on the same object, which it uses without a check.
    void onUpdate() override {
        auto* t = gameObject()->getComponent<Text>();
        double s = engine::Time::unscaledTime();
        int whole = static_cast<int>(s);
        // Minutes, seconds and hundredths: 75.5 seconds gives whole = 75 and prints 01:15:50.
        // There is no hours field, so the minutes run on past 59.
        t->setText(fmt::format("{:02}:{:02}:{:02}", whole / 60, whole % 60,
                               static_cast<int>((s - whole) * 100)));
    }
};

// Holds a pointer down on its button so the pressed look stays on screen.
class GalleryHoldPress : public engine::Component {
public:
    static constexpr std::int64_t kPointer = -1000;
    // Waits for the first frame so that the corners are read from a button already in place. No
    // release is sent here, which is what keeps the button down.
    void onFirstFrame() override {
        if (engine::EventSystem* es = engine::EventSystem::current()) {
            // Corners 0 and 2 are diagonal opposites, so their average is the centre of the
            // button.
            auto corners = RectTransform::of(*gameObject()).worldCorners();
            es->pointerPress(kPointer, ((corners[0] + corners[2]) * 0.5f).xy());
        }
    }
};

void buttons(GameObject* page) {
    label(page, "ButtonsHeader", "Buttons", {320, 880}, {500, 60}, 44, kInk, true);
    auto* normal = button(page, "Normal", "Normal", {320, 780});
    Text* status = label(page, "Status", "Taps: 0", {320, 300}, {500, 50}, 32);
    // The count lives inside the listener itself, hence the mutable lambda; it is raised before it
    // is printed, so the first click shows 1.
    normal->onClick().addListener(
        [status, taps = 0]() mutable { status->setText(fmt::format("Taps: {}", ++taps)); });
    button(page, "Pressed", "Pressed", {320, 650})->gameObject()->addComponent<GalleryHoldPress>();
    auto* disabled = button(page, "Disabled", "Disabled", {320, 520});
    disabled->SetEnable(false);
    label(page, "Hint", "Greyed and silent while disabled", {320, 440}, {520, 40}, 24,
          {0.35f, 0.36f, 0.42f, 1.0f});
}

void toggleSwitch(GameObject* page, const char* name, const char* caption, Vector2 centre,
                  bool on) {
    // The caption box is 200 wide and left-aligned, so captions of different lengths start at the
    // same x, 250 left of the given centre.
    label(page, "Caption", caption, {centre.x - 150, centre.y}, {200, 60}, 36, kInk, false,
          Text::Anchor::MiddleLeft);
    Image* track =
        panel(page, name, {centre.x + 90, centre.y}, {160, 64}, {0.80f, 0.82f, 0.86f, 1.0f});
    Image* knob = node("Knob", track->gameObject(), {0, 0}, {56, 56})->addComponent<Image>();
    knob->setSpriteName("circle");
    // The knob lets the pointer through, so a tap on it lands on the track, which carries the
    // toggle.
    knob->setRaycastTarget(false);
    auto* t = track->gameObject()->addComponent<Utilities::Components::CustomToggleSlider>();
    t->toggleTransform = &knob->rectTransform();
    // The track is 160 wide and the knob 56, so at 46 the knob's edge reaches 74 of the 80
    // available and leaves a margin of 6 at either end.
    t->onPosition = {46, 0};
    t->offPosition = {-46, 0};
    t->enableOnOffColor = true;
    t->onColor = kAccent;
    t->offColor = Color::white();
    t->setIsOn(on);
    // Comes after the positions, colours and state are set, since the refresh has to work from all
    // of them.
    t->Refresh();
}

void toggles(GameObject* page) {
    label(page, "TogglesHeader", "Toggles", {960, 880}, {500, 60}, 44, kInk, true);
    toggleSwitch(page, "Music", "Music", {940, 780}, true);
    toggleSwitch(page, "Sound", "Sound", {940, 690}, false);

    GameObject* bar =
        panel(page, "Tabs", {960, 560}, {540, 90}, {0.84f, 0.85f, 0.88f, 1.0f})->gameObject();
    auto* group = bar->addComponent<Utilities::Components::CustomToggleGroup>();
    // Tabs meet their group on their first frame; until then the highlight starts on Shop.
    Image* highlight = panel(bar, "Highlight", {-175, 0}, {170, 76}, Color::white());
    // The highlight is created before the tabs and ignores the pointer, so it lies beneath their
    // labels and does not take their taps.
    highlight->setRaycastTarget(false);
    group->dynamicBackground = &highlight->rectTransform();
    const char* names[] = {"Shop", "Skins", "Gifts"};
    for (int i = 0; i < 3; ++i) {
        // Tabs 170 wide at steps of 175 leave gaps of 5. The first sits at -175, exactly where the
        // highlight starts, so the two numbers must change together.
        GameObject* tabObject = node(names[i], bar, {-175.0f + 175.0f * i, 0}, {170, 76});
        auto* hit = tabObject->addComponent<Image>();
        hit->setColor(Color::clear());  // a touch area; the highlight shows the choice
        auto* tab = tabObject->addComponent<Utilities::Components::CustomToggleTab>();
        tab->txtLabel = label(tabObject, "Label", names[i], {0, 0}, {170, 76}, 32);
        tab->enableTextColorSwitch = tab->enableFontSizeSwitch = true;
        tab->colorActiveText = kAccent;
        tab->colorInactiveText = {0.35f, 0.36f, 0.42f, 1.0f};
        tab->fontSizeActive = 34;
        tab->fontSizeInactive = 28;
        // Index 2 is Gifts; the hint under the bar says so in words and must follow if another tab
        // is locked.
        tab->isLocked = i == 2;
        tab->setGroup(group);
        if (i == 0)
            tab->setIsOn(true);
    }
    label(page, "TabsHint", "Gifts is locked", {960, 490}, {540, 40}, 24,
          {0.35f, 0.36f, 0.42f, 1.0f});
}

void scrollView(GameObject* page) {
    label(page, "ScrollHeader", "Scroll view", {1540, 880}, {500, 60}, 44, kInk, true);
    Image* frame = panel(page, "ScrollView", {1520, 620}, {560, 420}, {0.84f, 0.85f, 0.88f, 1});
    // The mask sits on the frame, so it clips the content below it. The scrollbar is a child of
    // the page and stays outside the mask.
    frame->gameObject()->addComponent<engine::RectMask>();
    GameObject* content = node("Content", frame->gameObject(), {0, 0}, {0, 0});
    RectTransform& cr = RectTransform::of(*content);
    // The content spans the frame's width and hangs from its top edge. With the pivot at the top
    // as well, a change of height extends it downwards and the first row stays put.
    cr.setAnchors({0, 1}, {1, 1});
    cr.setPivot({0.5f, 1});
    cr.setAnchoredPosition({0, 0});
    // Only a starting height; the size fitter below takes the height from what the grid prefers.
    cr.setSizeDelta({0, 800});
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    // Four cells take 4 * 116 + 3 * 16 = 512 of the 528 units left inside the padding; a fifth
    // would need 644. At four a row, 30 cells make eight rows, 1072 units with padding, which is
    // well over the 420 of the frame and gives something to scroll.
    grid->cellSize = {116, 116};
    grid->spacing = {16, 16};
    grid->setPadding({16, 16, 16, 16});
    grid->setChildAlignment(Text::Anchor::UpperCenter);
    content->addComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    const char* icons[] = {"coin", "heart", "star", "flag", "icon_play", "icon_home"};
    for (int i = 0; i < 30; ++i) {
        // i % 6 runs from 0 to 5, so dividing by 5 covers the whole blend: the first cell of each
        // six is pure kAccent and the last pure kWarm. The icons repeat on the same cycle.
        Color tint = Color::lerp(kAccent, kWarm, static_cast<float>(i % 6) / 5.0f);
        Image* cell = panel(content, "Cell", {0, 0}, {116, 116}, tint);
        auto* icon = node("Icon", cell->gameObject(), {0, 12}, {60, 60})->addComponent<Image>();
        icon->setSpriteName(icons[i % 6]);
        icon->setPreserveAspect(true);
        icon->setRaycastTarget(false);
        label(cell->gameObject(), "Number", std::to_string(i + 1), {0, -36}, {110, 36}, 26,
              Color::white(), true);
    }
    auto* scroll = frame->gameObject()->addComponent<engine::ScrollRect>();
    scroll->setContent(&cr);
    scroll->horizontal = false;

    Image* track = panel(page, "Scrollbar", {1820, 620}, {24, 420}, {0.78f, 0.80f, 0.84f, 1});
    Image* handle = panel(track->gameObject(), "Handle", {0, 0}, {0, 0}, kInk);
    // Presses on the handle fall through to the track, where the scrollbar component sits.
    handle->setRaycastTarget(false);
    auto* bar = track->gameObject()->addComponent<engine::Scrollbar>();
    bar->setDirection(engine::Scrollbar::Direction::BottomToTop);
    bar->setHandleRect(&handle->rectTransform());
    // A zero size delta makes the handle exactly as large as the area between its anchors, with no
    // extra margin.
    RectTransform::of(*handle->gameObject()).setSizeDelta({0, 0});
    scroll->setVerticalScrollbar(bar);
}

void texts(GameObject* page) {
    label(page, "TextHeader", "Text", {320, 220}, {500, 60}, 44, kInk, true);
    const float sizes[] = {20, 28, 40, 56};
    float x = 90;
    for (float s : sizes) {
        // The box starts 40 left of x and its text is aligned to the lower left, so the samples
        // share a bottom edge whatever their size.
        label(page, "Size", fmt::format("{}px", static_cast<int>(s)), {x + 60, 130}, {200, 90}, s,
              kInk, false, Text::Anchor::LowerLeft);
        // The step grows with the font size to make room for wider text: x goes 90, 162, 254.8,
        // 378.8.
        x += 20 + s * 2.6f;
    }
    Text* para = label(page, "Paragraph",
                       "Video Ads are unavailable\nat the moment. Long lines wrap at the edge "
                       "of their box, word by word.",
                       {960, 250}, {560, 150}, 28, kInk, false, Text::Anchor::UpperLeft);
    para->setLineSpacing(1.05f);
    Text* clock = label(page, "Clock", "00:00:00", {960, 120}, {400, 80}, 64, kAccent, true);
    clock->gameObject()->addComponent<GalleryClock>();
}

void sliderAndFill(GameObject* page) {
    label(page, "SliderHeader", "Slider and fill", {1540, 330}, {500, 60}, 44, kInk, true);
    Image* track = panel(page, "Slider", {1420, 220}, {360, 28}, {0.78f, 0.80f, 0.84f, 1});
    GameObject* fillArea = node("FillArea", track->gameObject(), {0, 0}, {0, 0});
    // The fill area stretches over the track, so the fill and the handle inside it are measured
    // against the track's full size.
    RectTransform::of(*fillArea).setAnchors({0, 0}, {1, 1});
    Image* fill = panel(fillArea, "Fill", {0, 0}, {0, 0}, kAccent);
    fill->setRaycastTarget(false);
    Image* knob = node("Handle", fillArea, {0, 0}, {44, 44})->addComponent<Image>();
    knob->setSpriteName("circle");
    knob->setRaycastTarget(false);
    auto* slider = track->gameObject()->addComponent<engine::Slider>();
    slider->setFillRect(&fill->rectTransform());
    // The fill gets no size of its own beyond its anchors, while the handle below keeps a fixed 44
    // by 44.
    RectTransform::of(*fill->gameObject()).setSizeDelta({0, 0});
    slider->setHandleRect(&knob->rectTransform());
    RectTransform::of(*knob->gameObject()).setSizeDelta({44, 44});

    Image* ring = node("Progress", page, {1730, 200}, {150, 150})->addComponent<Image>();
    ring->setSpriteName("circle");
    ring->setColor(kWarm);
    ring->setType(Image::Type::Filled);
    ring->setFillMethod(Image::FillMethod::Radial360);
    ring->setFillOrigin(2);
    Text* percent = label(ring->gameObject(), "Percent", "65%", {0, 0}, {150, 60}, 34, kInk, true);
    // Registered before setValue below, so the change that call raises already reaches the ring
    // and the label. The listener holds plain pointers to both, so they must live as long as the
    // slider can fire.
    slider->onValueChanged().addListener([ring, percent](float v) {
        ring->setFillAmount(v);
        // Adding 0.5 before the cast rounds to the nearest percent: 0.656 becomes 66.1 and prints
        // 66%.
        percent->setText(fmt::format("{}%", static_cast<int>(v * 100 + 0.5f)));
    });
    slider->setValue(0.65f);
}

}  // namespace

void UiGalleryScene::build(engine::Scene& scene) {
    GameObject::create("EventSystem", &scene)->addComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::create("Canvas", &scene);
    canvas->addComponent<engine::Canvas>();
    // Being the canvas's first child, the background is drawn behind the rest. cullingPage in the
    // toolkit pages finds it by the name "Background" among the canvas's direct children, so
    // renaming or nesting it would stop that page from hiding it.
    Image* bg = node("Background", canvas, {0, 0}, {0, 0})->addComponent<Image>();
    // node gave it corner anchors and no size; stretching the anchors over the canvas is what
    // makes it fill the screen.
    RectTransform::of(*bg->gameObject()).setAnchors({0, 0}, {1, 1});
    RectTransform::of(*bg->gameObject()).setSizeDelta({0, 0});
    RectTransform::of(*bg->gameObject()).setAnchoredPosition({0, 0});
    bg->setColor(kPaper);
    bg->setRaycastTarget(false);
    label(canvas, "Title", "UI Gallery", {960, 1010}, {1200, 90}, 72, kInk, true);

    GameObject* widgets = ui_gallery::page(canvas, "Page Widgets");
    buttons(widgets);
    toggles(widgets);
    scrollView(widgets);
    texts(widgets);
    sliderAndFill(widgets);
    ui_gallery::addKitPages(canvas, widgets);
}

}  // namespace game
