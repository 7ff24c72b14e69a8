/*
 * Holds one live pose of a shared skeleton: local bone values, slot colours and attachments, and
 * the world matrices worked out from them. The constructor sizes bones and slots to the data,
 * links each to its data entry, then takes the default skin, the setup pose and the first world
 * transform, in that order. Changes to a bone's local values reach its matrix at the next
 * updateWorldTransform.
 */
#include "packages/skeleton/skeleton.hpp"

#include <cmath>

#include "engine/util/log.hpp"

namespace skeleton {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

// The pair (a, c) is where the bone's x axis lands in skeleton space, so its angle is the
// rotation, from -180 to 180 degrees; a = 0, c = 1 gives 90.
float Bone::worldRotation() const {
    return std::atan2(c, a) / kDegToRad;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones().size());
    for (std::size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data_->bones()[i];
    slots_.resize(data_->slots().size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data_->slots()[i];
    // Must be set before setToSetupPose, which reads colours and attachments through skin_.
    skin_ = &data_->defaultSkin();
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& b : bones_) {
        if (b.data->name == name)
            return &b;
    }
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    for (Slot& s : slots_) {
        if (s.data->name == name)
            return &s;
    }
    return nullptr;
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* next = data_->findSkin(name);
    if (!next) {
        if (unknownSkins_.emplace(name).second)
            engine::Log::error("skeleton '{}': no skin named '{}'; keeping '{}'", data_->name(),
                               name, skin_->name);
        return false;
    }
    skin_ = next;
    // Slots keep their attachment name even when it resolved to null, so a skin that has it can
    // show it again.
    for (Slot& s : slots_)
        s.attachment = findAttachment(s.data->index, s.attachmentName);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& s : slots_) {
        const auto i = static_cast<std::size_t>(s.data->index);
        const auto& own = skin_->colors[i];
        const auto& base = data_->defaultSkin().colors[i];
        // The current skin's colour wins, then the default skin's, then the slot's own.
        s.color = own ? *own : base ? *base : s.data->color;
        setAttachment(s, s.data->attachment);
    }
}

void Skeleton::setAttachment(Slot& slot, std::string_view name) {
    if (slot.attachmentName != name)
        slot.attachmentName = std::string(name);
    slot.attachment = findAttachment(slot.data->index, name);
}

const Attachment* Skeleton::findAttachment(int slot, std::string_view name) const {
    if (name.empty() || slot < 0 || slot >= static_cast<int>(slots_.size()))
        return nullptr;
    const auto i = static_cast<std::size_t>(slot);
    for (const Skin* s : {skin_, &data_->defaultSkin()}) {
        const auto& map = s->attachments[i];
        if (auto it = map.find(name); it != map.end())
            return &it->second;
    }
    return nullptr;
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) {
        const float r = bone.rotation * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Local matrix: rotation times scale.
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
        const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.data->parent < 0) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        // The parent's matrix must already be done in this pass, so parents have to stand before
        // their children in bones_. With a parent at (10, 0) turned 90 degrees, a child at x = 5,
        // y = 0 lands at (10, 5).
        const Bone& p = bones_[static_cast<std::size_t>(bone.data->parent)];
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
}

}  // namespace skeleton
