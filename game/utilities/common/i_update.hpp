#pragma once

namespace Utilities::Common {

// Something the mediator steps once a frame with the real-time step.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Update(float pDetalTime) = 0;
};

}  // namespace Utilities::Common
