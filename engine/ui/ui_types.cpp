/*
 * Adds the UI component types to a registry under their class names, with the base type as a
 * second template argument where one is given. The order matters to the reader and to any
 * addition: every UI base named here is added before the types built on it. Canvas and FocusFrame
 * depend on what the registry already holds, so render types have to be registered before this
 * call for both to get Renderer as their base.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/render/renderer.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/focus_frame.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    // Renderer is not added here, so it is looked up first. When the lookup finds nothing, Canvas
    // is added without a base.
    if (registry.find(std::type_index(typeid(Renderer))))
        registry.add<Canvas, Renderer>("Canvas");
    else
        registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Graphic>("Graphic");
    registry.add<Image, Graphic>("Image");
    registry.add<Text, Graphic>("Text");
    registry.add<Mask>("Mask");
    registry.add<RectMask>("RectMask");
    registry.add<LayoutElement>("LayoutElement");
    registry.add<ContentSizeFitter>("ContentSizeFitter");
    registry.add<LayoutGroup>("LayoutGroup");
    // A middle step in the chain: it builds on LayoutGroup, and the horizontal and vertical groups
    // below build on it in turn.
    registry.add<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    registry.add<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    registry.add<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    registry.add<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    registry.add<EventSystem>("EventSystem");
    // The same choice as for Canvas, made by a second lookup.
    if (registry.find(std::type_index(typeid(Renderer))))
        registry.add<FocusFrame, Renderer>("FocusFrame");
    else
        registry.add<FocusFrame>("FocusFrame");
    registry.add<Selectable>("Selectable");
    registry.add<Button, Selectable>("Button");
    registry.add<Toggle, Selectable>("Toggle");
    registry.add<ToggleGroup>("ToggleGroup");
    registry.add<Slider, Selectable>("Slider");
    registry.add<Scrollbar, Selectable>("Scrollbar");
    registry.add<ScrollRect>("ScrollRect");
}

}  // namespace engine
