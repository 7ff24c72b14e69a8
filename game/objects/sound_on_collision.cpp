/*
 * Collisions and triggers both end in PlayAt(), which picks a clip and plays it where the touching
 * object is.
 */
#include "game/objects/sound_on_collision.hpp"

#include "engine/core/transform.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/collision2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/random.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

void SoundOnCollision::describe(engine::TypeBuilder<SoundOnCollision>& t) {
    t.field("collisionSound", &SoundOnCollision::collisionSound, "clips, one played at random");
}

void SoundOnCollision::onCollisionEnter2D(const engine::Collision2D& collision) {
    // The sound is placed at the transform's position, not at a contact point; a collision without
    // a transform is silent.
    if (collision.transform)
        PlayAt(collision.transform->position());
}

void SoundOnCollision::onTriggerEnter2D(engine::Collider2D& other) {
    PlayAt(other.transform().position());
}

void SoundOnCollision::PlayAt(engine::Vector3 position) const {
    // An empty list has no valid index to draw, so this must come before the random pick.
    if (collisionSound.empty())
        return;
    const int i = engine::Random::range(0, static_cast<int>(collisionSound.size()));
    TrapSound::Play3D(collisionSound[static_cast<std::size_t>(i)], position, kHeardWithin);
}

}  // namespace game
