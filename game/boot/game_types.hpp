#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Every component type that content can name, from the engine up to the game's own. The
// launcher calls it once at start-up, before any scene loads.
class GameTypes {
public:
    static void registerAll(engine::TypeRegistry& registry);
};

}  // namespace game
