#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace Utilities::Components {

class CustomToggleGroup;

// A tab: on each change (and whenever enabled) it shows its on or off contents and restyles
// its background (sprite, colour), size and labels (colour, font size); the tab turned on moves
// its CustomToggleGroup's highlight onto itself. A locked tab does not toggle on a click or
// submit; it calls OnClickOnLock instead. A tab that is not interactable ignores both.
class CustomToggleTab : public engine::Toggle {
public:
    CustomToggleTab() = default;
    // Copies take the authored fields; the lock callback stays with the original.
    CustomToggleTab(const CustomToggleTab& o);
    static void describe(engine::TypeBuilder<CustomToggleTab>& t);

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerClick(engine::PointerEventData& data) override;
    void onSubmit() override;

    void Refresh();
    CustomToggleGroup* customGroup() const;

    engine::Ref<engine::Image> imgBackground;
    engine::Ref<engine::Text> txtLabel;
    std::vector<engine::Ref<engine::RectTransform>> contentsInActive;
    std::vector<engine::Ref<engine::RectTransform>> contentsInDeactive;
    std::vector<engine::Ref<engine::Text>> additionalLabels;
    bool enableBgSpriteSwitch = false;
    std::string sptActiveBackground;
    std::string sptInactiveBackground;
    bool enableBgColorSwitch = false;
    engine::Color colorActiveBackground = engine::Color::white();
    engine::Color colorInactiveBackground = engine::Color::white();
    bool enableTextColorSwitch = false;
    engine::Color colorActiveText = engine::Color::white();
    engine::Color colorInactiveText = engine::Color::white();
    bool enableSizeSwitch = false;
    engine::Vector2 sizeActive;
    engine::Vector2 sizeDeactive;
    bool enableFontSizeSwitch = false;
    float fontSizeActive = 32.0f;
    float fontSizeInactive = 28.0f;
    float tweenTime = 0.5f;
    bool isLocked = false;
    std::function<void()> OnClickOnLock;

private:
    void click();
    void styleLabel(engine::Text* t, bool on) const;

    engine::Ref<CustomToggleGroup> mCustomToggleGroup;
    int listener_ = 0;
};

}  // namespace Utilities::Components
