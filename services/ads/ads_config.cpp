/*
 * Turns JSON ad settings into an AdsConfig and picks which copy of them a run uses. Text is read
 * whole, parsed, then checked section by section, and every complaint from these checks goes out
 * as an engine::JsonError that names its source. parse() and read() let that error through, while
 * loadOrCreate() and loadShipped() catch it, log it and fall back: from the player's file to the
 * shipped one, and from there to a default AdsConfig. When the player has no file yet, a shipped
 * copy that parsed is also written out as theirs.
 */
#include "services/ads/ads_config.hpp"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"
#include "services/ads/ad_types.hpp"

namespace services {
namespace {

using nlohmann::json;

// Joins the three parts with colons, so a number in third place of the device list of a.json reads
// "a.json: testDevices[2]: expected text". Because it never returns, callers use the value right
// after their check without an else.
[[noreturn]] void bad(const std::string& source, const std::string& where,
                      const std::string& what) {
    throw engine::JsonError(fmt::format("{}: {}: {}", source, where, what));
}

// The pointer leads into j and lasts only as long as j does. A key present with a JSON null is
// found, not treated as absent, so the callers' type checks reject it.
const json* member(const json& j, const char* key) {
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// An absent key leaves out untouched, which is how defaults survive; readNumber and readBool do
// the same.
void readString(const json& j, const char* key, std::string& out, const std::string& source,
                const std::string& at) {
    if (const json* v = member(j, key)) {
        if (!v->is_string())
            bad(source, at + "." + key, "expected text");
        out = v->get<std::string>();
    }
}

void readNumber(const json& j, const char* key, double& out, double lo, double hi,
                const std::string& source) {
    if (const json* v = member(j, key)) {
        if (!v->is_number())
            bad(source, std::string("simulation.") + key, "expected a number");
        const double d = v->get<double>();
        // Both bounds are allowed. Written as a negated "inside" test because every comparison
        // with NaN is false, so NaN is refused too.
        if (!(d >= lo && d <= hi))
            bad(source, std::string("simulation.") + key,
                fmt::format("{} is outside {} to {}", d, lo, hi));
        out = d;
    }
}

// Takes only JSON true and false; 0, 1 or "true" in quotes is an error.
void readBool(const json& j, const char* key, bool& out, const std::string& source) {
    if (const json* v = member(j, key)) {
        if (!v->is_boolean())
            bad(source, std::string("simulation.") + key, "expected true or false");
        out = v->get<bool>();
    }
}

// Throws engine::JsonError naming the file when it cannot be read.
std::string readAll(const std::filesystem::path& path) {
    // With an error code the check does not throw: a path that cannot be examined counts as not a
    // file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw engine::JsonError(fmt::format("{}: not a file", path.string()));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw engine::JsonError(fmt::format("{}: cannot open the file", path.string()));
    std::ostringstream s;
    s << in.rdbuf();
    // Only the bad bits are tested. Streaming an empty file sets the fail bit on s, so testing
    // that would report a read error; as it is, the empty text goes on to the parser.
    if (in.bad() || s.bad())
        throw engine::JsonError(fmt::format("{}: cannot read the file", path.string()));
    return s.str();
}

}  // namespace

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// Starts from a default AdsConfig and overwrites just what the text names. Every section is
// optional and unknown keys are ignored, but the first wrong value throws, so no half-filled
// config gets out.
AdsConfig AdsConfigFile::parse(const std::string& text, const std::string& sourceName) {
    const json root = engine::json::parseText(text, sourceName);
    if (!root.is_object())
        bad(sourceName, "top level", "expected an object");
    AdsConfig c;
    if (const json* units = member(root, "units")) {
        if (!units->is_object())
            bad(sourceName, "units", "expected an object");
        readString(*units, "interstitial", c.interstitialUnitId, sourceName, "units");
        readString(*units, "rewarded", c.rewardedUnitId, sourceName, "units");
        readString(*units, "banner", c.bannerUnitId, sourceName, "units");
        readString(*units, "banner2", c.banner2UnitId, sourceName, "units");
    }
    if (const json* devices = member(root, "testDevices")) {
        if (!devices->is_array())
            bad(sourceName, "testDevices", "expected a list of texts");
        // The index in the message counts from 0. Order and duplicates are kept.
        for (std::size_t i = 0; i < devices->size(); ++i) {
            if (!(*devices)[i].is_string())
                bad(sourceName, fmt::format("testDevices[{}]", i), "expected text");
            c.testDeviceIds.push_back((*devices)[i].get<std::string>());
        }
    }
    if (const json* adapters = member(root, "adapters")) {
        if (!adapters->is_object())
            bad(sourceName, "adapters", "expected an object of name: ready");
        for (const auto& [name, ready] : adapters->items()) {
            if (!ready.is_boolean())
                bad(sourceName, "adapters." + name, "expected true or false");
            c.adapters[name] = ready.get<bool>();
        }
    }
    if (const json* sim = member(root, "simulation")) {
        if (!sim->is_object())
            bad(sourceName, "simulation", "expected an object");
        AdsSimulation& s = c.simulation;
        readNumber(*sim, "initLatency", s.initLatency, 0.0, 3600.0, sourceName);
        readNumber(*sim, "loadLatency", s.loadLatency, 0.0, 3600.0, sourceName);
        readNumber(*sim, "fillRate", s.fillRate, 0.0, 1.0, sourceName);
        readNumber(*sim, "showFailRate", s.showFailRate, 0.0, 1.0, sourceName);
        readNumber(*sim, "adSeconds", s.adSeconds, 0.0, 3600.0, sourceName);
        readNumber(*sim, "autoCloseAfter", s.autoCloseAfter, -1.0, 3600.0, sourceName);
        readNumber(*sim, "rewardAmount", s.rewardAmount, -1e9, 1e9, sourceName);
        readBool(*sim, "closeEarly", s.closeEarly, sourceName);
        readBool(*sim, "deterministic", s.deterministic, sourceName);
        readBool(*sim, "eventThread", s.eventThread, sourceName);
        readString(*sim, "rewardType", s.rewardType, sourceName, "simulation");
    }
    return c;
}

AdsConfig AdsConfigFile::read(const std::filesystem::path& path) {
    return parse(readAll(path), path.string());
}

// The shipped settings, or nothing when they are missing or damaged (each said once).
std::optional<AdsConfig> AdsConfigFile::loadShipped(const std::filesystem::path& defaultsPath,
                                                    std::string* text) {
    std::error_code ec;
    if (defaultsPath.empty() || !std::filesystem::exists(defaultsPath, ec)) {
        engine::Log::warning("no shipped ad settings at {}; ads have no unit ids this run",
                             defaultsPath.string());
        return std::nullopt;
    }
    try {
        std::string read = readAll(defaultsPath);
        AdsConfig config = parse(read, defaultsPath.string());
        // Handed over only after parse() succeeded, so the caller never receives damaged text to
        // write out.
        if (text)
            *text = std::move(read);
        return config;
    } catch (const engine::JsonError& e) {
        engine::Log::error("{} (the shipped ad settings; ads have no unit ids this run)", e.what());
        return std::nullopt;
    }
}

// error is filled only when an existing file could not be used, and created is set only once a new
// file has been written.
AdsConfigFile::Result AdsConfigFile::loadOrCreate(const std::filesystem::path& path,
                                                  const std::filesystem::path& defaultsPath) {
    Result r;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            r.config = read(path);
            return r;
        } catch (const engine::JsonError& e) {
            r.error = e.what();
        }
        // The player's file is theirs to mend: it stays as it is, and this run plays with the
        // shipped settings rather than with no ads at all.
        engine::Log::error(
            "{} (the file is left as it is; this run falls back on the shipped ad settings {})",
            r.error, defaultsPath.string());
        r.config = loadShipped(defaultsPath, nullptr).value_or(AdsConfig{});
        return r;
    }
    std::string text;
    std::optional<AdsConfig> shipped = loadShipped(defaultsPath, &text);
    if (!shipped) {
        // Written now, the built-in settings would stay after the shipped copy is mended.
        r.config = AdsConfig{};
        return r;
    }
    r.config = std::move(*shipped);
    // A failure here is not checked on its own: the stream below then cannot open, and the test
    // after the flush reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    // The shipped text goes out byte for byte, not rebuilt from the config, so its layout and any
    // keys parse() ignores are kept.
    out << text;
    // Pushes buffered bytes out first, so that a failed write shows in the stream's state before
    // it is tested. On failure the run still has the shipped config.
    out.flush();
    if (!out) {
        engine::Log::error("{}: cannot write the ad settings", path.string());
    } else {
        r.created = true;
    }
    return r;
}

}  // namespace services
