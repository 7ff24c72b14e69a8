/*
 * Lists what a map may name by building each prefab for real and reading its components, then
 * adding the creatable component types with their registered defaults. Prefabs are built because
 * what they hold is known only once their code has run.
 */
#include "game/boot/map_classes.hpp"

#include <set>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/log.hpp"

namespace game {

std::vector<MapClasses::Class> MapClasses::list(const engine::TypeRegistry& types,
                                                const engine::MapPrefabs& prefabs) {
    std::vector<Class> out;
    engine::Scene scratch("map classes", -1);
    for (const std::string& name : prefabs.names()) {
        Class c{name, true, {}};
        engine::GameObject* go = engine::GameObject::create(name, &scratch);
        try {
            (*prefabs.find(name))(*go);
        } catch (const std::exception& e) {
            // The prefab is still listed, with whatever components it had gained before the throw.
            engine::Log::warning("prefab '{}' cannot be built to list its properties: {}", name,
                                 e.what());
        }
        std::set<std::string> taken;
        for (const auto& component : go->components()) {
            const engine::TypeInfo* info = types.find(*component);
            if (info == nullptr)
                continue;
            for (const engine::FieldInfo& f : info->fields) {
                Member m;
                // If two components both have a field speed, the first keeps speed and the second
                // becomes Type.speed.
                m.name = taken.insert(f.name).second ? f.name : info->name + "." + f.name;
                // Points into the registry's own field list, so the returned classes must not
                // outlive the registry.
                m.field = &f;
                m.value = types.getField(*component, f.name).value_or(f.defaultValue);
                c.members.push_back(std::move(m));
            }
        }
        out.push_back(std::move(c));
    }
    // The values were copied out as JSON, so nothing returned refers to the scratch objects.
    scratch.unload();
    for (const std::string& name : types.names()) {
        const engine::TypeInfo* info = types.find(name);
        // A prefab of the same name is what a map gets.
        if (info == nullptr || !info->create || prefabs.find(name) != nullptr)
            continue;
        Class c{name, false, {}};
        for (const engine::FieldInfo& f : info->fields)
            c.members.push_back({f.name, &f, f.defaultValue});
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace game
