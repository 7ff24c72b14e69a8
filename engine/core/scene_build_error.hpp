#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown by a scene builder that refuses its scene (a level map with errors, say). Unlike other
// exceptions, which leave what was built so far running, the scene manager then drops the
// scene and goes back to the one before it.
class SceneBuildError : public std::runtime_error {
public:
    explicit SceneBuildError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
