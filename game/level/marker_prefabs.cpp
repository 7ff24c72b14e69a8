/*
 * Builds five kinds of level marker in code. registerAll ties each prefab name to a builder, and a
 * builder fills the object it is given with child objects, renderers and, where the marker reacts
 * to touch, a trigger, then adds the marker's component. Parts that component works with later,
 * such as the title, the ice or the flag pole, are handed to it as pointers. Kill zones and water
 * can be resized by the map, so their drawn parts go through Fit, while the other markers keep
 * fixed sizes measured from their ground point.
 */
#include "game/level/marker_prefabs.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/finish.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/level/start_board.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/level/stickman_water.hpp"
#include "game/level/trigger_fit.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

constexpr Color kInk{0.11f, 0.11f, 0.15f, 1.0f};
constexpr Color kWoodDark{0.42f, 0.27f, 0.16f, 1.0f};
constexpr Color kWood{0.82f, 0.60f, 0.35f, 1.0f};
constexpr Color kSteel{0.62f, 0.66f, 0.72f, 1.0f};
constexpr Color kWater{0.18f, 0.52f, 0.92f, 0.45f};
constexpr Color kFoam{0.78f, 0.93f, 1.0f, 0.9f};
constexpr Color kIce{0.84f, 0.95f, 1.0f, 1.0f};

// Boards and posts far behind the figure; spikes and confetti nearer, still under it.
constexpr int kBehind = -5;
constexpr int kInFront = 5;
// Water covers the figure, so one that sinks into it is under the surface.
constexpr int kOverFigure = PlayerPrefab::kSortingOrder + 1;
// The 2 is the highest step BuildWater adds: the body draws at kOverFigure, the foam line and
// bubbles at +1, the ice at +2. A new layer above the ice needs a larger number here as well.
static_assert(kOverFigure + 2 < PlayerPrefab::kBurstSortingOrder,
              "the death burst flies over the water and its ice");

GameObject* Child(GameObject& parent, const char* name, Vector3 at = {}) {
    return PrefabParts::Child(parent, name, at);
}

SpriteRenderer* Rect(GameObject& o, Vector2 size, Color color, int order) {
    return PrefabParts::Rect(o, size, color, order);
}

// Attaches a TriggerFit and returns the T the object already carries, so T has to be added before
// the call. The anchor is a fraction of the trigger box measured from its centre: {0, -0.5} is the
// middle of the bottom edge and {0, 0.5} the middle of the top edge. The two flags choose which
// dimensions follow the box.
template <class T>
T* Fit(GameObject& o, Vector2 anchor, bool fillWidth, bool fillHeight) {
    auto* fit = o.addComponent<TriggerFit>();
    fit->anchor = anchor;
    fit->fillWidth = fillWidth;
    fit->fillHeight = fillHeight;
    return o.getComponent<T>();
}

engine::BoxCollider2D* Trigger(GameObject& o, Vector2 size, Vector2 offset = {}) {
    return PrefabParts::Trigger(o, size, offset);
}

// Makes one confetti source that stays idle until something plays it; BuildFinish hands the
// returned pointers to Finish.
engine::ParticleSystem* Confetti(GameObject& parent, const char* name, Vector3 at) {
    GameObject* o = Child(parent, name, at);
    // Off while it is set up, so it does not start on enable before it learns to wait.
    o->setActive(false);
    auto* p = o->addComponent<engine::ParticleSystem>();
    p->main.duration = 1.0f;
    p->main.looping = false;
    p->main.playOnAwake = false;
    p->main.startLifetime = engine::MinMaxCurve::between(1.4f, 2.2f);
    p->main.startSpeed = engine::MinMaxCurve::between(4.0f, 7.5f);
    p->main.startSize = engine::MinMaxCurve::between(0.08f, 0.16f);
    p->main.startRotation = engine::MinMaxCurve::between(0.0f, 360.0f);
    p->main.startColor = engine::MinMaxGradient::between(Color{1.0f, 0.25f, 0.35f, 1.0f},
                                                         Color{1.0f, 0.85f, 0.2f, 1.0f});
    p->main.gravityModifier = 0.6f;
    // Pieces already in the air keep their own path if the emitter moves.
    p->main.simulationSpace = engine::SimulationSpace::World;
    // Room for two overlapping bursts of 45, which make 90 pieces; a third within the 2.2 second
    // lifetime would reach 135 and be cut off by the cap.
    p->main.maxParticles = 120;
    // There is no steady stream, so one play gives just the burst at time zero.
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {engine::ParticleBurst{.time = 0.0f, .count = 45.0f}};
    p->shape.type = engine::ParticleShape::Cone;
    p->shape.angle = 35.0f;
    p->shape.radius = 0.1f;
    // Paper flutters down instead of falling like stones.
    p->limitVelocity.enabled = true;
    p->limitVelocity.limitSpeed = false;
    p->limitVelocity.drag = 1.2f;
    p->renderer.sprite = "white";
    p->setSortingOrder(kInFront);
    o->setActive(true);
    return p;
}

}  // namespace

// Maps ask for markers by these strings, so renaming one here also means changing the maps that
// use it.
void MarkerPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("Start", &BuildStart);
    prefabs.add("Checkpoint", &BuildCheckpoint);
    prefabs.add("StickmanKillzone", &BuildKillzone);
    prefabs.add("StickmanWater", &BuildWater);
    prefabs.add("Finish", &BuildFinish);
}

void MarkerPrefabs::BuildStart(GameObject& o) {
    o.setTag("Start");
    // Centred at 0.75 and 1.5 tall, the post runs from the ground point up to 1.5. The board
    // covers 1.3 to 2.2, so the two overlap, and the lower sorting order hides the post's top
    // behind the plank.
    Rect(*Child(o, "Post", {0.0f, 0.75f, 0.0f}), {0.14f, 1.5f}, kWoodDark, kBehind - 1);
    GameObject* board = Child(o, "Board", {0.0f, 1.75f, 0.0f});
    auto* plank = board->addComponent<SpriteRenderer>();
    plank->setSpriteName("panel");
    plank->setDrawMode(SpriteRenderer::DrawMode::Sliced);
    plank->setSize({2.6f, 0.9f});
    plank->setColor(kWood);
    plank->setSortingOrder(kBehind);
    auto* title = Child(*board, "Title")->addComponent<engine::TextRenderer>();
    title->setFontSize(0.4f);
    title->setBold(true);
    title->setColor(Color::white());
    title->setOutline(kInk, 0.04f);
    title->setSortingOrder(kBehind + 1);
    // No text is set on the title here; StartBoard receives the renderer and supplies the level's
    // name.
    o.addComponent<StartBoard>()->levelName = title;
}

void MarkerPrefabs::BuildCheckpoint(GameObject& o) {
    // The sign comes first: it is the sprite the checkpoint turns to its active face.
    auto* sign = Child(o, "Sign", {0.0f, 1.7f, 0.0f})->addComponent<SpriteRenderer>();
    sign->setSpriteName("star_empty");
    sign->transform().setLocalScale({0.7f, 0.7f, 1.0f});
    sign->setSortingOrder(kBehind + 1);
    // The post carries a SpriteRenderer too, so creating it before the sign would make it the
    // first sprite instead.
    Rect(*Child(o, "Post", {0.0f, 0.7f, 0.0f}), {0.12f, 1.4f}, kSteel, kBehind);
    // Round, so the turn's zero width never makes the shape degenerate.
    auto* trigger = o.addComponent<engine::CircleCollider2D>();
    // With its centre one unit up, the circle just touches the ground point and reaches 2 units
    // high and 1 unit to either side.
    trigger->setRadius(1.0f);
    trigger->setOffset({0.0f, 1.0f});
    trigger->setTrigger(true);
    o.addComponent<Checkpoint>()->activeSprite = "star";
}

void MarkerPrefabs::BuildKillzone(GameObject& o) {
    Trigger(o, {2.0f, 0.5f});
    o.addComponent<StickmanKillzone>();
    // One row of half-unit spikes along the bottom of the box.
    GameObject* row = Child(o, "Spikes");
    // The scale halves everything drawn below: a tiled size of 4 by 1 appears as 2 by 0.5, which
    // matches the starting trigger box and gives four spikes if the sprite is one unit wide.
    row->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    auto* spikes = row->addComponent<SpriteRenderer>();
    spikes->setSpriteName("spike");
    spikes->setDrawMode(SpriteRenderer::DrawMode::Tiled);
    spikes->setSize({4.0f, 1.0f});
    spikes->setSortingOrder(kInFront - 1);
    // Only the width follows the box. Filling the height as well would break the single row in a
    // tall kill zone.
    Fit<SpriteRenderer>(*row, {0.0f, -0.5f}, true, false);
}

void MarkerPrefabs::BuildWater(GameObject& o) {
    o.setTag("Water");
    Trigger(o, {4.0f, 2.0f});
    auto* water = o.addComponent<StickmanWater>();

    GameObject* body = Child(o, "Body");
    // Starts at the trigger's size, and the fit below then follows the box in both directions.
    Rect(*body, {4.0f, 2.0f}, kWater, kOverFigure);
    Fit<SpriteRenderer>(*body, {0.0f, 0.0f}, true, true);

    GameObject* surface = Child(o, "Surface");
    auto* line = surface->addComponent<engine::LineRenderer>();
    line->setWidth(0.06f);
    line->setColor(kFoam);
    line->setSortingOrder(kOverFigure + 1);
    // Keeps the foam on the top edge, whatever depth the map gives the water.
    Fit<engine::LineRenderer>(*surface, {0.0f, 0.5f}, true, false);

    GameObject* rising = Child(o, "Bubbles");
    auto* bubbles = rising->addComponent<engine::ParticleSystem>();
    // At 0.9 units per second for 2 seconds a bubble covers at most 1.8 units from its start
    // speed, a little less than the 2 units of depth the water starts with.
    bubbles->main.startLifetime = engine::MinMaxCurve::between(1.0f, 2.0f);
    bubbles->main.startSpeed = engine::MinMaxCurve::between(0.4f, 0.9f);
    bubbles->main.startSize = engine::MinMaxCurve::between(0.06f, 0.14f);
    bubbles->main.startColor = Color{0.85f, 0.95f, 1.0f, 0.7f};
    bubbles->main.maxParticles = 100;
    // Four bubbles a second living up to 2 seconds means about 8 at once, so the cap of 100
    // matters only if this rate is raised a lot.
    bubbles->emission.rateOverTime = 4.0f;
    bubbles->shape.type = engine::ParticleShape::Box;
    // A thin strip, anchored to the bottom edge by the fit below, so bubbles start along the floor
    // of the water and not throughout it.
    bubbles->shape.boxSize = {4.0f, 0.1f, 0.0f};
    bubbles->renderer.sprite = "circle";
    bubbles->setSortingOrder(kOverFigure + 1);
    Fit<engine::ParticleSystem>(*rising, {0.0f, -0.5f}, true, false);

    // The ice is solid ground on the surface: while frozen the figure walks over the water.
    GameObject* ice = Child(o, "FrozenSurface");
    ice->setLayer(GameLayers::kPlatforms);
    Rect(*ice, {4.0f, 0.22f}, kIce, kOverFigure + 2);
    // Not made a trigger, unlike the water's own box, because the figure has to stand on it.
    ice->addComponent<engine::BoxCollider2D>()->setSize({4.0f, 0.22f});
    Fit<SpriteRenderer>(*ice, {0.0f, 0.5f}, true, false);
    // Water starts unfrozen: while this object is off, the ice is neither drawn nor solid.
    // StickmanWater gets the pointer so it can switch it.
    ice->setActive(false);
    water->frozenSurface = ice;
}

void MarkerPrefabs::BuildFinish(GameObject& o) {
    // The offset is half the height, so the box stands on the ground point and reaches 3 units up.
    Trigger(o, {1.2f, 3.0f}, {0.0f, 1.5f});
    auto* finish = o.addComponent<Finish>();
    Rect(*Child(o, "Base", {0.0f, 0.1f, 0.0f}), {0.9f, 0.2f}, kInk, kBehind);
    // Lowered until the level is won; the win swings it upright.
    GameObject* pole = Child(o, "FlagPole");
    pole->transform().setLocalEulerAngles({0.0f, 0.0f, 80.0f});
    // The flag hangs under the pole object, so turning the pole carries it along and Finish needs
    // only the one pointer.
    auto* flag = Child(*pole, "Flag")->addComponent<SpriteRenderer>();
    flag->setSpriteName("flag");
    flag->transform().setLocalScale({2.4f, 2.4f, 1.0f});
    flag->setSortingOrder(kBehind + 1);
    finish->flagPole = pole;
    // Two bursts flank the pole at a height of 2.4 and the third sits above the middle at 2.9.
    finish->confetti = {Confetti(o, "Confetti Left", {-0.9f, 2.4f, 0.0f}),
                        Confetti(o, "Confetti Right", {0.9f, 2.4f, 0.0f}),
                        Confetti(o, "Confetti Top", {0.0f, 2.9f, 0.0f})};
}

}  // namespace game
