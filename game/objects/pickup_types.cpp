/*
 * Ties the pickup component classes to their type names in one pass over the registry. Coins and
 * ad-paid items name kit::PickableItem as their base, while live, magnet and skin items name
 * AdPaidItem, which is added before them; the last three are added without a base.
 */
#include "game/objects/pickup_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/objects/ad_paid_item.hpp"
#include "game/objects/coin_item.hpp"
#include "game/objects/firework.hpp"
#include "game/objects/live_item.hpp"
#include "game/objects/magnet_item.hpp"
#include "game/objects/skin_item.hpp"
#include "game/objects/sound_on_collision.hpp"
#include "game/objects/txt_coin_explosion.hpp"
#include "kit/items/pickable_item.hpp"

namespace game {

void registerPickupTypes(engine::TypeRegistry& registry) {
    registry.add<CoinItem, kit::PickableItem>("CoinItem");
    registry.add<AdPaidItem, kit::PickableItem>("AdPaidItem");
    registry.add<LiveItem, AdPaidItem>("LiveItem");
    registry.add<MagnetItem, AdPaidItem>("MagnetItem");
    registry.add<SkinItem, AdPaidItem>("SkinItem");
    registry.add<TxtCoinExplosion>("TxtCoinExplosion");
    registry.add<Firework>("Firework");
    registry.add<SoundOnCollision>("SoundOnCollision");
}

}  // namespace game
