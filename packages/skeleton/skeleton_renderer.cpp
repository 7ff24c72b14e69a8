/*
 * Keeps a skeleton and its animation state as a pair, plays them and draws the result. initialize
 * builds both from the data, and the skin and animation calls run it on demand when nothing is
 * built yet. While enabled, a frame hook scales the clock and has step advance the state and pose
 * the skeleton; draw rebuilds the mesh from that pose and places it in the world. Listeners are
 * stored in the component, so they survive a re-initialise.
 */
#include "packages/skeleton/skeleton_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"

namespace skeleton {

SkeletonRenderer::SkeletonRenderer() = default;

// The copy shares the loaded data but starts without a skeleton, playback state, mesh or hook, so
// it has to initialise for itself and begins its animation afresh.
SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& other)
    : Renderer(other),
      SkeletonAnimationTarget(other),
      dataFile(other.dataFile),
      initialSkin(other.initialSkin),
      startingAnimation(other.startingAnimation),
      loop(other.loop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      data_(other.data_),
      dataLoadedFrom_(other.dataLoadedFrom_),
      eventListener_(other.eventListener_),
      completeListener_(other.completeListener_) {}

SkeletonRenderer::~SkeletonRenderer() = default;

void SkeletonRenderer::describe(engine::TypeBuilder<SkeletonRenderer>& t) {
    t.fileField("skeletonData", &SkeletonRenderer::dataFile, "skeleton data JSON file")
        .field("skin", &SkeletonRenderer::initialSkin, "skin worn after initialise")
        .field("animation", &SkeletonRenderer::startingAnimation, "played on track 0 at start")
        .field("loop", &SkeletonRenderer::loop, "the starting animation loops")
        .field("timeScale", &SkeletonRenderer::timeScale, "playback speed")
        .field("unscaledTime", &SkeletonRenderer::unscaledTime, "moves while the game is paused")
        .method("Initialize", &SkeletonRenderer::initialize)
        .method("SetToSetupPose", &SkeletonRenderer::setToSetupPose)
        .method("ClearState", &SkeletonRenderer::clearState)
        .method("SetSkin", static_cast<bool (SkeletonRenderer::*)(std::string_view)>(
                               &SkeletonRenderer::setSkin))
        .method("PlayLoop", &SkeletonRenderer::playLoop)
        .method("PlayOnce", &SkeletonRenderer::playOnce);
}

// Recording the current path marks this data as up to date, so initialize will not replace it with
// the file's. A skeleton already built stays on its old data until initialize runs again.
void SkeletonRenderer::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    dataLoadedFrom_ = dataFile;
}

bool SkeletonRenderer::initialize() {
    // Loads on first use or after the path changed; with an empty path, data handed in earlier
    // stays.
    if ((!data_ || dataLoadedFrom_ != dataFile) && !dataFile.empty()) {
        data_ = SkeletonData::load(dataFile);
        dataLoadedFrom_ = dataFile;
    }
    if (!data_) {
        skeleton_.reset();
        state_.reset();
        return false;
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    // Listeners go on before the starting animation is set, so they miss nothing it reports.
    attachListeners();
    if (!initialSkin.empty())
        skeleton_->setSkin(initialSkin);
    if (!startingAnimation.empty())
        state_->setAnimation(0, startingAnimation, loop);
    // Applying at once poses the skeleton before the first step.
    state_->apply(*skeleton_);
    return true;
}

void SkeletonRenderer::attachListeners() {
    if (!state_)
        return;
    // The lambdas look up the listener when called, so one set or replaced later works without
    // attaching again. Capturing `this` holds because the component owns the state.
    state_->onEvent = [this](const TrackEntry& e, const EventData& d, const EventKey& k) {
        if (eventListener_)
            eventListener_(e, d, k);
    };
    state_->onComplete = [this](const TrackEntry& e) {
        if (completeListener_)
            completeListener_(e);
    };
}

void SkeletonRenderer::setEventListener(AnimationState::EventListener listener) {
    eventListener_ = std::move(listener);
}

void SkeletonRenderer::setCompleteListener(AnimationState::EntryListener listener) {
    completeListener_ = std::move(listener);
}

bool SkeletonRenderer::setSkin(std::string_view name) {
    if (!skeleton_ && !initialize())
        return false;
    return skeleton_->setSkin(name);
}

void SkeletonRenderer::setToSetupPose() {
    if (!skeleton_)
        return;
    skeleton_->setToSetupPose();
    // Meshing and bounds read the bones' computed transforms, so these must be refreshed here
    // rather than left for a later step.
    skeleton_->updateWorldTransform();
}

void SkeletonRenderer::clearState() {
    if (!state_)
        return;
    state_->clearTracks();
    setToSetupPose();
}

TrackEntry* SkeletonRenderer::setAnimation(int track, std::string_view name, bool looping) {
    // A first call also starts `startingAnimation` inside initialize; a request on track 0 then
    // follows it. Without data the result is null.
    if (!state_ && !initialize())
        return nullptr;
    return state_->setAnimation(track, name, looping);
}

TrackEntry* SkeletonRenderer::addAnimation(int track, std::string_view name, bool looping,
                                           float delay) {
    if (!state_ && !initialize())
        return nullptr;
    return state_->addAnimation(track, name, looping, delay);
}

void SkeletonRenderer::playLoop(std::string_view name) {
    setAnimation(0, name, true);
}

void SkeletonRenderer::playOnce(std::string_view name) {
    setAnimation(0, name, false);
}

void SkeletonRenderer::playAnimation(const std::string& name, bool looping, float mixDuration) {
    // Without an entry there is nothing to mix, and a negative duration is raised to 0.
    if (TrackEntry* e = setAnimation(0, name, looping))
        e->mixDuration = std::max(0.0f, mixDuration);
}

void SkeletonRenderer::step(float dt) {
    if (!state_ || !skeleton_)
        return;
    state_->update(dt);
    // A listener may have re-initialised or cleared the skeleton.
    if (state_ && skeleton_)
        state_->apply(*skeleton_);
}

void SkeletonRenderer::frameStep() {
    if (!isActiveAndEnabled())
        return;
    const float clock =
        unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float dt = clock * timeScale * animatorSpeed_;
    // A stopped clock, a zero speed or a negative product leaves the pose alone, so a negative
    // timeScale does not play backwards.
    if (dt > 0.0f)
        step(dt);
}

void SkeletonRenderer::onCreate() {
    if (!skeleton_ && (data_ || !dataFile.empty()))
        initialize();
}

void SkeletonRenderer::onFirstFrame() {
    // Scene files fill the fields after the component is made; dress it now.
    if (!skeleton_ && (data_ || !dataFile.empty()))
        initialize();
}

void SkeletonRenderer::onEnable() {
    hook_ = engine::FrameHook(engine::Application::current(), engine::AppPhase::PostLate,
                              [this] { frameStep(); });
}

void SkeletonRenderer::onDisable() {
    // Dropping the hook stops the frame callback into this component until it is enabled again.
    hook_.remove();
}

engine::Vector2 SkeletonRenderer::place(engine::Vector2 p) const {
    const float k = unitScale();
    const engine::Vector3 w = transform().transformPoint({p.x * k, p.y * k, 0.0f});
    return {w.x, w.y};
}

void SkeletonRenderer::buildMesh(float feather) {
    if (skeleton_)
        SkeletonMesher::build(*skeleton_, feather, mesh_);
    else
        mesh_.clear();
}

engine::Bounds SkeletonRenderer::worldBounds() const {
    const engine::Transform& t = transform();
    engine::Bounds b(t.position(), engine::Vector3::zero());
    if (!skeleton_)
        return b;
    const engine::Vector3 s = t.lossyScale();
    // Taking the larger axis scale errs toward a bigger box when the object is scaled unevenly.
    const float k = unitScale() * std::max(std::fabs(s.x), std::fabs(s.y));
    for (const Slot& slot : skeleton_->slots()) {
        if (!slot.attachment)
            continue;
        const Bone& bone = skeleton_->bones()[static_cast<std::size_t>(slot.data->bone)];
        const engine::Vector2 c = place(bone.toSkeleton({0.0f, 0.0f}));
        // A slot with an attachment adds a square around its bone's origin: extent 10, stretch 2
        // and k 0.01 give r = 0.2.
        const float r =
            slot.attachment->extent * std::sqrt(std::fabs(bone.a * bone.d - bone.b * bone.c)) * k;
        b.encapsulate({c.x - r, c.y - r, t.position().z});
        b.encapsulate({c.x + r, c.y + r, t.position().z});
    }
    return b;
}

void SkeletonRenderer::draw(engine::DrawList& list) {
    if (!skeleton_)
        return;
    const engine::Vector3 s = transform().lossyScale();
    const float k = unitScale() * std::max(std::fabs(s.x), std::fabs(s.y));
    // Dividing undoes the scale that place applies later, so the fringe ends up one pixelSize wide
    // along the larger axis: pixelSize 0.02 and k 0.01 give a feather of 2. A zero scale skips the
    // division.
    buildMesh(k > 0.0f ? list.pixelSize() / k : list.pixelSize());
    for (const SkeletonMesh::Batch& batch : mesh_.batches) {
        if (batch.indices.empty())
            continue;
        list.begin(batch.texture, drawKey());
        std::uint32_t base = 0;
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
            const engine::DrawVertex& v = batch.vertices[i];
            const std::uint32_t id = list.vertex(place({v.x, v.y}), v.color, {v.u, v.v});
            // A batch's indices start at 0 while the list hands out its own ids, so the first id
            // is added to them. This relies on the ids of one batch being consecutive.
            if (i == 0)
                base = id;
        }
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3)
            list.triangle(base + batch.indices[i], base + batch.indices[i + 1],
                          base + batch.indices[i + 2]);
    }
}

}  // namespace skeleton
