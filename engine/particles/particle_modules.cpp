/*
 * Converts particle modules, and the curves, colours and gradients inside them, to and from JSON.
 * readObject and writeObject walk a struct's Layout table and let the readValue and writeValue
 * overloads handle each member by its type; lists, min-max curves and min-max gradients recurse
 * from there. Readers return an error text, empty on success, and each level puts its key or index
 * in front of the text from below. Keys left out keep the value the target had, and the public
 * readers assign the target only after the whole input has passed.
 */
#include "engine/particles/particle_modules.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/types/field_json.hpp"
#include "engine/util/json_excerpt.hpp"

namespace engine {
namespace {

namespace fj = field_json;
using Json = nlohmann::json;

// A name's position is its enumerator's value: reading casts the index to the enum and writing
// indexes with the enum. The tables below must therefore follow the order of their enums, counting
// from 0 without gaps.
template <class E, std::size_t N>
struct EnumNames {
    std::array<std::string_view, N> names;
};

constexpr EnumNames<SimulationSpace, 2> kSpaces{{"Local", "World"}};
constexpr EnumNames<ParticleScaling, 3> kScalings{{"Hierarchy", "Local", "Shape"}};
constexpr EnumNames<ParticleStopAction, 3> kStopActions{{"None", "Disable", "Destroy"}};
constexpr EnumNames<ParticleShape, 4> kShapes{{"Cone", "Box", "Circle", "Edge"}};
constexpr EnumNames<ParticleRenderMode, 2> kRenderModes{{"Billboard", "Stretched"}};

// Picks the table at compile time. It returns a reference to auto because tables of different
// lengths are different types.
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
        // Stops an enum that has no table from silently taking the render mode names.
        static_assert(std::is_same_v<E, ParticleRenderMode>);
        return kRenderModes;
    }
}

// Strict: 0, 1 and "true" are refused, not converted.
std::string readValue(const Json& j, bool& out) {
    if (!j.is_boolean())
        return fj::mismatch("bool", j);
    out = j.get<bool>();
    return {};
}

std::string readValue(const Json& j, int& out) {
    long long v = 0;
    if (auto e = fj::readWhole(j, v); !e.empty())
        return e;
    // The value is read into a long long first, so one too big for an int is reported here instead
    // of being cut down by the cast.
    if (!std::in_range<int>(v))
        return fmt::format("{} is out of range for int", v);
    out = static_cast<int>(v);
    return {};
}

std::string readValue(const Json& j, float& out) {
    double v = 0.0;
    if (auto e = fj::readNumber(j, v); !e.empty())
        return e;
    // Tests the narrowed value, since a finite double such as 1e39 lies beyond a float's range.
    if (!std::isfinite(static_cast<float>(v)))
        return fmt::format("{} is out of range for float", json::excerpt(j));
    out = static_cast<float>(v);
    return {};
}

std::string readValue(const Json& j, std::string& out) {
    if (!j.is_string())
        return fj::mismatch("string", j);
    out = j.get<std::string>();
    return {};
}

std::string readValue(const Json& j, Vector3& out) {
    return fj::readVector3(j, out);
}

std::string readValue(const Json& j, Color& out) {
    return fj::readColor(j, out);
}

// Takes the exact, case-sensitive name or the enumerator's whole number: for ParticleScaling both
// "Local" and 1 give the second entry. A number written as 1.0 is not an integer to the JSON
// library and is refused.
template <class E>
requires std::is_enum_v<E> std::string readValue(const Json& j, E& out) {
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
    // Reached by a wrong type, an unknown name and an index out of range alike, so one message
    // listing the names serves all three.
    std::string list;
    for (std::string_view n : names)
        list += fmt::format("{}{}", list.empty() ? "" : ", ", n);
    return fmt::format("expected one of {}, got {}", list, fj::describe(j));
}

// The value must be one of the enumerators in the table, as the index is not checked. The name is
// written, never the number.
template <class E>
requires std::is_enum_v<E> Json writeValue(E value) {
    return std::string(namesOf<E>().names[static_cast<std::size_t>(value)]);
}

Json writeValue(float v) {
    return fj::number(v);
}

// Reads keys as [time, value] or {"time", "value"}, and the two forms may be mixed in one list.
// The keys go into a fresh curve, so they replace those in out instead of joining them; an empty
// list gives a curve without keys.
std::string readCurve(const Json& j, AnimationCurve& out) {
    if (!j.is_array())
        return fj::mismatch("list of [time, value] keys", j);
    AnimationCurve curve;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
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
        // Indices count from 0, so a bad third key is reported as "key 2: ...".
        if (!e.empty())
            return fmt::format("key {}: {}", i, e);
        curve.addKey(t, v);
    }
    out = std::move(curve);
    return {};
}

// Writes the pair form with time and value alone, which readCurve takes back.
Json writeCurve(const AnimationCurve& c) {
    Json out = Json::array();
    for (const auto& k : c.keys())
        out.push_back(Json::array({fj::number(k.time), fj::number(k.value)}));
    return out;
}

// Passes on to the public reader defined further down, so that a table entry of this type is found
// by overload like a plain number.
std::string readValue(const Json& j, MinMaxCurve& out) {
    return readFieldJson(j, out);
}
Json writeValue(const MinMaxCurve& v) {
    return writeFieldJson(v);
}
std::string readValue(const Json& j, MinMaxGradient& out) {
    return readFieldJson(j, out);
}
Json writeValue(const MinMaxGradient& v) {
    return writeFieldJson(v);
}

// Lists of structs with a key table (Layout below).
template <class S>
std::string readValue(const Json& j, std::vector<S>& out);

// Reads the keys of one JSON object into fields, refusing keys it was not asked about.
class ObjectReader {
public:
    // A j that is not an object sets the error at once. The later calls then skip their reads and
    // finish() returns it, so callers can chain calls without testing in between.
    ObjectReader(const Json& j, std::string_view what) : j_(j) {
        if (!j.is_object())
            error_ = fj::mismatch(what, j);
    }

    template <class T, class Fn>
    ObjectReader& with(const char* key, T& out, Fn read) {
        // Recorded before the early return, so finish() also knows keys that are absent or were
        // skipped after an error.
        known_.emplace_back(key);
        if (!error_.empty() || !j_.contains(key))
            return *this;
        // Reads into a copy of the current value: a nested object that names just some keys keeps
        // the rest, and a failed read leaves the field as it was. Once an error is set later
        // fields are not read, so the first error is the one reported.
        T value = out;
        if (auto e = read(j_[key], value); !e.empty()) {
            error_ = fmt::format("{}: {}", key, e);
        } else {
            out = std::move(value);
        }
        return *this;
    }

    // Chooses readValue by the field's type. The overloads must be declared above this class,
    // because argument-dependent lookup does not reach into an unnamed namespace; hence the list
    // overload is declared ahead of its definition.
    template <class T>
    ObjectReader& field(const char* key, T& out) {
        return with(key, out, [](const Json& v, T& o) { return readValue(v, o); });
    }

    // Does not depend on error_, so finishForms can ask about keys even after a read has failed.
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }

    // Tests presence alone and does not make the key known. The key must also be read with field()
    // or with(), or finish() would refuse it.
    ObjectReader& require(const char* key) {
        if (error_.empty() && !has(key))
            error_ = fmt::format("missing \"{}\"", key);
        return *this;
    }

    // Call it last, after each accepted key has been named. An emission object {"rate": 5} ends
    // here with: unknown key "rate" (known: enabled, rateOverTime, rateOverDistance, bursts).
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
    // Held by reference, so the JSON must outlive the reader.
    const Json& j_;
    // Views of the key names passed in, which must stay alive as long as the reader; the callers
    // here pass string literals.
    std::vector<std::string_view> known_;
    std::string error_;
};

// Without this overload a bool would promote to int and be written as 1, which the bool reader
// refuses.
Json writeValue(bool v) {
    return v;
}
Json writeValue(int v) {
    return v;
}
Json writeValue(const std::string& v) {
    return v;
}
Json writeValue(const Vector3& v) {
    return fj::writeVector3(v);
}
Json writeValue(const Color& v) {
    return fj::writeColor(v);
}

// One key of a struct's JSON object.
template <class S, class T>
struct Key {
    const char* name;
    T S::*member;
};

// Deduces the struct and member types, so that a table line needs just the JSON name and the
// member pointer.
template <class S, class T>
constexpr Key<S, T> key(const char* name, T S::*member) {
    return {name, member};
}

// Per struct: `what` it is called in errors, the table of its `keys` (reading and writing
// both walk it, so the two cannot drift apart) and, where they apply, the keys it `required`
// and a `check` of the values once read. Structs kept in lists also name the `list` and how
// one `item` of it is called in errors.
template <class S>
struct Layout;

template <>
struct Layout<Gradient::ColorKey> {
    static constexpr const char* what = "{\"time\", \"color\"}";
    static constexpr const char* list = "list of {\"time\", \"color\"}";
    static constexpr const char* item = "key";
    // Both must be present: {"time": 0.5} fails with: missing "color".
    static constexpr std::array required{"time", "color"};
    static constexpr auto keys = std::tuple{key("time", &Gradient::ColorKey::time),
                                            key("color", &Gradient::ColorKey::color)};
};

template <>
struct Layout<Gradient::AlphaKey> {
    static constexpr const char* what = "{\"time\", \"alpha\"}";
    static constexpr const char* list = "list of {\"time\", \"alpha\"}";
    static constexpr const char* item = "key";
    static constexpr std::array required{"time", "alpha"};
    static constexpr auto keys = std::tuple{key("time", &Gradient::AlphaKey::time),
                                            key("alpha", &Gradient::AlphaKey::alpha)};
};

template <>
struct Layout<ParticleBurst> {
    static constexpr const char* what = "burst object";
    static constexpr const char* list = "list of bursts";
    static constexpr const char* item = "burst";
    // The other keys may be left out and then keep the defaults of ParticleBurst.
    static constexpr std::array required{"count"};
    static constexpr auto keys =
        std::tuple{key("time", &ParticleBurst::time), key("count", &ParticleBurst::count),
                   key("cycles", &ParticleBurst::cycles), key("interval", &ParticleBurst::interval),
                   key("probability", &ParticleBurst::probability)};
    // Messages start with the key's name, so they read like the errors from field(). The first
    // failing test is the one reported.
    static std::string check(const ParticleBurst& b) {
        if (b.time < 0.0f)
            return "time: must not be negative";
        if (b.cycles < 0)
            return "cycles: must be 0 (for ever) or more";
        // Tested whatever cycles says, so even a burst with one cycle needs an interval above 0.
        if (b.interval <= 0.0f)
            return "interval: must be above 0";
        return {};
    }
};

template <>
struct Layout<MainModule> {
    using M = MainModule;
    static constexpr const char* what = "main module object";
    static constexpr auto keys = std::tuple{key("duration", &M::duration),
                                            key("looping", &M::looping),
                                            key("startDelay", &M::startDelay),
                                            key("startLifetime", &M::startLifetime),
                                            key("startSpeed", &M::startSpeed),
                                            key("startSize3D", &M::startSize3D),
                                            key("startSize", &M::startSize),
                                            key("startSizeX", &M::startSizeX),
                                            key("startSizeY", &M::startSizeY),
                                            key("startSizeZ", &M::startSizeZ),
                                            key("startRotation", &M::startRotation),
                                            key("startColor", &M::startColor),
                                            key("gravityModifier", &M::gravityModifier),
                                            key("simulationSpace", &M::simulationSpace),
                                            key("scalingMode", &M::scalingMode),
                                            key("useUnscaledTime", &M::useUnscaledTime),
                                            key("playOnAwake", &M::playOnAwake),
                                            key("maxParticles", &M::maxParticles),
                                            key("stopAction", &M::stopAction)};
    // Runs on the merged values, so it can also refuse a module for a value it already held and
    // the JSON did not mention.
    static std::string check(const M& m) {
        // Written as a negated comparison so that NaN fails too; duration <= 0 would let it
        // through.
        if (!(m.duration > 0.0f))
            return "duration: must be above 0";
        if (m.startDelay < 0.0f)
            return "startDelay: must not be negative";
        // Both ends are allowed, 0 included.
        if (m.maxParticles < 0 || m.maxParticles > MainModule::kMaxParticles)
            return fmt::format("maxParticles: must be 0 to {}", MainModule::kMaxParticles);
        return {};
    }
};

template <>
struct Layout<EmissionModule> {
    using M = EmissionModule;
    static constexpr const char* what = "emission module object";
    // Without a `required` list, an empty object is valid and changes nothing. A "bursts" list,
    // when given, replaces the old one as a whole.
    static constexpr auto keys =
        std::tuple{key("enabled", &M::enabled), key("rateOverTime", &M::rateOverTime),
                   key("rateOverDistance", &M::rateOverDistance), key("bursts", &M::bursts)};
};

template <>
struct Layout<ShapeModule> {
    using M = ShapeModule;
    static constexpr const char* what = "shape module object";
    static constexpr auto keys = std::tuple{key("enabled", &M::enabled),
                                            key("type", &M::type),
                                            key("angle", &M::angle),
                                            key("radius", &M::radius),
                                            key("radiusThickness", &M::radiusThickness),
                                            key("arc", &M::arc),
                                            key("boxSize", &M::boxSize),
                                            key("position", &M::position),
                                            key("rotation", &M::rotation),
                                            key("randomizeDirection", &M::randomizeDirection)};
    static std::string check(const M& m) {
        // The empty text means success, as with the readers; a radius of 0 passes.
        return m.radius < 0.0f ? "radius: must not be negative" : "";
    }
};

template <>
struct Layout<LimitVelocityModule> {
    using M = LimitVelocityModule;
    static constexpr const char* what = "limit velocity module object";
    static constexpr auto keys =
        std::tuple{key("enabled", &M::enabled), key("limitSpeed", &M::limitSpeed),
                   key("limit", &M::limit), key("dampen", &M::dampen), key("drag", &M::drag)};
    static std::string check(const M& m) {
        // Both ends are allowed, so 0 and 1 pass.
        if (m.dampen < 0.0f || m.dampen > 1.0f)
            return "dampen: must be between 0 and 1";
        if (m.drag < 0.0f)
            return "drag: must not be negative";
        return {};
    }
};

template <>
struct Layout<ColorOverLifetimeModule> {
    using M = ColorOverLifetimeModule;
    static constexpr const char* what = "colour over lifetime module object";
    static constexpr auto keys = std::tuple{key("enabled", &M::enabled), key("color", &M::color)};
};

template <>
struct Layout<SizeOverLifetimeModule> {
    using M = SizeOverLifetimeModule;
    static constexpr const char* what = "size over lifetime module object";
    // The table does not depend on separateAxes: size, x, y and z are each read when given and are
    // all written, whichever the flag selects.
    static constexpr auto keys = std::tuple{key("enabled", &M::enabled),
                                            key("separateAxes", &M::separateAxes),
                                            key("size", &M::size),
                                            key("x", &M::x),
                                            key("y", &M::y),
                                            key("z", &M::z)};
};

template <>
struct Layout<ParticleRendererModule> {
    using M = ParticleRendererModule;
    static constexpr const char* what = "renderer module object";
    static constexpr auto keys = std::tuple{
        key("enabled", &M::enabled), key("sprite", &M::sprite), key("renderMode", &M::renderMode),
        key("lengthScale", &M::lengthScale), key("velocityScale", &M::velocityScale)};
};

// Declared ahead of writeObject, which needs it for members that are lists, such as the bursts:
// lookup from that template finds just the overloads declared before it.
template <class S>
Json writeValue(const std::vector<S>& list);

// Reads the keys of j over a copy of out; out changes only when all of it is good.
template <class S>
std::string readObject(const Json& j, S& out) {
    using L = Layout<S>;
    S value = out;
    ObjectReader r(j, L::what);
    // `required` is optional in a Layout; structs without one skip this step. It runs before the
    // fields are read, so a missing key is reported ahead of a bad value.
    if constexpr (requires { L::required; }) {
        for (const char* k : L::required)
            r.require(k);
    }
    // Expands to one field() call per table entry, in table order. That order decides which of
    // several bad values is reported and how the known keys are listed.
    std::apply([&](const auto&... k) { (r.field(k.name, value.*(k.member)), ...); }, L::keys);
    auto e = r.finish();
    // The check, where the Layout has one, waits until all keys have been read without error, so
    // it never judges a half-read struct.
    if constexpr (requires(const S& v) { L::check(v); }) {
        if (e.empty())
            e = L::check(value);
    }
    if (!e.empty())
        return e;
    out = std::move(value);
    return {};
}

// Writes each key of the table, defaults included, so the result does not rely on the defaults
// staying the same. The JSON library sorts object keys by name, so the output does not follow the
// table's order.
template <class S>
Json writeObject(const S& value) {
    Json out = Json::object();
    std::apply([&](const auto&... k) { ((out[k.name] = writeValue(value.*(k.member))), ...); },
               Layout<S>::keys);
    return out;
}

template <class S>
std::string readValue(const Json& j, std::vector<S>& out) {
    using L = Layout<S>;
    if (!j.is_array())
        return fj::mismatch(L::list, j);
    std::vector<S> items;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Each item starts from the struct's defaults, not from the old item at the same index. An
        // empty list clears out.
        S item;
        // Errors nest into a path: a second burst with cycles -1 ends up as "bursts: burst 1:
        // cycles: must be 0 (for ever) or more".
        if (auto e = readObject(j[i], item); !e.empty())
            return fmt::format("{} {}: {}", L::item, i, e);
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return {};
}

template <class S>
Json writeValue(const std::vector<S>& list) {
    Json out = Json::array();
    for (const S& item : list)
        out.push_back(writeObject(item));
    return out;
}

std::string readGradient(const Json& j, Gradient& out) {
    // Starts from the present keys, so an object with just "alphas" changes the fade and keeps the
    // colours. A list that is given replaces its whole side.
    std::vector<Gradient::ColorKey> colors(out.colorKeys().begin(), out.colorKeys().end());
    std::vector<Gradient::AlphaKey> alphas(out.alphaKeys().begin(), out.alphaKeys().end());
    auto e = ObjectReader(j, "gradient {\"colors\", \"alphas\"}")
                 .field("colors", colors)
                 .field("alphas", alphas)
                 .finish();
    if (!e.empty())
        return e;
    // setKeys sorts by time, so the JSON may list the keys in any order.
    out.setKeys(std::move(colors), std::move(alphas));
    return {};
}

// The spans are copied into vectors because writeValue deduces its element type from a vector.
// Both lists are written even when empty, so reading them back clears old keys too.
Json writeGradient(const Gradient& g) {
    return {{"colors", writeValue(std::vector(g.colorKeys().begin(), g.colorKeys().end()))},
            {"alphas", writeValue(std::vector(g.alphaKeys().begin(), g.alphaKeys().end()))}};
}

// The object forms a MinMaxCurve or MinMaxGradient can take besides a bare value: a range
// {"min", "max"}, one `single` value, or a `low`/`high` pair.
struct MinMaxForms {
    const char* single;
    const char* low;
    const char* high;
    const char* rangeNeeds;  // how the error starts when half of the range is missing
    const char* pairNeeds;   // likewise for the pair
};

enum class MinMaxForm { Range, Single, Pair };

// Finishes r and settles which form its object took: exactly one of them, with both halves
// of a range or pair.
std::string finishForms(ObjectReader& r, const MinMaxForms& f, MinMaxForm& form) {
    // Half a range or pair is enough to count as that form, so {"min": 1} gets the message that a
    // range needs both, not the general one about choosing a form.
    const bool range = r.has("min") || r.has("max");
    const bool pair = r.has(f.low) || r.has(f.high);
    const bool single = r.has(f.single);
    // Set even when an error follows, so form means something only if the returned text is empty.
    // An object with none of the form keys lands on Pair here and is refused just below.
    form = range ? MinMaxForm::Range : single ? MinMaxForm::Single : MinMaxForm::Pair;
    auto e = r.finish();
    // Counts the forms: {"min": 1, "curve": []} makes 2 and {"multiplier": 2} makes 0, and both
    // are refused.
    if (e.empty() && int{range} + int{pair} + int{single} != 1)
        e = fmt::format(R"(give either "min" and "max", "{}", or "{}" and "{}")", f.single, f.low,
                        f.high);
    if (e.empty() && range && !(r.has("min") && r.has("max")))
        e = fmt::format(R"({} both "min" and "max")", f.rangeNeeds);
    if (e.empty() && pair && !(r.has(f.low) && r.has(f.high)))
        e = fmt::format(R"({} both "{}" and "{}")", f.pairNeeds, f.low, f.high);
    return e;
}

}  // namespace

std::string readFieldJson(const Json& j, MinMaxCurve& out) {
    // Working on a copy keeps the values of the other modes: reading 5 sets constant and the mode
    // but leaves the curves as they were.
    MinMaxCurve c = out;
    std::string e;
    if (j.is_number()) {
        e = readValue(j, c.constant);
        c.mode = MinMaxCurve::Mode::Constant;
    } else if (j.is_object()) {
        ObjectReader r(j, "number or {\"min\", \"max\"}");
        // "curve" and "curveMax" share curveMax, which cannot clash because finishForms refuses
        // the two together. "multiplier" belongs to no form: it is accepted beside any of them,
        // and when left out the old multiplier stays.
        r.field("min", c.constantMin)
            .field("max", c.constantMax)
            .with("curve", c.curveMax, readCurve)
            .with("curveMin", c.curveMin, readCurve)
            .with("curveMax", c.curveMax, readCurve)
            .field("multiplier", c.curveMultiplier);
        MinMaxForm form{};
        e = finishForms(r, {"curve", "curveMin", "curveMax", "a range needs", "two curves need"},
                        form);
        // Example: {"curve": [[0, 0], [1, 1]], "multiplier": 3} gives Curve mode with two keys in
        // curveMax and a multiplier of 3.
        c.mode = form == MinMaxForm::Range    ? MinMaxCurve::Mode::TwoConstants
                 : form == MinMaxForm::Single ? MinMaxCurve::Mode::Curve
                                              : MinMaxCurve::Mode::TwoCurves;
    } else {
        e = fj::mismatch("number or {\"min\", \"max\"}", j);
    }
    if (!e.empty())
        return e;
    out = std::move(c);
    return {};
}

// Writes the values of the current mode alone, in the form the reader maps back to that mode. What
// the other modes hold is not saved, nor is the multiplier of a constant or a range.
Json writeFieldJson(const MinMaxCurve& v) {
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
    // Reached just when mode holds none of the listed values; it is then written as a constant.
    return fj::number(v.constant);
}

std::string readFieldJson(const Json& j, MinMaxGradient& out) {
    MinMaxGradient g = out;
    std::string e;
    // A plain colour must be a string or a list, since an object is taken as a range or as
    // gradients.
    if (j.is_string() || j.is_array()) {
        e = fj::readColor(j, g.color);
        g.mode = MinMaxGradient::Mode::Color;
    } else if (j.is_object()) {
        ObjectReader r(j, "colour or {\"min\", \"max\"}");
        // "gradient" and "gradientMax" share gradientMax, as the curves do. readGradient starts
        // from the keys already there, so {"gradient": {"colors": [...]}} keeps the old alpha
        // keys.
        r.field("min", g.colorMin)
            .field("max", g.colorMax)
            .with("gradient", g.gradientMax, readGradient)
            .with("gradientMin", g.gradientMin, readGradient)
            .with("gradientMax", g.gradientMax, readGradient);
        MinMaxForm form{};
        e = finishForms(
            r, {"gradient", "gradientMin", "gradientMax", "two colours need", "two gradients need"},
            form);
        g.mode = form == MinMaxForm::Range    ? MinMaxGradient::Mode::TwoColors
                 : form == MinMaxForm::Single ? MinMaxGradient::Mode::Gradient
                                              : MinMaxGradient::Mode::TwoGradients;
    } else {
        e = fj::mismatch("colour or {\"min\", \"max\"}", j);
    }
    if (!e.empty())
        return e;
    out = std::move(g);
    return {};
}

// As with curves, the mode is not written as such: the keys present tell the reader which one it
// was.
Json writeFieldJson(const MinMaxGradient& v) {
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

// Keys not given keep what out holds, so a partial object works as a patch on an existing module.
// To read a module on its own, pass a default-constructed one.
std::string readFieldJson(const Json& j, MainModule& out) {
    return readObject(j, out);
}
Json writeFieldJson(const MainModule& value) {
    return writeObject(value);
}

// The table has no check of its own, but each burst in the list passes the burst check.
std::string readFieldJson(const Json& j, EmissionModule& out) {
    return readObject(j, out);
}
Json writeFieldJson(const EmissionModule& value) {
    return writeObject(value);
}

std::string readFieldJson(const Json& j, ShapeModule& out) {
    return readObject(j, out);
}
Json writeFieldJson(const ShapeModule& value) {
    return writeObject(value);
}

std::string readFieldJson(const Json& j, LimitVelocityModule& out) {
    return readObject(j, out);
}
// Includes "enabled" and the other settings even when the module is off, so switching it off loses
// nothing in a save.
Json writeFieldJson(const LimitVelocityModule& value) {
    return writeObject(value);
}

std::string readFieldJson(const Json& j, ColorOverLifetimeModule& out) {
    return readObject(j, out);
}
Json writeFieldJson(const ColorOverLifetimeModule& value) {
    return writeObject(value);
}

std::string readFieldJson(const Json& j, SizeOverLifetimeModule& out) {
    return readObject(j, out);
}
Json writeFieldJson(const SizeOverLifetimeModule& value) {
    return writeObject(value);
}

// An unknown key or a value of the wrong type is refused, and out then keeps all its old settings.
std::string readFieldJson(const Json& j, ParticleRendererModule& out) {
    return readObject(j, out);
}
Json writeFieldJson(const ParticleRendererModule& value) {
    return writeObject(value);
}

}  // namespace engine
