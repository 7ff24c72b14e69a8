#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class Graphic;
class Image;

// Base of the controls: interactable or not, pressed, hovered and selected states, an optional
// look per state (a colour tint or a sprite swap on the target graphic; none by default, so
// controls that draw their own looks keep them), and keyboard and pad navigation to the
// nearest selectable in the pressed direction. Not interactable when its own flag is off or a
// canvas group above it says so.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& o);
    ~Selectable() override;
    static void describe(TypeBuilder<Selectable>& t);

    void onEnable() override;
    void onDisable() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool i);
    // Its own flag and the canvas groups above it.
    bool isInteractable() const;

    // Whether keys and pads can move the focus onto it (a click still reaches it either way):
    // off for invisible catchers such as a tap-outside-to-close backdrop.
    bool navigable() const { return navigable_; }
    void setNavigable(bool n) { navigable_ = n; }

    Transition transition() const { return transition_; }
    void setTransition(Transition t);
    // The graphic the state looks apply to; its own graphic when none is set.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    Image* image() const;

    struct Colors {
        Color normal = Color::white();
        Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color selected{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    Colors colors;
    // Sprite names for the sprite swap (empty keeps the image's own sprite).
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string selectedSprite;
    std::string disabledSprite;

    State currentState() const;
    bool isPressed() const { return pressed_ && hovered_; }
    bool isHighlighted() const { return hovered_; }
    bool isSelected() const { return selected_; }

    // The nearest interactable selectable in a direction (screen axes), or null.
    Selectable* findSelectable(Vector2 direction) const;
    // Where navigation starts when nothing is selected: the first interactable one, topmost
    // first.
    static Selectable* firstNavigable();
    static const std::vector<Selectable*>& all();

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;
    void onSelect() override;
    void onDeselect() override;
    void onMove(MoveDirection direction) override;

    // Applies the look of the current state now.
    void refreshState();

protected:
    // Where this control is on screen, for navigation.
    Vector2 screenCenter() const;

    bool interactable_ = true;
    bool navigable_ = true;
    Transition transition_ = Transition::None;
    Ref<Graphic> targetGraphic_;

private:
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
    bool listed_ = false;
};

}  // namespace engine
