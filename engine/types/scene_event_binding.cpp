/*
 * Runs one scene binding: it resolves the target handle, picks the constant or the event's
 * argument, and calls the method by name through the current type registry. Problems end up in the
 * log, not with the caller.
 */
#include "engine/types/scene_event_binding.hpp"

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

std::string objectName(const Component& c) {
    const GameObject* o = c.gameObject();
    return o ? o->name() : std::string("(none)");
}

}  // namespace

void SceneEventBinding::fire(const MethodArg* eventArgument) const {
    // Scene data outlives the objects it names; a destroyed target is simply done.
    Component* c = target.tryGet();
    if (!c)
        return;
    // Has to come before the call below, which dereferences `eventArgument` whenever
    // useEventArgument is set.
    if (useEventArgument && !eventArgument) {
        Log::error("scene event on '{}': {}.{} wants the event's argument, but the event has none",
                   objectName(*c), c->typeName(), method);
        return;
    }
    std::string error;
    invokeGuarded(*c, "scene event", [&] {
        error =
            TypeRegistry::current().call(*c, method, useEventArgument ? *eventArgument : argument);
    });
    if (!error.empty())
        Log::error("scene event on '{}': {}", objectName(*c), error);
}

}  // namespace engine
