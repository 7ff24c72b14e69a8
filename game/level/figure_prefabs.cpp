#include "game/level/figure_prefabs.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/characters/stickman_audio_source.hpp"
#include "game/characters/stickman_auto_destroy.hpp"
#include "game/characters/stickman_hidden_room.hpp"
#include "game/characters/stickman_pushable.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/level/trigger_fit.hpp"
#include "kit/characters/character.hpp"
#include "kit/controller/kit_layers.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;

constexpr Color kCrate{0.74f, 0.52f, 0.3f, 1.0f};
constexpr Color kPlank{0.62f, 0.44f, 0.26f, 1.0f};
// The rock a hidden room hides behind: like the ground's darker layers.
constexpr Color kCover{0.2f, 0.17f, 0.2f, 1.0f};
constexpr Color kNote{0.95f, 0.85f, 0.45f, 0.9f};

// Props stand behind the figure; a room's cover hides it.
constexpr int kProp = PlayerPrefab::kSortingOrder - 2;
constexpr int kOverFigure = PlayerPrefab::kSortingOrder + 2;
static_assert(kOverFigure < PlayerPrefab::kBurstSortingOrder,
              "a death inside a hidden room still shows its burst");

// A sliced sprite that the map's box sizes on the first frame.
SpriteRenderer* Face(GameObject& o, const char* sprite, Color color, int order) {
    GameObject* face = PrefabParts::Child(o, "Face");
    SpriteRenderer* r = PrefabParts::Shape(*face, sprite, {1.0f, 1.0f}, color, order);
    auto* fit = face->addComponent<TriggerFit>();
    fit->fillWidth = true;
    fit->fillHeight = true;
    return r;
}

engine::BoxCollider2D* Box(GameObject& o, Vector2 size, bool trigger) {
    auto* box = o.addComponent<engine::BoxCollider2D>();
    box->setSize(size);
    box->setTrigger(trigger);
    return box;
}

void OnLayer(GameObject& o, const char* name) {
    if (const int layer = engine::Layers::nameToLayer(name); layer >= 0)
        o.setLayer(layer);
}

}  // namespace

void FigurePrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("Partner", &PlayerPrefab::BuildPartner);
    prefabs.add("StickmanPushable", &BuildPushable);
    prefabs.add("StickmanHiddenRoom", &BuildHiddenRoom);
    prefabs.add("StickmanAutoDestroy", &BuildAutoDestroy);
    prefabs.add("StickmanAudioSource", &BuildAudioSource);
}

void FigurePrefabs::BuildPushable(GameObject& o) {
    // Ground to the figures: they stand on it and their wall checks stop at it.
    OnLayer(o, kit::KitLayers::kPlatforms);
    auto* box = Box(o, {1.0f, 1.0f}, false);
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    // The kit's push moves the block and lets it fall; the body only carries its collisions
    // and the ride of a figure on top.
    body->setGravityScale(0.0f);
    body->setFreezeRotation(true);
    body->setMass(20.0f);
    auto* block = o.addComponent<StickmanPushable>();
    block->rigidbody2D = body;
    block->collider2D = box;
    // A crate is heavier than the figure's run: half its speed.
    block->setPushSpeedFactor(0.5f);
    // Its side rays go out at the figure's full width, above the round of its feet.
    block->setGroundedRayOffset(0.3f);
    Face(o, "panel", kCrate, kProp);
}

void FigurePrefabs::BuildHiddenRoom(GameObject& o) {
    Box(o, {4.0f, 3.0f}, true);
    auto* room = o.addComponent<StickmanHiddenRoom>();
    room->spriteShapeRenderer = Face(o, "white", kCover, kOverFigure);
}

void FigurePrefabs::BuildAutoDestroy(GameObject& o) {
    OnLayer(o, kit::KitLayers::kPlatforms);
    Box(o, {2.0f, 0.3f}, false);
    o.addComponent<StickmanAutoDestroy>();
    Face(o, "panel", kPlank, kProp);
}

void FigurePrefabs::BuildAudioSource(GameObject& o) {
    o.addComponent<StickmanAudioSource>();
    // Notes rising from where the sound comes from, so a player sees why it is there.
    GameObject* notes = PrefabParts::Child(o, "Notes");
    notes->setActive(false);
    auto* p = notes->addComponent<engine::ParticleSystem>();
    p->main.startLifetime = engine::MinMaxCurve::between(1.2f, 1.8f);
    p->main.startSpeed = engine::MinMaxCurve::between(0.4f, 0.8f);
    p->main.startSize = engine::MinMaxCurve::between(0.12f, 0.22f);
    p->main.startColor = kNote;
    p->main.maxParticles = 30;
    p->emission.rateOverTime = 2.0f;
    p->shape.type = engine::ParticleShape::Cone;
    p->shape.angle = 20.0f;
    p->shape.radius = 0.1f;
    p->renderer.sprite = "circle";
    p->setSortingOrder(kProp);
    notes->setActive(true);
}

}  // namespace game
