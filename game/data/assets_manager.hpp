#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/id_table.hpp"
#include "game/data/level_data.hpp"
#include "game/data/skin_data.hpp"
#include "game/data/spin_item.hpp"
#include "game/data/spin_mile_stone.hpp"
#include "game/utilities/common/persistent_singleton.hpp"

namespace engine {
class Animator;
class AnimatorController;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace skeleton {
class SkeletonData;
class SkeletonRenderer;
class UISkeleton;
}  // namespace skeleton

namespace game {

// The authored content tables for the whole run (skins, wheel slots, spin milestones, level
// star times and rewards), read once when the first one is created, and the bodies a skin is
// worn on. Later copies brought by other scenes remove themselves.
class AssetsManager : public Utilities::Common::PersistentSingleton<AssetsManager> {
public:
    static void describe(engine::TypeBuilder<AssetsManager>& t);

    // Content paths of the tables: JSON arrays of records.
    std::string skinDatasTextAndroid = "tables/skins.json";
    // The other mobile platform's skin table; never read here.
    std::string skinDatasTextIOS = "tables/skins.json";
    // Active skins by id, in table order.
    IdTable<SkinData> skinDatas;
    std::string spinItemDatasText = "tables/spin_items.json";
    std::vector<SpinItem> spinItemDatas;
    std::string spinMileStoneDatasText = "tables/spin_milestones.json";
    std::vector<SpinMileStone> spinMileStoneDatas;
    std::string levelDatasText = "tables/levels.json";
    IdTable<LevelData> levelDatas;
    // Skin icons by skin id (null where no active skin has the id).
    std::vector<std::shared_ptr<engine::Sprite>> imgSkins;
    // One body per entry, in bone order: its animator controller and its skeleton data.
    std::vector<std::string> bones{"animation/player.json"};
    std::vector<std::string> skeletonDataAssets = DefaultSkeletonDataAssets();

    // The bodies the game ships with, as skeleton files.
    static std::vector<std::string> DefaultSkeletonDataAssets() {
        return {"skeletons/stickman.json"};
    }

    // The locked skins of one type (-1: any), in table order; a new table each call.
    IdTable<SkinData> GetSkinDatasNotUnlocked(int type) const;
    // Dresses a character in a level: shows it, gives its animator the body's controller and
    // its skeleton the body's data, rebuilt from scratch in the skin, in the setup pose.
    void SetAnimatorSkin(const SkinData& skinData, engine::Animator& animator,
                         skeleton::SkeletonRenderer& model) const;
    // The same for a preview figure in a menu.
    void SetSkeletonSkin(const SkinData& skinData, skeleton::UISkeleton& model) const;

    // The loaded body of a bone number (from 1); throws std::out_of_range outside the bodies.
    // Bodies load at the first call: a run that dresses no figure parses no skeleton.
    const std::shared_ptr<const engine::AnimatorController>& BoneController(int bone) const;
    const std::shared_ptr<const skeleton::SkeletonData>& BoneSkeleton(int bone) const;

    // Keyed tables from parsed rows; throw std::invalid_argument naming `source` and the row
    // when a key repeats. Inactive skins are left out.
    static IdTable<SkinData> BuildSkinTable(const std::vector<SkinData>& rows,
                                            std::string_view source);
    static IdTable<LevelData> BuildLevelTable(const std::vector<LevelData>& rows,
                                              std::string_view source);

    // Every fault of the shipped tables under contentDir, each naming the file and the row;
    // empty when they are fit to ship (see ContentTablesCheck).
    static std::vector<std::string> validateTables(const std::filesystem::path& contentDir);

protected:
    void onCreate() override;

private:
    void LoadTables();
    void LoadBodies() const;
    void PaintIcons();

    mutable bool bodiesLoaded_ = false;
    mutable std::vector<std::shared_ptr<const engine::AnimatorController>> boneControllers_;
    mutable std::vector<std::shared_ptr<const skeleton::SkeletonData>> boneSkeletons_;
};

}  // namespace game
