/*
 * Tests component helpers that switch, reparent, search and pool the game objects behind
 * components. The fixtures build small trees in a live scene and compare returned components,
 * object state and captured error lines. Marker's id tells copies and siblings apart. The pool
 * tests share one flow: Prepare fills the list with switched-off copies of a detached template,
 * Obtain hands one out under a new parent or grows the list, and Free puts them back. A pool item
 * counts as available when its object is switched off, so the caller must switch on a reused item.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"
#include "game/utilities/common/component_extension.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace Utilities::testing {
namespace {

using Common::ComponentExtension;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class Marker : public engine::Component {
public:
    int id = 0;
};

class OtherMarker : public engine::Component {};

class ComponentExtensionTest : public SceneFixture {};

// ---------------------------------------------------------------------------------------------
// SetActive / IsActive

struct BrokenTarget {
    const char* what;
    std::function<Ref<Marker>()> make;
};

TEST_F(ComponentExtensionTest, BrokenTargetsLogOneErrorEach) {
    const BrokenTarget kCases[] = {
        {"never set", [] { return Ref<Marker>(); }},
        {"component destroyed",
         [] {
             Ref<Marker> m = Create("Destroyed")->addComponent<Marker>();
             engine::Component::destroy(m.get());
             return m;
         }},
        {"object destroyed",
         [] {
             Ref<Marker> m = Create("Gone")->addComponent<Marker>();
             GameObject::destroy(m->gameObject());
             return m;
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Ref<Marker> target = c.make();

        // The list is emptied before both calls, so one error per call is proved separately for
        // SetActive and IsActive.
        errors_.clear();
        ComponentExtension::SetActive(target, true);
        EXPECT_EQ(errors_.size(), 1u);

        errors_.clear();
        EXPECT_FALSE(ComponentExtension::IsActive(target));
        EXPECT_EQ(errors_.size(), 1u);
    }
}

TEST_F(ComponentExtensionTest, ErrorLineNamesTheOperationAndWhatIsMissing) {
    Ref<Marker> m = Create("Gone")->addComponent<Marker>();
    GameObject::destroy(m->gameObject());
    ComponentExtension::SetActive(m, false);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("SetActive"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("destroyed"), std::string::npos) << errors_[0];
}

TEST_F(ComponentExtensionTest, PointerDestroyedThisFrameIsStillCaught) {
    auto* m = Create("Gone")->addComponent<Marker>();
    // m is a raw pointer here, and no frame runs between the destroy and the calls, so the helper
    // has to recognise a component that is already marked as destroyed.
    GameObject::destroy(m->gameObject());
    ComponentExtension::SetActive(m, true);
    EXPECT_FALSE(ComponentExtension::IsActive(m));
    EXPECT_EQ(errors_.size(), 2u);

    // The third error adds to the two above because the list is not cleared in between.
    ComponentExtension::SetActive(static_cast<Marker*>(nullptr), true);
    EXPECT_EQ(errors_.size(), 3u);
}

TEST_F(ComponentExtensionTest, SetActiveSwitchesTheObjectAndIsActiveReadsItsOwnFlag) {
    GameObject* parent = Create("Parent");
    Ref<Marker> child = Create("Child", parent)->addComponent<Marker>();

    ComponentExtension::SetActive(child, false);
    EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_FALSE(ComponentExtension::IsActive(child));

    // A switched-off parent does not change the child's own answer.
    ComponentExtension::SetActive(child, true);
    parent->setActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ComponentExtension::IsActive(child));
    EXPECT_TRUE(errors_.empty());
}

// ---------------------------------------------------------------------------------------------
// SetParent, FindComponentsInChildren

TEST_F(ComponentExtensionTest, SetParentKeepsWorldPosition) {
    GameObject* parent = Create("Parent");
    parent->transform().setPosition({10.0f, -2.0f, 0.0f});
    parent->transform().setLocalScale({2.0f, 2.0f, 1.0f});
    auto* m = Create("Item")->addComponent<Marker>();
    m->transform().setPosition({3.0f, 4.0f, 0.0f});

    ComponentExtension::SetParent(*m, &parent->transform());
    EXPECT_EQ(m->gameObject()->parent(), parent);
    EXPECT_EQ(m->transform().position(), Vector3(3.0f, 4.0f, 0.0f));
    // The world position stays, so the local one absorbs the parent's offset and scale: (3 - 10) /
    // 2 = -3.5 and (4 + 2) / 2 = 3.
    EXPECT_EQ(m->transform().localPosition(), Vector3(-3.5f, 3.0f, 0.0f));

    ComponentExtension::SetParent(*m, nullptr);
    EXPECT_EQ(m->gameObject()->parent(), nullptr);
    EXPECT_EQ(m->transform().position(), Vector3(3.0f, 4.0f, 0.0f));
}

TEST_F(ComponentExtensionTest, FindComponentsInChildrenIsPreOrderOnePerObjectInactiveIncluded) {
    //  root [1]
    //  ├─ a (none)
    //  │  ├─ a1 [2] (off)
    //  │  └─ a2 [3]
    //  └─ b [4, 5] (off)
    //     └─ b1 [6]
    GameObject* root = Create("root");
    GameObject* a = Create("a", root);
    GameObject* a1 = Create("a1", a);
    GameObject* a2 = Create("a2", a);
    GameObject* b = Create("b", root);
    GameObject* b1 = Create("b1", b);
    auto mark = [](GameObject* o, int id) { o->addComponent<Marker>()->id = id; };
    mark(root, 1);
    // a carries a different component, so the search must go through it to reach a1 and a2
    // although it adds nothing itself.
    a->addComponent<OtherMarker>();
    mark(a1, 2);
    mark(a2, 3);
    mark(b, 4);
    // The second Marker on b is the one the search leaves out, since an object contributes just
    // its first.
    mark(b, 5);
    mark(b1, 6);
    a1->setActive(false);
    b->setActive(false);

    std::vector<int> ids;
    for (Marker* m : ComponentExtension::FindComponentsInChildren<Marker>(*root)) {
        ids.push_back(m->id);
    }
    // Depth first in child order: root 1, then a's children 2 and 3, then b's 4 and b1's 6. Both
    // a1 and b are switched off, which hides neither them nor b1.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 6}));

    EXPECT_EQ(ComponentExtension::FindComponentsInChildren<Marker>(*a).size(), 2u);
    EXPECT_TRUE(ComponentExtension::FindComponentsInChildren<OtherMarker>(*b).empty());
}

// ---------------------------------------------------------------------------------------------
// Add

TEST_F(ComponentExtensionTest, AddReturnsALongerCopy) {
    const std::vector<std::string> original{"a", "b"};
    const auto longer = ComponentExtension::Add(original, "c");
    EXPECT_EQ(longer, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(original.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Pools

class PoolTest : public ComponentExtensionTest {
protected:
    void SetUp() override {
        ComponentExtensionTest::SetUp();
        templateObject_->addComponent<Marker>()->id = 7;
        // The offset makes a reset visible: a copy that kept the template's place would not sit at
        // local zero after Obtain.
        templateObject_->transform().setLocalPosition({5.0f, 5.0f, 0.0f});
        storage_ = Create("Storage");
        // Storage and content sit far apart, so a move that kept the world position would leave a
        // non-zero local position.
        storage_->transform().setPosition({-20.0f, 0.0f, 0.0f});
        content_ = Create("Content");
        content_->transform().setPosition({100.0f, 50.0f, 0.0f});
    }

    const Marker& Template() const { return *templateObject_->getComponent<Marker>(); }

    // Owned by the fixture through the unique_ptr and built before SetUp runs. It is destroyed
    // before the base fixture's application, as derived members go first.
    std::unique_ptr<GameObject> templateObject_ = GameObject::createDetached("Template");
    GameObject* storage_ = nullptr;
    GameObject* content_ = nullptr;
    std::vector<Ref<Marker>> pool_;
};

TEST_F(PoolTest, PrepareAppendsSwitchedOffCopiesUnderTheParent) {
    ComponentExtension::Prepare(pool_, Template(), &storage_->transform(), 2, "Cell");
    // No name is passed, so the copy keeps the template's own name. The call appends to the two
    // items already there.
    ComponentExtension::Prepare(pool_, Template(), &storage_->transform(), 1);

    ASSERT_EQ(pool_.size(), 3u);
    const char* kNames[] = {"Cell", "Cell", "Template"};
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pool_[i]);
        EXPECT_NE(pool_[i].get(), &Template());
        EXPECT_EQ(pool_[i]->id, 7);
        EXPECT_EQ(pool_[i]->gameObject()->name(), kNames[i]);
        EXPECT_EQ(pool_[i]->gameObject()->parent(), storage_);
        EXPECT_FALSE(pool_[i]->gameObject()->activeSelf());
    }
    EXPECT_NE(pool_[0].get(), pool_[1].get());
    EXPECT_TRUE(templateObject_->activeSelf());
    EXPECT_EQ(templateObject_->name(), "Template");
}

TEST_F(PoolTest, ObtainReusesTheFirstSwitchedOffItem) {
    ComponentExtension::Prepare(pool_, Template(), &storage_->transform(), 3);
    // An item in use is a switched-on one, so the search passes index 0 and stops at index 1.
    pool_[0]->gameObject()->setActive(true);

    Marker* got = ComponentExtension::Obtain(pool_, &content_->transform());
    EXPECT_EQ(got, pool_[1].get());
    EXPECT_EQ(pool_.size(), 3u);
    EXPECT_EQ(got->gameObject()->parent(), content_);
    EXPECT_EQ(got->transform().localPosition(), Vector3::zero());
    // A reused item comes back still switched off. Until the caller switches it on, another Obtain
    // could return the same one.
    EXPECT_FALSE(got->gameObject()->activeSelf());
    EXPECT_EQ(got->gameObject()->name(), "Template");
}

struct GrowCase {
    const char* what;
    std::optional<std::string> name;
    std::string expected;
};

TEST_F(PoolTest, ObtainGrowsAFullPool) {
    const GrowCase kCases[] = {
        {"no name: first item's name and the new count", std::nullopt, "Item_3"},
        {"given name", std::string("Bullet"), "Bullet"},
        {"empty name is a name too", std::string(), ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        pool_.clear();
        ComponentExtension::Prepare(pool_, Template(), &storage_->transform(), 2, "Item");
        // With the second item renamed, Item_3 has to come from the first item's name plus the
        // size after growth, 2 + 1 = 3.
        pool_[1]->gameObject()->setName("Other");
        for (auto& item : pool_)
            item->gameObject()->setActive(true);
        pool_[0]->transform().setLocalPosition({1.0f, 2.0f, 0.0f});

        Marker* got = ComponentExtension::Obtain(pool_, &content_->transform(), c.name);
        ASSERT_EQ(pool_.size(), 3u);
        EXPECT_EQ(pool_[2].get(), got);
        EXPECT_NE(got, pool_[0].get());
        EXPECT_NE(got, pool_[1].get());
        EXPECT_EQ(got->id, 7);
        EXPECT_EQ(got->gameObject()->name(), c.expected);
        EXPECT_EQ(got->gameObject()->parent(), content_);
        EXPECT_EQ(got->transform().localPosition(), Vector3::zero());
        // A grown item is returned switched on, in contrast to a reused one.
        EXPECT_TRUE(got->gameObject()->activeSelf());
        EXPECT_EQ(pool_[0]->gameObject()->parent(), storage_);
    }
}

TEST_F(PoolTest, ObtainPassesOverDestroyedItems) {
    ComponentExtension::Prepare(pool_, Template(), &storage_->transform(), 2);
    // The dead Ref stays in the list, so Obtain has to test it before reading the object's state.
    GameObject::destroy(pool_[0]->gameObject());
    Marker* got = ComponentExtension::Obtain(pool_, &content_->transform());
    EXPECT_EQ(got, pool_[1].get());
}

TEST_F(PoolTest, FreeSwitchesEverythingOffUnderTheParent) {
    ComponentExtension::Prepare(pool_, Template(), &storage_->transform(), 2);
    for (int i = 0; i < 3; ++i) {
        Marker* m = ComponentExtension::Obtain(pool_, &content_->transform());
        // Switching on marks the item as taken. Calls one and two reuse indices 0 and 1, and call
        // three finds none off and grows the pool to 3.
        m->gameObject()->setActive(true);
    }
    ASSERT_EQ(pool_.size(), 3u);
    // A hole in the middle checks that Free steps over a dead Ref, goes on to index 2 and logs
    // nothing.
    GameObject::destroy(pool_[1]->gameObject());

    ComponentExtension::Free(pool_, &storage_->transform());
    EXPECT_EQ(content_->children().size(), 0u);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pool_[i]->gameObject()->parent(), storage_);
        EXPECT_FALSE(pool_[i]->gameObject()->activeSelf());
    }

    // Freed items are found again, the pool does not grow.
    Marker* again = ComponentExtension::Obtain(pool_, &content_->transform());
    EXPECT_EQ(again, pool_[0].get());
    EXPECT_EQ(pool_.size(), 3u);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace Utilities::testing
