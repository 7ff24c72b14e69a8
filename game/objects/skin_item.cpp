/*
 * Draws one locked skin on the first frame, shows its picture and hands its id to the level
 * manager when picked. `offered_` links the steps: it is set only after a successful draw, and
 * pickItem() ignores pickers until then.
 */
#include "game/objects/skin_item.hpp"

#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/level/stickman_level_manager.hpp"

namespace game {

void SkinItem::describe(engine::TypeBuilder<SkinItem>& t) {
    t.field("skinId", &SkinItem::skinId, "the skin granted; drawn again on the first frame")
        .field("imgSkin", &SkinItem::imgSkin, "shows the chosen skin's picture");
}

void SkinItem::onFirstFrame() {
    AdPaidItem::onFirstFrame();
    const AssetsManager* assets = AssetsManager::Instance().tryGet();
    // Without an assets manager the table stays empty, so both cases take the exit below. Past
    // that exit `assets` cannot be null, which is why it is used unchecked for the icons.
    const IdTable<SkinData> locked =
        assets ? assets->GetSkinDatasNotUnlocked(-1) : IdTable<SkinData>{};
    if (locked.empty()) {
        engine::Log::info("{}: no skin is locked; nothing to offer", gameObject()->name());
        gameObject()->setActive(false);
        return;
    }
    const int at = Config::EasyRandom(0, static_cast<int>(locked.size()));
    skinId = locked.rowAt(static_cast<std::size_t>(at)).second.id;
    offered_ = true;
    const auto& icons = assets->imgSkins;
    // The id serves as an index into the icons, so an id outside the list, or one with an empty
    // entry, leaves the sprite as it was.
    if (engine::SpriteRenderer* r = imgSkin.tryGet();
        r && skinId >= 0 && static_cast<std::size_t>(skinId) < icons.size() && icons[skinId])
        r->setSprite(icons[skinId]);
}

void SkinItem::pickItem(engine::GameObject* picker) {
    if (offered_)
        AdPaidItem::pickItem(picker);
}

void SkinItem::pick(engine::GameObject*) {
    if (StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet())
        level->PickedSkin(skinId, true);
}

}  // namespace game
