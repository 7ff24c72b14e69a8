#pragma once

#include <stdexcept>
#include <string>

namespace skeleton {

// Skeleton data that cannot be used; the text reads "<file>: <place>: <problem>".
class SkeletonDataError : public std::runtime_error {
public:
    explicit SkeletonDataError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace skeleton
