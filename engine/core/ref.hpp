#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/clone_context.hpp"
#include "engine/core/lifeline.hpp"
#include "engine/core/missing_reference_error.hpp"
#include "engine/core/object.hpp"

namespace engine {

// A weak handle to an engine object. Reads as empty once the object is destroyed; using an
// empty handle throws MissingReferenceError. Copies made while an object tree is instantiated
// are redirected into the copy when they point inside the original tree.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* object) {        // NOLINT: reads like a pointer
        if (object)
            line_ = static_cast<const Object*>(object)->lifeline();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : line_(remapped(other.lifeline())) {}  // NOLINT: upcast like pointers

    Ref(const Ref& other) : line_(remapped(other.line_)) {}
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) {
        line_ = remapped(other.line_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    explicit operator bool() const { return line_ && line_->alive; }
    bool empty() const { return !static_cast<bool>(*this); }

    // The object, or nullptr when it is gone.
    T* tryGet() const { return *this ? static_cast<T*>(line_->target) : nullptr; }
    T* get() const {
        if (!*this)
            throw MissingReferenceError(describeMissing());
        return static_cast<T*>(line_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // Same object (two empty handles are equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return tryGet() == static_cast<const void*>(o.tryGet()) || (!*this && !o);
    }
    bool operator==(const T* p) const { return tryGet() == p; }

    // Downcast; empty when the object is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(tryGet()));
    }

    void reset() { line_.reset(); }
    const std::shared_ptr<Lifeline>& lifeline() const { return line_; }

private:
    template <class U>
    friend class Ref;
    static std::shared_ptr<Lifeline> remapped(const std::shared_ptr<Lifeline>& line) {
        if (line) {
            if (CloneContext* ctx = CloneContext::current()) {
                if (const auto* copy = ctx->find(line.get()))
                    return *copy;
            }
        }
        return line;
    }
    std::string describeMissing() const {
        std::string type = demangle(typeid(T).name());
        return line_ ? "the " + type + " this handle points to has been destroyed"
                     : "a " + type + " handle was used but never set";
    }

    std::shared_ptr<Lifeline> line_;
};

}  // namespace engine
