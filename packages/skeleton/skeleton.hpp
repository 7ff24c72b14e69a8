#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "packages/skeleton/skeleton_data.hpp"

namespace skeleton {

// A bone of a posed skeleton: its local values and, after updateWorldTransform, the affine
// map from its space to the skeleton's: p' = (a*x + b*y + worldX, c*x + d*y + worldY).
struct Bone {
    const BoneData* data = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;

    engine::Vector2 toSkeleton(engine::Vector2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    // Degrees of the bone's x axis in skeleton space.
    float worldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    engine::Color color = engine::Color::white();
    std::string attachmentName;
    const Attachment* attachment = nullptr;  // from the current skin, else the default skin
};

// One pose of a skeleton data: what animations write and the renderer draws. Cheap to make;
// the data is shared.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

    // Tints every slot.
    engine::Color color = engine::Color::white();

    const Skin& skin() const { return *skin_; }
    // Changes the skin and re-resolves what the slots show by name. An unknown name is
    // logged (once per name) and the current skin stays; returns whether it was found.
    bool setSkin(std::string_view name);

    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours (the skin's, else the slots') and the setup attachments.
    void setSlotsToSetupPose();
    // Shows the named attachment on a slot (empty hides it); a name no skin has hides it too.
    // An animation state rebuilds the pose from the setup pose at each step, so a lasting
    // change belongs in a skin or an animation.
    void setAttachment(Slot& slot, std::string_view name);
    const Attachment* findAttachment(int slot, std::string_view name) const;

    void updateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    std::set<std::string, std::less<>> unknownSkins_;
};

}  // namespace skeleton
