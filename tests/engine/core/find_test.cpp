// Looking objects and components up: by name, tag and type, and through the hierarchy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"
#include "tests/engine/core/tagged_recorder.hpp"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;
using test::TaggedRecorder;

// Checks which objects and components each kind of lookup returns, and in what order. The fixture
// builds one tree and a few separate roots that differ in tag, visibility, active state and
// component type, so a single query shows what is filtered out. This helper and the next turn
// results into lists of names, which keeps expectations readable and makes order and duplicates
// part of each comparison. Lookups by name, tag and type search everything, while the child and
// parent forms start from one object. No frame is run, so objects must be findable as soon as they
// are created.
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects)
        out.push_back(o->name());
    return out;
}

// Gives one entry for each component, not for each object, so an object with two matches is listed
// twice.
template <class T>
std::vector<std::string> owners(const std::vector<T*>& comps) {
    std::vector<std::string> out;
    for (T* c : comps)
        out.push_back(c->gameObject()->name());
    return out;
}

class FindTest : public test::EngineFixture {
public:
    // Root "Top" > "Mid" > "Low", plus "OffChild" (switched off) under Top, "Hidden" (hidden)
    // and "Kept" (kept across scenes). Each has a Recorder; Mid's is a TaggedRecorder, and
    // Low carries a second, disabled, Recorder.
    void SetUp() override {
        // Creation order matters, because the expected lists name roots and children in this
        // order.
        top = add("Top", nullptr, "Enemy");
        mid = add("Mid", top, "Enemy", true);
        low = add("Low", mid, "Untagged");
        // Added second, so lookups that return a single component must prefer the enabled one
        // before it.
        low->addComponent<Recorder>(&trace, "second")->setEnabled(false);
        off = add("OffChild", top, "Enemy");
        off->setActive(false);
        hidden = add("Hidden", nullptr, "Enemy");
        hidden->setHidden(true);
        kept = add("Kept", nullptr, "Enemy");
        kept->keepAcrossScenes();
    }
    // Attaches to the parent before adding components. A null parent leaves the object a root.
    GameObject* add(const std::string& name, GameObject* parent, const std::string& tag,
                    bool tagged = false) {
        GameObject* o = GameObject::create(name);
        if (parent)
            o->transform().setParent(&parent->transform());
        o->setTag(tag);
        if (tagged) {
            o->addComponent<TaggedRecorder>(&trace);
        } else {
            o->addComponent<Recorder>(&trace);
        }
        return o;
    }
    GameObject* top = nullptr;
    GameObject* mid = nullptr;
    GameObject* low = nullptr;
    GameObject* off = nullptr;
    GameObject* hidden = nullptr;
    GameObject* kept = nullptr;
};

TEST_F(FindTest, ByNameAndTagSeeOnlyObjectsThatAreOn) {
    EXPECT_EQ(GameObject::find("Low"), low);
    EXPECT_EQ(GameObject::find("OffChild"), nullptr);
    EXPECT_EQ(GameObject::find("Kept"), kept);
    // Top, Mid, Hidden and Kept all match, and the first in hierarchy order is returned.
    EXPECT_EQ(GameObject::findWithTag("Enemy"), top);
    // OffChild has the tag but is switched off. Hidden is included here, whereas the lookups by
    // type leave it out.
    EXPECT_EQ(names(GameObject::findAllWithTag("Enemy")),
              (std::vector<std::string>{"Top", "Mid", "Hidden", "Kept"}));
    EXPECT_TRUE(mid->compareTag("Enemy"));
    EXPECT_EQ(GameObject::findWithTag("Nobody"), nullptr);
    top->setActive(false);
    // Switching Top off takes Mid and everything else below it out of the search, so the next
    // match is the separate root Hidden.
    EXPECT_EQ(GameObject::findWithTag("Enemy"), hidden);
    EXPECT_EQ(GameObject::find("Low"), nullptr);
}

TEST_F(FindTest, ObjectsOfTypeSkipHiddenAndOptionallySwitchedOff) {
    // Low appears twice because a disabled component still counts; the filter looks at the
    // object's active state. Mid is found through its derived type.
    EXPECT_EQ(owners(GameObject::findObjectsOfType<Recorder>()),
              (std::vector<std::string>{"Top", "Mid", "Low", "Low", "Kept"}));
    // The flag brings back OffChild in its place after Mid's whole branch, so the walk goes depth
    // first. Hidden stays out even now.
    EXPECT_EQ(owners(GameObject::findObjectsOfType<Recorder>(true)),
              (std::vector<std::string>{"Top", "Mid", "Low", "Low", "OffChild", "Kept"}));
    EXPECT_EQ(owners(GameObject::findObjectsOfType<TaggedRecorder>()),
              std::vector<std::string>{"Mid"});
    EXPECT_EQ(GameObject::findObjectOfType<Linker>(true), nullptr);
    EXPECT_EQ(GameObject::findObjectOfType<TaggedRecorder>()->gameObject(), mid);
}

TEST_F(FindTest, InChildrenStartsWithSelfAndIncludesSwitchedOffByDefault) {
    EXPECT_EQ(top->getComponentInChildren<Recorder>()->gameObject(), top);
    EXPECT_EQ(top->getComponentInChildren<TaggedRecorder>()->gameObject(), mid);
    // Switched-off objects are included without asking, the reverse of the default in
    // findObjectsOfType.
    EXPECT_EQ(owners(top->getComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"Top", "Mid", "Low", "Low", "OffChild"}));
    EXPECT_EQ(owners(top->getComponentsInChildren<Recorder>(false)),
              (std::vector<std::string>{"Top", "Mid", "Low", "Low"}));
    EXPECT_EQ(off->getComponentInChildren<Recorder>(), off->getComponent<Recorder>());
    // The filter applies to the starting object too, not just to what lies below it.
    EXPECT_EQ(off->getComponentInChildren<Recorder>(false), nullptr);
    EXPECT_EQ(top->getComponentInChildren<Linker>(), nullptr);
}

TEST_F(FindTest, InParentStartsWithSelfAndWalksUp) {
    EXPECT_EQ(low->getComponentInParent<Recorder>()->gameObject(), low);
    EXPECT_EQ(low->getComponentInParent<TaggedRecorder>()->gameObject(), mid);
    low->addComponent<Linker>();
    EXPECT_EQ(low->getComponentInParent<Linker>()->gameObject(), low);
    // The search never goes down, so Top does not see the TaggedRecorder on its child.
    EXPECT_EQ(top->getComponentInParent<TaggedRecorder>(), nullptr);

    // This makes Low inactive as well, because it hangs below Mid.
    mid->setActive(false);
    EXPECT_EQ(low->getComponentInParent<TaggedRecorder>()->gameObject(), mid);
    EXPECT_EQ(low->getComponentInParent<TaggedRecorder>(false), nullptr);
    // Low and Mid both own a Recorder but are skipped as inactive. The walk goes on past them and
    // reaches Top, so an inactive object does not end it.
    EXPECT_EQ(low->getComponentInParent<Recorder>(false)->gameObject(), top);
}

TEST_F(FindTest, ComponentsOnOneObject) {
    EXPECT_EQ(low->getComponents<Recorder>().size(), 2u);
    // With two matches, the one added first is returned.
    EXPECT_EQ(low->getComponent<Recorder>(), low->components().front().get());
    // Asking for the base type finds the derived component. The line below shows that the reverse
    // does not hold.
    EXPECT_EQ(mid->getComponent<Recorder>(), mid->getComponent<TaggedRecorder>());
    EXPECT_EQ(low->getComponent<TaggedRecorder>(), nullptr);
    auto* r = low->getComponent<Recorder>();
    // A component can be asked directly and searches the object it sits on, so it can find itself.
    EXPECT_EQ(r->getComponent<Recorder>(), r);
}

}  // namespace
}  // namespace engine
