#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "kit/items/pickable_item.hpp"

namespace game {

// A coin: the player's touch adds Config::COIN_ITEM to the run's coins through the kit's points
// event, bursts and sounds. The object is also a kit magnetic item, so a magnet draws it in.
class CoinItem : public kit::PickableItem {
public:
    static void describe(engine::TypeBuilder<CoinItem>& t);

    // The player only; figures that are no player (bots, say) leave coins where they are.
    bool checkIfPickable() override;
    void pick(engine::GameObject* picker) override;
    // The figure's magnet reach draws items in; only the figure itself picks them.
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Copied at the coin's place when it is picked; the copy goes once it has played.
    engine::Ref<engine::GameObject> coinExplosion;
    std::string PickCoinSFX = "sfx_coin";
};

}  // namespace game
