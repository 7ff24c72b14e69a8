/*
 * Checks a content folder before the game relies on it and gathers the problems in one report. A
 * run builds each level map in a scratch scene, parses each table and applies the checks
 * registered for it, then calls the registered whole-folder checks in the order they were added.
 * Exceptions thrown by loaders are turned into report lines, so one bad file does not hide the
 * next. The map pass also records which classes each map uses, and classTable prints that as text.
 * Some checks change the global Resources root while they work and put it back afterwards.
 */
#include "game/boot/content_validator.hpp"
#include "game/utilities/components/audio_collection.hpp"
#include "game/utilities/components/hybird_audio_collection.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_script.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "game/boot/game_scenes.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/boot/level_prefabs.hpp"
#include "game/boot/map_classes.hpp"
#include "game/data/assets_manager.hpp"
#include "services/ads/ads_config.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Files with the extension under dir, at any depth, in name order so reports read the same
// every run.
std::vector<fs::path> filesUnder(const fs::path& dir, std::string_view extension) {
    // The extension includes its dot and is matched by case. A missing folder gives an empty list,
    // and an error during the walk ends it with the files found so far.
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The registered types of every component in the tree, so a class a prefab builds (the figure's
// Stickman on every Player) counts as used by the map as much as a class an object names.
void builtTypes(const engine::GameObject& object, const engine::TypeRegistry& types,
                std::set<std::string>& out) {
    // Components whose type is not registered are passed over. Results are added to out, so one
    // set can collect several trees.
    for (const auto& component : object.components()) {
        if (const engine::TypeInfo* info = types.find(*component))
            out.insert(info->name);
    }
    for (const auto& child : object.children())
        builtTypes(*child, types, out);
}

}  // namespace

ContentValidator::ContentValidator(fs::path contentDir, const engine::TypeRegistry& types,
                                   std::shared_ptr<const engine::MapPrefabs> prefabs)
    : contentDir_(std::move(contentDir)), types_(types), prefabs_(std::move(prefabs)) {}

// The full set of checks for the shipped game; a validator built through the constructor starts
// with none of these. A new whole-folder check has to be added here to take part.
ContentValidator ContentValidator::forGame(fs::path contentDir, const engine::TypeRegistry& types) {
    ContentValidator validator(std::move(contentDir), types, LevelPrefabs::make());
    // Skins, wheel, milestones and levels refer to one another and to the bodies.
    validator.addContentCheck(&AssetsManager::validateTables);
    validator.addContentCheck(&ContentValidator::checkReplays);
    validator.addContentCheck(&ContentValidator::checkAnimation);
    validator.addContentCheck(&ContentValidator::checkAdSettings);
    validator.addContentCheck(&ContentValidator::checkSounds);
    validator.addContentCheck(&ContentValidator::checkAudioCollections);
    return validator;
}

std::vector<std::string> ContentValidator::checkReplays(const fs::path& contentDir) {
    std::vector<std::string> errors;
    const std::regex replayName(R"(level_(\d+)\.input)");
    // Replays are held against the number of playable levels, so one for a level after a gap in
    // the numbering is reported too.
    const int levels = GameScenes::levelCount(contentDir);
    for (const fs::path& file : filesUnder(contentDir / "replays", ".input")) {
        std::smatch m;
        const std::string name = file.filename().string();
        if (!std::regex_match(name, m, replayName)) {
            errors.push_back(fmt::format("{}: a replay is named level_NN.input", file.string()));
            continue;
        }
        // The digits are read as a number, so level_07.input stands for level 7. A wrong number
        // does not skip the load below: one file can yield both errors.
        if (const int level = std::stoi(m[1].str()); level < 1 || level > levels)
            errors.push_back(
                fmt::format("{}: there is no level {} to replay", file.string(), level));
        try {
            // Loaded only for the exception it throws on a bad script; the result is dropped.
            engine::InputScript::load(file);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    }
    return errors;
}

std::vector<std::string> ContentValidator::checkAnimation(const fs::path& contentDir) {
    std::vector<std::string> errors;
    const fs::path dir = contentDir / "animation";
    // A controller loads the clip files it names through Resources.
    const fs::path previousRoot = engine::Resources::root();
    engine::Resources::setRoot(contentDir);
    for (const fs::path& file : filesUnder(dir, ".json")) {
        const auto text = engine::TextAsset::loadFrom(
            contentDir, file.lexically_relative(contentDir).generic_string());
        if (!text) {
            errors.push_back(fmt::format("{}: cannot be read", file.string()));
            continue;
        }
        try {
            // The folder decides the kind: animation/player.json is read as a controller,
            // animation/clips/run.json as a clip.
            if (file.parent_path() == dir)
                engine::AnimatorController::parse(text->text(), file.string());
            else
                engine::AnimationClip::parse(text->text(), file.string());
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    }
    engine::Resources::setRoot(previousRoot);
    return errors;
}

std::vector<std::string> ContentValidator::checkAdSettings(const fs::path& contentDir) {
    const fs::path file = contentDir / "services" / "ads.json";
    std::error_code ec;
    // With the error code form, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!fs::exists(file, ec))
        return {fmt::format("{}: missing: a first run would have no ad units", file.string())};
    try {
        services::AdsConfigFile::read(file);
    } catch (const std::exception& e) {
        return {e.what()};
    }
    return {};
}

std::vector<std::string> ContentValidator::checkAudioCollections(const fs::path& contentDir) {
    std::vector<std::string> errors;
    const fs::path previousRoot = engine::Resources::root();
    engine::Resources::setRoot(contentDir);
    // Done before either collection is loaded, so the clips they name can be resolved as audio.
    engine::AudioClip::installLoader();
    // Each collection is checked on its own, so a missing or broken first file still lets the
    // second be reported.
    const auto check = [&](const fs::path& file, const auto& load) {
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            errors.push_back(
                fmt::format("{}: missing: the audio managers would play nothing", file.string()));
            return;
        }
        try {
            load(file);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    };
    check(contentDir / "audio" / "AudioCollection.json",
          [](const fs::path& f) { Utilities::Components::AudioCollection::LoadFile(f); });
    check(contentDir / "audio" / "HybirdAudioCollection.json",
          [](const fs::path& f) { Utilities::Components::HybirdAudioCollection::LoadFile(f); });
    engine::Resources::setRoot(previousRoot);
    return errors;
}

std::vector<std::string> ContentValidator::checkSounds(const fs::path& contentDir) {
    std::vector<std::string> errors;
    std::vector<fs::path> files = filesUnder(contentDir, ".wav");
    // Both formats go into one list, all .wav files first, and each is loaded in full so that a
    // damaged file shows up here.
    for (fs::path& ogg : filesUnder(contentDir, ".ogg"))
        files.push_back(std::move(ogg));
    for (const fs::path& file : files) {
        try {
            engine::AudioClip::loadFile(file);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    }
    return errors;
}

void ContentValidator::addContentCheck(ContentCheck check) {
    contentChecks_.push_back(std::move(check));
}

void ContentValidator::addTableCheck(std::string name, TableCheck check) {
    tableChecks_.emplace(std::move(name), std::move(check));
}

ContentValidator::Report ContentValidator::run() const {
    // Errors keep the order levels, tables, content checks, which keeps reports comparable between
    // runs.
    Report report;
    checkLevels(report);
    checkTables(report);
    for (const ContentCheck& check : contentChecks_) {
        // A check that throws loses the errors it had gathered so far, since they come back only
        // as its return value; the report then gets one line with the exception's text.
        try {
            for (std::string& e : check(contentDir_))
                report.errors.push_back(std::move(e));
        } catch (const std::exception& e) {
            report.errors.push_back(fmt::format("{}: {}", contentDir_.string(), e.what()));
        }
    }
    return report;
}

void ContentValidator::checkLevels(Report& report) const {
    const fs::path dir = contentDir_ / "levels";
    const std::vector<fs::path> maps = filesUnder(dir, ".tmj");
    report.maps = static_cast<int>(maps.size());
    // Tiled saves TMX unless told otherwise; the game reads JSON only.
    for (const fs::path& tmx : filesUnder(dir, ".tmx"))
        report.errors.push_back(fmt::format(
            "{}: a TMX map is not read: open it in Tiled and save it as JSON with File > Save As "
            "(Tiled map files, *.tmj){}",
            tmx.string(),
            fs::exists(fs::path(tmx).replace_extension(".tmj"))
                ? fmt::format(", then delete it; {} beside it is the one the game reads",
                              fs::path(tmx).replace_extension(".tmj").filename().string())
                : std::string()));

    // The build list stops at the first missing number; maps after a gap are never played.
    const int reachable = GameScenes::levelCount(contentDir_);
    const std::regex levelName(R"(level_(\d+)\.tmj)");
    for (const fs::path& map : maps) {
        std::smatch m;
        const std::string name = map.filename().string();
        // Only maps directly in the levels folder can be numbered levels; level_05.tmj in a
        // subfolder is treated as a room.
        if (map.parent_path() != dir || !std::regex_match(name, m, levelName))
            continue;
        const int number = std::stoi(m[1].str());
        if (number > reachable)
            report.errors.push_back(fmt::format(
                "{}: level {} is never played: {} is missing and the levels stop there",
                map.string(), number,
                GameScenes::levelMapPath(contentDir_, reachable + 1).filename().string()));
    }

    // Maps are built as the game builds them, pictures read too, into a scene that never goes
    // live; building needs an application to own the objects until they are freed.
    std::optional<engine::Application> own;
    if (engine::Application::tryCurrent() == nullptr)
        own.emplace();
    const LevelMapLoader loader(contentDir_, types_, prefabs_);
    // Maps beside the levels that are not numbered levels (debug rooms) have nothing to win.
    const LevelMapLoader room(contentDir_, types_, prefabs_, LevelMapLoader::Kind::Room);
    std::map<std::string, std::vector<std::string>> usedBy;
    for (const fs::path& map : maps) {
        // A fresh scene for each map, so objects of one map are not counted as used by the next.
        engine::Scene scratch("content check", -1);
        const bool level =
            map.parent_path() == dir && std::regex_match(map.filename().string(), levelName);
        const LevelMapLoader::Problems problems = (level ? loader : room).build(map, scratch);
        const std::string name =
            fs::path(map).replace_extension().lexically_relative(dir).generic_string();
        // Starts from the classes the loader reports and adds what was really built. Being a set,
        // it lists a map once per class however many objects use it.
        std::set<std::string> used = problems.classes;
        for (const auto& root : scratch.roots())
            builtTypes(*root, types_, used);
        for (const std::string& cls : used)
            usedBy[cls].push_back(name);
        for (const engine::TileMapError& e : problems.errors)
            report.errors.emplace_back(e.what());
        for (const engine::TileMapError& w : problems.warnings)
            report.warnings.emplace_back(w.what());
        // Unloaded inside the loop, while the application still exists, so the objects of only one
        // map are held at a time.
        scratch.unload();
    }
    // Goes through the known classes, not through usedBy, so a class no map uses still gets an
    // entry, with an empty level list.
    for (const MapClasses::Class& c : MapClasses::list(types_, *prefabs_)) {
        ClassUse use{c.name, c.prefab, {}};
        if (auto it = usedBy.find(c.name); it != usedBy.end())
            use.levels = it->second;
        report.classes.push_back(std::move(use));
    }
}

std::string ContentValidator::classTable(const Report& report) {
    // Starts at the length of the heading "class". Unused components are left out of the width
    // because they get no row, only a place in the closing line.
    std::size_t width = 5;
    for (const ClassUse& c : report.classes) {
        if (c.prefab || !c.levels.empty())
            width = std::max(width, c.name.size());
    }
    std::string out = fmt::format("{:<{}}  {:<9}  {}\n", "class", width, "kind", "levels");
    std::vector<std::string> unused;
    // Two passes put all prefabs before all components while keeping the report's order within
    // each group.
    for (const bool prefabs : {true, false}) {
        for (const ClassUse& c : report.classes) {
            if (c.prefab != prefabs)
                continue;
            // An unused prefab keeps its row, marked "unused"; only unused components move to the
            // closing line.
            if (!c.prefab && c.levels.empty()) {
                unused.push_back(c.name);
                continue;
            }
            std::string levels;
            for (const std::string& l : c.levels)
                levels += (levels.empty() ? "" : ", ") + l;
            out +=
                fmt::format("{:<{}}  {:<9}  {}\n", c.name, width, c.prefab ? "prefab" : "component",
                            levels.empty() ? "unused" : levels);
        }
    }
    if (!unused.empty()) {
        std::string names;
        for (const std::string& n : unused)
            names += (names.empty() ? "" : ", ") + n;
        out += fmt::format("unused component types ({}): {}\n", unused.size(), names);
    }
    return out;
}

void ContentValidator::checkTables(Report& report) const {
    const fs::path dir = contentDir_ / "tables";
    const std::vector<fs::path> tables = filesUnder(dir, ".json");
    report.tables = static_cast<int>(tables.size());
    for (const fs::path& file : tables) {
        nlohmann::json table;
        try {
            // Every table must at least parse, even one that has no check registered. A file that
            // fails is reported once and its checks are skipped.
            table = engine::json::parseFile(file);
        } catch (const engine::JsonError& e) {
            report.errors.emplace_back(e.what());
            continue;
        }
        // The path below the tables folder with forward slashes is the key, so addTableCheck needs
        // "skins.json" or "sub/skins.json", not a full path.
        const std::string name = file.lexically_relative(dir).generic_string();
        const auto [first, last] = tableChecks_.equal_range(name);
        for (auto it = first; it != last; ++it) {
            try {
                // The check appends straight to the report, so what it found before throwing is
                // kept.
                it->second(table, file, report.errors);
            } catch (const std::exception& e) {
                // Table readers throw on the first bad value; that is still one report line.
                report.errors.push_back(fmt::format("{}: {}", file.string(), e.what()));
            }
        }
    }
}

}  // namespace game
