#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/recorder.hpp"

namespace engine::test {

// A Recorder subclass that adds nothing: lookups by base type must find it, and it must still
// count as overriding the per-frame callbacks it inherits.
class TaggedRecorder : public Recorder {
public:
    explicit TaggedRecorder(std::vector<std::string>* log, std::string label = {})
        : Recorder(log, std::move(label)) {}
};

}  // namespace engine::test
