/*
 * Checks the opening show in which platforms drop to the bottom and rise back after random delays,
 * and the hero lands last. Show creates the component and wires its two events inside h.Build; a
 * test then runs one frame, calls PlayAnimation and waits SETTLE_DELAY, after which the pieces are
 * down and delays() is filled. From there positions, delays and log counts are checked at times
 * measured from the drop.
 */
#include "tests/mechanics/PickableStageFixture.hpp"

#include <cmath>

#include "mechanics/StartPlatforms.hpp"
#include "platform/Log.hpp"

using namespace pobbin;
using namespace pobbin::testing;

namespace {

class StartPlatformsTest : public PickableStageFixture {
protected:
    CountedEvent started, completed;
    StartPlatforms* show = nullptr;

    // Runs before SetUp. Frames of 0.01 s keep the sampled moments within a few hundredths of the
    // expected ones.
    StartPlatformsTest() {
        h.backend().SetFrameStep(0.01f);
        Log::Clear();  // the log outlives each test
    }

    void Show(bool platforms) {
        show = SceneObject::Create("Start Platforms")->AddComponent<StartPlatforms>();
        show->enablePlatformAnimation = platforms;
        show->moveTo = 0;
        show->AllPlatformsAnimationStarted = &started.event;
        show->AllPlatformsAnimationCompleted = &completed.event;
        Wire(started);
        Wire(completed);
    }
    // Allows for float rounding: 0.7 gives about 7 and passes, while 0.75 gives 7.5, half away
    // from a whole number, and fails.
    static bool IsTenth(float v) { return std::fabs(v * 10 - std::round(v * 10)) < 1e-4f; }
};

class StartPlatformsShowTest : public StartPlatformsTest, public ::testing::WithParamInterface<bool> {};

// With the flag off the platforms stay at their rest heights, but the hero still drops to -50 and
// comes back, and both events are still raised.
TEST_P(StartPlatformsShowTest, PlatformsDropAndRiseAndTheHeroLandsLast) {
    {
        const bool platforms = GetParam();
        SceneObject *low = nullptr, *high = nullptr;
        h.Build([&] {
            low = Ground(0, 0);
            high = Ground(1, 0, 3);  // a raised platform keeps its own height
            Hero(0, 0, Direction::Up);
            Show(platforms);
        });
        h.Step();
        show->PlayAnimation();
        EXPECT_EQ(started.raised, 1);
        h.StepSeconds(StartPlatforms::SETTLE_DELAY + 0.02f);
        // Ground puts a block one below its top, so tops 0 and 3 rest at y -1 and 2.
        float dropped = platforms ? -50.0f : -1.0f;
        EXPECT_NEAR(low->transform().position().y, dropped, 1e-4f);
        EXPECT_NEAR(high->transform().position().y, platforms ? -50.0f : 2.0f, 1e-4f);
        EXPECT_NEAR(low->transform().position().x, 0, 1e-5f);
        EXPECT_NEAR(high->transform().position().x, 2, 1e-5f);
        EXPECT_NEAR(hero->transform().position().y, -50, 1e-4f);

        // Platforms are back 2 s after the drop at the latest; the hero leaves at 1.5 s and lands at 2.5 s.
        h.StepSeconds(1.45f);
        // This is about 1.47 s after the drop, just short of the hero's 1.5 s. The next checks
        // fall near 1.97 and 2.57 s, on either side of the landing at 2.5 s.
        EXPECT_LT(hero->transform().position().y, -49.9f) << "the hero waits its delay";
        h.StepSeconds(0.5f);
        EXPECT_EQ(completed.raised, 0);
        h.StepSeconds(0.6f);
        EXPECT_NEAR(low->transform().position().y, -1, 1e-4f);
        EXPECT_NEAR(high->transform().position().y, 2, 1e-4f);
        EXPECT_NEAR(hero->transform().position().y, 0, 1e-4f);
        EXPECT_EQ(completed.raised, 1);
        EXPECT_EQ(Log::Count(" Setup Animation "), platforms ? 2 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(PlatformAnimation, StartPlatformsShowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });


struct DelayRange {
    float from, to;
};
class StartPlatformsDelayTest : public StartPlatformsTest, public ::testing::WithParamInterface<DelayRange> {};

TEST_P(StartPlatformsDelayTest, RandomDelaysAreTenthsWithinTheRangeAndPlatformsRiseWhenTheirsIsUp) {
    {
        const DelayRange range = GetParam();
        std::vector<SceneObject*> platforms;
        h.Build([&] {
            for (int x = 0; x < 6; ++x)
                for (int z = 0; z < 5; ++z) platforms.push_back(Ground(x, z));
            Show(true);
            show->startRangeDelay = range.from;
            show->endRangeDelay = range.to;
            show->animationTime = 0.5f;
        });
        h.Step();
        show->PlayAnimation();
        h.StepSeconds(StartPlatforms::SETTLE_DELAY + 0.005f);
        ASSERT_EQ(show->delays().size(), platforms.size());
        float least = 100, most = -1;
        for (auto& [root, delay] : show->delays()) {
            EXPECT_TRUE(IsTenth(delay)) << delay;
            EXPECT_GE(delay, range.from - 1e-4f);
            EXPECT_LE(delay, range.to + 1e-4f);
            least = std::min(least, delay);
            most = std::max(most, delay);
        }
        // The range 1.3 to 1.3 has one possible delay and is skipped. The other ranges hold five
        // or six possible tenths, so thirty equal draws are practically impossible.
        if (range.to - range.from >= 0.3f) {
            EXPECT_GT(most, least) << "thirty platforms, one delay";
        }

        // Watch each platform leave the bottom: not before its delay, soon after it.
        std::unordered_map<const SceneObject*, double> leftAt;
        double showStart = Time::time;
        // Ends when the last platform has left or after 3 s, well past the longest delay of 1.3 s,
        // so a stuck platform fails the size check below instead of looping for ever.
        while (leftAt.size() < platforms.size() && Time::time - showStart < 3) {
            h.Step();
            for (SceneObject* p : platforms)
                if (!leftAt.contains(p) && p->transform().position().y > -49.99f) leftAt[p] = Time::time - showStart;
        }
        ASSERT_EQ(leftAt.size(), platforms.size());
        for (SceneObject* p : platforms) {
            float delay = show->delays().at(p);
            // The clock was read a little after the drop and moves in 0.01 s frames, so a measured
            // time may fall slightly short of the delay.
            EXPECT_GE(leftAt[p], delay - 0.015) << p->name;
            EXPECT_LE(leftAt[p], delay + 0.12) << p->name;  // in-out ease starts slowly
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, StartPlatformsDelayTest,
                         ::testing::Values(DelayRange{0.5f, 1}, DelayRange{0.2f, 0.6f}, DelayRange{1.3f, 1.3f}));

// A platform is the topmost tagged object of its chain: part and subPart ride on root, while held
// stands by itself because its parent has no tag. Four tagged blocks thus give two delays, two
// positions and two setup lines in the log.
TEST_F(StartPlatformsTest, PlatformRootsAreCountedOnceAndCarryTheirTaggedParts) {
    SceneObject *root = nullptr, *part = nullptr, *subPart = nullptr, *held = nullptr, *holder = nullptr;
    h.Build([&] {
        root = Ground(0, 0);
        part = Ground(0, 0, 2);
        part->transform().SetParent(&root->transform());
        subPart = Ground(0, 0, 4);
        subPart->transform().SetParent(&part->transform());
        holder = SceneObject::Create("Holder");  // untagged: what is under it is a platform of its own
        holder->transform().SetPosition({10, 5, 0});
        held = Ground(0, 0);
        // Passing false keeps the local position, so held comes to rest at 5 - 1 = 4. The parts
        // above keep their world heights of 1 and 3.
        held->transform().SetParent(&holder->transform(), false);
        Show(true);
    });
    EXPECT_EQ(show->GetGroundParent(*subPart), root);
    EXPECT_EQ(show->GetGroundParent(*part), root);
    EXPECT_EQ(show->GetGroundParent(*held), held);
    Vector3 partLocal = part->transform().localPosition();
    Vector3 subLocal = subPart->transform().localPosition();
    h.Step();
    show->PlayAnimation();
    h.StepSeconds(StartPlatforms::SETTLE_DELAY + 0.02f);
    EXPECT_EQ(show->delays().size(), 2u);
    EXPECT_EQ(show->positions.size(), 2u);
    EXPECT_EQ(Log::Count(" Setup Animation "), 2);
    EXPECT_NEAR(root->transform().position().y, -50, 1e-4f);
    EXPECT_NEAR(held->transform().position().y, -50, 1e-4f);
    EXPECT_NEAR(holder->transform().position().y, 5, 1e-5f);
    EXPECT_TRUE(Vector3::Approximately(part->transform().localPosition(), partLocal));
    EXPECT_TRUE(Vector3::Approximately(subPart->transform().localPosition(), subLocal));
    h.StepSeconds(2.6f);
    EXPECT_NEAR(root->transform().position().y, -1, 1e-4f);
    EXPECT_NEAR(subPart->transform().position().y, 3, 1e-4f);
    EXPECT_NEAR(held->transform().position().y, 4, 1e-4f);  // back to its rest under the holder
    EXPECT_EQ(Log::Count(" Position "), 2);
    EXPECT_EQ(completed.raised, 1);
}

}  // namespace
