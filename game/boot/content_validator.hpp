#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class MapPrefabs;
class TypeRegistry;
}  // namespace engine

namespace game {

// Checks the content a build ships before anyone plays it: every level map under levels/ is
// read and built the way the game builds it (into a scene that never goes live), every table
// under tables/ is parsed and given to the checks registered for its file name, and the content
// checks read the rest (forGame: replays, animation, ad settings, sounds).
class ContentValidator {
public:
    // Adds an error text (naming the file and the place) for each problem of one table.
    using TableCheck =
        std::function<void(const nlohmann::json& table, const std::filesystem::path& file,
                           std::vector<std::string>& errors)>;

    // A map class and the levels (map file names) whose objects name it or whose built objects
    // carry it.
    struct ClassUse {
        std::string name;
        bool prefab = false;
        std::vector<std::string> levels;
    };

    struct Report {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        int maps = 0;
        int tables = 0;
        // Every map class the game registers (MapClasses), prefabs first.
        std::vector<ClassUse> classes;
        bool ok() const { return errors.empty(); }
    };

    // The class usage table for people: each prefab with the levels that use it, then the
    // component types levels use, then the unused component types on one line.
    static std::string classTable(const Report& report);

    ContentValidator(std::filesystem::path contentDir, const engine::TypeRegistry& types,
                     std::shared_ptr<const engine::MapPrefabs> prefabs);

    // With the game's prefabs and every table check the game has.
    static ContentValidator forGame(std::filesystem::path contentDir,
                                    const engine::TypeRegistry& types);

    // `name` is the table's path under tables/, with forward slashes ("skins.json"). Several
    // checks may watch one table.
    void addTableCheck(std::string name, TableCheck check);
    // A check that reads what it needs from the content folder itself (tables that refer to
    // one another, say) and returns one error text per problem.
    using ContentCheck =
        std::function<std::vector<std::string>(const std::filesystem::path& contentDir)>;
    void addContentCheck(ContentCheck check);

    Report run() const;

    // Every content/replays/level_NN.input reads as an input script and names a shipped level.
    static std::vector<std::string> checkReplays(const std::filesystem::path& contentDir);
    // Every animator controller (animation/*.json) and clip file (in folders below it) reads;
    // the clip files a controller names are looked up under contentDir.
    static std::vector<std::string> checkAnimation(const std::filesystem::path& contentDir);
    // services/ads.json, which a first run copies as the player's ad settings, is there and reads.
    static std::vector<std::string> checkAdSettings(const std::filesystem::path& contentDir);
    // audio/AudioCollection.json and audio/HybirdAudioCollection.json read and name sounds
    // that exist.
    static std::vector<std::string> checkAudioCollections(const std::filesystem::path& contentDir);
    // Every sound file (.wav, .ogg) anywhere under contentDir decodes.
    static std::vector<std::string> checkSounds(const std::filesystem::path& contentDir);

private:
    void checkLevels(Report& report) const;
    void checkTables(Report& report) const;

    std::filesystem::path contentDir_;
    const engine::TypeRegistry& types_;
    std::shared_ptr<const engine::MapPrefabs> prefabs_;
    std::multimap<std::string, TableCheck> tableChecks_;
    std::vector<ContentCheck> contentChecks_;
};

}  // namespace game
