/*
 * Checks the behaviour of visual components and helpers through their state, without looking at a
 * rendered picture. Trails, particles and cameras are set up through the harness, which is stepped
 * by a fixed time so that ages and counts can be worked out. Sky, sprite library and developer
 * overlay are called directly. The last two keep static state, so their tests reset it at the
 * start and at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/Harness.hpp"
#include "platform/DevOverlay.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sky.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/TrailRenderer.hpp"

using namespace pobbin;

namespace {

TEST(TrailRendererTest, RecordsMovementForItsTimeAndForgetsAtZero) {
    // Each step lasts 0.1 s, which sets how many points fit into the trail's time.
    Harness h(0.1f);
    TrailRenderer* trail = nullptr;
    SceneObject* o = nullptr;
    h.Build([&] {
        o = SceneObject::Create("runner");
        trail = o->AddComponent<TrailRenderer>();
        trail->time = 0.35f;
        trail->minVertexDistance = 0.5f;
    });
    for (int i = 0; i < 5; ++i) {
        // One unit per step is above the minimum distance of 0.5, so every move leaves a point.
        o->transform().SetPosition({static_cast<float>(i), 0, 0});
        h.Step();
    }
    // Points of the last 0.35 s: the positions 1 m apart of the last frames, newest last.
    ASSERT_GE(trail->points().size(), 3u);
    // Ages of 0, 0.1, 0.2 and 0.3 s fit into 0.35 s, which makes about four points; the bounds
    // leave room for one more or less.
    EXPECT_LE(trail->points().size(), 5u);
    EXPECT_TRUE(Vector3::Approximately(trail->points().back().position, {4, 0, 0}));
    for (const auto& p : trail->points()) EXPECT_LE(Time::time - p.time, 0.35 + 1e-6);

    // Standing still: the old points age out and only the head stays.
    h.Step(6);
    // Six steps are 0.6 s, longer than the 0.35 s a point may live.
    EXPECT_EQ(trail->points().size(), 1u);

    // Small steps closer than minVertexDistance move the head instead of adding points.
    for (int i = 0; i < 4; ++i) {
        o->transform().SetPosition({4 + 0.1f * static_cast<float>(i + 1), 0, 0});
        h.Step();
    }
    // The runner ends 0.4 from where it stood, still under the spacing of 0.5, so no third point
    // is added.
    EXPECT_EQ(trail->points().size(), 2u);

    trail->time = 0;
    // The zero time takes effect at the next step, which drops the head as well.
    h.Step();
    EXPECT_TRUE(trail->points().empty());
}

TEST(ParticleSystemTest, BurstsLoopsAndLifetimesFollowGameTime) {
    Harness h(0.05f);
    ParticleSystem* once = nullptr;
    ParticleSystem* looping = nullptr;
    // The fields are set inside Build, before the component awakes, so the burst of 12 already
    // exists when Build returns.
    h.Build([&] {
        once = SceneObject::Create("burst")->AddComponent<ParticleSystem>();
        once->burstCount = 12;
        once->startLifetime = 0.5f;
        looping = SceneObject::Create("fountain")->AddComponent<ParticleSystem>();
        looping->loop = true;
        looping->burstCount = 0;
        looping->rateOverTime = 20;
        // Longer than the whole test runs, so no particle of this system dies of age and its count
        // shows what was emitted.
        looping->startLifetime = 10;
        // Shorter than the first wait of 0.6 s, so the system must begin a new cycle to reach the
        // expected count.
        looping->duration = 0.5f;
    });
    EXPECT_EQ(once->particles().size(), 12u) << "plays on awake with its burst";
    h.StepSeconds(0.6f);
    EXPECT_TRUE(once->particles().empty()) << "every particle lives at most its start lifetime";
    EXPECT_TRUE(once->isPlaying()) << "a cycle lasts its duration (1 s) even when the sparks are gone";
    // 20 per second over about 0.6 s.
    EXPECT_NEAR(static_cast<double>(looping->particles().size()), 12.0, 2.0);
    // Brings the total to 1.1 s, past the one-second cycle of the burst system.
    h.StepSeconds(0.5f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(once->isAlive());
    EXPECT_TRUE(looping->isPlaying());

    // Paused game: nothing moves, nothing is emitted.
    Time::timeScale = 0;
    // Taken with the time scale at zero, so the steps below must leave both the count and the
    // position as they are.
    std::size_t before = looping->particles().size();
    Vector3 first = looping->particles().front().position;
    h.Step(10);
    EXPECT_EQ(looping->particles().size(), before);
    EXPECT_TRUE(Vector3::Approximately(looping->particles().front().position, first));
    // The time scale is global: the rest of this test and later tests need it back at 1.
    Time::timeScale = 1;

    // One second at 20 per second would add about 20 particles, but the cap leaves room for 3.
    looping->maxParticles = static_cast<int>(before) + 3;
    h.StepSeconds(1);
    EXPECT_EQ(looping->particles().size(), before + 3) << "the cap holds";
    // With true, Stop also removes the living particles at once instead of letting them age out.
    looping->Stop(true);
    EXPECT_TRUE(looping->particles().empty());

    Log::Clear();
    // A negative count is logged and emits nothing.
    once->Emit(-4);
    EXPECT_TRUE(Log::Contains("negative count"));
    EXPECT_TRUE(once->particles().empty());
}

TEST(ParticleSystemTest, LookBlendsOverLife) {
    // Needs no scene object: the look is computed from the system's fields and the particle alone.
    ParticleSystem ps;
    ps.startColor = Color(1, 0, 0, 1);
    ps.endColor = Color(0, 0, 1, 0);
    ps.endSizeFactor = 0.5f;
    ParticleSystem::Particle p;
    p.lifetime = 2;
    p.size = 1;
    // Age 1 of a lifetime of 2 is halfway: the colour is the mean of start and end, and the size
    // factor lies midway between 1 and 0.5, at 0.75.
    p.age = 1;
    EXPECT_EQ(ps.ColorOf(p), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(ps.SizeOf(p), 0.75f);
}

TEST(CameraTest, ViewLooksAlongForwardAndMainPrefersTheTaggedActiveCamera) {
    Harness h;
    Camera* plain = nullptr;
    Camera* tagged = nullptr;
    h.Build([&] {
        plain = SceneObject::Create("cam A")->AddComponent<Camera>();
        SceneObject* b = SceneObject::Create("cam B");
        b->SetTag("MainCamera");
        tagged = b->AddComponent<Camera>();
    });
    // Both cameras have the same depth here, so the tag decides.
    EXPECT_EQ(Camera::main(), tagged);
    // An inactive object and a disabled component each take a camera out of the choice, and with
    // none left the result is null.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    plain->SetEnabled(true);

    // The deepest active camera wins even when every depth is below zero; the tag settles a tie.
    tagged->gameObject().SetActive(true);
    // Both depths are negative on purpose: a search that started from zero would find no camera.
    plain->depth = -1;
    tagged->depth = -2;
    EXPECT_EQ(Camera::main(), plain);
    tagged->depth = -1;
    EXPECT_EQ(Camera::main(), tagged);
    plain->depth = tagged->depth = 0;

    // A camera at (0, 0, -10) looking along +z: the origin is ahead, centred; a point behind is not.
    plain->transform().SetPosition({0, 0, -10});
    Vector3 view = plain->worldToCameraMatrix().MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(view.z, -10, 1e-4) << "graphics view space looks down -z";
    // The second argument is the aspect ratio, width over height.
    Vector3 centre = plain->WorldToViewport({0, 0, 0}, 16.0f / 9);
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    // A depth between -1 and 1 lies between the near and far planes.
    EXPECT_GT(centre.z, -1);
    EXPECT_LT(centre.z, 1);
    // +x stays on the right of the screen and +y at the top (no mirror from the z flip).
    EXPECT_GT(plain->WorldToViewport({1, 0, 0}, 1).x, 0);
    EXPECT_GT(plain->WorldToViewport({0, 1, 0}, 1).y, 0);
    // Turned to look along +x, a point on +x is straight ahead.
    plain->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The camera still stands at (0, 0, -10), so this point is 10 units ahead along +x.
    Vector3 ahead = plain->WorldToViewport({10, 0, -10}, 1);
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    // Nonsense settings fall back to safe ones instead of producing NaN.
    plain->fieldOfView = 0;
    plain->nearClipPlane = -1;
    // The aspect ratio of zero is a third bad value, on top of the field of view and the near
    // plane.
    Vector3 safe = plain->WorldToViewport({10, 0, -10}, 0);
    EXPECT_FALSE(std::isnan(safe.x) || std::isnan(safe.y) || std::isnan(safe.z));
}

TEST(SkyTest, GradientRunsBottomThroughHorizonToTop) {
    Sky sky;
    EXPECT_EQ(sky.Evaluate(0), sky.bottomColor);
    // The comparison is exact, so the blend must hit the horizon colour precisely at that height.
    EXPECT_EQ(sky.Evaluate(sky.horizon), sky.horizonColor);
    EXPECT_EQ(sky.Evaluate(1), sky.topColor);
    // Heights outside 0 to 1 are clamped to the nearer end colour.
    EXPECT_EQ(sky.Evaluate(-3), sky.bottomColor);
    EXPECT_EQ(sky.Evaluate(7), sky.topColor);
}

TEST(SpriteLibraryTest, BuiltInsHaveShapesAndUnknownNamesReportOnce) {
    // Clears what earlier tests may have registered or reported; the reset at the end does the
    // same for later ones.
    SpriteLibrary::ResetForTests();
    for (const std::string& name : SpriteLibrary::BuiltInNames()) {
        const Bitmap* img = SpriteLibrary::Find(name);
        ASSERT_NE(img, nullptr) << name;
        int clear = 0, solid = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits only
        // the alpha values.
        for (std::size_t i = 3; i < img->rgba.size(); i += 4) {
            if (img->rgba[i] == 0) ++clear;
            if (img->rgba[i] > 200) ++solid;
        }
        EXPECT_GT(clear, 0) << name << " has a transparent surround";
        EXPECT_GT(solid, 0) << name << " has a body";
    }
    // The push arrows differ by force, and point up the picture: the highest ink is the tip in the
    // middle, the lowest ink is the two arms at the sides.
    EXPECT_NE(SpriteLibrary::Find("arrow-1")->rgba, SpriteLibrary::Find("arrow-2")->rgba);
    const Bitmap* arrow = SpriteLibrary::Find("arrow-1");
    // Lists the columns of one row whose alpha is above 128, which ignores faint edge pixels.
    auto inkedColumns = [&](int y) {
        std::vector<int> xs;
        for (int x = 0; x < arrow->width; ++x)
            if (arrow->At(x, y)[3] > 128) xs.push_back(x);
        return xs;
    };
    int topRow = 0, bottomRow = arrow->height - 1;
    while (topRow < arrow->height && inkedColumns(topRow).empty()) ++topRow;
    while (bottomRow > 0 && inkedColumns(bottomRow).empty()) --bottomRow;
    // Guards the checks below: an arrow without ink, or with ink in a single row, fails here.
    ASSERT_LT(topRow, bottomRow);
    // For a picture 64 wide the centre is 32: the tip must lie within 8 columns of it and the arms
    // more than 10 away.
    for (int x : inkedColumns(topRow)) EXPECT_NEAR(x, arrow->width / 2, arrow->width / 8);
    for (int x : inkedColumns(bottomRow)) EXPECT_GT(std::abs(x - arrow->width / 2), arrow->width / 6);

    Log::Clear();
    EXPECT_EQ(SpriteLibrary::Find("no-such-sprite"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("no-such-sprite"), nullptr);
    // Two failed lookups leave one message, so a sprite asked for every frame does not flood the
    // log.
    EXPECT_EQ(Log::Count("no-such-sprite"), 1);

    Bitmap custom(2, 2);
    SpriteLibrary::Register("custom", custom);
    EXPECT_TRUE(SpriteLibrary::Has("custom"));
    SpriteLibrary::Register("empty", Bitmap());
    // An empty bitmap is not stored, so the name stays unknown.
    EXPECT_FALSE(SpriteLibrary::Has("empty"));
    SpriteLibrary::ResetForTests();
}

TEST(DevOverlayTest, LinesKeepFirstOrderAndReplaceByKey) {
    DevOverlay::ResetForTests();
    DevOverlay::SetLine("turn", "Idle");
    DevOverlay::SetLine("steps", "3");
    // Setting a known key replaces its text and keeps its place, so "turn" remains first.
    DevOverlay::SetLine("turn", "Moving");
    ASSERT_EQ(DevOverlay::Lines().size(), 2u);
    EXPECT_EQ(DevOverlay::Lines()[0], (std::pair<std::string, std::string>{"turn", "Moving"}));
    DevOverlay::RemoveLine("turn");
    ASSERT_EQ(DevOverlay::Lines().size(), 1u);
    EXPECT_EQ(DevOverlay::Lines()[0].first, "steps");
    // The overlay is hidden after a reset, even when lines are set.
    EXPECT_FALSE(DevOverlay::visible());
    DevOverlay::Toggle();
    EXPECT_TRUE(DevOverlay::visible());
    DevOverlay::ResetForTests();
}

}  // namespace
