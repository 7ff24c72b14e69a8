#pragma once

#include <memory>
#include <string_view>

namespace skeleton {

class SkeletonData;

// Reads skeleton data from our JSON format (content/skeletons/README.md).
class SkeletonJson {
public:
    // Throws SkeletonDataError as "<sourceName>: <place>: <problem>", where the place is a
    // path into the document such as `animations.run.bones.thighF.rotate[2].time`.
    static std::shared_ptr<SkeletonData> read(std::string_view text, std::string_view sourceName);
};

}  // namespace skeleton
