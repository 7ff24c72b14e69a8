/*
 * Checks the shipped content tables against each other, the body skeletons and the level maps, and
 * returns the faults as readable messages. Run loads the skeletons first, then passes each table
 * through ReadArray, CheckFields for the shape of a row, and rules of its own for the values.
 * Faults collect in errors_ and do not stop the run, so one pass can report many. A row that fails
 * CheckFields is left out of the later rules, so a check over the whole table may then report its
 * id or level as missing too.
 */
#include "game/data/content_tables_check.hpp"

#include <fmt/format.h>

#include <exception>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "engine/util/json_error.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/json_reader.hpp"
#include "packages/skeleton/skeleton_data.hpp"

namespace game {
namespace {

// Relative to the content folder. AssetsManager holds the same paths as defaults of its own, so
// moving a table means changing both places.
constexpr std::string_view kSkins = "tables/skins.json";
constexpr std::string_view kSpinItems = "tables/spin_items.json";
constexpr std::string_view kMileStones = "tables/spin_milestones.json";
constexpr std::string_view kLevels = "tables/levels.json";

// The reward kinds as the tables write them, shared by the wheel slots and the milestones.
constexpr int kCoins = 1;
constexpr int kLives = 2;
constexpr int kSkin = 3;

// Sets ok to whether the file could be opened, so an empty file gives empty text with ok true.
// Binary mode hands the parser the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Meant for rows that have passed CheckFields, so the fallback only comes into play for an
// optional field that was left out, such as a skin's level or a slot's value.
int Int(const nlohmann::json& row, std::string_view name, int fallback = 0) {
    const auto it = row.find(name);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Converts each entry without testing it: CheckFields must have accepted the list's kind first,
// because get throws on an entry of the wrong type.
template <class T>
std::vector<T> List(const nlohmann::json& row, std::string_view name) {
    std::vector<T> out;
    const auto it = row.find(name);
    if (it != row.end() && it->is_array()) {
        for (const auto& e : *it)
            out.push_back(e.get<T>());
    }
    return out;
}

bool IsRewardKind(int type) {
    return type == kCoins || type == kLives || type == kSkin;
}

}  // namespace

// The order of pBodies is the bone order: the first file is bone 1.
ContentTablesCheck::ContentTablesCheck(std::filesystem::path pContentDir,
                                       std::vector<std::string> pBodies)
    : contentDir_(std::move(pContentDir)), bodyFiles_(std::move(pBodies)) {}

std::vector<std::string> ContentTablesCheck::Run() {
    errors_.clear();
    // Must come before CheckSkins, which looks up skins and animations in the loaded bodies.
    LoadBodies();
    CheckSkins();
    CheckSpinItems();
    CheckMileStones();
    CheckLevels();
    return errors_;
}

std::string ContentTablesCheck::Path(std::string_view table) const {
    return (contentDir_ / table).string();
}

// Takes the row as an index from 0 and prints it from 1: index 2 with the label "id 7" reads "row
// 3 (id 7)".
void ContentTablesCheck::Fail(std::string_view table, std::size_t row, const std::string& label,
                              const std::string& message) {
    errors_.push_back(fmt::format("{}: row {}{}: {}", Path(table), row + 1,
                                  label.empty() ? "" : " (" + label + ")", message));
}

// For faults that belong to the table as a whole, with no row to name.
void ContentTablesCheck::Fail(std::string_view table, const std::string& message) {
    errors_.push_back(fmt::format("{}: {}", Path(table), message));
}

void ContentTablesCheck::LoadBodies() {
    bodies_.clear();
    for (const std::string& file : bodyFiles_) {
        bool ok = false;
        const std::string text = ReadFile(contentDir_ / file, ok);
        if (!ok) {
            errors_.push_back(fmt::format("{}: cannot read this body's skeleton file",
                                          (contentDir_ / file).string()));
            // A body that cannot be used still takes its place as null. Without it the bodies
            // after it would move down one and bone numbers would point at the wrong skeleton.
            bodies_.push_back(nullptr);
            continue;
        }
        try {
            bodies_.push_back(skeleton::SkeletonData::parse(text, (contentDir_ / file).string()));
        } catch (const std::exception& e) {
            errors_.emplace_back(e.what());
            bodies_.push_back(nullptr);
        }
    }
}

// Returns null when the table cannot be used. The reason is already in errors_ by then, so callers
// simply return.
std::unique_ptr<nlohmann::json> ContentTablesCheck::ReadArray(std::string_view table) {
    bool ok = false;
    const std::string text = ReadFile(contentDir_ / table, ok);
    if (!ok) {
        Fail(table, "cannot read the file");
        return nullptr;
    }
    auto rows = std::make_unique<nlohmann::json>();
    try {
        *rows = engine::json::parseText(text, Path(table));
    } catch (const engine::JsonError& e) {
        errors_.emplace_back(e.what());
        return nullptr;
    }
    // The checks index rows by position and count them, which only makes sense for an array at the
    // top level.
    if (!rows->is_array()) {
        Fail(table, "the table must be one JSON array of rows");
        return nullptr;
    }
    return rows;
}

// True only if this call added no fault, which is what lets callers read the required fields
// without looking for them again. An unknown field also counts as a fault, so a misspelt optional
// name is caught and not silently read as its default.
bool ContentTablesCheck::CheckFields(std::string_view table, std::size_t row,
                                     const std::string& label, const nlohmann::json& object,
                                     const std::vector<FieldRule>& rules) {
    if (!object.is_object()) {
        Fail(table, row, label, "a row must be a JSON object");
        return false;
    }
    // Faults are counted from here, so those from earlier rows do not affect the answer for this
    // one.
    const std::size_t before = errors_.size();
    for (const auto& [name, value] : object.items()) {
        bool known = false;
        for (const FieldRule& rule : rules)
            known = known || rule.name == name;
        if (!known)
            Fail(table, row, label, fmt::format("unknown field \"{}\"", name));
    }
    for (const FieldRule& rule : rules) {
        const auto it = object.find(rule.name);
        if (it == object.end()) {
            if (rule.required)
                Fail(table, row, label, fmt::format("the field \"{}\" is missing", rule.name));
            // Nothing is left to test on a missing field; an optional one passes without a fault.
            continue;
        }
        // An empty list passes for any of the list kinds. Where a table needs at least one entry,
        // its own check says so.
        const auto all = [&](auto test) {
            if (!it->is_array())
                return false;
            for (const auto& e : *it) {
                if (!test(e))
                    return false;
            }
            return true;
        };
        const auto isInt = [](const nlohmann::json& e) { return e.is_number_integer(); };
        bool fits = false;
        std::string_view expected;
        switch (rule.kind) {
            case Kind::Int:
                // The range is tested in 64 bits because Int later narrows the value to int:
                // 3000000000 is a whole number but is over 2147483647, so it is refused here.
                fits = isInt(*it) && it->get<std::int64_t>() >= INT32_MIN &&
                       it->get<std::int64_t>() <= INT32_MAX;
                expected = "a whole number";
                break;
            case Kind::Bool:
                fits = it->is_boolean();
                expected = "true or false";
                break;
            case Kind::IntList:
                fits = all(isInt);
                expected = "a list of whole numbers";
                break;
            case Kind::FloatList:
                // Whole numbers pass as well, so a time may be written as 30 or as 30.5.
                fits = all([](const nlohmann::json& e) { return e.is_number(); });
                expected = "a list of numbers";
                break;
            case Kind::StringList:
                fits = all([](const nlohmann::json& e) { return e.is_string(); });
                expected = "a list of texts";
                break;
        }
        if (!fits)
            Fail(table, row, label,
                 fmt::format("the field \"{}\" must be {}, not {}", rule.name, expected,
                             engine::json::excerpt(*it)));
    }
    return errors_.size() == before;
}

void ContentTablesCheck::CheckSkins() {
    const auto rows = ReadArray(kSkins);
    if (!rows)
        return;
    const std::vector<FieldRule> rules{
        {"id", Kind::Int, true},           {"type", Kind::Int, true},
        {"bone", Kind::Int, true},         {"level", Kind::Int, false},
        {"anims", Kind::StringList, true}, {"active", Kind::Bool, true}};
    // Holds the first active row of each id. A repeat does not replace it, so the message about a
    // second row can name the first.
    std::map<int, std::size_t> active;  // id -> row
    std::set<int> types;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        // The label is made before the row's shape is checked, so it must cope with a row that is
        // no object or has no id; such a row is named by its number alone.
        const std::string label = row.is_object() && row.contains("id")
                                      ? fmt::format("id {}", engine::json::excerpt(row["id"]))
                                      : std::string{};
        if (!CheckFields(kSkins, i, label, row, rules))
            continue;
        // An inactive skin only needs well-formed fields. It never enters the game's skin table,
        // so its id, body and animations are not checked.
        if (!row["active"].get<bool>())
            continue;
        const int id = Int(row, "id");
        const int type = Int(row, "type");
        const int bone = Int(row, "bone");
        const int level = Int(row, "level");
        // The same clash makes AssetsManager::BuildSkinTable throw, which would leave the game
        // without its skin table.
        if (!active.emplace(id, i).second)
            Fail(kSkins, i, label,
                 fmt::format("a second active skin with this id (the first is row {})",
                             active[id] + 1));
        types.insert(type);
        // AssetsManager::PaintIcons passes over ids outside this range, so such a skin would have
        // no icon.
        if (id < 0)
            Fail(kSkins, i, label, "ids start at 0: the id is also the icon's index");
        else if (id > kMaxSkinId)
            Fail(kSkins, i, label,
                 fmt::format("ids go up to {}: the id is also the icon's index", kMaxSkinId));
        // Among other things this keeps -1 free, which GetSkinDatasNotUnlocked takes to mean any
        // type.
        if (type < 1)
            Fail(kSkins, i, label, fmt::format("type {} is not a category (1 or more)", type));
        if (level < 0)
            Fail(kSkins, i, label, fmt::format("level {} is below 0", level));
        if (type == 2 && level < 1)
            Fail(kSkins, i, label, "a rescue skin (type 2) needs the level that earns it");
        const auto anims = List<std::string>(row, "anims");
        if (anims.empty())
            Fail(kSkins, i, label, "\"anims\" is empty: the skins screen plays one of them");
        if (bone < 1 || bone > static_cast<int>(bodies_.size())) {
            Fail(kSkins, i, label,
                 fmt::format("bone {} is not one of the bodies 1 to {}", bone, bodies_.size()));
            // With no such body there is no skeleton to search for the skin and its animations.
            continue;
        }
        const auto& body = bodies_[static_cast<std::size_t>(bone - 1)];
        // LoadBodies has already reported this body, so its skins add no further faults.
        if (!body)
            continue;
        // A skeleton names its skins by id, as text: skin 4 must exist there as "4".
        if (!body->findSkin(std::to_string(id)))
            Fail(kSkins, i, label,
                 fmt::format("the skeleton of body {} has no skin \"{}\" to wear or paint as "
                             "the icon",
                             bone, id));
        for (const std::string& anim : anims) {
            if (!body->findAnimation(anim))
                Fail(kSkins, i, label,
                     fmt::format("the skeleton of body {} has no animation \"{}\"", bone, anim));
        }
    }
    // Only active rows were put in the map, so a required skin that is present but switched off is
    // reported here as well.
    for (int id = 0; id < kRequiredSkins; ++id) {
        if (!active.contains(id))
            Fail(kSkins, fmt::format("no active skin with the id {}: ids 0 to {} must all be "
                                     "active (0 is the starting skin, the bots wear the others)",
                                     id, kRequiredSkins - 1));
    }
    // Types above 3 are accepted in a row but not required; at least one active skin of each of
    // these three is.
    for (int type : {1, 2, 3}) {
        if (!types.contains(type))
            Fail(kSkins, fmt::format("no active skin of type {}", type));
    }
}

void ContentTablesCheck::CheckSpinItems() {
    const auto rows = ReadArray(kSpinItems);
    if (!rows)
        return;
    const std::vector<FieldRule> rules{{"id", Kind::Int, true},
                                       {"type", Kind::Int, true},
                                       {"value", Kind::Int, false},
                                       {"rate", Kind::Int, true}};
    // A wrong count is reported and the rows are still checked one by one.
    if (rows->size() != static_cast<std::size_t>(kWheelSlots))
        Fail(kSpinItems,
             fmt::format("{} rows, but the wheel has {} slots", rows->size(), kWheelSlots));
    std::map<int, std::size_t> ids;
    // Wider than a single rate, so that adding up large int rates does not overflow.
    long long totalRate = 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        const std::string label = row.is_object() && row.contains("id")
                                      ? fmt::format("id {}", engine::json::excerpt(row["id"]))
                                      : std::string{};
        if (!CheckFields(kSpinItems, i, label, row, rules))
            continue;
        const int id = Int(row, "id");
        const int type = Int(row, "type");
        // The value may be left out and then reads as 0. A skin slot passes that way, while a coin
        // or life slot is refused just below.
        const int value = Int(row, "value");
        const int rate = Int(row, "rate");
        if (!ids.emplace(id, i).second)
            Fail(kSpinItems, i, label,
                 fmt::format("a second slot with this id (the first is row {})", ids[id] + 1));
        if (!IsRewardKind(type))
            Fail(kSpinItems, i, label,
                 fmt::format("type {} is not a reward kind (1 coins, 2 lives, 3 skin)", type));
        if ((type == kCoins || type == kLives) && value <= 0)
            Fail(kSpinItems, i, label, fmt::format("a coin or life prize of {}", value));
        // The message's reason depends on order: i is the slot's place in the table, not its id.
        if (type == kSkin && i == 0)
            Fail(kSpinItems, i, label,
                 "the first slot cannot be a skin: with every skin owned a skin prize falls "
                 "back to the slot before it");
        if (rate < 0)
            Fail(kSpinItems, i, label, fmt::format("rate {} is below 0", rate));
        totalRate += rate;
    }
    // An empty table is left to the row count above. Rows skipped for bad fields add nothing to
    // the total, so this fault can also follow from theirs.
    if (!rows->empty() && totalRate <= 0)
        Fail(kSpinItems, "no slot has a rate above 0, so the wheel cannot draw one");
}

void ContentTablesCheck::CheckMileStones() {
    const auto rows = ReadArray(kMileStones);
    if (!rows)
        return;
    const std::vector<FieldRule> rules{{"id", Kind::Int, true},
                                       {"rewardTypes", Kind::IntList, true},
                                       {"rewardValues", Kind::IntList, true}};
    if (rows->empty())
        Fail(kMileStones, "there must be at least one milestone");
    // Starting at 0 makes the first milestone's id at least 1 under the same rule that makes the
    // ids rise.
    int previous = 0;
    int last = 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        const std::string label = row.is_object() && row.contains("id")
                                      ? fmt::format("id {}", engine::json::excerpt(row["id"]))
                                      : std::string{};
        if (!CheckFields(kMileStones, i, label, row, rules))
            continue;
        const int id = Int(row, "id");
        if (id <= previous)
            Fail(kMileStones, i, label,
                 fmt::format("spin counts must rise from row to row and start above 0 ({} "
                             "after {})",
                             id, previous));
        // Keeps the highest id so far and not the latest, so one low row does not hide the next.
        // For the ids 5, 3, 4 both 3 and 4 are reported as coming after 5.
        previous = std::max(previous, id);
        last = id;
        const auto types = List<int>(row, "rewardTypes");
        const auto values = List<int>(row, "rewardValues");
        if (types.empty())
            Fail(kMileStones, i, label, "no rewards");
        if (types.size() != values.size())
            Fail(kMileStones, i, label,
                 fmt::format("{} reward types but {} reward values", types.size(), values.size()));
        // Types and values pair up by position. The lists may differ in length, since that was
        // only reported above, so r is tested against values before it is used there. A skin
        // reward's value is not checked.
        for (std::size_t r = 0; r < types.size(); ++r) {
            if (!IsRewardKind(types[r]))
                Fail(kMileStones, i, label,
                     fmt::format("rewardTypes[{}]: {} is not a reward kind", r, types[r]));
            else if (types[r] != kSkin && r < values.size() && values[r] <= 0)
                Fail(kMileStones, i, label,
                     fmt::format("rewardValues[{}]: a coin or life reward of {}", r, values[r]));
        }
    }
    // Here last is the id of the last row with sound fields. A table whose only milestone is 1
    // fails, and so does one where no row had sound fields, since last is then still 0.
    if (!rows->empty() && last <= 1)
        Fail(kMileStones,
             "the last milestone's spin count sets the progress bar and must be "
             "above 1");
}

void ContentTablesCheck::CheckLevels() {
    const auto rows = ReadArray(kLevels);
    if (!rows)
        return;
    const std::vector<FieldRule> rules{{"level", Kind::Int, true},
                                       {"times", Kind::FloatList, true},
                                       {"rewards", Kind::IntList, true}};
    // Maps each level to its first row. It serves the duplicate message and, after the loop, the
    // search for maps without a row.
    std::map<int, std::size_t> levels;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        const std::string label = row.is_object() && row.contains("level")
                                      ? fmt::format("level {}", engine::json::excerpt(row["level"]))
                                      : std::string{};
        if (!CheckFields(kLevels, i, label, row, rules))
            continue;
        const int level = Int(row, "level");
        // AssetsManager::BuildLevelTable throws on the same clash, and the game would then have no
        // level table.
        if (!levels.emplace(level, i).second)
            Fail(kLevels, i, label,
                 fmt::format("a second row for this level (the first is row {})",
                             levels[level] + 1));
        if (level < 1)
            Fail(kLevels, i, label, "levels are numbered from 1");
        const auto times = List<double>(row, "times");
        const auto rewards = List<int>(row, "rewards");
        if (times.empty())
            Fail(kLevels, i, label, "no star times");
        // Every entry of times can give a star, so a win can reach times.size() stars.
        if (rewards.size() < times.size())
            Fail(kLevels, i, label,
                 fmt::format("{} star times but only {} rewards: a win with {} stars has no "
                             "reward",
                             times.size(), rewards.size(), rewards.size() + 1));
        // Zero is allowed, so a star count may pay nothing.
        for (std::size_t r = 0; r < rewards.size(); ++r) {
            if (rewards[r] < 0)
                Fail(kLevels, i, label, fmt::format("rewards[{}] is below 0", r));
        }
    }
    // Every level that ships as a map can be won, so it needs its row.
    std::error_code ec;
    // The whole file name must match: level_07.tmj gives level 7, while level_07_old.tmj is passed
    // over.
    const std::regex mapName(R"(level_(\d+)\.tmj)");
    // A set puts the levels in rising order, whatever order the folder lists them in, so the
    // messages come out the same each time.
    std::set<int> shipped;
    // Given ec, the iterator does not throw when the folder cannot be opened; the loop then sees
    // no entries.
    for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "levels", ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, mapName))
            shipped.insert(std::stoi(m[1].str()));
    }
    // The check runs one way only: a row for a level without a map is not a fault.
    for (int level : shipped) {
        if (!levels.contains(level))
            Fail(kLevels, fmt::format("no row for level {}, which ships as levels/level_{:02}.tmj",
                                      level, level));
    }
}

}  // namespace game
