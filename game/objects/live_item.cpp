/*
 * Shows the number of added lives on the item's label and, when picked, gives them to the current
 * session if there is one.
 */
#include "game/objects/live_item.hpp"

#include <fmt/format.h>

#include "engine/types/type_builder.hpp"
#include "game/level/stickman_manager.hpp"

namespace game {

void LiveItem::describe(engine::TypeBuilder<LiveItem>& t) {
    t.field("txtCountLive", &LiveItem::txtCountLive, "shows how many lives it adds")
        .field("NumberOfAddedLives", &LiveItem::NumberOfAddedLives, "lives added on pick");
}

void LiveItem::onFirstFrame() {
    AdPaidItem::onFirstFrame();
    // The label is optional and written once, so a later change to the count doesn't show.
    if (engine::TextRenderer* t = txtCountLive.tryGet())
        t->setText(fmt::format("+{}", NumberOfAddedLives));
}

void LiveItem::pick(engine::GameObject*) {
    if (StickmanManager* session = StickmanManager::Instance().tryGet())
        session->AddLives(NumberOfAddedLives);
}

}  // namespace game
