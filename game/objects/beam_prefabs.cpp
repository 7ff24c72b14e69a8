/*
 * Assembles the beam pieces in code: each builder receives an empty object and adds its colliders,
 * drawn parts, line and behaviour. registerAll ties the builders to the names by which maps ask
 * for them. Leg, Sparks and Emitter make the parts that several pieces share, and the builders
 * then hand those parts to the behaviour's public fields. Draw order is set throughout relative to
 * the player's sorting order, so a change there moves all of these pieces together.
 */
#include "game/objects/beam_prefabs.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/level/trigger_fit.hpp"
#include "game/objects/beam_looks.hpp"
#include "game/objects/ice_laser_beam.hpp"
#include "game/objects/laser_beam.hpp"
#include "game/objects/light_reciever.hpp"
#include "game/objects/mirror.hpp"
#include "game/objects/mirror_rotation.hpp"
#include "kit/characters/character.hpp"
#include "kit/controller/kit_layers.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "kit/platforms/pushable.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PrefabParts;

constexpr Color kCasing{0.24f, 0.25f, 0.30f, 1.0f};
constexpr Color kCasingLight{0.45f, 0.47f, 0.55f, 1.0f};
constexpr Color kGlass{0.80f, 0.90f, 1.0f, 1.0f};
constexpr Color kFrame{0.55f, 0.42f, 0.26f, 1.0f};
constexpr Color kRail{0.30f, 0.30f, 0.34f, 1.0f};
constexpr Color kKnob{0.95f, 0.75f, 0.25f, 1.0f};
constexpr Color kDark{0.35f, 0.33f, 0.30f, 1.0f};
constexpr Color kPlank{0.50f, 0.52f, 0.60f, 1.0f};

// Beams draw in front of the scenery and behind the figure they may cross.
constexpr int kBeamOrder = PlayerPrefab::kSortingOrder - 1;
// With the figure at order 10, pieces draw at 8, their raised details and the beams at 9, and the
// sparks at 10.
constexpr int kPieceOrder = PlayerPrefab::kSortingOrder - 2;

engine::LineRenderer* Leg(GameObject& owner, const char* name) {
    auto* line = P::Child(owner, name)->addComponent<engine::LineRenderer>();
    // A leg is one straight segment, so it needs just a start and an end.
    line->setPositionCount(2);
    // Its points are world positions; in local space the owner's own position and rotation would
    // be applied to them again.
    line->setUseWorldSpace(true);
    line->setWidth(BeamLooks::kWidth);
    line->setSortingOrder(kBeamOrder);
    return line;
}

// Sparks where a path ends, moved there by the beam.
GameObject* Sparks(GameObject& owner, Color color) {
    GameObject* o = P::Child(owner, "Sparks");
    auto* p = o->addComponent<engine::ParticleSystem>();
    p->main.startLifetime = engine::MinMaxCurve::between(0.15f, 0.35f);
    p->main.startSpeed = engine::MinMaxCurve::between(1.5f, 3.5f);
    p->main.startSize = engine::MinMaxCurve::between(0.05f, 0.12f);
    p->main.startColor = engine::MinMaxGradient::between(color, Color::white());
    // Sparks already in the air stay where they were emitted when the beam moves this object on.
    p->main.simulationSpace = engine::SimulationSpace::World;
    p->main.maxParticles = 60;
    // At 40 a second and at most 0.35 seconds of life about 14 sparks are alive, well under the
    // cap of 60.
    p->emission.rateOverTime = 40.0f;
    p->shape.type = engine::ParticleShape::Circle;
    p->shape.radius = 0.05f;
    p->renderer.sprite = "circle";
    p->setSortingOrder(kBeamOrder + 1);
    return o;
}

// The emitter's body and its aim point one unit along the object's x.
GameObject* Emitter(GameObject& o, Color lens) {
    P::Rect(*P::Child(o, "Casing"), {0.7f, 0.5f}, kCasing, kPieceOrder);
    P::Rect(*P::Child(o, "Band", {-0.15f, 0.0f, 0.0f}), {0.12f, 0.52f}, kCasingLight,
            kPieceOrder + 1);
    // The casing ends at x = 0.35 and the lens, centred at 0.3 with a radius of 0.13, reaches
    // 0.43, so it shows which end the beam leaves from.
    P::Shape(*P::Child(o, "Lens", {0.3f, 0.0f, 0.0f}), "circle", {0.26f, 0.26f}, lens,
             kPieceOrder + 1);
    // A child in local space, so turning the emitter in the map swings the aim with it.
    return P::Child(o, "Direction", {1.0f, 0.0f, 0.0f});
}

}  // namespace

void BeamPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    // The strings are lookup keys: renaming one breaks the maps that use it, and the spelling of
    // "LightReciever" is part of its key.
    prefabs.add("LaserBeam", &BuildLaserBeam);
    prefabs.add("IceLaserBeam", &BuildIceLaserBeam);
    prefabs.add("Mirror", &BuildMirror);
    prefabs.add("MirrorRotation", &BuildMirrorRotation);
    prefabs.add("LightReciever", &BuildLightReciever);
    prefabs.add("BeamPlatform", &BuildBeamPlatform);
}

void BeamPrefabs::BuildLaserBeam(GameObject& o) {
    GameObject* aim = Emitter(o, BeamLooks::LightTint());
    auto* beam = o.addComponent<LaserBeam>();
    // The beam learns its aim, line and sparks only through these fields, so a part that is made
    // but not assigned would stay idle.
    beam->direction = aim;
    beam->laserLine = Leg(o, "Beam");
    beam->hitEffect = Sparks(o, BeamLooks::LightTint());
    GameObject* along = P::Child(o, "Particles");
    auto* p = along->addComponent<engine::ParticleSystem>();
    // One fixed speed for all particles, so how far each travels depends on its lifetime alone.
    p->main.startSpeed = LaserBeam::kParticleSpeed;
    p->main.startSize = engine::MinMaxCurve::between(0.04f, 0.09f);
    p->main.startColor = Color{1.0f, 1.0f, 1.0f, 0.8f};
    // In world space a particle keeps its straight path even if the emitter turns after releasing
    // it.
    p->main.simulationSpace = engine::SimulationSpace::World;
    p->main.maxParticles = 200;
    p->emission.rateOverTime = 12.0f;
    p->shape.type = engine::ParticleShape::Cone;
    // A cone of angle 0 doesn't spread, and with the radius of 0.02 the particles stay inside the
    // beam's width.
    p->shape.angle = 0.0f;
    p->shape.radius = 0.02f;
    p->renderer.sprite = "circle";
    p->setSortingOrder(kBeamOrder + 1);
    beam->particleSystem = p;
}

void BeamPrefabs::BuildIceLaserBeam(GameObject& o) {
    GameObject* aim = Emitter(o, BeamLooks::IceTint());
    // Wired like the light beam but without the particles along its length.
    auto* beam = o.addComponent<IceLaserBeam>();
    beam->direction = aim;
    beam->laserLine = Leg(o, "Beam");
    beam->hitEffect = Sparks(o, BeamLooks::IceTint());
}

// A pane two units long along the object's x, on its own layer so only beams find it.
void BeamPrefabs::BuildMirror(GameObject& o) {
    // The tag and layer come from the same constants that other code can test, so change them
    // there and not here.
    o.setTag(Mirror::kTag);
    o.setLayer(GameLayers::kBeams);
    P::Trigger(o, {1.6f, 0.16f});
    // The frame is larger than the glass by 0.05 at each end and 0.06 on each side, which leaves a
    // visible border.
    P::Rect(*P::Child(o, "Frame"), {1.7f, 0.24f}, kFrame, kPieceOrder);
    P::Rect(*P::Child(o, "Glass"), {1.6f, 0.12f}, kGlass, kPieceOrder + 1);
    auto* mirror = o.addComponent<Mirror>();
    engine::LineRenderer* leg = Leg(o, "Leg");
    // Light() returns a new material on each call, so this leg's texture offset is its own.
    leg->setMaterial(BeamLooks::Light());
    mirror->laserLine = leg;
}

// The object is the handle; the rail it slides on is made around it, so the handle's local x
// is its place on the rail. Figures push it by walking against it (the kit's pushable), and
// jump over it to pass.
void BeamPrefabs::BuildMirrorRotation(GameObject& o) {
    GameObject* rail = GameObject::create(o.name() + " Rail", o.scene());
    // Placed on the handle before the parenting, so the handle starts at local x = 0, the middle
    // of the track. Only the position is copied: the rail itself stays level however the handle is
    // turned.
    rail->transform().setPosition(o.transform().position());
    // The handle keeps its world placement and becomes the rail's child, so moving the rail later
    // carries the handle along.
    o.transform().setParent(&rail->transform(), true);
    P::Rect(*P::Child(*rail, "Track", {0.0f, 0.05f, 0.0f}), {2.6f, 0.1f}, kRail, kPieceOrder);
    // The track is 2.6 long and centred, so its ends, where the stops stand, are at -1.3 and 1.3.
    P::Rect(*P::Child(*rail, "Stop Left", {-1.3f, 0.15f, 0.0f}), {0.1f, 0.3f}, kRail, kPieceOrder);
    P::Rect(*P::Child(*rail, "Stop Right", {1.3f, 0.15f, 0.0f}), {0.1f, 0.3f}, kRail, kPieceOrder);

    o.setLayer(GameLayers::kPlatforms);
    auto* box = o.addComponent<engine::BoxCollider2D>();
    box->setSize({0.5f, 0.5f});
    // Half the height, which puts the bottom of the box at the object's origin, level with the
    // base of the track.
    box->setOffset({0.0f, 0.25f});
    auto* body = o.addComponent<engine::Rigidbody2D>();
    // Dynamic so that it can be pushed. Without gravity it doesn't sink through the drawn rail,
    // and with rotation frozen a push can't tip it over.
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    body->setGravityScale(0.0f);
    body->setFreezeRotation(true);
    body->setMass(20.0f);
    auto* push = o.addComponent<kit::Pushable>();
    push->setPushSpeedFactor(0.5f);
    push->setGroundedRayOffset(0.3f);
    o.addComponent<MirrorRotation>();
    // Same size and offset as the collider, so figures touch the block where they see it.
    P::Rect(*P::Child(o, "Block", {0.0f, 0.25f, 0.0f}), {0.5f, 0.5f}, kCasingLight, kPieceOrder);
    P::Shape(*P::Child(o, "Knob", {0.0f, 0.25f, 0.0f}), "circle", {0.26f, 0.26f}, kKnob,
             kPieceOrder + 1);
}

void BeamPrefabs::BuildLightReciever(GameObject& o) {
    o.setTag(LightReciever::kTag);
    o.setLayer(GameLayers::kBeams);
    P::Trigger(o, {0.8f, 0.8f});
    auto* reciever = o.addComponent<LightReciever>();
    P::Shape(*P::Child(o, "Lit"), "circle", {0.8f, 0.8f}, BeamLooks::LightTint(), kPieceOrder);
    // The dark disc has the size of the lit one and sits one order above it, hiding it completely.
    // Switching this one object off is enough to make the receiver look lit.
    reciever->inactive =
        P::Shape(*P::Child(o, "Unlit"), "circle", {0.8f, 0.8f}, kDark, kPieceOrder + 1);
    // Drawn behind both discs and 0.2 wider, so a ring of 0.1 shows all round.
    P::Shape(*P::Child(o, "Rim"), "circle", {1.0f, 1.0f}, kCasing, kPieceOrder - 1);
    GameObject* glow = P::Child(o, "Glow");
    auto* p = glow->addComponent<engine::ParticleSystem>();
    p->main.startLifetime = engine::MinMaxCurve::between(0.5f, 0.9f);
    p->main.startSpeed = engine::MinMaxCurve::between(0.5f, 1.2f);
    p->main.startSize = engine::MinMaxCurve::between(0.08f, 0.16f);
    p->main.startColor = BeamLooks::LightTint();
    p->main.maxParticles = 60;
    // Emits nothing by itself; the receiver gets the system through its active field and decides
    // when it glows.
    p->emission.rateOverTime = 0.0f;
    p->shape.type = engine::ParticleShape::Circle;
    p->shape.radius = 0.4f;
    p->renderer.sprite = "soft_circle";
    // One above the figure's order, so the glow also shows over a figure standing in front.
    p->setSortingOrder(kPieceOrder + 3);
    reciever->active = p;
}

// A plank that waits at its first path point until a receiver sends it to its last. Drawn as a
// rectangle it takes the rectangle's size: a bridge, a lift or a door.
void BeamPrefabs::BuildBeamPlatform(GameObject& o) {
    o.setLayer(GameLayers::kMovingPlatforms);
    auto* box = o.addComponent<engine::BoxCollider2D>();
    box->setSize({3.0f, 0.4f});
    auto* platform = o.addComponent<kit::PathMovingPlatform>();
    // These two settings belong together: the platform waits to be started, then makes a single
    // trip instead of shuttling back and forth.
    platform->setMoveOnStart(false);
    platform->setCycleOption(kit::CycleOption::OnlyOnce);
    // The default trip is 3 units straight up, about 1.5 seconds at a steady speed of 2.
    platform->setPathPoints({{0.0f, 0.0f}, {0.0f, 3.0f}});
    platform->setMovementSpeed(2.0f);
    GameObject* plank = P::Child(o, "Plank");
    // Matches the collider's 3 by 0.4; change both together, or figures will stand on air or sink
    // into the drawing.
    P::Rect(*plank, {3.0f, 0.4f}, kPlank, kPieceOrder);
    auto* fit = plank->addComponent<TriggerFit>();
    fit->fillWidth = true;
    fit->fillHeight = true;
}

}  // namespace game
