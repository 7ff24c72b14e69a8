/*
 * Writes the configured coin amount into the label on its first frame, so a COIN_ITEM of 5 reads
 * "+5"; an unset label is skipped.
 */
#include "game/objects/txt_coin_explosion.hpp"

#include <fmt/format.h>

#include "engine/types/type_builder.hpp"
#include "game/data/config.hpp"

namespace game {

void TxtCoinExplosion::describe(engine::TypeBuilder<TxtCoinExplosion>& t) {
    t.field("txtCoin", &TxtCoinExplosion::txtCoin, "shows the coin amount");
}

void TxtCoinExplosion::onFirstFrame() {
    if (engine::TextRenderer* t = txtCoin.tryGet())
        t->setText(fmt::format("+{}", Config::COIN_ITEM));
}

}  // namespace game
