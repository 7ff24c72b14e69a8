/*
 * Fills the panel's detail text, logs its title on opening and wires the back button to Close.
 */
#include "game/menus/upcoming_panel.hpp"

#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game {

void UpcomingPanel::Init(std::string detail) {
    // Kept in the field as well, so detail() answers even when no text object is set.
    detail_ = std::move(detail);
    if (engine::Text* t = txtDetail.tryGet())
        t->setText(detail_);
}

void UpcomingPanel::OnOpened() {
    if (engine::Text* t = txtTitle.tryGet())
        engine::Log::info("hub: \"{}\" opened", t->text());
}

void UpcomingPanel::onFirstFrame() {
    if (auto* b = btnBack.tryGet()) {
        engine::Ref<UpcomingPanel> self(this);
        b->onClick().addListener([self] {
            if (UpcomingPanel* p = self.tryGet())
                p->Close();
        });
    }
}

}  // namespace game
