/*
 * Pointer and focus events set flags, and refreshState turns those flags into a single state and
 * paints it on the target graphic. The event system holds the focus: a press or a navigation move
 * asks it to select an object, and selected_ follows in onSelect and onDeselect. Enabled controls
 * sit in one shared list, which findSelectable and firstNavigable scan to choose where the focus
 * goes. Code that changes a flag has to call refreshState afterwards, since nothing here polls for
 * changes.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// Holds bare pointers and owns nothing, so a control must leave the list before it dies.
std::vector<Selectable*>& registry() {
    static std::vector<Selectable*> list;
    return list;
}

}  // namespace

// Copies the settings only. The pressed, hovered, selected and listed flags start false, so a copy
// of an enabled control still adds itself to the list in its own onEnable; a copied listed_ would
// keep it out of navigation.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      PointerDownHandler(o),
      PointerUpHandler(o),
      PointerEnterHandler(o),
      PointerExitHandler(o),
      SelectHandler(o),
      DeselectHandler(o),
      MoveHandler(o),
      colors(o.colors),
      highlightedSprite(o.highlightedSprite),
      pressedSprite(o.pressedSprite),
      selectedSprite(o.selectedSprite),
      disabledSprite(o.disabledSprite),
      interactable_(o.interactable_),
      navigable_(o.navigable_),
      transition_(o.transition_),
      targetGraphic_(o.targetGraphic_) {}

// Covers destruction without an onDisable before it; erasing a pointer that is not in the list
// does nothing.
Selectable::~Selectable() {
    std::erase(registry(), this);
}

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_)
        .field("navigable", &Selectable::navigable_)
        .enumField("transition", &Selectable::transition_, {"None", "ColorTint", "SpriteSwap"})
        .field("targetGraphic", &Selectable::targetGraphic_)
        .field("highlightedSprite", &Selectable::highlightedSprite)
        .field("pressedSprite", &Selectable::pressedSprite)
        .field("selectedSprite", &Selectable::selectedSprite)
        .field("disabledSprite", &Selectable::disabledSprite);
}

const std::vector<Selectable*>& Selectable::all() {
    return registry();
}

void Selectable::onEnable() {
    // Keeps a second onEnable without an onDisable between from entering the control twice.
    if (!listed_) {
        registry().push_back(this);
        listed_ = true;
    }
    refreshState();
}

void Selectable::onDisable() {
    std::erase(registry(), this);
    listed_ = false;
    pressed_ = hovered_ = false;
    if (selected_) {
        if (EventSystem* es = EventSystem::current();
            es && es->selectedGameObject() == gameObject())
            es->setSelectedGameObject(nullptr);
        // Cleared here as well, so the flag is right even when there is no event system or it has
        // another object selected.
        selected_ = false;
    }
    // Leave the graphic as it looks without any state.
    if (Graphic* g = targetGraphic())
        g->setStateTint(Color::white());
    // The override is cleared only under SpriteSwap, so one set by other code under another
    // transition stays.
    if (Image* img = image(); img && transition_ == Transition::SpriteSwap)
        img->setOverrideSprite(nullptr);
}

// The flag is written before the focus is dropped, so a refresh during the deselection already
// sees the control as disabled.
void Selectable::setInteractable(bool i) {
    interactable_ = i;
    if (!i) {
        if (EventSystem* es = EventSystem::current();
            es && es->selectedGameObject() == gameObject())
            es->setSelectedGameObject(nullptr);
    }
    refreshState();
}

bool Selectable::isInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::effectAt(*gameObject()).interactable;
}

// Both looks are cleared before the switch because refreshState writes only the look of the new
// transition. Going from ColorTint to None would otherwise leave the last tint on the graphic.
void Selectable::setTransition(Transition t) {
    if (Graphic* g = targetGraphic())
        g->setStateTint(Color::white());
    if (Image* img = image())
        img->setOverrideSprite(nullptr);
    transition_ = t;
    refreshState();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.tryGet())
        return g;
    return gameObject() ? gameObject()->getComponent<Graphic>() : nullptr;
}

void Selectable::setTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    refreshState();
}

// Null when the target graphic is missing or is not an Image; a sprite swap then changes nothing.
Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

// The order of the tests is the priority. A control that is held, selected and hovered reads
// Pressed; if the pointer slides off while held, isPressed turns false and it reads Selected.
// Highlighted shows only when the control is not selected.
Selectable::State Selectable::currentState() const {
    if (!isInteractable())
        return State::Disabled;
    if (isPressed())
        return State::Pressed;
    if (selected_)
        return State::Selected;
    if (hovered_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::refreshState() {
    if (!gameObject())
        return;
    State s = currentState();
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic()) {
            const Color c = s == State::Disabled      ? colors.disabled
                            : s == State::Pressed     ? colors.pressed
                            : s == State::Selected    ? colors.selected
                            : s == State::Highlighted ? colors.highlighted
                                                      : colors.normal;
            g->setStateTint(c);
        }
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* img = image()) {
            // The Normal branch yields a temporary, so the whole expression is a temporary string
            // that this reference keeps alive to the end of the block.
            const std::string& name = s == State::Disabled      ? disabledSprite
                                      : s == State::Pressed     ? pressedSprite
                                      : s == State::Selected    ? selectedSprite
                                      : s == State::Highlighted ? highlightedSprite
                                                                : std::string{};
            img->setOverrideSprite(name.empty() ? nullptr : Sprites::get(name));
        }
    }
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable())
        return;
    if (EventSystem* es = EventSystem::current())
        es->setSelectedGameObject(gameObject());
    pressed_ = true;
    refreshState();
}

// There is no interactable check, so a control disabled in the middle of a press still drops its
// pressed flag.
void Selectable::onPointerUp(PointerEventData&) {
    pressed_ = false;
    refreshState();
}

// Hover is tracked while the control is disabled too, so the right look appears as soon as it is
// enabled again.
void Selectable::onPointerEnter(PointerEventData&) {
    hovered_ = true;
    refreshState();
}

void Selectable::onPointerExit(PointerEventData&) {
    hovered_ = false;
    refreshState();
}

void Selectable::onSelect() {
    selected_ = true;
    refreshState();
}

void Selectable::onDeselect() {
    selected_ = false;
    refreshState();
}

Vector2 Selectable::screenCenter() const {
    const GameObject* o = gameObject();
    const auto* r = o ? o->getComponent<RectTransform>() : nullptr;
    if (!r)
        return {};
    auto c = r->worldCorners();
    // Opposite corners, bottom-left and top-right, average to the centre even when the rectangle
    // is rotated.
    Vector3 mid = (c[0] + c[2]) * 0.5f;
    Canvas* canvas = o->getComponentInParent<Canvas>();
    if (canvas && canvas->renderMode() == Canvas::RenderMode::ScreenSpaceCamera) {
        if (Camera* cam = canvas->eventCamera())
            return cam->worldToScreenPoint(mid).xy();
    }
    return mid.xy();
}

// Scans the list for the highest score. Going right, a control 100 units straight ahead scores 100
// / 10000 = 0.01, while one at (100, 100) scores 100 / 20000 = 0.005 and loses.
Selectable* Selectable::findSelectable(Vector2 direction) const {
    const Vector2 dir = direction.normalized();
    const Vector2 from = screenCenter();
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : registry()) {
        if (s == this || !s->navigable() || !s->isActiveAndEnabled() || !s->isInteractable())
            continue;
        Vector2 to = s->screenCenter() - from;
        float along = Vector2::dot(dir, to);
        // Drops controls behind or exactly sideways. It also removes a control at the same point,
        // whose squared distance of zero would be the divisor below.
        if (along <= 0.0f)
            continue;
        // Prefer near and straight ahead: the projection over the squared distance.
        float score = along / to.sqrMagnitude();
        // The strict comparison lets the control listed earlier win a tie.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// Canvas order decides first, then list order within a canvas. Comparing root canvases lets
// controls under nested canvases count for their root. The isInteractable test has to precede the
// gameObject() calls, as it rules out a null object.
Selectable* Selectable::firstNavigable() {
    for (Canvas* c : Canvas::rootCanvasesTopFirst()) {
        for (Selectable* s : registry()) {
            if (s->navigable() && s->isActiveAndEnabled() && s->isInteractable() &&
                s->gameObject()->getComponentInParent<Canvas>() &&
                s->gameObject()->getComponentInParent<Canvas>()->rootCanvas() == c)
                return s;
        }
    }
    return nullptr;
}

void Selectable::onMove(MoveDirection direction) {
    Vector2 dir = direction == MoveDirection::Left    ? Vector2{-1, 0}
                  : direction == MoveDirection::Right ? Vector2{1, 0}
                  : direction == MoveDirection::Up    ? Vector2{0, 1}
                                                      : Vector2{0, -1};
    // None has to leave before the search, because the chain above maps it to the downward vector.
    if (direction == MoveDirection::None)
        return;
    if (Selectable* next = findSelectable(dir)) {
        if (EventSystem* es = EventSystem::current())
            es->setSelectedGameObject(next->gameObject());
    }
}

}  // namespace engine
