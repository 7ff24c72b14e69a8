#pragma once

#include <memory>

#include "engine/core/component.hpp"

namespace engine::test {

// Cannot be copied, so instantiate leaves it out of the copy.
class Unclonable : public Component {
public:
    std::unique_ptr<int> payload = std::make_unique<int>(7);
};

}  // namespace engine::test
