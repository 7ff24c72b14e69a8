/*
 * Checks how the manager reads its content tables, lists locked skins, dresses a figure or a menu
 * preview, and makes an icon for each skin. Make() creates it on a small content set with two
 * bodies, and loading happens as the object comes on, so settings and content root must be in
 * place before that. Errors met while loading gather in the fixture's errors_ and are compared
 * with what each test expects. The manager keeps a single instance, so a test that needs another
 * one must first reset it or expect the later copy to remove itself.
 */
#include "game/data/assets_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "engine/render/sprite.hpp"
#include "engine/settings/settings.hpp"
#include "engine/settings/settings_store.hpp"
#include "game/data/config.hpp"
#include "packages/skeleton/skeleton_data.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "packages/skeleton/ui_skeleton.hpp"
#include "tests/game/data/two_body_content.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace game {
namespace {

// Keeps the table's own order, so one comparison checks both which skins are there and how they
// are sorted.
std::vector<int> Ids(const IdTable<SkinData>& table) {
    std::vector<int> ids;
    for (const auto& [id, skin] : table)
        ids.push_back(id);
    return ids;
}

class AssetsManagerTest : public Utilities::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The store lives in memory and belongs to this test, so a skin unlocked in one test is
        // not owned in the next.
        engine::Settings::use(store_.get());
        engine::Resources::setRoot(content_.root());
    }
    void TearDown() override {
        // The global pointer is cleared here because store_ is destroyed right after, with the
        // fixture.
        engine::Settings::use(nullptr);
        SceneFixture::TearDown();
    }

    // Fields are set while the object is off, as a scene file sets them before it comes on.
    AssetsManager* Make() {
        engine::GameObject* o = Create("Assets");
        o->setActive(false);
        auto* m = o->addComponent<AssetsManager>();
        // Bones are numbered from 1, so the first path in each list serves bone 1 and the second
        // serves bone 2. The two lists have to run in step.
        m->bones = {"animation/body_a.json", "animation/body_b.json"};
        m->skeletonDataAssets = {"skeletons/body_a.json", "skeletons/body_b.json"};
        o->setActive(true);
        return m;
    }

    game::testing::TwoBodyContent content_;
    std::unique_ptr<engine::SettingsStore> store_ = engine::SettingsStore::openInMemory();
};

TEST_F(AssetsManagerTest, ReadsEveryTableInTableOrderAndLeavesInactiveSkinsOut) {
    AssetsManager* m = Make();
    // This is the order of the rows, not of the ids. Skin 3 has a row but is inactive.
    EXPECT_EQ(Ids(m->skinDatas), (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(m->skinDatas.contains(3));
    const SkinData& skin = m->skinDatas.at(2);
    EXPECT_EQ(skin.type, 1);
    EXPECT_EQ(skin.bone, 2);
    EXPECT_EQ(skin.level, 4);
    EXPECT_EQ(skin.anims, (std::vector<std::string>{"spin"}));
    EXPECT_EQ(m->skinDatas.at(0).level, 0) << "an absent field reads as zero";

    ASSERT_EQ(m->spinItemDatas.size(), 2u);
    EXPECT_EQ(m->spinItemDatas[0].value, 100);
    EXPECT_EQ(m->spinItemDatas[1].type, 3);
    EXPECT_EQ(m->spinItemDatas[1].value, 0);
    ASSERT_EQ(m->spinMileStoneDatas.size(), 1u);
    EXPECT_EQ(m->spinMileStoneDatas[0].rewardTypes, (std::vector<int>{3, 1}));
    EXPECT_EQ(m->spinMileStoneDatas[0].rewardValues, (std::vector<int>{1, 200}));
    ASSERT_EQ(m->levelDatas.size(), 2u);
    EXPECT_EQ(m->levelDatas.at(1).times, (std::vector<float>{0.0f, 40.0f, 20.0f}));
    EXPECT_EQ(m->levelDatas.at(2).rewards, (std::vector<int>{10, 20}));
    // A level without a row is an exception, not an empty entry.
    EXPECT_THROW(static_cast<void>(m->levelDatas.at(9)), std::out_of_range);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(AssetsManagerTest, LockedSkinsByTypeNeverIncludeInactiveOnesOrTheStartingSkin) {
    AssetsManager* m = Make();
    // Type -1 stands for every type. Of the active skins 0, 2 and 1, skin 0 is owned from the
    // start, which leaves {2, 1}, and unlocking skin 1 leaves {2}.
    struct Case {
        int type;
        std::vector<int> freshInstall;
        std::vector<int> afterUnlockingSkin1;
    };
    const Case cases[] = {
        {-1, {2, 1}, {2}},
        {1, {2}, {2}},  // skin 3 is of type 1 too, but inactive
        {3, {1}, {}},   // skin 0 is of type 3 and always owned
        {2, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(m->GetSkinDatasNotUnlocked(c.type)), c.freshInstall) << c.type;
    // The same manager is asked again afterwards, so the answer has to come from the settings at
    // each call and not from a list made while loading.
    Config::SetUnlockSkin(1);
    for (const Case& c : cases)
        EXPECT_EQ(Ids(m->GetSkinDatasNotUnlocked(c.type)), c.afterUnlockingSkin1) << c.type;
}

TEST_F(AssetsManagerTest, ASkinOfTheSecondBoneWearsTheSecondControllerAndSkeleton) {
    AssetsManager* m = Make();
    // The checks below compare addresses, so they rely on a second load of the same path giving
    // the same shared object.
    const auto controllerA = engine::AnimatorController::load("animation/body_a.json");
    const auto controllerB = engine::AnimatorController::load("animation/body_b.json");
    const auto bodyA = skeleton::SkeletonData::load("skeletons/body_a.json");
    const auto bodyB = skeleton::SkeletonData::load("skeletons/body_b.json");
    ASSERT_TRUE(controllerA && controllerB && bodyA && bodyB);

    engine::GameObject* figure = Create("Figure");
    auto* animator = figure->addComponent<engine::Animator>();
    engine::GameObject* modelObject = Create("Model", figure);
    auto* model = modelObject->addComponent<skeleton::SkeletonRenderer>();
    // Switched off first, so that dressing the figure has to bring the model back on.
    modelObject->setActive(false);

    struct Case {
        int skin;
        const engine::AnimatorController* controller;
        const skeleton::SkeletonData* body;
    };
    // Goes to the second bone and then back to the first, so a figure that has already been
    // dressed is changed as well.
    for (const Case& c :
         {Case{2, controllerB.get(), bodyB.get()}, Case{1, controllerA.get(), bodyA.get()}}) {
        m->SetAnimatorSkin(m->skinDatas.at(c.skin), *animator, *model);
        EXPECT_TRUE(modelObject->activeSelf()) << c.skin;
        EXPECT_EQ(animator->controller(), c.controller) << c.skin;
        EXPECT_EQ(model->skeletonData().get(), c.body) << c.skin;
        ASSERT_TRUE(model->valid()) << c.skin;
        EXPECT_EQ(model->skeleton()->skin().name, std::to_string(c.skin));
        // An empty track shows that no animation of the earlier body runs on in the new skeleton.
        EXPECT_EQ(model->state()->current(0), nullptr) << "rebuilt from scratch";
    }

    engine::GameObject* previewObject = Create("Preview");
    auto* preview = previewObject->addComponent<skeleton::UISkeleton>();
    previewObject->setActive(false);
    // A preview has no animator, so this path sets the skeleton and the skin alone.
    m->SetSkeletonSkin(m->skinDatas.at(2), *preview);
    EXPECT_TRUE(previewObject->activeSelf());
    EXPECT_EQ(preview->skeletonData(), bodyB);
    ASSERT_TRUE(preview->valid());
    EXPECT_EQ(preview->skeleton()->skin().name, "2");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(AssetsManagerTest, EverySkinIdHasAnIconPaintedInItsColours) {
    AssetsManager* m = Make();
    ASSERT_EQ(m->imgSkins.size(), 3u);
    std::vector<engine::Color32> centres;
    for (const auto& [id, skin] : m->skinDatas) {
        // Icons are indexed by skin id, while the loop runs in table order: the second round reads
        // entry 2, not entry 1.
        const auto& icon = m->imgSkins[static_cast<std::size_t>(id)];
        ASSERT_NE(icon, nullptr) << id;
        // This has to come before the first pixel is read, because reading is what paints the
        // texture.
        EXPECT_FALSE(icon->texture()->painted()) << "painted only once a menu shows it, " << id;
        const engine::Texture& t = *icon->texture();
        const engine::Color32 centre = t.pixel(t.width() / 2, t.height() / 2);
        EXPECT_EQ(centre.a, 255) << id;
        EXPECT_EQ(t.pixel(0, 0).a, 0) << "a clear margin, skin " << id;
        // Collected in table order, so centres[1] belongs to skin 2 and centres[2] to skin 1.
        centres.push_back(centre);
    }
    // Skins 0, 2 and 1 colour the head white, green and red.
    EXPECT_GT(centres[1].g, 200);
    EXPECT_LT(centres[1].r, 60);
    EXPECT_GT(centres[2].r, 200);
    EXPECT_LT(centres[2].g, 60);
}

// The shipped bodies and tables, as the first scene creates them.
TEST_F(AssetsManagerTest, TheShippedSkinsEachGetTheirOwnIcon) {
    // Drops what was loaded from the small content set before the root moves to the shipped one.
    engine::Resources::reset();
    engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
    engine::GameObject* o = Create("Assets");
    // The object is already on and no field is set, so the manager loads with its default paths.
    auto* m = o->addComponent<AssetsManager>();
    ASSERT_GE(m->skinDatas.size(), 32u);
    // As many icons as skins keeps the lookup by id in range as long as the ids run from 0 without
    // a gap.
    ASSERT_EQ(m->imgSkins.size(), m->skinDatas.size());
    std::vector<std::vector<engine::Color32>> looks;
    for (const auto& [id, skin] : m->skinDatas) {
        const auto& icon = m->imgSkins[static_cast<std::size_t>(id)];
        ASSERT_NE(icon, nullptr) << id;
        const auto pixels = icon->texture()->pixels();
        // Compares whole pictures with every earlier one, so two skins that differ in a single
        // pixel pass.
        EXPECT_EQ(std::find(looks.begin(), looks.end(), pixels), looks.end())
            << "skin " << id << " looks like an earlier one";
        looks.push_back(pixels);
    }
    EXPECT_NE(m->BoneController(1), nullptr);
    EXPECT_NE(m->BoneSkeleton(1), nullptr);
    // The shipped content has one skeleton, so bone 2 is out of range here, unlike in the small
    // set.
    EXPECT_THROW(static_cast<void>(m->BoneSkeleton(2)), std::out_of_range);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A bad table is left empty with one error naming its file (and row, where there is one);
// the other tables still load.
TEST_F(AssetsManagerTest, ABadTableStaysEmptyAndTheRestLoad) {
    struct Case {
        const char* file;
        const char* text;                  // null: the file is missing
        std::array<std::size_t, 4> sizes;  // skins, wheel slots, milestones, levels
        const char* error;
    };
    // In the first case row 2 repeats id 0 without harm because it is inactive, and row 3 is the
    // one that clashes. Rows are counted from 1. The sizes show that one bad row empties its whole
    // table, good rows included, and leaves the other three at their full counts.
    const Case cases[] = {
        {"tables/skins.json",
         R"([{"id": 0, "bone": 1, "active": true}, {"id": 0, "bone": 1, "active": false},
             {"id": 0, "bone": 2, "active": true}])",
         {0, 2, 1, 2},
         "tables/skins.json: row 3: a second active skin with the id 0"},
        {"tables/levels.json",
         R"([{"level": 1}, {"level": 2}, {"level": 1}])",
         {3, 2, 1, 0},
         "tables/levels.json: row 3: a second row for level 1"},
        {"tables/spin_items.json", nullptr, {3, 0, 1, 2}, "tables/spin_items.json"},
        {"tables/spin_milestones.json",
         R"([{"id": 5, "rewardTypes": [3})",
         {3, 2, 0, 2},
         "SpinMileStone: "},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy of the content, so the fault of one does not reach the
        // next.
        const game::testing::TwoBodyContent content;
        if (c.text)
            content.Write(c.file, c.text);
        else
            std::filesystem::remove(content.root() / c.file);
        // Without the reset, tables or assets cached from the case before could be served again
        // under the new root.
        engine::Resources::reset();
        engine::Resources::setRoot(content.root());
        // Otherwise the manager made below could count as a later copy, which reads nothing, and
        // all four sizes would be 0.
        AssetsManager::ResetInstanceForTests();
        errors_.clear();
        AssetsManager* m = Make();
        const std::array<std::size_t, 4> sizes{m->skinDatas.size(), m->spinItemDatas.size(),
                                               m->spinMileStoneDatas.size(), m->levelDatas.size()};
        EXPECT_EQ(sizes, c.sizes) << c.file;
        // Exactly one error, so a bad table neither passes in silence nor sets off complaints
        // about the others. It also guards the index below.
        ASSERT_EQ(errors_.size(), 1u) << c.file;
        EXPECT_NE(errors_[0].find(c.error), std::string::npos) << errors_[0];
        // Checked apart from the text above, since the expected text for the milestones does not
        // contain the file's name.
        EXPECT_NE(errors_[0].find(c.file), std::string::npos) << errors_[0];
        m->gameObject()->setActive(false);
        engine::GameObject::destroy(m->gameObject());
        // Destruction takes effect with the frame, so the old manager is gone before the next case
        // begins.
        Frame();
    }
}

TEST_F(AssetsManagerTest, ALaterCopyRemovesItselfAndTheFirstKeepsServing) {
    AssetsManager* first = Make();
    Frame();
    AssetsManager* second = Make();
    // Checked before the next frame, while the copy still exists and can be read.
    EXPECT_TRUE(second->skinDatas.empty()) << "a copy reads nothing";
    // The reference turns empty when its object is destroyed, whereas the plain pointer must not
    // be used after the frame below.
    const engine::Ref<AssetsManager> copy = second;
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(AssetsManager::Instance().get(), first);
    EXPECT_EQ(first->skinDatas.size(), 3u);
    // The manager has moved out of the scene it was made in, so a change of level does not take
    // the tables away.
    EXPECT_TRUE(InPersistentScene(*first->gameObject()));
}

}  // namespace
}  // namespace game
