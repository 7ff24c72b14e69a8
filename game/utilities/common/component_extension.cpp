#include "game/utilities/common/component_extension.hpp"

#include <fmt/format.h>

#include "engine/util/log.hpp"

namespace Utilities::Common {

void ComponentExtension::SetParent(engine::Component& target, engine::Transform* parent) {
    target.transform().setParent(parent, true);
}

void ComponentExtension::LogFailure(std::string_view operation, const std::exception& error) {
    engine::Log::error("{}: {}", operation, error.what());
}

void ComponentExtension::LogFailure(std::string_view operation) {
    engine::Log::error("{}: unknown failure", operation);
}

std::string ComponentExtension::PooledCopyName(const std::string& firstName, std::size_t count) {
    return fmt::format("{0}_{1}", firstName, count);
}

}  // namespace Utilities::Common
