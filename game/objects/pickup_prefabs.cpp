/*
 * Builds the pickups, a firework and a set of chimes in code. registerAll hands one builder per
 * name to the map, and each builder fills the object it is given with a trigger, a component,
 * shapes and child objects. Small helpers do the work that several builders share, such as the
 * pick trigger, the badges and the text labels. The builders also store the parts a component
 * works with, such as its label, badges or burst, in that component's fields.
 */
#include "game/objects/pickup_prefabs.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/objects/coin_item.hpp"
#include "game/objects/firework.hpp"
#include "game/objects/live_item.hpp"
#include "game/objects/magnet_item.hpp"
#include "game/objects/skin_item.hpp"
#include "game/objects/sound_on_collision.hpp"
#include "game/objects/txt_coin_explosion.hpp"
#include "kit/items/magnetic_item.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PrefabParts;

constexpr Color kInk{0.11f, 0.11f, 0.15f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Color kGoldLight{1.0f, 0.95f, 0.60f, 1.0f};
constexpr Color kRed{0.86f, 0.22f, 0.26f, 1.0f};
constexpr Color kSteel{0.72f, 0.76f, 0.82f, 1.0f};
// The fourth number is opacity: the panel at 0.9 and the glow at 0.35 let what lies behind them
// show through.
constexpr Color kPanel{0.18f, 0.20f, 0.28f, 0.9f};
constexpr Color kGlow{1.0f, 1.0f, 0.8f, 0.35f};
constexpr Color kWood{0.62f, 0.40f, 0.22f, 1.0f};

// In front of the scenery, just behind the figure.
constexpr int kItemOrder = PlayerPrefab::kSortingOrder - 2;
constexpr const char* kCoinBurstName = "Coin Burst";

// No text is set here; that is left to the component that receives the returned renderer.
engine::TextRenderer* Label(GameObject& o, float size, int order) {
    auto* text = o.addComponent<engine::TextRenderer>();
    text->setFontSize(size);
    text->setBold(true);
    text->setColor(Color::white());
    text->setOutline(kInk, 0.04f);
    text->setSortingOrder(order);
    return text;
}

// The burst a coin copies where it is picked: a spray of gold and the amount, kept off under
// the coin.
GameObject* CoinBurst(GameObject& coin) {
    GameObject* o = P::Child(coin, kCoinBurstName);
    // Switched off before the particle system is added, so the spray can't start while the coin
    // still waits to be picked.
    o->setActive(false);
    auto* p = o->addComponent<engine::ParticleSystem>();
    // A seed of its own (the coin sets it): a picked coin must not move the random draws that
    // the level's other pieces (a trembling block, say) take after it.
    p->useAutoRandomSeed = false;
    p->main.duration = 0.4f;
    p->main.looping = false;
    p->main.startLifetime = engine::MinMaxCurve::between(0.3f, 0.6f);
    p->main.startSpeed = engine::MinMaxCurve::between(2.0f, 4.0f);
    p->main.startSize = engine::MinMaxCurve::between(0.08f, 0.16f);
    p->main.startColor = engine::MinMaxGradient::between(kGold, kGoldLight);
    // In world space the sparks already thrown don't move along with the burst object.
    p->main.simulationSpace = engine::SimulationSpace::World;
    // Room enough for the single burst of 12; with a rate of 0 and no looping, nothing else is
    // emitted.
    p->main.maxParticles = 20;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {engine::ParticleBurst{.time = 0.0f, .count = 12.0f}};
    p->shape.type = engine::ParticleShape::Circle;
    p->renderer.sprite = "soft_circle";
    p->setSortingOrder(PlayerPrefab::kSortingOrder + 1);
    // A child of the burst, so the amount is hidden and shown together with the spray.
    GameObject* label = P::Child(*o, "Amount", {0.0f, 0.7f, 0.0f});
    label->addComponent<TxtCoinExplosion>()->txtCoin =
        Label(*label, 0.4f, PlayerPrefab::kSortingOrder + 2);
    return o;
}

// The trigger every floating item is picked by, on the pickups' layer.
void PickTrigger(GameObject& o, Vector2 size) {
    o.setLayer(GameLayers::kPickups);
    P::Trigger(o, size);
}

// The badges of an item that may be ad-paid: a play sign, or a glow when it is free.
template <class Item>
void Badges(GameObject& o, Item& item) {
    // Works for any item type with objAds and objCollect fields. Both badges are built and neither
    // is hidden here, so choosing between them is left to the item.
    GameObject* ads = P::Child(o, "Ads Badge", {0.45f, 0.45f, 0.0f});
    // The panel at +2 and the play sign at +3 lie over the item and its text at +1, while the glow
    // at -1 stays behind.
    P::Shape(*ads, "circle", {0.42f, 0.42f}, kPanel, kItemOrder + 2);
    P::Shape(*P::Child(*ads, "Play"), "icon_play", {0.26f, 0.26f}, Color::white(), kItemOrder + 3);
    GameObject* collect = P::Child(o, "Collect Glow");
    P::Shape(*collect, "soft_circle", {1.4f, 1.4f}, kGlow, kItemOrder - 1);
    item.objAds = ads;
    item.objCollect = collect;
}

}  // namespace

void PickupPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    // Only the builders' addresses are handed over; no object is built at this point.
    prefabs.add("CoinItem", &BuildCoinItem);
    prefabs.add("LiveItem", &BuildLiveItem);
    prefabs.add("MagnetItem", &BuildMagnetItem);
    prefabs.add("SkinItem", &BuildSkinItem);
    prefabs.add("Firework", &BuildFirework);
    prefabs.add("SoundOnCollision", &BuildSoundOnCollision);
}

void PickupPrefabs::BuildCoinItem(GameObject& o) {
    o.setLayer(GameLayers::kPickups);
    // A circle suits the coin better than PickTrigger's box, so the layer and the trigger flag are
    // set by hand. Its radius of 0.35 reaches a little past the picture's 0.6 / 2 = 0.3.
    auto* round = o.addComponent<engine::CircleCollider2D>();
    round->setRadius(0.35f);
    round->setTrigger(true);
    P::Shape(o, "coin", {0.6f, 0.6f}, Color::white(), kItemOrder);
    o.addComponent<kit::MagneticItem>()->setTypeId(0);
    o.addComponent<CoinItem>()->coinExplosion = CoinBurst(o);
}

void PickupPrefabs::BuildLiveItem(GameObject& o) {
    PickTrigger(o, {1.0f, 1.0f});
    auto* item = o.addComponent<LiveItem>();
    P::Shape(o, "heart", {0.8f, 0.8f}, kRed, kItemOrder);
    GameObject* count = P::Child(o, "Count", {0.0f, -0.65f, 0.0f});
    // LiveItem writes the text on its first frame, "+1" by default. The label sits below the
    // heart, whose lower edge is at -0.4.
    item->txtCountLive = Label(*count, 0.32f, kItemOrder + 1);
    Badges(o, *item);
}

void PickupPrefabs::BuildMagnetItem(GameObject& o) {
    PickTrigger(o, {1.0f, 1.0f});
    auto* item = o.addComponent<MagnetItem>();
    // A horseshoe: two red arms with steel tips, joined at the bottom.
    P::Rect(*P::Child(o, "Arm Left", {-0.25f, 0.05f, 0.0f}), {0.18f, 0.55f}, kRed, kItemOrder);
    P::Rect(*P::Child(o, "Arm Right", {0.25f, 0.05f, 0.0f}), {0.18f, 0.55f}, kRed, kItemOrder);
    // The width matches the outer edges of the arms: 0.25 + 0.18 / 2 = 0.34 on each side, 0.68 in
    // all.
    P::Rect(*P::Child(o, "Bow", {0.0f, -0.25f, 0.0f}), {0.68f, 0.18f}, kRed, kItemOrder);
    // An arm ends at 0.05 + 0.275 = 0.325 and its tip begins at 0.38 - 0.07 = 0.31. They overlap
    // slightly, and the higher order puts the steel on top.
    P::Rect(*P::Child(o, "Tip Left", {-0.25f, 0.38f, 0.0f}), {0.18f, 0.14f}, kSteel,
            kItemOrder + 1);
    P::Rect(*P::Child(o, "Tip Right", {0.25f, 0.38f, 0.0f}), {0.18f, 0.14f}, kSteel,
            kItemOrder + 1);
    Badges(o, *item);
}

void PickupPrefabs::BuildSkinItem(GameObject& o) {
    PickTrigger(o, {1.1f, 1.1f});
    auto* item = o.addComponent<SkinItem>();
    P::Shape(*P::Child(o, "Frame"), "circle", {1.0f, 1.0f}, kPanel, kItemOrder - 1);
    GameObject* picture = P::Child(o, "Skin");
    // The lock is what shows until the sprite is changed through imgSkin.
    item->imgSkin = P::Shape(*picture, "icon_lock", {0.8f, 0.8f}, Color::white(), kItemOrder);
    Badges(o, *item);
}

// A rocket on a stand; its trigger is a gate the figure runs through.
void PickupPrefabs::BuildFirework(GameObject& o) {
    // Raised by half its height, the gate reaches from the object's own point up to 3. Unlike the
    // items, the firework isn't put on the pickups' layer.
    P::Trigger(o, {1.0f, 3.0f}, {0.0f, 1.5f});
    auto* firework = o.addComponent<Firework>();
    // The parts overlap so that no gap shows: the stand covers 0 to 0.6, the rocket 0.55 to 1.15
    // and the cone 1.125 to 1.375.
    P::Rect(*P::Child(o, "Stand", {0.0f, 0.3f, 0.0f}), {0.1f, 0.6f}, kWood, kItemOrder);
    P::Rect(*P::Child(o, "Rocket", {0.0f, 0.85f, 0.0f}), {0.22f, 0.6f}, kRed, kItemOrder);
    P::Shape(*P::Child(o, "Cone", {0.0f, 1.25f, 0.0f}), "triangle", {0.3f, 0.25f}, kGold,
             kItemOrder);
    GameObject* burst = P::Child(o, "Burst", {0.0f, 5.0f, 0.0f});
    auto* p = burst->addComponent<engine::ParticleSystem>();
    p->main.duration = 0.5f;
    p->main.looping = false;
    // This burst object stays active, unlike the coin's, so it must not play by itself before the
    // firework is set off.
    p->main.playOnAwake = false;
    p->main.startLifetime = engine::MinMaxCurve::between(0.8f, 1.4f);
    p->main.startSpeed = engine::MinMaxCurve::between(3.0f, 6.0f);
    p->main.startSize = engine::MinMaxCurve::between(0.1f, 0.22f);
    p->main.startColor = engine::MinMaxGradient::between(Color{1.0f, 0.3f, 0.5f, 1.0f},
                                                         Color{0.4f, 0.8f, 1.0f, 1.0f});
    p->main.gravityModifier = 0.4f;
    p->main.simulationSpace = engine::SimulationSpace::World;
    // Both bursts fit: 60 + 40 = 100. The first 60 live at least 0.8 seconds, so they are all
    // still there when the second burst comes at 0.25.
    p->main.maxParticles = 120;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {engine::ParticleBurst{.time = 0.0f, .count = 60.0f},
                          engine::ParticleBurst{.time = 0.25f, .count = 40.0f}};
    p->shape.type = engine::ParticleShape::Circle;
    p->renderer.sprite = "soft_circle";
    p->setSortingOrder(PlayerPrefab::kSortingOrder + 1);
    firework->firework = p;
}

// Chimes hung from a post that ring as the figure brushes past.
void PickupPrefabs::BuildSoundOnCollision(GameObject& o) {
    // Covers heights 1.1 to 2.1, where the lower ends of the chimes hang.
    P::Trigger(o, {0.8f, 1.0f}, {0.0f, 1.6f});
    o.addComponent<SoundOnCollision>()->collisionSound = {"sfx_click", "sfx_pickup", "sfx_pop"};
    P::Rect(*P::Child(o, "Post", {-0.5f, 1.25f, 0.0f}), {0.1f, 2.5f}, kWood, kItemOrder - 2);
    // Spans -0.55 to 0.35, so it starts flush with the post's outer edge and passes over all three
    // chimes.
    P::Rect(*P::Child(o, "Beam", {-0.1f, 2.45f, 0.0f}), {0.9f, 0.08f}, kWood, kItemOrder - 2);
    for (int i = 0; i < 3; ++i) {
        const float x = -0.3f + 0.3f * static_cast<float>(i);
        // Lengths come to 0.5, 0.65 and 0.8 from left to right.
        const float len = 0.5f + 0.15f * static_cast<float>(i);
        // Placing the centre half a length below 2.4 lines up the tops just under the beam, while
        // the lower ends step down: 1.9, 1.75, 1.6.
        P::Rect(*P::Child(o, "Chime", {x, 2.4f - len * 0.5f, 0.0f}), {0.07f, len}, kSteel,
                kItemOrder - 1);
    }
}

}  // namespace game
