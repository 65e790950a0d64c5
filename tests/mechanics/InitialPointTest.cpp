/*
 * Checks that a start marker puts the hero on its cell and carries him up and down with its
 * platform, until a time limit passes or play begins and the marker disables itself. Stage has to
 * run first, as it creates the platform and the marker that the later moves and checks use.
 */
#include "mechanics/InitialPoint.hpp"

#include "tests/mechanics/PickableStageFixture.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

class InitialPointTest : public PickableStageFixture {
protected:
    bool playing = false;
    SceneObject* platform = nullptr;
    InitialPoint* point = nullptr;

    // The start marker sits on its platform, as the stage builder places it.
    void Stage(bool withManager) {
        flow.playing = [this] { return playing; };
        h.Build([&] {
            platform = Ground(2, 3);
            SceneObject* marker = SceneObject::Create("Start", &platform->transform());
            // One unit above the platform's origin, so a platform at -51 puts the hero at -50.
            marker->transform().SetLocalPosition({0, 1, 0});
            point = marker->AddComponent<InitialPoint>();
            if (withManager) point->stageFlow = &flow;
            // Built away from the marker at (2, 3), so standing there later proves that he was
            // moved.
            Hero(0, 0, Direction::Up);
        });
        h.Step();
    }
    void MovePlatformTo(float y) {
        Vector3 p = platform->transform().position();
        platform->transform().SetPosition({p.x, y, p.z});
        h.Step();
    }
};

TEST_F(InitialPointTest, HeroStartsOnThePointAndFollowsItsPlatformForAWhile) {
    Stage(false);
    ExpectAt(2, 3);
    MovePlatformTo(-51);
    ExpectAt(2, 3, -50);
    h.StepSeconds(InitialPoint::FOLLOW_SECONDS);
    EXPECT_FALSE(point->enabled());
    MovePlatformTo(-1);
    ExpectAt(2, 3, -50);  // the show's own rise is the hero's now
}

TEST_F(InitialPointTest, StopsFollowingWhenPlayBegins) {
    Stage(true);
    MovePlatformTo(-11);
    ExpectAt(2, 3, -10);
    playing = true;
    // The flag is read through flow.playing, so the marker needs a frame to notice the change.
    h.Step();
    EXPECT_FALSE(point->enabled());
    EXPECT_TRUE(point->lastIsPlaying);
    MovePlatformTo(-1);
    ExpectAt(2, 3, -10);
}

TEST_F(InitialPointTest, AStageWithoutAHeroIsLeftAlone) {
    h.Build([&] {
        point = SceneObject::Create("Start")->AddComponent<InitialPoint>();
        point->transform().SetPosition({4, 0, 4});
    });
    h.StepSeconds(0.5f);
    EXPECT_FALSE(point->playerObject);
    EXPECT_FALSE(point->enabled());
}

}  // namespace
