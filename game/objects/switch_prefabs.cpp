#include "game/objects/switch_prefabs.hpp"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/math/color.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/area_effector2d.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/characters/stickman_audio_source.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/level/trigger_fit.hpp"
#include "game/objects/button_switch.hpp"
#include "game/objects/button_switch_touch.hpp"
#include "game/objects/double_button_switch.hpp"
#include "game/objects/fan.hpp"
#include "game/objects/fountain.hpp"
#include "game/objects/grass.hpp"
#include "game/objects/item_fan.hpp"
#include "game/objects/item_sling_shot.hpp"
#include "game/objects/lo_xo.hpp"
#include "game/objects/objest_set_child.hpp"
#include "game/objects/switch_platform.hpp"
#include "game/objects/toggle_fan_switch.hpp"
#include "game/objects/toggle_switch.hpp"
#include "kit/controller/kit_layers.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PrefabParts;

constexpr Color kWood{0.62f, 0.40f, 0.22f, 1.0f};
constexpr Color kWoodDark{0.45f, 0.28f, 0.16f, 1.0f};
constexpr Color kIron{0.36f, 0.38f, 0.44f, 1.0f};
constexpr Color kSteel{0.72f, 0.76f, 0.82f, 1.0f};
constexpr Color kRubber{0.75f, 0.22f, 0.2f, 1.0f};
constexpr Color kSignal{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Color kWater{0.45f, 0.75f, 1.0f, 0.85f};
constexpr Color kWind{0.9f, 0.95f, 1.0f, 0.6f};
constexpr Color kPlatform{0.5f, 0.55f, 0.65f, 1.0f};

// Props stand just behind the figure.
constexpr int kPropOrder = PlayerPrefab::kSortingOrder - 3;

void OnLayer(GameObject& o, const char* name) {
    if (const int layer = engine::Layers::nameToLayer(name); layer >= 0)
        o.setLayer(layer);
}

// A lever on a pivot 0.1 above the ground: a stick with a knob, turned about the pivot.
GameObject* Lever(GameObject& o) {
    P::Rect(*P::Child(o, "Base", {0.0f, 0.06f, 0.0f}), {0.7f, 0.12f}, kIron, kPropOrder);
    GameObject* lever = P::Child(o, "Lever", {0.0f, 0.1f, 0.0f});
    P::Rect(*P::Child(*lever, "Stick", {0.0f, 0.35f, 0.0f}), {0.1f, 0.7f}, kWoodDark,
            kPropOrder - 1);
    P::Shape(*P::Child(*lever, "Knob", {0.0f, 0.72f, 0.0f}), "circle", {0.24f, 0.24f}, kRubber,
             kPropOrder - 1);
    return lever;
}

// The area a walker tips a lever in: over it, from the ground up.
engine::BoxCollider2D* LeverArea(GameObject& o) {
    return P::Trigger(o, {1.4f, 0.6f}, {0.0f, 0.3f});
}

// Stripes of water running along the texture's x, repeating.
std::shared_ptr<engine::Texture> WaterTexture() {
    constexpr int kW = 16, kH = 8;
    auto tex = engine::Texture::create(kW, kH, "fountain water");
    std::vector<engine::Color32> px(static_cast<std::size_t>(kW * kH));
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool streak = (x + 3 * y) % kW < 5;
            const auto a = static_cast<std::uint8_t>(streak ? 255 : 170);
            px[static_cast<std::size_t>(y * kW + x)] =
                streak ? engine::Color32{230, 245, 255, a} : engine::Color32{120, 190, 255, a};
        }
    }
    tex->setPixels({0, 0, kW, kH}, px);
    return tex;
}

engine::ParticleSystem* Streaks(GameObject& parent, const char* name, float speed, int order) {
    GameObject* o = P::Child(parent, name);
    o->setActive(false);
    auto* p = o->addComponent<engine::ParticleSystem>();
    p->main.startSpeed = engine::MinMaxCurve::between(speed * 0.8f, speed * 1.2f);
    p->main.startSize = engine::MinMaxCurve::between(0.08f, 0.2f);
    p->main.startColor = kWind;
    p->main.maxParticles = 80;
    p->emission.rateOverTime = 20.0f;
    // Up from a line across the fan.
    p->shape.type = engine::ParticleShape::Cone;
    p->shape.angle = 4.0f;
    p->shape.radius = 0.8f;
    p->renderer.sprite = "soft_circle";
    p->setSortingOrder(order);
    o->setActive(true);
    return p;
}

}  // namespace

void SwitchPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("PathMovingPlatform", &BuildPathMovingPlatform);
    prefabs.add("SwitchPlatform", &BuildSwitchPlatform);
    prefabs.add("ItemSlingShot", &BuildItemSlingShot);
    prefabs.add("LoXo", &BuildLoXo);
    prefabs.add("ItemFan", &BuildItemFan);
    prefabs.add("Fountain", &BuildFountain);
    prefabs.add("Grass", &BuildGrass);
    prefabs.add("ButtonSwitch", &BuildButtonSwitch);
    prefabs.add("DoubleButtonSwitch", &BuildDoubleButtonSwitch);
    prefabs.add("ToggleSwitch", &BuildToggleSwitch);
    prefabs.add("ToggleFanSwitch", &BuildToggleFanSwitch);
}

// The kit's path platform as a plank on MovingPlatforms, 3 × 0.4 unless a rectangle sizes it.
// A figure standing on it rides it as its child, so it is carried sideways as well as up.
void SwitchPrefabs::BuildPathMovingPlatform(GameObject& o) {
    OnLayer(o, kit::KitLayers::kMovingPlatforms);
    o.addComponent<engine::BoxCollider2D>()->setSize({3.0f, 0.4f});
    o.addComponent<kit::PathMovingPlatform>();
    o.addComponent<ObjestSetChild>();
    GameObject* face = P::Child(o, "Face");
    P::Shape(*face, "panel", {1.0f, 1.0f}, kPlatform, kPropOrder);
    auto* fit = face->addComponent<TriggerFit>();
    fit->fillWidth = true;
    fit->fillHeight = true;
}

// A post with a lever (or, with `button`, a cap that sinks) that starts its platform.
void SwitchPrefabs::BuildSwitchPlatform(GameObject& o) {
    P::Trigger(o, {0.8f, 0.8f}, {0.0f, 0.4f});
    auto* sw = o.addComponent<SwitchPlatform>();
    GameObject* lever = Lever(o);
    sw->handle = &lever->transform();
}

// A fork on the ground with a band across its prongs at the object's point.
void SwitchPrefabs::BuildItemSlingShot(GameObject& o) {
    P::Trigger(o, {1.0f, 0.4f});
    auto* sling = o.addComponent<ItemSlingShot>();
    sling->setJumpBoost(22.0f);
    auto* band = o.addComponent<engine::LineRenderer>();
    band->setUseWorldSpace(false);
    band->setPositions({{-0.45f, 0.0f, 0.0f},
                        {-0.2f, 0.0f, 0.0f},
                        {0.0f, 0.0f, 0.0f},
                        {0.2f, 0.0f, 0.0f},
                        {0.45f, 0.0f, 0.0f}});
    band->setWidth(0.08f);
    band->setColor(kRubber);
    band->setSortingOrder(kPropOrder + 1);
    P::Rect(*P::Child(o, "Stem", {0.0f, -0.55f, 0.0f}), {0.16f, 0.5f}, kWood, kPropOrder);
    P::Rect(*P::Child(o, "Fork", {0.0f, -0.3f, 0.0f}), {0.98f, 0.12f}, kWood, kPropOrder);
    P::Rect(*P::Child(o, "Prong Left", {-0.45f, -0.12f, 0.0f}), {0.1f, 0.36f}, kWood, kPropOrder);
    P::Rect(*P::Child(o, "Prong Right", {0.45f, -0.12f, 0.0f}), {0.1f, 0.36f}, kWood, kPropOrder);
}

// A spring one unit wide: a coil squashed from its foot and a plate on top to land on.
void SwitchPrefabs::BuildLoXo(GameObject& o) {
    OnLayer(o, kit::KitLayers::kPlatforms);
    o.addComponent<engine::BoxCollider2D>()->setSize({1.0f, 0.5f});
    o.getComponent<engine::BoxCollider2D>()->setOffset({0.0f, 0.25f});
    auto* spring = o.addComponent<LoXo>();
    spring->setJumpBoost(18.0f);
    GameObject* coil = P::Child(o, "Coil");
    for (int i = 0; i < 4; ++i) {
        const float y = 0.06f + 0.1f * static_cast<float>(i);
        P::Rect(*P::Child(*coil, "Turn", {0.0f, y, 0.0f}), {0.6f, 0.05f}, kSteel, kPropOrder);
    }
    P::Rect(*P::Child(*coil, "Spine", {0.0f, 0.22f, 0.0f}), {0.06f, 0.4f}, kIron, kPropOrder - 1);
    GameObject* top = P::Child(o, "Top", {0.0f, 0.45f, 0.0f});
    P::Rect(*top, {1.0f, 0.12f}, kRubber, kPropOrder + 1);
    spring->loxoP1 = &coil->transform();
    spring->loxoP2 = &top->transform();
    spring->startPosYLoxo2 = top->transform().localPosition().y;
}

// A fan on the ground blowing up through a wind area 2 wide and 6 high.
void SwitchPrefabs::BuildItemFan(GameObject& o) {
    constexpr Vector2 kArea{2.0f, 6.0f};
    constexpr Vector2 kAreaOffset{0.0f, 3.3f};
    auto* area = P::Trigger(o, kArea, kAreaOffset);
    auto* wind = o.addComponent<engine::AreaEffector2D>();
    wind->setForceAngle(90.0f);
    wind->setForceMagnitude(60.0f);
    wind->setColliderMask(engine::Physics2D::layerMask({kit::KitLayers::kPlayer}));
    auto* fan = o.addComponent<ItemFan>();
    auto* looks = o.addComponent<Fan>();
    auto* blades = o.addComponent<engine::Animator>();
    blades->controllerFile = "animation/fan.json";
    P::Rect(*P::Child(o, "Housing", {0.0f, 0.15f, 0.0f}), {2.0f, 0.3f}, kIron, kPropOrder);
    GameObject* rotor = P::Child(o, "Blades", {0.0f, 0.3f, 0.0f});
    P::Rect(*P::Child(*rotor, "Blade A"), {1.6f, 0.1f}, kSteel, kPropOrder + 1);
    P::Rect(*P::Child(*rotor, "Blade B"), {0.1f, 0.1f}, kSteel, kPropOrder + 1);
    GameObject* effect = P::Child(o, "Wind");
    engine::ParticleSystem* fill = Streaks(*effect, "Fill", 0.5f, kPropOrder - 2);
    fill->main.startSize3D = true;
    fill->renderer.sprite = "white";
    fill->main.startColor = Color{0.9f, 0.95f, 1.0f, 0.08f};
    fill->main.maxParticles = 2;
    fill->emission.rateOverTime = 1.0f;
    fill->main.startLifetime = 2.0f;
    fill->shape.radius = 0.0f;
    engine::ParticleSystem* quick = Streaks(*effect, "Gusts", 20.0f, kPropOrder - 1);
    engine::ParticleSystem* slow = Streaks(*effect, "Drift", 6.0f, kPropOrder - 1);
    for (engine::ParticleSystem* p : {quick, slow})
        p->shape.position = {0.0f, 0.3f, 0.0f};
    GameObject* hum = P::Child(o, "Hum", {0.0f, 0.3f, 0.0f});
    auto* sound = hum->addComponent<StickmanAudioSource>();
    sound->soundFX = "sfx_whoosh";
    sound->maxDistance = 6.0f;
    sound->volume = 0.4f;
    fan->collider2D = area;
    fan->animator = blades;
    fan->effect = effect;
    fan->audioSource = sound;
    looks->boxCollider2D = area;
    looks->particleSystem1 = fill;
    looks->particleSystem2 = quick;
    looks->particleSystem3 = slow;
}

// A jet of water three units high out of a basin, its stripes running up the jet.
void SwitchPrefabs::BuildFountain(GameObject& o) {
    auto* jet = o.addComponent<engine::LineRenderer>();
    jet->setUseWorldSpace(false);
    jet->setPositions({{0.0f, 0.2f, 0.0f}, {0.0f, 3.0f, 0.0f}});
    jet->setWidths(0.5f, 0.25f);
    auto material = engine::Material::create("Fountain");
    material->setMainTexture(WaterTexture());
    jet->setMaterial(std::move(material));
    jet->setColor(kWater);
    jet->setSortingOrder(kPropOrder);
    o.addComponent<Fountain>();
    P::Rect(*P::Child(o, "Basin", {0.0f, 0.15f, 0.0f}), {1.6f, 0.3f}, kIron, kPropOrder + 1);
    P::Rect(*P::Child(o, "Pool", {0.0f, 0.32f, 0.0f}), {1.4f, 0.06f}, kWater, kPropOrder + 1);
}

// A tuft that sways as the player runs through it.
void SwitchPrefabs::BuildGrass(GameObject& o) {
    P::Trigger(o, {1.0f, 0.8f}, {0.0f, 0.4f});
    o.addComponent<Grass>();
    GameObject* tuft = P::Child(o, "Tuft");
    auto* skeleton = tuft->addComponent<skeleton::SkeletonRenderer>();
    skeleton->dataFile = "skeletons/grass.json";
    skeleton->setSortingOrder(PlayerPrefab::kSortingOrder + 1);
}

// A cap on a plate that sinks while the player stands on it.
void SwitchPrefabs::BuildButtonSwitch(GameObject& o) {
    P::Rect(*P::Child(o, "Plate", {0.0f, 0.04f, 0.0f}), {1.0f, 0.08f}, kIron, kPropOrder + 1);
    GameObject* cap = P::Child(o, "Cap", {0.0f, 0.12f, 0.0f});
    P::Rect(*cap, {0.7f, 0.12f}, kSignal, kPropOrder);
    auto* button = cap->addComponent<ButtonSwitch>();
    button->upLocal = {0.0f, 0.12f, 0.0f};
    button->downLocal = {0.0f, 0.03f, 0.0f};
    P::Trigger(o, {0.9f, 0.4f}, {0.0f, 0.2f});
    o.addComponent<ButtonSwitchTouch>()->button = button;
}

// Two floor buttons side by side, close enough that a crate pushed from one to the other
// always rests on one of them.
void SwitchPrefabs::BuildDoubleButtonSwitch(GameObject& o) {
    auto* sw = o.addComponent<DoubleButtonSwitch>();
    sw->upLocal = {0.0f, 0.12f, 0.0f};
    sw->downLocal = {0.0f, 0.03f, 0.0f};
    for (const float x : {-1.0f, 1.0f}) {
        GameObject* button = P::Child(o, x < 0 ? "Button A" : "Button B", {x, 0.0f, 0.0f});
        P::Rect(*P::Child(*button, "Plate", {0.0f, 0.04f, 0.0f}), {1.3f, 0.08f}, kIron,
                kPropOrder + 1);
        GameObject* cap = P::Child(*button, "Cap", sw->upLocal);
        P::Rect(*cap, {0.9f, 0.12f}, kSignal, kPropOrder);
        // From just above the floor, so the ground under it is never what presses it.
        sw->collider2Ds.emplace_back(P::Trigger(*button, {1.2f, 0.3f}, {0.0f, 0.3f}));
        sw->buttons.emplace_back(&cap->transform());
    }
}

void SwitchPrefabs::BuildToggleSwitch(GameObject& o) {
    auto* sw = o.addComponent<ToggleSwitch>();
    sw->collider2D = LeverArea(o);
    sw->transformToggle = &Lever(o)->transform();
}

// A lever with a wheel beside it that spins while its fan runs.
void SwitchPrefabs::BuildToggleFanSwitch(GameObject& o) {
    auto* sw = o.addComponent<ToggleFanSwitch>();
    sw->collider2D = LeverArea(o);
    sw->transformToggle = &Lever(o)->transform();
    GameObject* wheel = P::Child(o, "Indicator", {0.55f, 0.35f, 0.0f});
    P::Rect(*P::Child(*wheel, "Spoke A"), {0.4f, 0.06f}, kSignal, kPropOrder);
    P::Rect(*P::Child(*wheel, "Spoke B"), {0.06f, 0.4f}, kSignal, kPropOrder);
    sw->switchIndicator = &wheel->transform();
}

}  // namespace game
