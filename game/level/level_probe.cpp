/*
 * Gathers the state of the running level into one JSON object, read afresh from the live scene at
 * each snapshot. The scene name and time scale are always there; a section whose source is absent
 * is left out instead of written as null, so a reader must test for its key. Other code can
 * contribute to the props section through registered writers, which are kept until the program
 * ends and run on each snapshot.
 */
#include "game/level/level_probe.hpp"

#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman_audio_source.hpp"
#include "game/characters/stickman_auto_destroy.hpp"
#include "game/characters/stickman_hidden_room.hpp"
#include "game/characters/stickman_magnetic_enabler.hpp"
#include "game/characters/stickman_pushable.hpp"
#include "game/characters/stickman_swap.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"
#include "game/utilities/components/occlusion_culler.hpp"
#include "kit/characters/character.hpp"
#include "kit/items/magnetic_item.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace game {

namespace {

// A static inside a function is made on first use, so a writer can be registered even while other
// globals are still being set up.
std::vector<LevelProbe::PropsWriter>& propsWriters() {
    static std::vector<LevelProbe::PropsWriter> writers;
    return writers;
}

}  // namespace

// Nothing checks for duplicates or removes a writer: one added twice runs twice, and whatever it
// refers to must stay valid for later snapshots.
void LevelProbe::AddPropsWriter(PropsWriter writer) {
    propsWriters().push_back(std::move(writer));
}

nlohmann::json LevelProbe::Snapshot() {
    nlohmann::json j;
    j["scene"] = engine::Application::current().scenes().activeSceneName();
    j["timeScale"] = engine::Time::timeScale();
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 at = cam->transform().position();
        j["camera"] = {{"x", at.x}, {"y", at.y}, {"size", cam->orthographicSize()}};
    }
    if (auto* culler = Utilities::Components::OcclusionCuller::Instance()) {
        // Which culled groups are switched on now.
        nlohmann::json shown = nlohmann::json::array();
        for (const auto& r : culler->culledRenderers) {
            // The first renderer speaks for its group: if it is on and the second is off, the
            // group is still listed. Groups that are gone, or have no renderers, are passed over.
            auto* group = r.tryGet();
            if (group && !group->renderers.empty() && group->renderers.front() &&
                group->renderers.front()->enabled())
                shown.push_back(group->gameObject()->name());
        }
        // "groups" is the length of the culler's list, which still counts entries whose object is
        // gone, so it is no count of live groups.
        j["culling"] = {{"groups", culler->culledRenderers.size()},
                        {"visible", culler->visibleCount},
                        {"tests", culler->Tests()},
                        {"shown", std::move(shown)}};
    }
    if (StickmanManager* s = StickmanManager::Instance().tryGet()) {
        j["session"] = {{"timer", s->elapsedTime}, {"started", s->levelStarted},
                        {"paused", s->paused},     {"finished", s->levelFinished},
                        {"lives", s->lives},       {"waitToRevive", s->isWaitToRevive}};
    }
    for (PlayerController* p : engine::GameObject::findObjectsOfType<PlayerController>()) {
        const engine::Vector3 at = p->transform().position();
        nlohmann::json f = {
            {"name", p->gameObject()->name()}, {"x", at.x},      {"y", at.y}, {"z", at.z},
            {"tag", p->gameObject()->tag()},   {"dead", p->dead}};
        // "riding", "controlled" and "magnet" are optional. A missing "controlled" means the
        // figure has no swap component, while false means it has one but is not the current
        // character.
        if (const engine::Transform* carrier = p->Riding())
            f["riding"] = carrier->gameObject()->name();
        if (const auto* swap = p->getComponent<StickmanSwap>())
            f["controlled"] = swap->isCurrentCharacter();
        if (const auto* magnet = p->gameObject()->getComponentInChildren<StickmanMagneticEnabler>())
            f["magnet"] = magnet->enabled();
        // The first push turns the missing entry into an array, so with no figures the "figures"
        // key does not exist at all.
        j["figures"].push_back(std::move(f));
    }
    for (const vcam::VirtualCamera* v :
         engine::GameObject::findObjectsOfType<vcam::VirtualCamera>()) {
        // There is one key for all virtual cameras, so when several follow something the last one
        // found is reported.
        if (const engine::Transform* target = v->follow())
            j["cameraTarget"] = target->gameObject()->name();
    }
    // The figure's kit pieces, by object name.
    nlohmann::json props = nlohmann::json::object();
    // Entries are keyed by object name alone, across all kinds of piece: of two crates both named
    // "Crate", only the later one remains.
    for (const StickmanPushable* b : engine::GameObject::findObjectsOfType<StickmanPushable>()) {
        props[b->gameObject()->name()] = {{"x", b->transform().position().x},
                                          {"pinched", b->pinched()},
                                          {"sound", static_cast<bool>(b->audioSource)}};
    }
    for (const StickmanHiddenRoom* r :
         engine::GameObject::findObjectsOfType<StickmanHiddenRoom>()) {
        // A room whose cover reference is unset gets no entry.
        if (const engine::SpriteRenderer* cover = r->spriteShapeRenderer.tryGet())
            props[r->gameObject()->name()] = {{"alpha", cover->color().a}};
    }
    for (const kit::MagneticItem* m : engine::GameObject::findObjectsOfType<kit::MagneticItem>()) {
        const engine::Vector3 at = m->transform().position();
        props[m->gameObject()->name()] = {{"x", at.x}, {"y", at.y}, {"following", m->following()}};
    }
    // The value is always true: a plank that is no longer found simply has no entry, so its
    // absence is the sign that it has gone.
    for (const StickmanAutoDestroy* d :
         engine::GameObject::findObjectsOfType<StickmanAutoDestroy>())
        props[d->gameObject()->name()] = {{"alive", true}};
    for (const StickmanAudioSource* s :
         engine::GameObject::findObjectsOfType<StickmanAudioSource>())
        props[s->gameObject()->name()] = {{"playing", s->playing() != nullptr}};
    // The writers run after the built-in pieces and receive the same object, so they can extend or
    // replace entries made above. They also run before the empty test, so a writer alone can bring
    // "props" into the result.
    for (const PropsWriter& write : propsWriters())
        write(props);
    if (!props.empty())
        j["props"] = std::move(props);
    // "figure" is the one the level manager refers to, while "figures" lists those found by
    // search, so the same figure can appear in both.
    if (StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet()) {
        if (PlayerController* p = level->playerController.tryGet()) {
            const engine::Vector3 at = p->transform().position();
            j["figure"] = {{"x", at.x}, {"y", at.y}, {"dead", p->dead}};
        }
    }
    return j;
}

}  // namespace game
