/*
 * Runs a side-view figure: each frame it takes input, moves the body, looks for ground and passes
 * the result to the animator and the kit's controller. Moving comes before the ground check, so
 * movement works with the previous frame's grounded state while the kit gets the fresh one. The
 * dead and isWin flags gate moving and jumping, and outside calls for death, respawn and winning
 * change them between frames. Facing is held in the sign of the local x scale, and riding a
 * carrier is simply being its child.
 */
#include "game/characters/player_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/debug_draw.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/characters/player_event.hpp"
#include "game/characters/stickman.hpp"
#include "game/data/assets_manager.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/controller/kit_layers.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "kit/sound/sound_manager.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace game {

namespace {

// 180 divided by pi: an arc cosine of 1.5708 becomes 90 degrees.
constexpr float kRadToDeg = 57.2957795f;
// How far a death sound carries.
constexpr float kDeathSoundDistance = 15.0f;
// Dust puffs per unit run while on the ground.
constexpr float kRunDustPerUnit = 3.0f;

// Only the player's moves start the level: an idle figure's brain steers it as well.
void moved(PlayerController* figure) {
    // A figure without a Character is taken for the player's and does broadcast.
    const auto* character = figure->getComponent<kit::Character>();
    if (character && character->characterType() == kit::CharacterType::AI)
        return;
    kit::EventBus::broadcast(PlayerEvent{PlayerEventType::Moved, figure});
}

// The nearest solid collider among query hits, leaving out triggers and our own body.
engine::RaycastHit2D firstSolid(std::span<const engine::RaycastHit2D> hits,
                                const engine::Rigidbody2D* self) {
    // Takes the first hit that passes both tests, so the result is the nearest one only while the
    // query hands over its hits ordered by distance.
    for (const engine::RaycastHit2D& h : hits) {
        if (!h.collider || h.collider->isTrigger())
            continue;
        // The ground rays start at the figure's own position, so its own collider can be the first
        // thing they meet. Counting it would leave the figure grounded in mid-air.
        if (self && h.collider->attachedRigidbody() == self)
            continue;
        return h;
    }
    return {};
}

}  // namespace

// Only settings and callable methods are listed. Running state such as dead, grounded and isWin
// stays out, since the methods below set it during play.
void PlayerController::describe(engine::TypeBuilder<PlayerController>& t) {
    t.field("animator", &PlayerController::animator, "gets the figure's parameters")
        .field("model", &PlayerController::model, "the skeleton that wears the skins")
        .field("renderer", &PlayerController::renderer, "hidden on a fatal death")
        .field("speed", &PlayerController::speed, "horizontal speed at full input, units/s")
        .field("jumpForce", &PlayerController::jumpForce, "upward impulse of a jump")
        .field("runParticle", &PlayerController::runParticle,
               "running dust; the first one turns with the figure")
        .field("groundLayer", &PlayerController::groundLayer,
               "layer names that count as ground and as walls")
        .field("groundedCastLength", &PlayerController::groundedCastLength,
               "length of the three ground rays from the object's height")
        .field("frontCastLength", &PlayerController::frontCastLength,
               "width of the wall-check box and how far it is cast")
        .field("frontCastHeight", &PlayerController::frontCastHeight,
               "height of the wall-check box")
        .field("frontCastOffset", &PlayerController::frontCastOffset,
               "height of the wall-check box's centre above the object")
        .field("respawnHeight", &PlayerController::respawnHeight,
               "how far above a respawn point the figure's position goes")
        .field("disableGroundedRayAfterJump", &PlayerController::disableGroundedRayAfterJump,
               "seconds after a jump without ground checks")
        .field("DropParticles", &PlayerController::DropParticles, "burst of a fatal death")
        .field("DropCount", &PlayerController::DropCount, "drops per burst at scale 1")
        .field("RandDropLifetime", &PlayerController::RandDropLifetime,
               "random cut of a drop's lifetime, 0 to 1")
        .field("RandDropSpeed", &PlayerController::RandDropSpeed,
               "random cut of a drop's speed, 0 to 1")
        .field("_gravityModifier", &PlayerController::_gravityModifier,
               "gravity of the drops at scale 1")
        .field("popSound", &PlayerController::popSound, "clip of a fatal death")
        .field("deadSound", &PlayerController::deadSound, "clip of an ordinary death")
        .field("jumpSFX", &PlayerController::jumpSFX, "clip of a jump")
        .field("landingSFX", &PlayerController::landingSFX, "clip of a landing")
        .method("SetJump", &PlayerController::SetJump)
        .method("KillPlayer", &PlayerController::KillPlayer)
        .method("SetWin", &PlayerController::SetWin)
        .method("PlayDrops", &PlayerController::PlayDrops);
}

void PlayerController::onCreate() {
    // Stateless, so setting it again for every figure is harmless and it never dangles.
    kit::KillOnTouch::setRoute(&PlayerController::RouteKitKill);
}

// Looks for the figure on the victim or its parents, so a touched child object counts too. False
// means there was no figure to handle; true comes back even when the figure was dead already.
bool PlayerController::RouteKitKill(kit::KillOnTouch& /*zone*/, engine::GameObject& victim) {
    auto* figure = victim.getComponentInParent<PlayerController>();
    if (!figure)
        return false;
    // The level's death (respawn, lives) when a level is listening; else the figure's own.
    kit::EventBus::broadcast(PlayerEvent{PlayerEventType::KilledByKit, figure});
    // A listener may have killed the figure during the broadcast, which shows in dead. The
    // fallback is the ordinary death, without drops and with the renderer left on.
    if (!figure->dead)
        figure->KillPlayer(false);
    return true;
}

void PlayerController::onFirstFrame() {
    // Kept as a handle and fetched with tryGet at each use, so a figure without a body skips the
    // physics steps.
    rigidbody2D = getComponent<engine::Rigidbody2D>();
    grounded = false;
    // Figures put together by hand may leave these to be found.
    if (!animator)
        animator = gameObject()->getComponentInChildren<engine::Animator>();
    if (!model)
        model = gameObject()->getComponentInChildren<skeleton::SkeletonRenderer>();
    // Has to come after the model lookup above, because the model found there serves as the
    // renderer.
    if (!renderer)
        renderer = model.tryGet();
}

// The order matters: input is read before Move uses it, GroundCheck follows the move, and FeedKit
// goes last so that it reports this frame's wall and ground results. Speed goes out without its
// sign because the scale already shows the direction; YVelocity keeps its sign to tell rising from
// falling.
void PlayerController::onUpdate() {
    ReadInput();
    Move();
    if (engine::Rigidbody2D* body = rigidbody2D.tryGet())
        SetAnimatorFloat("Speed", std::abs(body->velocity().x));
    GroundCheck();
    SetAnimatorBool("Grounded", grounded);
    if (engine::Rigidbody2D* body = rigidbody2D.tryGet())
        SetAnimatorFloat("YVelocity", body->velocity().y);
    FeedKit();
}

void PlayerController::ReadInput() {
    // An idle figure of a two-figure level is steered by its brain (SetHorizontalInput).
    const auto* character = getComponent<kit::Character>();
    // Leaves horizontalInput untouched, so the brain's last direction holds until it sets another.
    if (character && character->characterType() == kit::CharacterType::AI)
        return;
    kit::InputManager* input =
        kit::InputManager::forPlayer(character ? character->playerId() : kPlayerId);
    if (!input) {
        // Without an input manager the last value would otherwise keep the figure running.
        horizontalInput = 0.0f;
        return;
    }
    // Values between the limits pass through, so a half-tilted stick gives half speed: 0.5 with a
    // speed of 8 moves at 4 units/s.
    horizontalInput = std::clamp(input->primaryMovement().x, -1.0f, 1.0f);
    if (input->jumpButton().isDown())
        SetJump();
}

// Sets the horizontal velocity directly each frame and carries the vertical one over, so gravity
// and jumps keep working.
void PlayerController::Move() {
    engine::Rigidbody2D* body = rigidbody2D.tryGet();
    if (!body)
        return;
    const engine::Vector2 velocity = body->velocity();
    // A dead or winning figure stops sideways but may still fall to the ground. The wall flag is
    // cleared so that FeedKit doesn't go on reporting a wall from an earlier frame.
    if (dead || isWin) {
        wallAhead_ = false;
        body->setVelocity({0.0f, velocity.y});
        return;
    }
    if (horizontalInput != 0.0f) {
        moved(this);
        // With no input this block is skipped and the last facing stays. The whole scale is
        // overwritten, so a size set on this transform is lost at the first step; size belongs on
        // a child.
        const float sign = horizontalInput > 0.0f ? 1.0f : -1.0f;
        transform().setLocalScale({sign, 1.0f, 1.0f});
        if (!runParticle.empty()) {
            if (engine::ParticleSystem* dust = runParticle.front().tryGet())
                dust->transform().setLocalScale({sign, 1.0f, 1.0f});
        }
    }

    // The exact comparison works because the block above writes exactly 1 or -1. Any other
    // starting scale reads as facing left until the first move.
    const float facing = transform().localScale().x == 1.0f ? 1.0f : -1.0f;
    const engine::Vector2 at = transform().position().xy();
    // The box starts centred on the figure and travels its own width, so its front edge ends one
    // and a half widths ahead: 0.3 units for a frontCastLength of 0.2. The cast follows the turn
    // above, so steering away from a wall frees the figure in the same frame.
    wallAhead_ = static_cast<bool>(BoxCast({at.x, at.y + frontCastOffset},
                                           {frontCastLength, frontCastHeight}, 0.0f, {facing, 0.0f},
                                           frontCastLength, groundMask()));
    // Against a wall the velocity is left to the contact: setting it would press the figure
    // into the wall and hold it there by friction.
    if (wallAhead_)
        return;

    body->setVelocity({horizontalInput * speed, velocity.y});
    // Not during the pause of the ground rays after a jump: the figure still counts as
    // grounded there, and would trail dust up into the air.
    const float rate = grounded && !jumped ? kRunDustPerUnit : 0.0f;
    // At most the first two systems get the rate; further entries keep their own.
    for (std::size_t i = 0; i < runParticle.size() && i < 2; ++i) {
        if (engine::ParticleSystem* dust = runParticle[i].tryGet())
            dust->emission.rateOverDistance = rate;
    }
}

// Casts three rays down and treats the figure as grounded if one of them finds something solid.
// Also ends the jump state and remembers what the figure stands on.
void PlayerController::GroundCheck() {
    // Just after a jump the rays still reach the floor and would clear jumped at once. During the
    // pause the earlier grounded state stays as it is. A pause of 0.1 s lasts about five frames of
    // 0.02 s.
    if (disableGroundedRayAfterJumptimer > 0.0f) {
        disableGroundedRayAfterJumptimer -= engine::Time::deltaTime();
        return;
    }
    const engine::Vector2 at = transform().position().xy();
    float left = at.x;
    float right = at.x;
    // Rays at both collider edges keep the figure grounded on a ledge when its middle is already
    // over the gap. Without a collider all three rays fall together at the centre.
    if (const auto* collider = getComponent<engine::Collider2D>()) {
        const engine::Bounds b = collider->bounds();
        left = b.min().x;
        right = b.max().x;
    }
    const std::uint32_t mask = groundMask();
    const engine::Rigidbody2D* self = rigidbody2D.tryGet();
    auto ray = [&](float x) -> engine::GameObject* {
        // Room for several hits, because triggers and the figure's own colliders, which firstSolid
        // passes over, may lie before the floor.
        std::array<engine::RaycastHit2D, 4> hits;
        const int n =
            engine::Physics2D::raycast({x, at.y}, {0.0f, -1.0f}, hits, groundedCastLength, mask);
        const engine::RaycastHit2D hit =
            firstSolid(std::span(hits.data(), static_cast<std::size_t>(n)), self);
        if (engine::DebugDraw::enabled()) {
            engine::DebugDraw::ray({x, at.y, 0.0f}, {0.0f, -groundedCastLength, 0.0f},
                                   hit ? engine::Color::green() : engine::Color::red());
        }
        return hit ? hit.gameObject() : nullptr;
    };
    engine::GameObject* leftHit = ray(left);
    engine::GameObject* rightHit = ray(right);
    engine::GameObject* middleHit = ray(at.x);
    // StandingOn keeps its old value here, so it means something only while grounded is true.
    if (!leftHit && !rightHit && !middleHit) {
        grounded = false;
        return;
    }
    // The sound belongs to the change from air to ground. As grounded starts out false, the first
    // contact after the figure appears plays it too.
    if (!grounded) {
        grounded = true;
        PlaySound(landingSFX, false);
    }
    // Cleared on every successful check rather than only on landing: a hop that ends within the
    // pause never turned grounded off.
    jumped = false;
    SetAnimatorBool("Jumped", false);
    // Over two objects the left edge decides, then the right; the middle counts only when both
    // edges hang free.
    StandingOn = leftHit ? leftHit : rightHit ? rightHit : middleHit;
}

// Copies this frame's results into the kit's own components, so kit code sees the movement done
// here. Both components are optional and handled separately.
void PlayerController::FeedKit() {
    auto* fed = getComponent<kit::FedCharacterController>();
    auto* character = getComponent<kit::Character>();
    const bool facingRight = transform().localScale().x == 1.0f;
    if (fed) {
        kit::FeedFrame frame;
        frame.grounded = grounded;
        // The wall check looks only ahead, so the side behind the figure is always reported free.
        frame.collidingLeft = wallAhead_ && !facingRight;
        frame.collidingRight = wallAhead_ && facingRight;
        if (const engine::Rigidbody2D* body = rigidbody2D.tryGet())
            frame.speed = body->velocity();
        // This is the input, not the actual movement: a figure pushing against a wall still
        // reports its full value.
        frame.normalizedHorizontalSpeed = horizontalInput;
        frame.dead = dead;
        fed->apply(frame);
        // The remembered object outlives the contact, so it is passed on only while grounded.
        fed->setStandingOn(grounded ? StandingOn.tryGet() : nullptr);
    }
    if (character)
        character->face(facingRight ? kit::Facing::Right : kit::Facing::Left);
}

// Gives the id itself if the table has it or there is no table to ask, then skin 0, then the first
// row. With rows 3 and 5 in that order, asking for 9 gives 3.
int PlayerController::WornSkinId(int skinId) const {
    const AssetsManager* assets = AssetsManager::Instance().tryGet();
    if (!assets || assets->skinDatas.empty() || assets->skinDatas.contains(skinId))
        return skinId;
    const IdTable<SkinData>& skins = assets->skinDatas;
    return skins.contains(0) ? 0 : skins.rowAt(0).first;
}

void PlayerController::SetSkin(int skinId, bool /*playFeedback*/) {
    AssetsManager* assets = AssetsManager::Instance().tryGet();
    if (!assets)
        return;
    const IdTable<SkinData>& skins = assets->skinDatas;
    // Must come before the lookup: for an empty table WornSkinId returns the id unchanged, and
    // there would be no row to read.
    if (skins.empty())
        return;
    if (const int worn = WornSkinId(skinId); worn != skinId) {
        // A stored or offered id the table lacks must not cost the level its figure.
        engine::Log::warning(
            "PlayerController on '{}': no skin {} in the skin table; wearing skin {}",
            gameObject()->name(), skinId, worn);
        skinId = worn;
    }
    const SkinData& skin = skins[skinId];
    engine::Animator* a = animator.tryGet();
    skeleton::SkeletonRenderer* m = model.tryGet();
    if (a && m)
        assets->SetAnimatorSkin(skin, *a, *m);
}

// Ignored in the air, when dead or after a win, so callers may ask at will. The Moved event goes
// out only for a jump that is accepted.
void PlayerController::SetJump() {
    if (dead || !grounded || isWin)
        return;
    moved(this);
    // The carrier is left first, so its motion no longer drags the figure along in the air.
    StopRiding();
    jumped = true;
    SetAnimatorBool("Jumped", true);
    disableGroundedRayAfterJumptimer = disableGroundedRayAfterJump;
    PlaySound(jumpSFX, false);
    if (engine::Rigidbody2D* body = rigidbody2D.tryGet()) {
        // Falling or rising speed is wiped so that each jump starts alike. With mass 1 and a
        // jumpForce of 10, a figure sinking at 3 leaves at 10 instead of 7.
        body->setVelocity({body->velocity().x, 0.0f});
        body->addForce({0.0f, jumpForce}, engine::ForceMode2D::Impulse);
    }
}

// Meant for the brain of an AI figure. On a player's figure the next ReadInput overwrites the
// value. Larger steps are cut to one, so 5 becomes 1.
void PlayerController::SetHorizontalInput(int direction) {
    horizontalInput = static_cast<float>(std::clamp(direction, -1, 1));
}

// The dead check lets sound and drops happen once per death, however many hazards touch the
// figure. A fatal death hides the renderer and bursts at scale 2; an ordinary one leaves the body
// in view.
void PlayerController::KillPlayer(bool fatal) {
    if (dead)
        return;
    if (fatal) {
        if (engine::Renderer* r = renderer.tryGet())
            r->setEnabled(false);
        PlayDrops(2.0f);
    }
    PlaySound(fatal ? popSound : deadSound, true);
    StopRiding();
    // From here on RideOn refuses the figure, so a carrier can't pick it up again before Respawn.
    dead = true;
    SetAnimatorBool("Dead", true);
}

// For a living figure this only ends the ride. Without a respawn point a dead one revives where it
// is. A win is not undone here.
void PlayerController::Respawn(engine::Transform* respawnPoint) {
    // Before the early return: a figure brought back some other way must not stay aboard.
    StopRiding();
    if (!dead)
        return;
    if (engine::Renderer* r = renderer.tryGet())
        r->setEnabled(true);
    dead = false;
    SetAnimatorBool("Dead", false);
    if (!respawnPoint)
        return;
    const engine::Vector3 at =
        respawnPoint->position() + engine::Vector3(0.0f, respawnHeight, 0.0f);
    // The kit's side comes back too (condition, collisions, health); it keeps the figure's z.
    if (auto* stickman = getComponent<Stickman>())
        stickman->RespawnAt(at, stickman->facing());
    else
        transform().setPosition(at);
}

// Asking again for the same carrier does nothing, so repeated calls during contact are harmless. A
// figure on another carrier moves straight over.
void PlayerController::RideOn(engine::Transform& carrier) {
    if (transform().parent() == &carrier || dead)
        return;
    transform().setParent(&carrier, true);
    engine::Log::debug("PlayerController '{}': rides '{}'", gameObject()->name(),
                       carrier.gameObject()->name());
}

// Hands the figure to the given parent, or to none when it is null. A figure already there is left
// alone, which makes the call cheap for jumps and deaths on plain ground.
void PlayerController::StopRiding(engine::Transform* to) {
    engine::Transform* from = transform().parent();
    if (from == to)
        return;
    transform().setParent(to, true);
    if (from)
        engine::Log::debug("PlayerController '{}': leaves '{}'", gameObject()->name(),
                           from->gameObject()->name());
}

// Reports whatever parent the transform has, including one not set through RideOn.
engine::Transform* PlayerController::Riding() const {
    return transform().parent();
}

void PlayerController::ReleaseRiders(engine::Transform& carrier) {
    // A scene going away takes its riders along anyway.
    const engine::Scene* scene = carrier.gameObject()->scene();
    if (!scene || !scene->live())
        return;
    // Runs backwards because each release takes a child out of the list. Going forwards with two
    // riders, releasing number 0 would move the second into its place and the loop would miss it.
    // Only direct children are looked at.
    for (int i = carrier.childCount() - 1; i >= 0; --i) {
        engine::Transform* child = carrier.child(i);
        if (auto* figure = child ? child->gameObject()->getComponent<PlayerController>() : nullptr)
            figure->StopRiding();
    }
}

// Sends the lasting flags to the animator again, for when it has lost its parameters. Speed and
// YVelocity are left out because onUpdate writes them every frame.
void PlayerController::RefreshAnimator() const {
    SetAnimatorBool("Dead", dead);
    SetAnimatorBool("Jumped", jumped);
    SetAnimatorBool("Grounded", grounded);
    if (isWin) {
        if (engine::Animator* a = animator.tryGet())
            a->setInteger("Win", winPose_);
    }
}

// The pose is stored as well as sent, so RefreshAnimator can repeat it. With isWin set, Move halts
// the figure and SetJump refuses.
void PlayerController::SetWin(int pose) {
    isWin = true;
    winPose_ = pose;
    if (engine::Animator* a = animator.tryGet())
        a->setInteger("Win", pose);
}

// Emits a burst, then edits the particles in a copied table to vary them. Scale 2 doubles count,
// gravity and speed.
void PlayerController::PlayDrops(float scale) {
    engine::ParticleSystem* drops = DropParticles.tryGet();
    if (!drops)
        return;
    // Computed from the setting each time rather than from the current value, so repeated bursts
    // don't add up.
    drops->main.gravityModifier = _gravityModifier * scale;
    // Rounds to the nearest whole drop: 15 drops at scale 0.5 make 7.5, so 8 are emitted.
    drops->emit(static_cast<int>(std::lround(static_cast<float>(DropCount) * scale)));
    PrepareTable(*drops, _drops);
    // The square root makes a drop's area, not its width, follow the scale: at 2 it is about 1.41
    // times as wide.
    const float sizeScale = std::sqrt(scale);
    for (engine::Particle& p : _drops) {
        // With RandDropLifetime at 0.4 the factor lies between 0.6 and 1.
        const float life = 1.0f - engine::Random::value() * RandDropLifetime;
        // Remaining life shrinks with the start, so the drop's age stays where it was.
        p.startLifetime *= life;
        p.remainingLifetime *= life;
        // With RandDropSpeed at 0.5 and scale 2, the speed is multiplied by something between 1
        // and 2.
        p.velocity = p.velocity * ((1.0f - engine::Random::value() * RandDropSpeed) * scale);
        p.rotation = GetAngle(p.velocity.xy());
        p.startSize *= sizeScale;
    }
    // The loop changed copies only; this puts them into the system.
    drops->setParticles(_drops);
}

// Sweeps a box and returns the first solid hit, or an empty one that tests false. The debug view
// shows the box at its start and where it stopped, or at full distance if nothing was hit.
engine::RaycastHit2D PlayerController::BoxCast(engine::Vector2 origin, engine::Vector2 size,
                                               float angle, engine::Vector2 direction,
                                               float distance, std::uint32_t mask) const {
    const std::vector<engine::RaycastHit2D> hits =
        engine::Physics2D::boxCastAll(origin, size, angle, direction, distance, mask);
    const engine::RaycastHit2D hit = firstSolid(hits, rigidbody2D.tryGet());
    if (engine::DebugDraw::enabled()) {
        const engine::Vector2 along = direction.normalized() * (hit ? hit.distance : distance);
        const engine::Vector3 box(size.x, size.y, 0.0f);
        engine::DebugDraw::box(engine::Vector3(origin), box, engine::Color::white());
        engine::DebugDraw::box(engine::Vector3(origin + along), box,
                               hit ? engine::Color::red() : engine::Color::green());
        if (hit)
            engine::DebugDraw::ray(engine::Vector3(hit.point), engine::Vector3(hit.normal * 0.5f),
                                   engine::Color::blue());
    }
    return hit;
}

// Degrees away from straight up, positive to the right: (1, 0) gives 90, (-1, 0) gives -90 and (0,
// -1) gives 180.
float PlayerController::GetAngle(engine::Vector2 v) {
    const float length = v.magnitude();
    // A drop with no speed has no direction, and dividing by its length would fail.
    if (length < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, for which acos returns NaN.
    const float cosine = std::clamp(engine::Vector2::dot({0.0f, 1.0f}, v) / length, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * kRadToDeg;
    return v.x >= 0.0f ? degrees : -degrees;
}

// The buffer is made exactly as long as the particle count, so no entries from an earlier burst
// are written back. It is reused when the count is unchanged.
void PlayerController::PrepareTable(const engine::ParticleSystem& system,
                                    std::vector<engine::Particle>& buffer) {
    const auto count = static_cast<std::size_t>(system.particleCount());
    if (buffer.size() != count)
        buffer = std::vector<engine::Particle>(count);
    system.getParticles(buffer);
}

std::uint32_t PlayerController::groundMask() const {
    return groundLayer.mask(*this, "groundLayer");
}

// A missing sound manager or an unset clip is silently accepted; only a name that fails to load is
// logged.
void PlayerController::PlaySound(const std::string& clip, bool positional) const {
    kit::SoundManager* sound = kit::SoundManager::instance();
    if (!sound || clip.empty())
        return;
    const auto* audio = engine::Resources::load<engine::AudioClip>(clip);
    if (!audio) {
        engine::Log::warning("PlayerController on '{}': no sound named '{}'", gameObject()->name(),
                             clip);
        return;
    }
    if (positional)
        sound->playSound3D(audio, transform().position(), kDeathSoundDistance, false, 1.0f);
    else
        sound->playSound(audio, transform().position());
}

// A figure without an animator is allowed: the value is dropped and the game logic runs on.
void PlayerController::SetAnimatorFloat(const char* name, float value) const {
    if (engine::Animator* a = animator.tryGet())
        a->setFloat(name, value);
}

void PlayerController::SetAnimatorBool(const char* name, bool value) const {
    if (engine::Animator* a = animator.tryGet())
        a->setBool(name, value);
}

}  // namespace game
