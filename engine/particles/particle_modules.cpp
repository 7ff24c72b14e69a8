#include "engine/particles/particle_modules.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/types/field_json.hpp"

namespace engine {
namespace {

namespace fj = field_json;
using json = nlohmann::json;

template <class E, std::size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;
};

constexpr EnumNames<SimulationSpace, 2> kSpaces{{"Local", "World"}};
constexpr EnumNames<ParticleScaling, 3> kScalings{{"Hierarchy", "Local", "Shape"}};
constexpr EnumNames<ParticleStopAction, 3> kStopActions{{"None", "Disable", "Destroy"}};
constexpr EnumNames<ParticleShape, 4> kShapes{{"Cone", "Box", "Circle", "Edge"}};
constexpr EnumNames<ParticleRenderMode, 2> kRenderModes{{"Billboard", "Stretched"}};

template <class E>
constexpr const auto& namesOf() {
    if constexpr (std::is_same_v<E, SimulationSpace>) {
        return kSpaces;
    } else if constexpr (std::is_same_v<E, ParticleScaling>) {
        return kScalings;
    } else if constexpr (std::is_same_v<E, ParticleStopAction>) {
        return kStopActions;
    } else if constexpr (std::is_same_v<E, ParticleShape>) {
        return kShapes;
    } else {
        static_assert(std::is_same_v<E, ParticleRenderMode>);
        return kRenderModes;
    }
}

std::string readValue(const json& j, bool& out) {
    if (!j.is_boolean())
        return fj::mismatch("bool", j);
    out = j.get<bool>();
    return {};
}

std::string readValue(const json& j, int& out) {
    long long v = 0;
    if (auto e = fj::readWhole(j, v); !e.empty())
        return e;
    if (!std::in_range<int>(v))
        return fmt::format("{} is out of range for int", v);
    out = static_cast<int>(v);
    return {};
}

std::string readValue(const json& j, float& out) {
    double v = 0.0;
    if (auto e = fj::readNumber(j, v); !e.empty())
        return e;
    if (!std::isfinite(static_cast<float>(v)))
        return fmt::format("{} is out of range for float", j.dump());
    out = static_cast<float>(v);
    return {};
}

std::string readValue(const json& j, std::string& out) {
    if (!j.is_string())
        return fj::mismatch("string", j);
    out = j.get<std::string>();
    return {};
}

std::string readValue(const json& j, Vector3& out) {
    return fj::readVector3(j, out);
}

std::string readValue(const json& j, Color& out) {
    return fj::readColor(j, out);
}

template <class E>
requires std::is_enum_v<E> std::string readValue(const json& j, E& out) {
    const auto& names = namesOf<E>().names;
    if (j.is_string()) {
        const auto text = j.get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                out = static_cast<E>(i);
                return {};
            }
        }
    } else if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v >= 0 && static_cast<std::size_t>(v) < names.size()) {
            out = static_cast<E>(v);
            return {};
        }
    }
    std::string list;
    for (std::string_view n : names)
        list += fmt::format("{}{}", list.empty() ? "" : ", ", n);
    return fmt::format("expected one of {}, got {}", list, fj::describe(j));
}

template <class E>
requires std::is_enum_v<E> json writeValue(E value) {
    return std::string(namesOf<E>().names[static_cast<std::size_t>(value)]);
}

json writeValue(float v) {
    return fj::number(v);
}

std::string readCurve(const json& j, AnimationCurve& out) {
    if (!j.is_array())
        return fj::mismatch("list of [time, value] keys", j);
    AnimationCurve curve;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        float t = 0.0f;
        float v = 0.0f;
        std::string e;
        if (k.is_array() && k.size() == 2) {
            e = readValue(k[0], t);
            if (e.empty())
                e = readValue(k[1], v);
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            e = readValue(k["time"], t);
            if (e.empty())
                e = readValue(k["value"], v);
        } else {
            e = fj::mismatch("[time, value]", k);
        }
        if (!e.empty())
            return fmt::format("key {}: {}", i, e);
        curve.addKey(t, v);
    }
    out = std::move(curve);
    return {};
}

json writeCurve(const AnimationCurve& c) {
    json out = json::array();
    for (const auto& k : c.keys())
        out.push_back(json::array({fj::number(k.time), fj::number(k.value)}));
    return out;
}

std::string readValue(const json& j, MinMaxCurve& out) {
    return readFieldJson(j, out);
}
json writeValue(const MinMaxCurve& v) {
    return writeFieldJson(v);
}
std::string readValue(const json& j, MinMaxGradient& out) {
    return readFieldJson(j, out);
}
json writeValue(const MinMaxGradient& v) {
    return writeFieldJson(v);
}

// Reads the keys of one JSON object into fields, refusing keys it was not asked about.
class ObjectReader {
public:
    ObjectReader(const json& j, std::string_view what) : j_(j) {
        if (!j.is_object())
            error_ = fj::mismatch(what, j);
    }

    template <class T, class Fn>
    ObjectReader& with(const char* key, T& out, Fn read) {
        known_.emplace_back(key);
        if (!error_.empty() || !j_.contains(key))
            return *this;
        T value = out;
        if (auto e = read(j_[key], value); !e.empty()) {
            error_ = fmt::format("{}: {}", key, e);
        } else {
            out = std::move(value);
        }
        return *this;
    }

    template <class T>
    ObjectReader& field(const char* key, T& out) {
        return with(key, out, [](const json& v, T& o) { return readValue(v, o); });
    }

    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }

    ObjectReader& require(const char* key) {
        if (error_.empty() && !has(key))
            error_ = fmt::format("missing \"{}\"", key);
        return *this;
    }

    std::string finish() {
        if (!error_.empty())
            return error_;
        for (const auto& [key, value] : j_.items()) {
            bool found = false;
            for (std::string_view k : known_)
                found = found || k == key;
            if (!found) {
                std::string list;
                for (std::string_view k : known_)
                    list += fmt::format("{}{}", list.empty() ? "" : ", ", k);
                return fmt::format("unknown key \"{}\" (known: {})", key, list);
            }
        }
        return {};
    }

private:
    const json& j_;
    std::vector<std::string_view> known_;
    std::string error_;
};

std::string readGradient(const json& j, Gradient& out) {
    std::vector<Gradient::ColorKey> colors(out.colorKeys().begin(), out.colorKeys().end());
    std::vector<Gradient::AlphaKey> alphas(out.alphaKeys().begin(), out.alphaKeys().end());
    auto readColors = [](const json& list, std::vector<Gradient::ColorKey>& o) -> std::string {
        if (!list.is_array())
            return fj::mismatch("list of {\"time\", \"color\"}", list);
        std::vector<Gradient::ColorKey> keys;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Gradient::ColorKey key;
            auto e = ObjectReader(list[i], "{\"time\", \"color\"}")
                         .require("time")
                         .require("color")
                         .field("time", key.time)
                         .field("color", key.color)
                         .finish();
            if (!e.empty())
                return fmt::format("key {}: {}", i, e);
            keys.push_back(key);
        }
        o = std::move(keys);
        return {};
    };
    auto readAlphas = [](const json& list, std::vector<Gradient::AlphaKey>& o) -> std::string {
        if (!list.is_array())
            return fj::mismatch("list of {\"time\", \"alpha\"}", list);
        std::vector<Gradient::AlphaKey> keys;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Gradient::AlphaKey key;
            auto e = ObjectReader(list[i], "{\"time\", \"alpha\"}")
                         .require("time")
                         .require("alpha")
                         .field("time", key.time)
                         .field("alpha", key.alpha)
                         .finish();
            if (!e.empty())
                return fmt::format("key {}: {}", i, e);
            keys.push_back(key);
        }
        o = std::move(keys);
        return {};
    };
    auto e = ObjectReader(j, "gradient {\"colors\", \"alphas\"}")
                 .with("colors", colors, readColors)
                 .with("alphas", alphas, readAlphas)
                 .finish();
    if (!e.empty())
        return e;
    out.setKeys(std::move(colors), std::move(alphas));
    return {};
}

json writeGradient(const Gradient& g) {
    json colors = json::array();
    for (const auto& k : g.colorKeys())
        colors.push_back({{"time", fj::number(k.time)}, {"color", fj::writeColor(k.color)}});
    json alphas = json::array();
    for (const auto& k : g.alphaKeys())
        alphas.push_back({{"time", fj::number(k.time)}, {"alpha", fj::number(k.alpha)}});
    return {{"colors", colors}, {"alphas", alphas}};
}

std::string readBursts(const json& j, std::vector<ParticleBurst>& out) {
    if (!j.is_array())
        return fj::mismatch("list of bursts", j);
    std::vector<ParticleBurst> bursts;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ParticleBurst b;
        auto e = ObjectReader(j[i], "burst object")
                     .require("count")
                     .field("time", b.time)
                     .field("count", b.count)
                     .field("cycles", b.cycles)
                     .field("interval", b.interval)
                     .field("probability", b.probability)
                     .finish();
        if (e.empty() && b.cycles < 0)
            e = "cycles: must be 0 (for ever) or more";
        if (e.empty() && b.interval <= 0.0f)
            e = "interval: must be above 0";
        if (!e.empty())
            return fmt::format("burst {}: {}", i, e);
        bursts.push_back(std::move(b));
    }
    out = std::move(bursts);
    return {};
}

}  // namespace

std::string readFieldJson(const json& j, MinMaxCurve& out) {
    MinMaxCurve c = out;
    std::string e;
    if (j.is_number()) {
        e = readValue(j, c.constant);
        c.mode = MinMaxCurve::Mode::Constant;
    } else if (j.is_object()) {
        ObjectReader r(j, "number or {\"min\", \"max\"}");
        r.field("min", c.constantMin)
            .field("max", c.constantMax)
            .with("curve", c.curveMax, readCurve)
            .with("curveMin", c.curveMin, readCurve)
            .with("curveMax", c.curveMax, readCurve)
            .field("multiplier", c.curveMultiplier);
        const bool range = r.has("min") || r.has("max");
        const bool curves = r.has("curveMin") || r.has("curveMax");
        const bool curve = r.has("curve");
        e = r.finish();
        if (e.empty() && int{range} + int{curves} + int{curve} != 1)
            e = "give either \"min\" and \"max\", \"curve\", or \"curveMin\" and \"curveMax\"";
        if (e.empty() && range && !(r.has("min") && r.has("max")))
            e = "a range needs both \"min\" and \"max\"";
        if (e.empty() && curves && !(r.has("curveMin") && r.has("curveMax")))
            e = "two curves need both \"curveMin\" and \"curveMax\"";
        c.mode = range   ? MinMaxCurve::Mode::TwoConstants
                 : curve ? MinMaxCurve::Mode::Curve
                         : MinMaxCurve::Mode::TwoCurves;
    } else {
        e = fj::mismatch("number or {\"min\", \"max\"}", j);
    }
    if (!e.empty())
        return e;
    out = std::move(c);
    return {};
}

json writeFieldJson(const MinMaxCurve& v) {
    switch (v.mode) {
        case MinMaxCurve::Mode::Constant:
            return fj::number(v.constant);
        case MinMaxCurve::Mode::TwoConstants:
            return {{"min", fj::number(v.constantMin)}, {"max", fj::number(v.constantMax)}};
        case MinMaxCurve::Mode::Curve:
            return {{"curve", writeCurve(v.curveMax)},
                    {"multiplier", fj::number(v.curveMultiplier)}};
        case MinMaxCurve::Mode::TwoCurves:
            return {{"curveMin", writeCurve(v.curveMin)},
                    {"curveMax", writeCurve(v.curveMax)},
                    {"multiplier", fj::number(v.curveMultiplier)}};
    }
    return fj::number(v.constant);
}

std::string readFieldJson(const json& j, MinMaxGradient& out) {
    MinMaxGradient g = out;
    std::string e;
    if (j.is_string() || j.is_array()) {
        e = fj::readColor(j, g.color);
        g.mode = MinMaxGradient::Mode::Color;
    } else if (j.is_object()) {
        ObjectReader r(j, "colour or {\"min\", \"max\"}");
        r.field("min", g.colorMin)
            .field("max", g.colorMax)
            .with("gradient", g.gradientMax, readGradient)
            .with("gradientMin", g.gradientMin, readGradient)
            .with("gradientMax", g.gradientMax, readGradient);
        const bool range = r.has("min") || r.has("max");
        const bool gradients = r.has("gradientMin") || r.has("gradientMax");
        const bool gradient = r.has("gradient");
        e = r.finish();
        if (e.empty() && int{range} + int{gradients} + int{gradient} != 1)
            e = "give either \"min\" and \"max\", \"gradient\", or \"gradientMin\" and "
                "\"gradientMax\"";
        if (e.empty() && range && !(r.has("min") && r.has("max")))
            e = "two colours need both \"min\" and \"max\"";
        if (e.empty() && gradients && !(r.has("gradientMin") && r.has("gradientMax")))
            e = "two gradients need both \"gradientMin\" and \"gradientMax\"";
        g.mode = range      ? MinMaxGradient::Mode::TwoColors
                 : gradient ? MinMaxGradient::Mode::Gradient
                            : MinMaxGradient::Mode::TwoGradients;
    } else {
        e = fj::mismatch("colour or {\"min\", \"max\"}", j);
    }
    if (!e.empty())
        return e;
    out = std::move(g);
    return {};
}

json writeFieldJson(const MinMaxGradient& v) {
    switch (v.mode) {
        case MinMaxGradient::Mode::Color:
            return fj::writeColor(v.color);
        case MinMaxGradient::Mode::TwoColors:
            return {{"min", fj::writeColor(v.colorMin)}, {"max", fj::writeColor(v.colorMax)}};
        case MinMaxGradient::Mode::Gradient:
            return {{"gradient", writeGradient(v.gradientMax)}};
        case MinMaxGradient::Mode::TwoGradients:
            return {{"gradientMin", writeGradient(v.gradientMin)},
                    {"gradientMax", writeGradient(v.gradientMax)}};
    }
    return fj::writeColor(v.color);
}

std::string readFieldJson(const json& j, MainModule& out) {
    MainModule m = out;
    auto e = ObjectReader(j, "main module object")
                 .field("duration", m.duration)
                 .field("looping", m.looping)
                 .field("startDelay", m.startDelay)
                 .field("startLifetime", m.startLifetime)
                 .field("startSpeed", m.startSpeed)
                 .field("startSize3D", m.startSize3D)
                 .field("startSize", m.startSize)
                 .field("startSizeX", m.startSizeX)
                 .field("startSizeY", m.startSizeY)
                 .field("startSizeZ", m.startSizeZ)
                 .field("startRotation", m.startRotation)
                 .field("startColor", m.startColor)
                 .field("gravityModifier", m.gravityModifier)
                 .field("simulationSpace", m.simulationSpace)
                 .field("scalingMode", m.scalingMode)
                 .field("useUnscaledTime", m.useUnscaledTime)
                 .field("playOnAwake", m.playOnAwake)
                 .field("maxParticles", m.maxParticles)
                 .field("stopAction", m.stopAction)
                 .finish();
    if (e.empty() && !(m.duration > 0.0f))
        e = "duration: must be above 0";
    if (e.empty() && m.startDelay < 0.0f)
        e = "startDelay: must not be negative";
    if (e.empty() && m.maxParticles < 0)
        e = "maxParticles: must not be negative";
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const MainModule& m) {
    return {{"duration", writeValue(m.duration)},
            {"looping", m.looping},
            {"startDelay", writeValue(m.startDelay)},
            {"startLifetime", writeValue(m.startLifetime)},
            {"startSpeed", writeValue(m.startSpeed)},
            {"startSize3D", m.startSize3D},
            {"startSize", writeValue(m.startSize)},
            {"startSizeX", writeValue(m.startSizeX)},
            {"startSizeY", writeValue(m.startSizeY)},
            {"startSizeZ", writeValue(m.startSizeZ)},
            {"startRotation", writeValue(m.startRotation)},
            {"startColor", writeValue(m.startColor)},
            {"gravityModifier", writeValue(m.gravityModifier)},
            {"simulationSpace", writeValue(m.simulationSpace)},
            {"scalingMode", writeValue(m.scalingMode)},
            {"useUnscaledTime", m.useUnscaledTime},
            {"playOnAwake", m.playOnAwake},
            {"maxParticles", m.maxParticles},
            {"stopAction", writeValue(m.stopAction)}};
}

std::string readFieldJson(const json& j, EmissionModule& out) {
    EmissionModule m = out;
    auto e = ObjectReader(j, "emission module object")
                 .field("enabled", m.enabled)
                 .field("rateOverTime", m.rateOverTime)
                 .field("rateOverDistance", m.rateOverDistance)
                 .with("bursts", m.bursts, readBursts)
                 .finish();
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const EmissionModule& m) {
    json bursts = json::array();
    for (const auto& b : m.bursts)
        bursts.push_back({{"time", writeValue(b.time)},
                          {"count", writeValue(b.count)},
                          {"cycles", b.cycles},
                          {"interval", writeValue(b.interval)},
                          {"probability", writeValue(b.probability)}});
    return {{"enabled", m.enabled},
            {"rateOverTime", writeValue(m.rateOverTime)},
            {"rateOverDistance", writeValue(m.rateOverDistance)},
            {"bursts", bursts}};
}

std::string readFieldJson(const json& j, ShapeModule& out) {
    ShapeModule m = out;
    auto e = ObjectReader(j, "shape module object")
                 .field("enabled", m.enabled)
                 .field("type", m.type)
                 .field("angle", m.angle)
                 .field("radius", m.radius)
                 .field("radiusThickness", m.radiusThickness)
                 .field("arc", m.arc)
                 .field("boxSize", m.boxSize)
                 .field("position", m.position)
                 .field("rotation", m.rotation)
                 .field("randomizeDirection", m.randomizeDirection)
                 .finish();
    if (e.empty() && m.radius < 0.0f)
        e = "radius: must not be negative";
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const ShapeModule& m) {
    return {{"enabled", m.enabled},
            {"type", writeValue(m.type)},
            {"angle", writeValue(m.angle)},
            {"radius", writeValue(m.radius)},
            {"radiusThickness", writeValue(m.radiusThickness)},
            {"arc", writeValue(m.arc)},
            {"boxSize", fj::writeVector3(m.boxSize)},
            {"position", fj::writeVector3(m.position)},
            {"rotation", fj::writeVector3(m.rotation)},
            {"randomizeDirection", writeValue(m.randomizeDirection)}};
}

std::string readFieldJson(const json& j, LimitVelocityModule& out) {
    LimitVelocityModule m = out;
    auto e = ObjectReader(j, "limit velocity module object")
                 .field("enabled", m.enabled)
                 .field("limitSpeed", m.limitSpeed)
                 .field("limit", m.limit)
                 .field("dampen", m.dampen)
                 .field("drag", m.drag)
                 .finish();
    if (e.empty() && (m.dampen < 0.0f || m.dampen > 1.0f))
        e = "dampen: must be between 0 and 1";
    if (e.empty() && m.drag < 0.0f)
        e = "drag: must not be negative";
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const LimitVelocityModule& m) {
    return {{"enabled", m.enabled},
            {"limitSpeed", m.limitSpeed},
            {"limit", writeValue(m.limit)},
            {"dampen", writeValue(m.dampen)},
            {"drag", writeValue(m.drag)}};
}

std::string readFieldJson(const json& j, ColorOverLifetimeModule& out) {
    ColorOverLifetimeModule m = out;
    auto e = ObjectReader(j, "colour over lifetime module object")
                 .field("enabled", m.enabled)
                 .field("color", m.color)
                 .finish();
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const ColorOverLifetimeModule& m) {
    return {{"enabled", m.enabled}, {"color", writeValue(m.color)}};
}

std::string readFieldJson(const json& j, SizeOverLifetimeModule& out) {
    SizeOverLifetimeModule m = out;
    auto e = ObjectReader(j, "size over lifetime module object")
                 .field("enabled", m.enabled)
                 .field("separateAxes", m.separateAxes)
                 .field("size", m.size)
                 .field("x", m.x)
                 .field("y", m.y)
                 .field("z", m.z)
                 .finish();
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const SizeOverLifetimeModule& m) {
    return {{"enabled", m.enabled}, {"separateAxes", m.separateAxes}, {"size", writeValue(m.size)},
            {"x", writeValue(m.x)}, {"y", writeValue(m.y)},           {"z", writeValue(m.z)}};
}

std::string readFieldJson(const json& j, ParticleRendererModule& out) {
    ParticleRendererModule m = out;
    auto e = ObjectReader(j, "renderer module object")
                 .field("enabled", m.enabled)
                 .field("sprite", m.sprite)
                 .field("renderMode", m.renderMode)
                 .field("lengthScale", m.lengthScale)
                 .field("velocityScale", m.velocityScale)
                 .finish();
    if (!e.empty())
        return e;
    out = std::move(m);
    return {};
}

json writeFieldJson(const ParticleRendererModule& m) {
    return {{"enabled", m.enabled},
            {"sprite", m.sprite},
            {"renderMode", writeValue(m.renderMode)},
            {"lengthScale", writeValue(m.lengthScale)},
            {"velocityScale", writeValue(m.velocityScale)}};
}

}  // namespace engine
