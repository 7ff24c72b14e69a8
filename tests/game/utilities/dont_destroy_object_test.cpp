/*
 * Checks a holder component that waits for its second frame, then keeps an object with children
 * across scene loads and destroys one without. The tests differ in when children appear or vanish
 * around the first frame. Ref handles turn false once their object is destroyed, which is how the
 * outcome is read.
 */
#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/utilities/components/dont_destroy_object.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace Utilities::testing {
namespace {

using Components::DontDestroyObject;
using engine::GameObject;
using engine::Ref;

// Removes its own object during its first update.
class GoneInFirstFrame : public engine::Component {
public:
    void onUpdate() override { GameObject::destroy(gameObject()); }
};

class DontDestroyObjectTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // An empty builder is enough, since the tests need just a scene to switch to.
        app_.scenes().addScene("Next", {});
    }
};

TEST_F(DontDestroyObjectTest, EmptyHolderGoesAFrameAfterItsFirst) {
    Ref<GameObject> holder = Create("Holder");
    holder->addComponent<DontDestroyObject>();
    Frame();
    EXPECT_TRUE(holder);
    Frame();
    EXPECT_FALSE(holder);
}

TEST_F(DontDestroyObjectTest, HolderWithChildrenIsKeptAcrossSceneLoads) {
    Ref<GameObject> holder = Create("Holder");
    Ref<GameObject> child = Create("Child", holder.get());
    holder->addComponent<DontDestroyObject>();
    Frames(2);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(InPersistentScene(*holder));

    app_.scenes().loadImmediately("Next");
    Frames(2);
    EXPECT_TRUE(holder);
    EXPECT_TRUE(child);
}

TEST_F(DontDestroyObjectTest, ChildrenAddedDuringTheFirstFrameCount) {
    Ref<GameObject> holder = Create("Holder");
    holder->addComponent<DontDestroyObject>();
    Frame();
    // Late arrives between the two frames, in time for the decision.
    Create("Late", holder.get());
    Frame();
    ASSERT_TRUE(holder);
    EXPECT_TRUE(InPersistentScene(*holder));
}

TEST_F(DontDestroyObjectTest, ChildrenRemovedDuringTheFirstFrameLeaveItEmpty) {
    Ref<GameObject> holder = Create("Holder");
    Ref<GameObject> child = Create("Child", holder.get());
    // The child destroys itself during frame one, so frame two finds no children although the
    // holder started with one.
    child->addComponent<GoneInFirstFrame>();
    holder->addComponent<DontDestroyObject>();
    Frame();
    EXPECT_FALSE(child);
    EXPECT_TRUE(holder);
    Frame();
    EXPECT_FALSE(holder);
}

TEST_F(DontDestroyObjectTest, HolderOfAChildObjectKeepsTheWholeRoot) {
    Ref<GameObject> root = Create("Root");
    Ref<GameObject> holder = Create("Holder", root.get());
    // Without this child the holder would count as empty and be destroyed.
    Create("Child", holder.get());
    holder->addComponent<DontDestroyObject>();
    Frames(2);
    ASSERT_TRUE(root);
    EXPECT_TRUE(InPersistentScene(*root));
    // The root moves as a whole; the holder is not detached from it.
    EXPECT_EQ(holder->parent(), root.get());
}

}  // namespace
}  // namespace Utilities::testing
