/*
 * Reads the JSON content tables into memory when the manager is created, queues one icon per
 * usable skin, and dresses figures in a skin on request. Rows go from ReadTable through the Build
 * functions into tables keyed by id or level, and the icons are then made from the finished skin
 * table. Skeletons and animator controllers are held apart from the tables and load together on
 * the first request for a body. A skin reaches its body through its bone number, which counts from
 * 1.
 */
#include "game/data/assets_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/data/config.hpp"
#include "game/data/content_tables_check.hpp"
#include "game/data/skin_icon_painter.hpp"
#include "game/utilities/common/json_helper.hpp"
#include "packages/skeleton/skeleton_data.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "packages/skeleton/ui_skeleton.hpp"

namespace game {
namespace {

using Utilities::Common::JsonHelper;

// The rows of a table file, or nothing (with the error logged) when it is missing or bad.
template <class T>
std::optional<std::vector<T>> ReadTable(const std::string& path) {
    // An empty path gives no rows and logs nothing here.
    if (path.empty())
        return std::nullopt;
    const auto* text = engine::Resources::load<engine::TextAsset>(path);
    if (!text)
        return std::nullopt;
    return JsonHelper::GetJsonList<T>(text->text(), text->path().string());
}

}  // namespace

void AssetsManager::describe(engine::TypeBuilder<AssetsManager>& t) {
    t.fileField("skinDatasTextAndroid", &AssetsManager::skinDatasTextAndroid,
                "skin table read by the game")
        .fileField("skinDatasTextIOS", &AssetsManager::skinDatasTextIOS,
                   "skin table of the other mobile platform (not read)")
        .fileField("spinItemDatasText", &AssetsManager::spinItemDatasText, "wheel slot table")
        .fileField("spinMileStoneDatasText", &AssetsManager::spinMileStoneDatasText,
                   "spin milestone table")
        .fileField("levelDatasText", &AssetsManager::levelDatasText, "level table")
        .fileField("bones", &AssetsManager::bones, "animator controller of each body")
        .fileField("skeletonDataAssets", &AssetsManager::skeletonDataAssets,
                   "skeleton data of each body, parallel to bones");
}

// The base class decides first whether this copy stays; a disabled one must not read the tables
// again. Icons come after the tables because PaintIcons walks skinDatas.
void AssetsManager::onCreate() {
    PersistentSingleton::onCreate();
    if (!_enabled)
        return;
    LoadTables();
    PaintIcons();
}

void AssetsManager::LoadTables() {
    // Each table stands alone: one that cannot be read, or that repeats a key, keeps its previous
    // contents (empty on the first load) while the others still load. BuildSkinTable throws before
    // the assignment, so skinDatas is never left half filled.
    if (auto rows = ReadTable<SkinData>(skinDatasTextAndroid)) {
        try {
            skinDatas = BuildSkinTable(*rows, skinDatasTextAndroid);
        } catch (const std::invalid_argument& e) {
            engine::Log::error("AssetsManager: {}", e.what());
        }
    }
    if (auto rows = ReadTable<SpinItem>(spinItemDatasText))
        spinItemDatas = std::move(*rows);
    if (auto rows = ReadTable<SpinMileStone>(spinMileStoneDatasText))
        spinMileStoneDatas = std::move(*rows);
    // Same handling as the skin table: a repeated level is logged and levelDatas stays as it was.
    if (auto rows = ReadTable<LevelData>(levelDatasText)) {
        try {
            levelDatas = BuildLevelTable(*rows, levelDatasText);
        } catch (const std::invalid_argument& e) {
            engine::Log::error("AssetsManager: {}", e.what());
        }
    }
}

// Every body at once, so that a skin change in play costs no loading.
void AssetsManager::LoadBodies() const {
    // The bodies are cached for the life of the manager. BoneController and BoneSkeleton return
    // references into these two vectors, so refilling them later would leave callers with dangling
    // references.
    if (bodiesLoaded_)
        return;
    bodiesLoaded_ = true;
    boneControllers_.clear();
    boneSkeletons_.clear();
    for (const std::string& file : bones)
        boneControllers_.push_back(engine::AnimatorController::load(file));
    for (const std::string& file : skeletonDataAssets)
        boneSkeletons_.push_back(skeleton::SkeletonData::load(file));
}

// Icons paint when a menu first shows them: a level start draws none.
void AssetsManager::PaintIcons() {
    // The content check refuses ids past kMaxSkinId; a table read without it gets no icon for
    // them rather than a list sized by any int.
    int highest = -1;
    for (const auto& [id, skin] : skinDatas) {
        if (id <= ContentTablesCheck::kMaxSkinId)
            highest = std::max(highest, id);
    }
    // The list is indexed by skin id, so it needs highest + 1 entries. With the ids 0 and 3 it
    // gets four, and 1 and 2 stay null; with no usable skin, highest is -1 and the list is empty.
    imgSkins.assign(static_cast<std::size_t>(highest + 1), nullptr);
    for (const auto& [id, skin] : skinDatas) {
        if (id < 0 || id > ContentTablesCheck::kMaxSkinId)
            continue;
        // Bone numbers start at 1, so with one skeleton file only bone 1 has a body and it uses
        // entry 0.
        const bool hasBody =
            skin.bone >= 1 && skin.bone <= static_cast<int>(skeletonDataAssets.size());
        if (hasBody) {
            // By file through the shared cache, so an icon outlives this manager.
            imgSkins[static_cast<std::size_t>(id)] = SkinIconPainter::PaintLater(
                [file = skeletonDataAssets[static_cast<std::size_t>(skin.bone - 1)]] {
                    return skeleton::SkeletonData::load(file);
                },
                std::to_string(id));
        } else {
            engine::Log::error("AssetsManager: {}: no icon for skin {}: there is no body {}",
                               skinDatasTextAndroid, id, skin.bone);
        }
    }
}

// Inactive rows are dropped before the duplicate test, so an inactive row may share its id with an
// active one. The row number in the message counts from 1 and includes the inactive rows.
IdTable<SkinData> AssetsManager::BuildSkinTable(const std::vector<SkinData>& rows,
                                                std::string_view source) {
    IdTable<SkinData> table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].active)
            continue;
        if (table.contains(rows[i].id))
            throw std::invalid_argument(fmt::format(
                "{}: row {}: a second active skin with the id {}", source, i + 1, rows[i].id));
        table.Add(rows[i].id, rows[i]);
    }
    return table;
}

// Unlike skins, level rows have no active flag, so any repeated level number throws.
IdTable<LevelData> AssetsManager::BuildLevelTable(const std::vector<LevelData>& rows,
                                                  std::string_view source) {
    IdTable<LevelData> table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (table.contains(rows[i].level))
            throw std::invalid_argument(
                fmt::format("{}: row {}: a second row for level {}", source, i + 1, rows[i].level));
        table.Add(rows[i].level, rows[i]);
    }
    return table;
}

// Ownership is asked of the store through Config for each matching skin, so the result reflects
// unlocks up to this call. Skin 0 always counts as unlocked and never appears.
IdTable<SkinData> AssetsManager::GetSkinDatasNotUnlocked(int type) const {
    IdTable<SkinData> locked;
    for (const auto& [id, skin] : skinDatas) {
        if ((type == -1 || skin.type == type) && !Config::GetUnlockSkin(id))
            locked.Add(id, skin);
    }
    return locked;
}

const std::shared_ptr<const engine::AnimatorController>& AssetsManager::BoneController(
    int bone) const {
    LoadBodies();
    // The bound is the number of controllers, taken from bones; BoneSkeleton checks against
    // skeletonDataAssets instead. The two lists must have the same length for a bone to work in
    // both.
    if (bone < 1 || bone > static_cast<int>(boneControllers_.size()))
        throw std::out_of_range(
            fmt::format("bone {} is not one of the {} bodies", bone, boneControllers_.size()));
    return boneControllers_[static_cast<std::size_t>(bone - 1)];
}

const std::shared_ptr<const skeleton::SkeletonData>& AssetsManager::BoneSkeleton(int bone) const {
    LoadBodies();
    if (bone < 1 || bone > static_cast<int>(boneSkeletons_.size()))
        throw std::out_of_range(
            fmt::format("bone {} is not one of the {} bodies", bone, boneSkeletons_.size()));
    return boneSkeletons_[static_cast<std::size_t>(bone - 1)];
}

// The data and the initial skin must be set before initialize, which builds the figure from them.
// The skin's name inside the skeleton is its id as text, so skin 7 is looked up as "7". A bone
// number outside the bodies throws out_of_range from here.
void AssetsManager::SetAnimatorSkin(const SkinData& skinData, engine::Animator& animator,
                                    skeleton::SkeletonRenderer& model) const {
    model.gameObject()->setActive(true);
    animator.setController(BoneController(skinData.bone));
    model.setSkeletonData(BoneSkeleton(skinData.bone));
    // Rebuilt in the skin itself; a figure with an order number switches to its own variant
    // of the skin afterwards.
    model.initialSkin = std::to_string(skinData.id);
    model.initialize();
    model.setToSetupPose();
}

// Takes the same steps as SetAnimatorSkin, without an animator, so only the skeleton list needs an
// entry for the bone.
void AssetsManager::SetSkeletonSkin(const SkinData& skinData, skeleton::UISkeleton& model) const {
    model.gameObject()->setActive(true);
    model.setSkeletonData(BoneSkeleton(skinData.bone));
    model.initialSkin = std::to_string(skinData.id);
    model.initialize();
    model.setToSetupPose();
}

// Being static, this checks against the default body list and not against a list changed on an
// instance.
std::vector<std::string> AssetsManager::validateTables(const std::filesystem::path& contentDir) {
    return ContentTablesCheck(contentDir, DefaultSkeletonDataAssets()).Run();
}

}  // namespace game
