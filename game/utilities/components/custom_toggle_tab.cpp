/*
 * Turns a toggle's on/off state into the look of a tab. Clicks and submits meet in one gate that
 * ignores them, reports the lock or flips the toggle; the value change then reaches Refresh
 * through a listener that lives from enable to disable. Refresh applies the whole look from the
 * current state, so it can be called at any time and does not depend on what was shown before. The
 * group is looked up on the first frame and kept for moving the highlight.
 */
#include "game/utilities/components/custom_toggle_tab.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprites.hpp"
#include "game/utilities/common/misc_extension.hpp"
#include "game/utilities/components/custom_toggle_group.hpp"

namespace Utilities::Components {

// The listener id and the cached group are left out along with the callback: a copy has to
// register its own listener and find its own group.
CustomToggleTab::CustomToggleTab(const CustomToggleTab& o)
    : engine::Toggle(o),
      imgBackground(o.imgBackground),
      txtLabel(o.txtLabel),
      contentsInActive(o.contentsInActive),
      contentsInDeactive(o.contentsInDeactive),
      additionalLabels(o.additionalLabels),
      enableBgSpriteSwitch(o.enableBgSpriteSwitch),
      sptActiveBackground(o.sptActiveBackground),
      sptInactiveBackground(o.sptInactiveBackground),
      enableBgColorSwitch(o.enableBgColorSwitch),
      colorActiveBackground(o.colorActiveBackground),
      colorInactiveBackground(o.colorInactiveBackground),
      enableTextColorSwitch(o.enableTextColorSwitch),
      colorActiveText(o.colorActiveText),
      colorInactiveText(o.colorInactiveText),
      enableSizeSwitch(o.enableSizeSwitch),
      sizeActive(o.sizeActive),
      sizeDeactive(o.sizeDeactive),
      enableFontSizeSwitch(o.enableFontSizeSwitch),
      fontSizeActive(o.fontSizeActive),
      fontSizeInactive(o.fontSizeInactive),
      tweenTime(o.tweenTime),
      isLocked(o.isLocked) {}

void CustomToggleTab::describe(engine::TypeBuilder<CustomToggleTab>& t) {
    using T = CustomToggleTab;
    t.field("imgBackground", &T::imgBackground)
        .field("txtLabel", &T::txtLabel)
        .field("contentsInActive", &T::contentsInActive)
        .field("contentsInDeactive", &T::contentsInDeactive)
        .field("additionalLabels", &T::additionalLabels)
        .field("enableBgSpriteSwitch", &T::enableBgSpriteSwitch)
        .field("sptActiveBackground", &T::sptActiveBackground, "sprite name")
        .field("sptInactiveBackground", &T::sptInactiveBackground, "sprite name")
        .field("enableBgColorSwitch", &T::enableBgColorSwitch)
        .field("colorActiveBackground", &T::colorActiveBackground)
        .field("colorInactiveBackground", &T::colorInactiveBackground)
        .field("enableTextColorSwitch", &T::enableTextColorSwitch)
        .field("colorActiveText", &T::colorActiveText)
        .field("colorInactiveText", &T::colorInactiveText)
        .field("enableSizeSwitch", &T::enableSizeSwitch)
        .field("sizeActive", &T::sizeActive)
        .field("sizeDeactive", &T::sizeDeactive)
        .field("enableFontSizeSwitch", &T::enableFontSizeSwitch)
        .field("fontSizeActive", &T::fontSizeActive)
        .field("fontSizeInactive", &T::fontSizeInactive)
        .field("tweenTime", &T::tweenTime)
        .field("isLocked", &T::isLocked);
}

CustomToggleGroup* CustomToggleTab::customGroup() const {
    return mCustomToggleGroup.tryGet();
}

void CustomToggleTab::onFirstFrame() {
    engine::Toggle::onFirstFrame();
    // Stays empty when the toggle has no group or a plain ToggleGroup, and Refresh then skips the
    // highlight. The same holds for a Refresh that runs before this line, and a group changed
    // later is not picked up here.
    mCustomToggleGroup = dynamic_cast<CustomToggleGroup*>(group());
}

void CustomToggleTab::onEnable() {
    engine::Toggle::onEnable();
    // The id is kept because onDisable needs it to remove this listener. Without that removal each
    // new enable would add one more, and a single change would run Refresh several times.
    listener_ = onValueChanged().addListener([this](bool) { Refresh(); });
    // The state may have changed while no listener was registered, so the look is brought up to
    // date at once.
    Refresh();
}

void CustomToggleTab::onDisable() {
    onValueChanged().removeListener(listener_);
    listener_ = 0;
    engine::Toggle::onDisable();
}

void CustomToggleTab::click() {
    // A tab that cannot be used ignores clicks and submits, locked or not.
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    // The lock is tested only on this path: it stops the user's input, while a value set by code
    // still changes the tab.
    if (isLocked) {
        Common::MiscExtension::Raise(OnClickOnLock);
        return;
    }
    internalToggle();
}

void CustomToggleTab::onPointerClick(engine::PointerEventData&) {
    click();
}

void CustomToggleTab::onSubmit() {
    click();
}

// Each switch guards its own property, so a label keeps its authored colour or font size while
// that switch is off. A null label is skipped.
void CustomToggleTab::styleLabel(engine::Text* t, bool on) const {
    if (!t)
        return;
    if (enableTextColorSwitch)
        t->setColor(on ? colorActiveText : colorInactiveText);
    if (enableFontSizeSwitch)
        t->setFontSize(on ? fontSizeActive : fontSizeInactive);
}

void CustomToggleTab::Refresh() {
    const bool on = isOn();
    for (const auto& r : contentsInActive) {
        if (engine::RectTransform* rt = r.tryGet())
            rt->gameObject()->setActive(on);
    }
    for (const auto& r : contentsInDeactive) {
        if (engine::RectTransform* rt = r.tryGet())
            rt->gameObject()->setActive(!on);
    }
    engine::Image* bg = imgBackground.tryGet();
    if (enableBgSpriteSwitch && bg)
        bg->setSprite(engine::Sprites::get(on ? sptActiveBackground : sptInactiveBackground));
    // The size is set before the highlight moves below, because SetTarget gives the highlight the
    // size this tab has at that moment.
    if (enableSizeSwitch && gameObject())
        engine::RectTransform::of(*gameObject()).setSize(on ? sizeActive : sizeDeactive);
    if (enableBgColorSwitch && bg)
        bg->setColor(on ? colorActiveBackground : colorInactiveBackground);
    styleLabel(txtLabel.tryGet(), on);
    for (const auto& l : additionalLabels)
        styleLabel(l.tryGet(), on);
    // Only the tab that is on claims the highlight; one turning off leaves it where it is.
    if (on) {
        if (CustomToggleGroup* g = mCustomToggleGroup.tryGet())
            g->SetTarget(&engine::RectTransform::of(*gameObject()), tweenTime);
    }
}

}  // namespace Utilities::Components
