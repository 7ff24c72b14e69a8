#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine::test {

// Only ever added through a concrete kind.
class Hazard : public Component {
public:
    virtual int hit() = 0;

    static void describe(TypeBuilder<Hazard>& t) { t.field("damage", &Hazard::damage); }

    int damage = 1;
};

}  // namespace engine::test
