#pragma once

namespace engine {

class Object;

// Shared between an object and every handle to it; outlives the object so that handles
// can tell it is gone. `alive` drops the moment the object is destroyed (detached), long
// before its memory is freed at the end of the frame.
struct Lifeline {
    Object* target = nullptr;
    bool alive = true;
};

}  // namespace engine
