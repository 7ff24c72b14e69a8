#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A sound file could not be read or an audio call got a value it cannot use; the text names the
// file and the place in it.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
