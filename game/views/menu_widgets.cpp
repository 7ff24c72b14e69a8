/*
 * Assembles the shared menu controls out of the view_nodes builders. A control is an image that
 * takes the touches, with a button or toggle component on the same object and its decoration as
 * children. Those decorative images have their raycasts switched off, so a tap on an icon or knob
 * reaches the control behind it. The returned component belongs to the new object under the
 * caller's parent, and hooking up what it does is left to the caller.
 */
#include "game/views/menu_widgets.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"

namespace game::menu_widgets {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
using Utilities::Components::CustomToggleSlider;
using Utilities::Components::SimpleTextButton;
using view_nodes::Label;
using view_nodes::Node;
using view_nodes::Panel;

namespace {

constexpr Color kTrack{0.80f, 0.82f, 0.86f, 1.0f};

// Both button builders pass through here, so a change to the pressed colour reaches captioned and
// round buttons alike.
SimpleTextButton* Tinted(SimpleTextButton* b) {
    b->setTransition(engine::Selectable::Transition::ColorTint);
    b->colors.pressed = {0.7f, 0.7f, 0.75f, 1.0f};
    return b;
}

}  // namespace

SimpleTextButton* TextButton(GameObject* parent, const char* name, const char* caption,
                             Vector2 offset, Vector2 size, Color colour, bool adIcon) {
    Image* bg = Panel(parent, name, offset, size, colour);
    auto* b = Tinted(bg->gameObject()->addComponent<SimpleTextButton>());
    float textShift = 0.0f;
    if (adIcon) {
        const float badge = size.y * 0.6f;
        // Puts the badge's left edge 24 units inside the button. At 400 x 100 the badge is 60 wide
        // and x is -200 + 30 + 24 = -146, so it starts at -176.
        const float x = -size.x * 0.5f + badge * 0.5f + 24.0f;
        Image* ring =
            Panel(bg->gameObject(), "Ad Badge", {x, 0}, {badge, badge}, Color::white(), "circle");
        ring->setRaycastTarget(false);
        Image* play = Panel(ring->gameObject(), "Ad Icon", {badge * 0.05f, 0},
                            {badge * 0.5f, badge * 0.5f}, colour, "icon_play");
        play->setPreserveAspect(true);
        play->setRaycastTarget(false);
        // The caption moves right by half a badge and its box narrows by a whole one, which keeps
        // the right margin at 20 units with or without the badge.
        textShift = badge * 0.5f;
    }
    Text* label = Label(bg->gameObject(), "Label", caption, {textShift, 0},
                        {size.x - 40.0f - textShift * 2.0f, size.y - 10.0f}, size.y * 0.42f,
                        Color::white(), true);
    label->setBestFit(true);
    // The upper bound equals the nominal size cut to an integer, so fitting only shrinks the text.
    // Heights from 48 up keep that bound at 20 or more.
    label->setBestFitRange(20, static_cast<int>(size.y * 0.42f));
    b->mFontColorSwap = true;
    b->mLabelText = label;
    return b;
}

SimpleTextButton* IconButton(GameObject* parent, const char* name, const char* sprite,
                             Vector2 anchor, Vector2 offset, float size, Color face, Color icon) {
    // Built from Node because Panel can only anchor at the parent's centre.
    GameObject* o = Node(name, parent, anchor, offset, {size, size});
    auto* img = o->addComponent<Image>();
    img->setSpriteName("circle");
    img->setColor(face);
    Image* mark = Panel(o, "Icon", {0, 0}, {size * 0.5f, size * 0.5f}, icon, sprite);
    mark->setPreserveAspect(true);
    mark->setRaycastTarget(false);
    return Tinted(o->addComponent<SimpleTextButton>());
}

CustomToggleSlider* Switch(GameObject* parent, const char* name, const char* caption,
                           Vector2 offset) {
    // The caption box spans offset.x - 190 to +70 and the track +80 to +240, a gap of 10 units.
    // The caption is a sibling of the track, so moving or hiding the track leaves it behind.
    Label(parent, "Caption", caption, {offset.x - 60, offset.y}, {260, 64}, 36, Color::white(),
          false, Text::Anchor::MiddleLeft);
    Image* track = Panel(parent, name, {offset.x + 160, offset.y}, {160, 64}, kTrack);
    Image* knob = Panel(track->gameObject(), "Knob", {0, 0}, {56, 56}, Color::white(), "circle");
    knob->setRaycastTarget(false);
    auto* t = track->gameObject()->addComponent<CustomToggleSlider>();
    t->toggleTransform = &knob->rectTransform();
    // Measured from the track's centre: at 46 the 56-wide knob reaches 74, 6 units short of the
    // track's end at 80.
    t->onPosition = {46, 0};
    t->offPosition = {-46, 0};
    t->enableOnOffColor = true;
    t->onColor = ui_palette::kAccent;
    t->offColor = Color::white();
    // Starts on without raising a change event, so building a menu does not look like the player
    // flipping a switch.
    t->setIsOnWithoutNotify(true);
    return t;
}

}  // namespace game::menu_widgets
