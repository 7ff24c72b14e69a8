#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "game/menus/child_panel.hpp"

namespace engine {
class Text;
}

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

// A hub panel whose content comes later: it opens and closes like the real one, names what it
// will hold, and what the hub asked it to show (a skin, a wheel slot) in `txtDetail`.
class UpcomingPanel : public ChildPanel {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtNote;
    engine::Ref<engine::Text> txtDetail;
    engine::Ref<Utilities::Components::SimpleTextButton> btnBack;

    // What the hub opened the panel for; empty clears it.
    void Init(std::string detail = {});
    const std::string& detail() const { return detail_; }

    void onFirstFrame() override;

protected:
    void OnOpened() override;

private:
    std::string detail_;
};

}  // namespace game
