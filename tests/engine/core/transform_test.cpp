// Poses through the hierarchy, re-parenting, sibling order and path lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component by itself, not to the distance between
// the points.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// For results that pass through a zero scale, where the exact value is open but infinity or NaN
// would spread to other poses.
void expectFinite(Vector3 v) {
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
        << v.x << " " << v.y << " " << v.z;
}

class TransformTest : public test::EngineFixture {
public:
    // The parent is set without keeping the world pose, so a new child keeps its local pose and
    // starts out relative to its parent.
    Transform& make(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = GameObject::create(name);
        if (parent)
            o->transform().setParent(parent, false);
        return o->transform();
    }
    // Names in sibling order, so one comparison checks both which children there are and how they
    // are arranged.
    std::vector<std::string> childNames(const Transform& t) const {
        std::vector<std::string> out;
        for (int i = 0; i < t.childCount(); ++i)
            out.push_back(t.child(i)->gameObject()->name());
        return out;
    }
};

TEST_F(TransformTest, WorldPoseComposesTranslationRotationAndScale) {
    Transform& p = make("P");
    p.setLocalPosition({10, 0, 0});
    p.setLocalEulerAngles({0, 0, 90});
    p.setLocalScale({2, 2, 2});
    Transform& c = make("C", &p);
    c.setLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by 90
    // degrees to (0,2,0) and moves to (10,2,0).
    expectNear(c.position(), {10, 2, 0});
    expectNear(c.eulerAngles(), {0, 0, 90});
    expectNear(c.lossyScale(), {2, 2, 2});

    // World setters work back through the parent. The offset (0,0,4) is halved by the scale to
    // (0,0,2), and the world angle 45 less the parent's 90 is -45, which reads as 315.
    c.setPosition({10, 0, 4});
    expectNear(c.localPosition(), {0, 0, 2});
    c.setRotation(Quaternion::euler(0, 0, 45));
    expectNear(c.localEulerAngles(), {0, 0, 315});
    expectNear(p.inverseTransformPoint(p.transformPoint({3, -1, 5})), {3, -1, 5});
}

TEST_F(TransformTest, TranslateAndRotateInEitherSpace) {
    Transform& p = make("P");
    p.setLocalEulerAngles({0, 0, 90});
    Transform& c = make("C", &p);
    // With no space given, the move follows the object's own axes. The parent's quarter turn makes
    // its x point along world y.
    c.translate({1, 0, 0});
    expectNear(c.position(), {0, 1, 0});
    c.translate({1, 0, 0}, Space::World);
    expectNear(c.position(), {1, 1, 0});
    // Turns about z simply add here: 90 + 30 is 120, then 120 - 60 is 60, so right() is (cos 60,
    // sin 60) and up() is a quarter turn further.
    c.rotate({0, 0, 30});
    expectNear(c.eulerAngles(), {0, 0, 120});
    c.rotate({0, 0, -60}, Space::World);
    expectNear(c.eulerAngles(), {0, 0, 60});
    expectNear(c.right(), {0.5f, std::sqrt(3.0f) / 2, 0});
    expectNear(c.up(), {-std::sqrt(3.0f) / 2, 0.5f, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackBetweenZeroAnd360) {
    Transform& t = make("T");
    // Pairs of the angles set and the angles read back. The tiny negative angle must come back
    // near 0; 359.9999 would lie within the range but fail the comparison.
    const Vector3 cases[][2] = {
        {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 360}, {0, 0, 0}},   {{0, 0, 450}, {0, 0, 90}},
        {{0, -30, 0}, {0, 330, 0}}, {{-10, 0, 0}, {350, 0, 0}}, {{0, 0, -0.0001f}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0].z);
        t.setLocalEulerAngles(c[0]);
        const Vector3 e = t.localEulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // The tolerance is wider than the default, to allow for float error in turning angles into
        // a rotation and back.
        expectNear(e, c[1], 1e-2f);
    }
}

TEST_F(TransformTest, MirroredAndFlatScalesStayFinite) {
    Transform& p = make("P");
    p.setLocalScale({-1, 1, 0});
    p.setLocalPosition({5, 0, 0});
    Transform& c = make("C", &p);
    c.setLocalPosition({1, 2, 3});

    // The parent mirrors x and flattens z: (1,2,3) becomes (-1,2,0), then x moves by 5 to 4.
    expectNear(c.position(), {4, 2, 0});
    expectNear(c.lossyScale(), {-1, 1, 0});
    // Undoing the parent's scale would divide by its zero z.
    expectFinite(p.inverseTransformPoint({1, 1, 1}));

    c.setPosition({3, 2, 7});
    expectFinite(c.localPosition());
    // No local z can reach world z 7 through a zero scale, so z stays at 0 while x and y still
    // arrive.
    expectNear(c.position(), {3, 2, 0});

    Transform& loose = make("Loose");
    loose.setLocalScale({1, 1, 1});
    loose.setPosition({1, 1, 1});
    // Keeping the world pose asks for a local scale of 1/-1, 1/1 and 1/0. The first two are
    // checked by value below, and z only for being finite.
    loose.setParent(&p);
    expectFinite(loose.localPosition());
    expectFinite(loose.localScale());
    expectFinite(loose.position());
    expectNear(Vector3{loose.localScale().x, loose.localScale().y, 0}, {-1, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& p = make("P");
    p.setLocalPosition({3, 4, 0});
    p.setLocalEulerAngles({0, 0, 30});
    p.setLocalScale({2, 2, 1});
    Transform& c = make("C");
    c.setLocalPosition({1, 1, 0});
    c.setLocalEulerAngles({0, 0, 60});

    // The parent's x and y scales are equal, so its turn about z brings no shear and the child's
    // world scale can be kept. The local angle becomes 60 - 30.
    c.setParent(&p);
    expectNear(c.position(), {1, 1, 0});
    expectNear(c.eulerAngles(), {0, 0, 60});
    expectNear(c.lossyScale(), {1, 1, 1});
    expectNear(c.localEulerAngles(), {0, 0, 30});

    // Leaving a parent keeps the world pose too.
    c.setParent(nullptr);
    expectNear(c.position(), {1, 1, 0});
    EXPECT_EQ(c.parent(), nullptr);

    Transform& d = make("D");
    d.setLocalPosition({1, 0, 0});
    // With false, the local numbers stay and the world pose changes with the new parent.
    d.setParent(&p, false);
    expectNear(d.localPosition(), {1, 0, 0});
    expectNear(d.position(), p.transformPoint({1, 0, 0}));
}

TEST_F(TransformTest, RefusedParents) {
    Transform& a = make("A");
    Transform& b = make("B", &a);
    Transform& c = make("C", &b);
    // An object can be neither its own parent nor the child of its descendant, as either would
    // close a loop in the hierarchy. Each attempt logs an error and leaves the parents as they
    // were.
    c.setParent(&c);
    a.setParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(logs.errors("descendant"), 2);

    Transform& doomed = make("Doomed");
    // An object already handed to destroy is refused as a parent as well, and the child stays
    // where it was.
    GameObject::destroy(doomed.gameObject());
    c.setParent(&doomed);
    EXPECT_EQ(c.parent(), &b);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Transform& p = make("P");
    for (const char* n : {"a", "b", "c", "d"})
        make(n, &p);
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(p.find("c")->siblingIndex(), 2);

    // The index is the child's final place, and the others close up around it. Moving "d" to 1
    // pushes "b" and "c" back by one.
    p.find("d")->setSiblingIndex(1);
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"a", "d", "b", "c"}));
    p.find("a")->setAsLastSibling();
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"d", "b", "c", "a"}));
    p.find("c")->setAsFirstSibling();
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"c", "d", "b", "a"}));
    // Out-of-range indices are clamped to the first or last place, whereas child() answers null
    // for them.
    p.find("b")->setSiblingIndex(-5);
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"b", "c", "d", "a"}));
    p.find("b")->setSiblingIndex(99);
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"c", "d", "a", "b"}));
    EXPECT_EQ(p.child(4), nullptr);
    EXPECT_EQ(p.child(-1), nullptr);
}

TEST_F(TransformTest, RootsHaveASiblingOrderInTheirScene) {
    Transform& x = make("X");
    Transform& y = make("Y");
    // Positions are measured from X's own index, so the test does not depend on X being the
    // scene's first root.
    const int base = x.siblingIndex();
    EXPECT_EQ(y.siblingIndex(), base + 1);
    y.setSiblingIndex(base);
    EXPECT_EQ(y.siblingIndex(), base);
    EXPECT_EQ(x.siblingIndex(), base + 1);
    EXPECT_EQ(app.scenes().activeScene()->root(static_cast<std::size_t>(base)), y.gameObject());
}

TEST_F(TransformTest, FindWalksPaths) {
    Transform& root = make("Root");
    Transform& arm = make("Arm", &root);
    Transform& hand = make("Hand", &arm);
    make("Arm", &root);  // a second "Arm": the first in order wins
    struct Case {
        const char* path;
        Transform* expected;
    };
    // Each path segment names a direct child, starting below the object searched. "Hand" fails
    // because it is a grandchild, and "Root" because an object does not find itself. An empty path
    // and a leading slash also give null.
    const Case cases[] = {
        {"Arm", &arm}, {"Arm/Hand", &hand}, {"Hand", nullptr}, {"Arm/Nope", nullptr},
        {"", nullptr}, {"Root", nullptr},   {"/Arm", nullptr}, {"Arm/Hand/Finger", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(root.find(c.path), c.expected);
    }
    EXPECT_EQ(hand.root(), &root);
    // Any depth counts: Hand is a grandchild of Root.
    EXPECT_TRUE(hand.isChildOf(&root));
    EXPECT_FALSE(root.isChildOf(&hand));
}

}  // namespace
}  // namespace engine
