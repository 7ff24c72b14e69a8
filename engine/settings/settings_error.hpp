#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The stored settings could not be opened, read or written; the text names the file.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
