#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when code uses a handle whose object was destroyed or never set.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
