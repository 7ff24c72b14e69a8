#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/particles/min_max_curve.hpp"
#include "engine/particles/min_max_gradient.hpp"

namespace engine {

// The settings of a ParticleSystem, grouped the way authors think of them. Each module is a
// plain struct the system reads every step, so changes apply at once (start values to newly
// born particles, the rest to live ones too). Each reads from and writes to one JSON object
// for map data; keys left out keep their current values.

enum class SimulationSpace { Local, World };
// What of the transform's scale the particles follow: the whole chain, only the system's own
// local scale, or only the emitter shape (sizes and speeds unscaled). A negative scale
// mirrors the emission in every mode.
enum class ParticleScaling { Hierarchy, Local, Shape };
// What happens to the object once a played system has stopped and its last particle died.
enum class ParticleStopAction { None, Disable, Destroy };

struct MainModule {
    float duration = 5.0f;  // seconds of one loop
    bool looping = true;
    float startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    bool startSize3D = false;  // sizes per axis from startSizeX/Y/Z instead of startSize
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startSizeX = 1.0f;
    MinMaxCurve startSizeY = 1.0f;
    MinMaxCurve startSizeZ = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleScaling scalingMode = ParticleScaling::Hierarchy;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;  // at most kMaxParticles
    // The most particles one system holds, whatever a module asks for: a count from content
    // must not ask for gigabytes.
    static constexpr int kMaxParticles = 100000;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each loop
    MinMaxCurve count = 30.0f;
    int cycles = 1;  // 0 repeats for the whole loop
    float interval = 0.01f;
    float probability = 1.0f;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;     // particles per second
    MinMaxCurve rateOverDistance = 0.0f;  // particles per world unit the system moves
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShape { Cone, Box, Circle, Edge };

// Shapes lie in the system's xy plane and emit towards local +y (cone, box, edge) or outwards
// (circle).
struct ShapeModule {
    bool enabled = true;
    ParticleShape type = ParticleShape::Cone;
    float angle = 25.0f;  // cone: how far the outer directions lean from +y, degrees
    float radius = 1.0f;  // cone base and circle radius; half the length of an edge
    // Share of the radius that emits, from the rim inwards: 0 the rim only, 1 all of it.
    float radiusThickness = 1.0f;
    float arc = 360.0f;  // circle: degrees from +x, anticlockwise
    Vector3 boxSize = Vector3::one();
    Vector3 position;
    Vector3 rotation;                 // degrees
    float randomizeDirection = 0.0f;  // 0 the shape's direction, 1 any direction
};

// Slows particles: a speed limit over their life (the excess is removed by `dampen` per
// sixtieth of a second) and a drag that takes `drag` of the speed per second.
struct LimitVelocityModule {
    bool enabled = false;
    bool limitSpeed = true;
    MinMaxCurve limit = 1.0f;
    float dampen = 1.0f;
    float drag = 0.0f;
};

// Multiplies the start colour over the particle's life.
struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
};

// Multiplies the start size over the particle's life.
struct SizeOverLifetimeModule {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve size = 1.0f;
    MinMaxCurve x = 1.0f;
    MinMaxCurve y = 1.0f;
    MinMaxCurve z = 1.0f;
};

enum class ParticleRenderMode { Billboard, Stretched };

// How particles look: the named sprite (a soft round dot when empty) and how each particle is
// shaped. Where they sort is the system's own, as for every renderer.
struct ParticleRendererModule {
    bool enabled = true;
    std::string sprite;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;    // stretched: length as a multiple of the size
    float velocityScale = 0.0f;  // stretched: extra length per unit of speed
};

// The JSON forms, also used on their own for values inside modules. A MinMaxCurve is a number,
// {"min", "max"}, {"curve", "multiplier"} or {"curveMin", "curveMax", "multiplier"}, a curve
// being [[time, value], ...]; a MinMaxGradient is a colour, {"min", "max"}, {"gradient"} or
// {"gradientMin", "gradientMax"}, a gradient being {"colors": [{"time", "color"}],
// "alphas": [{"time", "alpha"}]}. Errors name the key path inside the value.
std::string readFieldJson(const nlohmann::json& j, MinMaxCurve& out);
nlohmann::json writeFieldJson(const MinMaxCurve& value);
std::string readFieldJson(const nlohmann::json& j, MinMaxGradient& out);
nlohmann::json writeFieldJson(const MinMaxGradient& value);
std::string readFieldJson(const nlohmann::json& j, MainModule& out);
nlohmann::json writeFieldJson(const MainModule& value);
std::string readFieldJson(const nlohmann::json& j, EmissionModule& out);
nlohmann::json writeFieldJson(const EmissionModule& value);
std::string readFieldJson(const nlohmann::json& j, ShapeModule& out);
nlohmann::json writeFieldJson(const ShapeModule& value);
std::string readFieldJson(const nlohmann::json& j, LimitVelocityModule& out);
nlohmann::json writeFieldJson(const LimitVelocityModule& value);
std::string readFieldJson(const nlohmann::json& j, ColorOverLifetimeModule& out);
nlohmann::json writeFieldJson(const ColorOverLifetimeModule& value);
std::string readFieldJson(const nlohmann::json& j, SizeOverLifetimeModule& out);
nlohmann::json writeFieldJson(const SizeOverLifetimeModule& value);
std::string readFieldJson(const nlohmann::json& j, ParticleRendererModule& out);
nlohmann::json writeFieldJson(const ParticleRendererModule& value);

}  // namespace engine
