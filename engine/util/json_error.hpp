#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A JSON text could not be read; the text names the file, line and column.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
