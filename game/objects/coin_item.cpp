#include "game/objects/coin_item.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/data/game_layers.hpp"
#include "game/objects/trap_sound.hpp"
#include "kit/events/points_event.hpp"
#include "kit/items/item_picker.hpp"

namespace game {

namespace {

// Long enough for the burst and its label to play out.
constexpr double kExplosionLife = 1.5;

}  // namespace

void CoinItem::describe(engine::TypeBuilder<CoinItem>& t) {
    t.field("coinExplosion", &CoinItem::coinExplosion, "the burst copied where it is picked")
        .field("PickCoinSFX", &CoinItem::PickCoinSFX, "clip played at the pick");
}

void CoinItem::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->layer() != GameLayers::kMagnet)
        kit::PickableItem::onTriggerEnter2D(other);
}

bool CoinItem::checkIfPickable() {
    const engine::Collider2D* touching = touchingCollider();
    engine::GameObject* p = picker();
    // Only the player takes coins. Racing bots ("Bot") will get their own branch here: the coin
    // they touch stays for the player.
    if (!touching || !p || !touching->gameObject()->compareTag("Player"))
        return false;
    // The item picker's say, when the figure has one.
    if (auto* ip = p->getComponentInParent<kit::ItemPicker>())
        return ip->allowsPicking();
    return true;
}

void CoinItem::pick(engine::GameObject*) {
    kit::PointsEvent::trigger(kit::PointsMethod::Add, Config::COIN_ITEM);
    const engine::Vector3 at = transform().position();
    engine::Log::debug("{}: picked at ({:.2f}, {:.2f})", gameObject()->name(), at.x, at.y);
    if (const engine::GameObject* burst = coinExplosion.tryGet()) {
        engine::GameObject* copy =
            engine::GameObject::instantiate(*burst, at, engine::Quaternion::identity());
        if (auto* p = copy->getComponent<engine::ParticleSystem>())
            p->randomSeed = static_cast<std::uint32_t>(std::lround(at.x * 64.0f)) * 2654435761u ^
                            static_cast<std::uint32_t>(std::lround(at.y * 64.0f));
        copy->setActive(true);
        engine::GameObject::destroy(copy, kExplosionLife);
    }
    TrapSound::Play2D(PickCoinSFX, at);
}

}  // namespace game
