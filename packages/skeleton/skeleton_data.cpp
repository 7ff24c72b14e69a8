/*
 * Gets skeleton data from text or through engine::Resources, and answers lookups by name. load
 * installs a loader and asks Resources, which can call that loader to read the text and hand it to
 * parse. The lookups walk the lists from the front and return pointers into them, so a result
 * lives no longer than the data.
 */
#include "packages/skeleton/skeleton_data.hpp"

#include "engine/assets/resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "packages/skeleton/skeleton_json.hpp"

namespace skeleton {

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view text,
                                                  std::string_view sourceName) {
    return SkeletonJson::read(text, sourceName);
}

void SkeletonData::installLoader() {
    engine::Resources::setLoader<SkeletonData>(
        [](const std::filesystem::path& root,
           std::string_view name) -> std::unique_ptr<SkeletonData> {
            auto text = engine::TextAsset::loadFrom(root, name);
            if (!text)
                return nullptr;
            auto shared = parse(text->text(), text->path().string());
            // Resources takes a unique_ptr while parse gives a shared_ptr. The parsed object has
            // no other holder, so its contents can be moved out.
            return std::make_unique<SkeletonData>(std::move(*shared));
        });
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view name) {
    // Comes first so that Resources knows how to build this type, whoever calls first.
    installLoader();
    const SkeletonData* data = engine::Resources::load<SkeletonData>(name);
    if (!data)
        return nullptr;
    // Resources keeps the data for the rest of the process; share without owning.
    return std::shared_ptr<const SkeletonData>(std::shared_ptr<const SkeletonData>(), data);
}

const BoneData* SkeletonData::findBone(std::string_view name) const {
    for (const BoneData& b : bones_) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    for (const SlotData& s : slots_) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const Skin& s : skins_) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& a : animations_) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

// Gives an index rather than a pointer because event keys store their event that way; -1 means
// unknown.
int SkeletonData::findEvent(std::string_view name) const {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The pair has a direction: a mix from "idle" to "run" does not answer for "run" to "idle". A
// pointer keeps an authored 0 apart from no entry.
const float* SkeletonData::findMix(std::string_view from, std::string_view to) const {
    auto it = mixes_.find(std::make_pair(std::string(from), std::string(to)));
    return it == mixes_.end() ? nullptr : &it->second;
}

}  // namespace skeleton
