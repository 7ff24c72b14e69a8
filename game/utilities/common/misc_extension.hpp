#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace Utilities::Common {

// Callbacks that may be unset: calling an empty one is a no-op rather than a throw.
class MiscExtension {
public:
    MiscExtension() = delete;

    static void Raise(const std::function<void()>& pAction) {
        if (pAction)
            pAction();
    }

    // The parameter's type comes from the callable alone, so literals convert as at a call.
    template <class P>
    static void Raise(const std::function<void(P)>& pAction, std::type_identity_t<P> pParam) {
        if (pAction)
            pAction(std::forward<P>(pParam));
    }
};

}  // namespace Utilities::Common
