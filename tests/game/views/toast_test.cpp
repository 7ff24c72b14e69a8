/*
 * Checks the state of the toast without its drawing: nothing at first, full opacity after a
 * message, then a fade to zero. Messages come in directly through ShowInfo or as player notices
 * posted to the application, and time is moved on by stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "game/views/toast.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace game {
namespace {

class ToastTest : public Utilities::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        toast = Create("Toast")->addComponent<Toast>();
        Frame();
    }
    Toast* toast = nullptr;
};

TEST_F(ToastTest, NothingShowsBeforeTheFirstMessage) {
    EXPECT_FALSE(toast->backgroundShown());
    EXPECT_EQ(toast->messageAlpha(), 0.0f);
}

TEST_F(ToastTest, ASecondMessageRestartsTheFullTimeFromOpaque) {
    // Paused game: the toast runs on real time all the same.
    engine::Time::setTimeScale(0.0f);
    toast->ShowInfo("first");
    Frames(32);  // 0.5 s
    toast->ShowInfo("second");
    struct Point {
        double after;  // seconds since the second message
        float alpha;
    };
    // A message is opaque for 1 s and then fades over 0.5 s, so at 1.25 s the alpha is (1.5 -
    // 1.25) / 0.5 = 0.5. Without the restart, the point at 1.0 s would already be 1.5 s after the
    // first message and show 0.
    const Point points[] = {{0.5, 1.0f}, {1.0, 1.0f}, {1.25, 0.5f}, {1.5, 0.0f}, {3.0, 0.0f}};
    double t = 0.0;
    for (const Point& p : points) {
        // t runs on from point to point. The small tolerance keeps a rounding error from adding a
        // frame.
        while (t < p.after - 1e-9) {
            Frame();
            t += kFrame;
        }
        EXPECT_FLOAT_EQ(toast->messageAlpha(), p.alpha) << p.after;
        EXPECT_FLOAT_EQ(toast->backgroundAlpha(), p.alpha) << p.after;
    }
    EXPECT_EQ(toast->message(), "second");
    EXPECT_TRUE(toast->backgroundShown()) << "it stays, at alpha 0";
}

TEST_F(ToastTest, PlayerNoticesAreShown) {
    app_.postPlayerNotice("Your save was restored from a backup");
    Frame();
    EXPECT_EQ(toast->message(), "Your save was restored from a backup");
    EXPECT_FLOAT_EQ(toast->messageAlpha(), 1.0f);
}

}  // namespace
}  // namespace game
