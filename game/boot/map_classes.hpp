#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class MapPrefabs;
class TypeRegistry;
struct FieldInfo;
}  // namespace engine

namespace game {

// The classes a level map's objects may name, read from the game's registers: every prefab and
// every component type that can be added to an object, each with the properties a map may set
// on it. The class usage table and the Tiled project both list these.
class MapClasses {
public:
    struct Member {
        // The property name a map writes: the field's name, or "Type.field" where an earlier
        // component of the object already has a field of that name.
        std::string name;
        const engine::FieldInfo* field = nullptr;
        // What a new object of the class holds, in the form the field is set from.
        nlohmann::json value;
    };
    struct Class {
        std::string name;
        bool prefab = false;
        std::vector<Member> members;
    };

    // Prefabs first, then component types, each group by name. Prefabs are built once on a
    // scratch object to see what they hold, so an Application must be running.
    static std::vector<Class> list(const engine::TypeRegistry& types,
                                   const engine::MapPrefabs& prefabs);
};

}  // namespace game
