/*
 * Adds the utility components to the type registry under their string names. Types from this kit
 * that serve as a base here are added before the types that name them. Types built on an engine UI
 * class go through addWithBase, which names that class just when the registry already has it. What
 * gets linked therefore depends on what was registered before this runs, so engine UI types should
 * come first if their links are wanted.
 */
#include "game/utilities/components/utility_component_types.hpp"

#include <typeindex>

#include "engine/types/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "game/utilities/components/cfx_animation_component.hpp"
#include "game/utilities/components/cfx_component.hpp"
#include "game/utilities/components/cfx_particle_component.hpp"
#include "game/utilities/components/content_rect_size_filter.hpp"
#include "game/utilities/components/custom_toggle_group.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/custom_toggle_tab.hpp"
#include "game/utilities/components/flexible_layout_group.hpp"
#include "game/utilities/components/holed_layer_mask.hpp"
#include "game/utilities/components/horizontal_alignment.hpp"
#include "game/utilities/components/horizontal_alignment_ui.hpp"
#include "game/utilities/components/horizontal_snap_scroll_view.hpp"
#include "game/utilities/components/image_with_background.hpp"
#include "game/utilities/components/image_with_text.hpp"
#include "game/utilities/components/joystick.hpp"
#include "game/utilities/components/joystick_area.hpp"
#include "game/utilities/components/just_button.hpp"
#include "game/utilities/components/left_snap_scroll_view.hpp"
#include "game/utilities/components/message_with_pointer.hpp"
#include "game/utilities/components/my_alignment.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"
#include "game/utilities/components/occlusion_culler.hpp"
#include "game/utilities/components/optimized_horizontal_scroll_view.hpp"
#include "game/utilities/components/optimized_scroll_item.hpp"
#include "game/utilities/components/optimized_scroll_view.hpp"
#include "game/utilities/components/optimized_vertical_scroll_view.hpp"
#include "game/utilities/components/progress_text_bar.hpp"
#include "game/utilities/components/resolution_fixer.hpp"
#include "game/utilities/components/simple_button.hpp"
#include "game/utilities/components/simple_lean_fx.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/utilities/components/table_alignment.hpp"
#include "game/utilities/components/table_alignment_ui.hpp"
#include "game/utilities/components/ui_drag_controller.hpp"
#include "game/utilities/components/ui_drag_handler.hpp"
#include "game/utilities/components/ui_dragable_item.hpp"
#include "game/utilities/components/ui_dragable_world_item.hpp"
#include "game/utilities/components/ui_grid_scaler.hpp"
#include "game/utilities/components/vertical_alignment.hpp"
#include "game/utilities/components/vertical_alignment_ui.hpp"
#include "game/utilities/components/vertical_snap_scroll_view.hpp"

namespace game {
namespace {

// Registers T under the given name in either case; the one difference is whether Base is recorded
// with it. The check is made once, at the time of the call, so a Base registered later is not
// linked to T by this function.
template <class T, class Base>
void addWithBase(engine::TypeRegistry& r, const char* name) {
    // Looks Base up by its C++ type, not by its registered name, so the name it was given does not
    // matter here.
    if (r.find(std::type_index(typeid(Base))))
        r.add<T, Base>(name);
    else
        r.add<T>(name);
}

}  // namespace

// Keep each base above the types that name it when adding or moving lines: JustButton,
// VerticalAlignment, UIDragableItem and CFX_Component all have types below that depend on them.
void registerUtilityComponentTypes(engine::TypeRegistry& registry) {
    using namespace Utilities::Components;
    addWithBase<JustButton, engine::Button>(registry, "JustButton");
    // No check is needed for this base: the line above has registered JustButton whether or not
    // engine::Button was known.
    registry.add<SimpleButton, JustButton>("SimpleButton");
    registry.add<SimpleTextButton, JustButton>("SimpleTextButton");
    // The two toggles and the toggle group are checked separately, so Toggle may be linked even
    // when ToggleGroup is not registered.
    addWithBase<CustomToggleSlider, engine::Toggle>(registry, "CustomToggleSlider");
    addWithBase<CustomToggleTab, engine::Toggle>(registry, "CustomToggleTab");
    addWithBase<CustomToggleGroup, engine::ToggleGroup>(registry, "CustomToggleGroup");
    // The scroll types name no base, so their order among themselves does not matter here.
    registry.add<OptimizedScrollItem>("OptimizedScrollItem");
    registry.add<OptimizedVerticalScrollView>("OptimizedVerticalScrollView");
    registry.add<OptimizedScrollView>("OptimizedScrollView");
    registry.add<OptimizedHorizontalScrollView>("OptimizedHorizontalScrollView");
    registry.add<HorizontalSnapScrollView>("HorizontalSnapScrollView");
    registry.add<VerticalSnapScrollView>("VerticalSnapScrollView");
    registry.add<LeftSnapScrollView>("LeftSnapScrollView");
    registry.add<ProgressTextBar>("ProgressTextBar");
    registry.add<ImageWithText>("ImageWithText");
    registry.add<ImageWithBackground>("ImageWithBackground");
    registry.add<UIGridScaler>("UIGridScaler");
    registry.add<ContentRectSizeFilter>("ContentRectSizeFilter");
    // LayoutGroup comes from the engine, so this one takes the checked route, unlike its
    // neighbours.
    addWithBase<FlexibleLayoutGroup, engine::LayoutGroup>(registry, "FlexibleLayoutGroup");
    registry.add<ResolutionFixer>("ResolutionFixer");
    registry.add<HorizontalAlignment>("HorizontalAlignment");
    registry.add<HorizontalAlignmentUI>("HorizontalAlignmentUI");
    registry.add<VerticalAlignment>("VerticalAlignment");
    // This names VerticalAlignment as its base, while HorizontalAlignmentUI above is added without
    // one, so the two pairs are not linked alike.
    registry.add<VerticalAlignmentUI, VerticalAlignment>("VerticalAlignmentUI");
    // Both tables derive from MyAlignment in C++, but that class is not named as their base here,
    // so these calls record no link to it.
    registry.add<TableAlignment>("TableAlignment");
    registry.add<TableAlignmentUI>("TableAlignmentUI");
    registry.add<SimpleLeanFX>("SimpleLeanFX");
    registry.add<HoledLayerMask>("HoledLayerMask");
    registry.add<MessageWithPointer>("MessageWithPointer");
    registry.add<UIDragController>("UIDragController");
    // UIDragableItem adds this handler from code when it is missing; registering it also makes it
    // known by name, with its dontShowItem field described.
    registry.add<UIDragHandler>("UIDragHandler");
    registry.add<UIDragableItem>("UIDragableItem");
    // Naming the base ties the world item to UIDragableItem, whose describe lists the camera and
    // drag switches; its own describe adds just the template.
    registry.add<UIDragableWorldItem, UIDragableItem>("UIDragableWorldItem");
    // The kit's own stick already goes by "Joystick" in maps.
    registry.add<Joystick>("UtilityJoystick");
    // Unlike the stick above, the area is registered under its plain class name.
    registry.add<JoystickArea>("JoystickArea");
    registry.add<OcclusionCuller>("OcclusionCuller");
    registry.add<OcclusionCulledRenderer>("OcclusionCulledRenderer");
    // Must stay ahead of the particle and animation components, which both name it as their base.
    registry.add<CFX_Component>("CFX_Component");
    registry.add<CFX_ParticleComponent, CFX_Component>("CFX_ParticleComponent");
    registry.add<CFX_AnimationComponent, CFX_Component>("CFX_AnimationComponent");
}

}  // namespace game
