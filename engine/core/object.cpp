/*
 * Gives each engine object an id and a lifeline that its handles share, and turns C++ type names
 * into readable text.
 */
#include "engine/core/object.hpp"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/clone_context.hpp"

namespace engine {
namespace {

std::atomic<std::uint64_t> gNextId{1};

}  // namespace

Object::Object() : lifeline_(std::make_shared<Lifeline>()), id_(gNextId++) {
    lifeline_->target = this;
}

Object::Object(const Object& other) : id_(gNextId++) {
    if (CloneContext* ctx = CloneContext::current()) {
        if (const auto* prepared = ctx->find(other.lifeline_.get()))
            lifeline_ = *prepared;
    }
    if (!lifeline_)
        lifeline_ = std::make_shared<Lifeline>();
    // Handles may already hold a prepared lifeline; this makes them resolve to the copy.
    lifeline_->target = this;
    lifeline_->alive = true;
}

Object::~Object() {
    // Handles can outlive the object, so the lifeline is switched off here, not freed.
    lifeline_->alive = false;
    lifeline_->target = nullptr;
}

std::string Object::typeName() const {
    return demangle(typeid(*this).name());
}

std::string demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails.
    std::string result = (status == 0 && out) ? out : mangled;
    std::free(out);  // NOLINT: allocated by the C++ ABI with malloc
    return result;
}

}  // namespace engine
