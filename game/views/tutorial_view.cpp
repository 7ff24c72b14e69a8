/*
 * Builds the tutorial overlay as two full-size layers under the given canvas and returns pointers
 * to their controlling components. The first layer is a mask of four dark bands around a
 * transparent hole; the second holds a text box and a pointer arrow. build wires each part into
 * its component and leaves everything hidden, so callers work through the returned mask and
 * message. The objects belong to the canvas's hierarchy, so the view must not be used after they
 * are destroyed.
 */
#include "game/views/tutorial_view.hpp"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/holed_layer_mask.hpp"
#include "game/utilities/components/message_with_pointer.hpp"
#include "game/views/ui_palette.hpp"
#include "game/views/view_nodes.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Vector2;

constexpr engine::Color kShade{0.02f, 0.03f, 0.08f, 0.72f};

// Each band starts with no size, anchored at the middle of its own screen edge, and is handed to
// the mask component.
Image* band(GameObject* mask, const char* name, Vector2 anchor) {
    GameObject* o = view_nodes::Node(name, mask, anchor, {0, 0}, {0, 0});
    auto* img = o->addComponent<Image>();
    img->setColor(kShade);
    return img;  // catches touches: nothing under a band is reachable
}

// Points down at rotation 0, so a pointer above its target points at it.
std::shared_ptr<engine::Sprite> DownArrow() {
    constexpr int kSize = 64;
    auto texture = engine::Texture::create(kSize, kSize, "tutorial_pointer");
    for (int y = 0; y < kSize; ++y) {
        // Rows count from the top: the wide edge first, narrowing to the tip at the bottom.
        const float half = (kSize - 4 - y) * 0.5f * 0.9f;
        // Row 0 has a half width of 27 and fills 54 pixels, x 5 to 58. By row 58 it is 0.9, which
        // leaves the two middle pixels, and the last five rows stay empty.
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's centre, so columns 31 and 32 are both 0.5 from the middle
            // and the arrow comes out symmetric.
            const float dx = std::abs(x + 0.5f - kSize / 2.0f);
            const std::uint8_t a = dx <= half ? 255 : 0;
            texture->setPixel(x, y, {255, 255, 255, a});
        }
    }
    return engine::Sprite::create(texture, {0, 0, kSize, kSize});
}

}  // namespace

TutorialView TutorialView::build(GameObject* canvas) {
    TutorialView view;
    GameObject* root = view_nodes::Stretch("TutorialMask", canvas);
    auto* mask = root->addComponent<Utilities::Components::HoledLayerMask>();
    mask->rectContainer = &engine::RectTransform::of(*root);
    Image* hole =
        view_nodes::Node("Hole", root, {0.5f, 0.5f}, {0, 0}, {0, 0})->addComponent<Image>();
    // The hole only marks an area: it draws nothing and lets touches through to whatever lies
    // beneath it.
    hole->setColor(engine::Color::clear());
    hole->setRaycastTarget(false);
    mask->imgHole = hole;
    mask->imgTop = band(root, "Top", {0.5f, 1});
    mask->imgBot = band(root, "Bot", {0.5f, 0});
    mask->imgLeft = band(root, "Left", {0, 0.5f});
    mask->imgRight = band(root, "Right", {1, 0.5f});
    view.mask = mask;

    // Created after the mask, so it comes later among the canvas's children and the box and arrow
    // are not covered by the bands.
    GameObject* messageRoot = view_nodes::Stretch("TutorialMessage", canvas);
    auto* message = messageRoot->addComponent<Utilities::Components::MessageWithPointer>();
    Image* box = view_nodes::Panel(messageRoot, "Box", {0, 0}, {520, 110}, ui_palette::kPaper);
    box->setRaycastTarget(false);
    message->mRectMessage = &box->rectTransform();
    message->mTxtMessage = view_nodes::Label(box->gameObject(), "Text", "", {0, 0}, {500, 100}, 40,
                                             ui_palette::kInk, true);
    GameObject* pointer = view_nodes::Node("Pointer", messageRoot, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Image* arrow = pointer->addComponent<Image>();
    arrow->setSprite(DownArrow());
    // The texture is plain white, so this tint alone gives the arrow its colour.
    arrow->setColor(ui_palette::kWarm);
    arrow->setRaycastTarget(false);
    message->mRectPointer = &arrow->rectTransform();
    // Box and pointer are switched off one by one while their root stays active, so each can be
    // shown without the other.
    box->gameObject()->setActive(false);
    pointer->setActive(false);
    view.message = message;

    // Comes last, once the container, the hole and all four bands have been assigned.
    mask->Active(false);
    return view;
}

}  // namespace game
