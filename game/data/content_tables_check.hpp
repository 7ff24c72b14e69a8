#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace skeleton {
class SkeletonData;
}

namespace game {

// Checks the four content tables under a content folder before they ship: each must be a JSON
// array of objects with known fields of the right types, and the rows must make sense together
// (unique ids, bodies in range, every skin drawable, rewards for every star count, a row for
// every shipped level). Every fault found is reported, each naming the file and the row.
class ContentTablesCheck {
public:
    // What the menus and bots take for granted.
    static constexpr int kRequiredSkins = 32;  // ids 0 to 31
    // The highest skin id: it sizes the icon list, so it must not ask for gigabytes.
    static constexpr int kMaxSkinId = 1023;
    static constexpr int kWheelSlots = 8;

    // `pBodies` are the skeleton files of the bodies, in bone order, relative to the folder.
    ContentTablesCheck(std::filesystem::path pContentDir, std::vector<std::string> pBodies);

    std::vector<std::string> Run();

private:
    enum class Kind { Int, Bool, IntList, FloatList, StringList };
    struct FieldRule {
        std::string_view name;
        Kind kind;
        bool required;
    };

    std::string Path(std::string_view table) const;
    // The rows of a table, or null after reporting why there are none.
    std::unique_ptr<nlohmann::json> ReadArray(std::string_view table);
    // Reports unknown fields, missing required ones and wrong types; false when any.
    bool CheckFields(std::string_view table, std::size_t row, const std::string& label,
                     const nlohmann::json& object, const std::vector<FieldRule>& rules);
    void Fail(std::string_view table, std::size_t row, const std::string& label,
              const std::string& message);
    void Fail(std::string_view table, const std::string& message);

    void LoadBodies();
    void CheckSkins();
    void CheckSpinItems();
    void CheckMileStones();
    void CheckLevels();

    std::filesystem::path contentDir_;
    std::vector<std::string> bodyFiles_;
    std::vector<std::shared_ptr<const skeleton::SkeletonData>> bodies_;  // null when unreadable
    std::vector<std::string> errors_;
};

}  // namespace game
