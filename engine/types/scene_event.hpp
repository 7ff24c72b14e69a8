#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/types/method_arg.hpp"
#include "engine/types/scene_event_binding.hpp"
#include "engine/util/log.hpp"

namespace engine {

// An event a scene wires up: bindings from scene data (methods called by name) and listeners
// added by code. invoke() calls the bindings in order, then the listeners in order. Changes
// made while it runs take effect from the next invoke. Copying (as instantiate does) copies
// the bindings with their handles, so a binding into the copied tree points into the copy.
template <class... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener fn) {
        const int id = nextId_++;
        listeners_.push_back({id, std::make_shared<const Listener>(std::move(fn))});
        return id;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void addBinding(SceneEventBinding binding) { bindings_.push_back(std::move(binding)); }
    // Calls `method` with a constant argument (none by default).
    void bind(Ref<Component> target, std::string method, MethodArg argument = {}) {
        addBinding({std::move(target), std::move(method), std::move(argument), false});
    }
    // Calls `method` with the event's own argument.
    void bindToEventArgument(Ref<Component> target, std::string method) {
        addBinding({std::move(target), std::move(method), {}, true});
    }
    const std::vector<SceneEventBinding>& bindings() const { return bindings_; }
    void clearBindings() { bindings_.clear(); }

    void invoke(Args... args) const {
        if (!bindings_.empty()) {
            const std::optional<MethodArg> own = eventArgument(args...);
            const std::vector<SceneEventBinding> snapshot = bindings_;
            for (const SceneEventBinding& b : snapshot)
                b.fire(own ? &*own : nullptr);
        }
        if (!listeners_.empty()) {
            const std::vector<Entry> snapshot = listeners_;
            for (const Entry& e : snapshot) {
                try {
                    (*e.fn)(args...);
                } catch (const std::exception& ex) {
                    Log::error("scene event listener failed: {}", ex.what());
                } catch (...) {
                    Log::error("scene event listener failed");
                }
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<const Listener> fn;  // shared so a snapshot costs no copies of it
    };

    // What a binding that uses the event's argument gets: only one-argument events of a
    // bool, number or text have one.
    static std::optional<MethodArg> eventArgument(const Args&... args) {
        if constexpr (sizeof...(Args) == 1) {
            return toMethodArg(args...);
        } else {
            return std::nullopt;
        }
    }

    template <class A>
    static std::optional<MethodArg> toMethodArg(const A& a) {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, bool>) {
            return MethodArg(std::in_place_type<bool>, a);
        } else if constexpr (std::is_integral_v<D>) {
            return MethodArg(std::in_place_type<int>, static_cast<int>(a));
        } else if constexpr (std::is_floating_point_v<D>) {
            return MethodArg(std::in_place_type<float>, static_cast<float>(a));
        } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
            return MethodArg(std::in_place_type<std::string>, std::string_view(a));
        } else {
            return std::nullopt;
        }
    }

    std::vector<SceneEventBinding> bindings_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
