/*
 * Plays a particle burst and one random clip when the player leaves the trigger, using `activated`
 * to let this happen once.
 */
#include "game/objects/firework.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/random.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

void Firework::describe(engine::TypeBuilder<Firework>& t) {
    t.field("firework", &Firework::firework, "the burst it fires")
        .field("fireworkSFX", &Firework::fireworkSFX, "clips, one played at random")
        .field("activated", &Firework::activated, "fired already");
}

void Firework::onFirstFrame() {
    // Clears any value loaded for the field, so each start begins unfired.
    activated = false;
}

void Firework::onTriggerExit2D(engine::Collider2D& other) {
    if (activated || !other.gameObject()->compareTag("Player"))
        return;
    activated = true;
    if (engine::ParticleSystem* p = firework.tryGet())
        p->play();
    // An empty list means a silent burst; there would be no valid index to pick.
    if (!fireworkSFX.empty()) {
        const int i = engine::Random::range(0, static_cast<int>(fireworkSFX.size()));
        TrapSound::Play2D(fireworkSFX[static_cast<std::size_t>(i)], transform().position());
    }
}

}  // namespace game
