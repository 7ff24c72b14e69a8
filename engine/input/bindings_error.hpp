#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A binding file or stored binding text could not be used; the text names the source and the
// entry ("keys.jump[1]").
class BindingsError : public std::runtime_error {
public:
    explicit BindingsError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
