#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "packages/skeleton/animation.hpp"

namespace engine {
class Sprite;
}

namespace skeleton {

// Setup pose of one bone, in its parent's space: rotation in degrees counter-clockwise, the
// bone's length along its own x axis.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

// A place in the draw order that shows one attachment at a time on a bone. Consecutive slots
// of one outline group share one silhouette: all their outlines draw before all their fills,
// so an elbow shows no seam.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    engine::Color color = engine::Color::white();
    std::string attachment;  // empty: nothing shown
    std::string group;
};

// One vector shape of an attachment, in the bone's space.
struct Shape {
    enum class Type { Line, Ellipse, Polygon, Sprite };
    Type type = Type::Line;
    engine::Color color = engine::Color::white();
    // Lines: the two ends. Polygons: the outline, either winding.
    std::vector<engine::Vector2> points;
    // Ellipses and sprites: centre, radii (ellipse) or size (sprite), rotation in degrees.
    engine::Vector2 center;
    engine::Vector2 radius;
    engine::Vector2 size;
    float rotation = 0.0f;
    // Lines: the stroke width (round caps). Unfilled ellipses and polygons: the ring width.
    float width = 0.0f;
    bool filled = true;
    // Width of the dark edge drawn around the shape; 0 for none.
    float outline = 0.0f;
    std::string sprite;
    std::shared_ptr<engine::Sprite> spriteRef;
};

struct Attachment {
    std::string name;
    std::vector<Shape> shapes;
    // Farthest reach from the bone origin, for culling bounds.
    float extent = 0.0f;
};

// Attachments by slot and name, and slot colours that replace the slots' setup colours.
struct Skin {
    std::string name;
    std::vector<std::map<std::string, Attachment, std::less<>>> attachments;  // per slot
    std::vector<std::optional<engine::Color>> colors;                         // per slot
};

// The authored content of one skeleton: bones, slots, skins, animations, events and mixes.
// Immutable once read, shared by every skeleton made from it.
class SkeletonData {
public:
    // Reads our JSON format (content/skeletons/README.md); throws SkeletonDataError naming
    // `sourceName` and the place of the fault.
    static std::shared_ptr<SkeletonData> parse(std::string_view text, std::string_view sourceName);
    // Through engine::Resources: read once per process and kept; null (and one logged error
    // naming the file and place) when missing or bad.
    static std::shared_ptr<const SkeletonData> load(std::string_view name);
    // Makes Resources able to load skeleton data; idempotent.
    static void installLoader();

    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<Animation>& animations() const { return animations_; }
    const std::vector<EventData>& events() const { return events_; }
    const Skin& defaultSkin() const { return skins_.front(); }
    engine::Color outlineColor() const { return outlineColor_; }

    const BoneData* findBone(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    int findEvent(std::string_view name) const;

    float defaultMix() const { return defaultMix_; }
    // The authored cross-fade between two animations; null when the pair has none.
    const float* findMix(std::string_view from, std::string_view to) const;

private:
    friend class SkeletonJson;

    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<Skin> skins_;  // the default skin first
    std::vector<Animation> animations_;
    std::vector<EventData> events_;
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes_;
    float defaultMix_ = 0.0f;
    engine::Color outlineColor_{0.1f, 0.1f, 0.14f, 1.0f};
};

}  // namespace skeleton
