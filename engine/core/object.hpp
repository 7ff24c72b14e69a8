#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/lifeline.hpp"

namespace engine {

// Base of everything a handle can point at: game objects, transforms and components.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    bool alive() const { return lifeline_->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    // Human-readable type name, for log lines.
    std::string typeName() const;

protected:
    Object();
    // Copying gives the copy its own identity; inside a CloneContext it takes the lifeline
    // prepared for it so that handles to the original are redirected to the copy.
    Object(const Object& other);
    void markDead() { lifeline_->alive = false; }

private:
    friend class GameObject;
    std::shared_ptr<Lifeline> lifeline_;
    std::uint64_t id_;
};

std::string demangle(const char* mangled);

}  // namespace engine
