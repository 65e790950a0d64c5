/*
 * Checks the decorative parts of a stage: clouds, landing squash, shake, flash, parallax pictures
 * and the canvas match for unusual screens. Most of it runs through a headless Harness, where
 * Build() creates the objects and Step() advances frames, after which the tests read transforms,
 * alpha or object counts. Motion settings, the object pool and the screen size are static state,
 * so tests that switch reduced motion on or change the screen put it back at the end.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "core/GameEvent.hpp"
#include "mechanics/AutoMove.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Screen.hpp"
#include "platform/Time.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "presentation/AspectRatioCheck.hpp"
#include "presentation/BGEffectCanvas.hpp"
#include "presentation/CloudSpawner.hpp"
#include "presentation/HandleScale.hpp"
#include "presentation/ImageParallax.hpp"
#include "presentation/MotionSettings.hpp"
#include "presentation/ShakeTransform.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/ObjectPool.hpp"
#include "stages/StageFile.hpp"

namespace pobbin {
namespace {

// The test framework constructs the fixture anew for each test, so each one gets its own Harness.
struct SceneryTest : ::testing::Test {
    Harness h;
};

TEST_F(SceneryTest, CloudsGoIntoThePoolAndAFourthSpawnFindsItEmpty) {
    Resources::RegisterPrefab("Test cloud", [](Transform* parent) { return SceneObject::Create("Cloud", parent); });
    CloudSpawner* spawner = nullptr;
    h.Build([&] {
        spawner = SceneObject::Create("Spawner")->AddComponent<CloudSpawner>();
        spawner->cloudTemplates = {"Test cloud", "Test cloud", "Test cloud"};
        // A fixed seed makes the random delays the same in every run; the checks below still test
        // only their ranges.
        spawner->SetSeed(5);
    });
    h.Step();
    // One pooled cloud per template, parked inactive until Spawn() takes it out.
    ASSERT_EQ(ObjectPool::pool.size(), 3u);
    for (const auto& cloud : ObjectPool::pool) EXPECT_FALSE(cloud->activeSelf());
    EXPECT_GE(spawner->firstDelay(), 0.0f);
    EXPECT_LE(spawner->firstDelay(), 3.0f);
    EXPECT_GE(spawner->interval(), 12);
    EXPECT_LE(spawner->interval(), 17);
    for (int i = 0; i < 3; ++i) spawner->Spawn();
    EXPECT_TRUE(ObjectPool::pool.empty());
    spawner->Spawn();  // nothing left: no error, nothing made
    // The prefab is a bare object without AutoMove, so three of them mean that each spawned cloud
    // was set moving and the fourth call added none.
    EXPECT_EQ(Object::FindObjectsOfType<AutoMove>().size(), 3u);
}

// Ten minutes of a stage left standing: clouds come and go through the pool, and the scene holds no
// more objects at the end than a minute in.
TEST(StageSceneryTest, TenMinutesOfCloudsGrowNothing) {
    Harness slow(0.1f);
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / "Level101.stage", error);
    ASSERT_TRUE(stage) << error;
    // The registered builder is stored and may run after this scope's locals change hands, so it
    // shares ownership of the description instead of referring to a local.
    auto shared = std::make_shared<const StageDescription>(std::move(*stage));
    // Emptying the registry first makes "Stage" the scene at index 0, which LoadNow(0) asks for.
    SceneManager::ClearRegistry();
    SceneManager::Register("Stage", [shared](Scene& scene) { StageBuilder(*shared).Build(scene); });
    SceneManager::LoadNow(0);
    slow.StepSeconds(60);
    // The baseline is taken after a minute, not at the start, so that objects made while the stage
    // settles are not counted as growth.
    const std::size_t afterAMinute = SceneManager::GetActiveScene().objectCount();
    int seenDrifting = 0;
    for (int minute = 1; minute < 10; ++minute) {
        slow.StepSeconds(60);
        // Sampled at the end of each minute. Without a cloud seen drifting, an unchanged object
        // count would prove nothing.
        seenDrifting = std::max<int>(seenDrifting, static_cast<int>(Object::FindObjectsOfType<AutoMove>().size()));
    }
    EXPECT_GT(seenDrifting, 0) << "clouds did drift";
    EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), afterAMinute);
}

TEST_F(SceneryTest, TheLandingSquashSpringsBackOnTheLookAloneAndReducedMotionSoftensIt) {
    for (bool reduced : {false, true}) {
        MotionSettings::SetReduced(reduced);
        SceneObject *block = nullptr, *look = nullptr, *hero = nullptr;
        HandleScale* squash = nullptr;
        h.Build([&] {
            block = SceneObject::Create("Block");
            look = SceneObject::Create("Mesh", &block->transform());
            // A resting scale other than 1 shows that the squash works relative to the look's own
            // scale and returns to it.
            look->transform().SetLocalScale({2, 2, 2});
            look->AddComponent<MeshRenderer>();
            hero = SceneObject::Create("Hero", &block->transform());  // carried, as by a turning piece
            squash = hero->AddComponent<HandleScale>();
        });
        h.Step();
        // Shake() is called on the hero's component, but what gets squashed is the mesh under the
        // ground piece named here, so this is set first.
        StaticDataManager::sceneObjectGroundPlayer = block;
        squash->Shake();
        float lowest = 2;
        for (int i = 0; i < 12; ++i) {
            h.Step();
            // The lowest height is tracked frame by frame because the look is back at 2 by the
            // end. Reduced motion must keep it above 1.86, a loss of under 7 percent, while the
            // full squash has to go below 1.8, more than 10 percent.
            lowest = std::min(lowest, look->transform().localScale().y);
            ASSERT_EQ(block->transform().localScale(), Vector3(1, 1, 1)) << "the block and its collider never squash";
            ASSERT_EQ(hero->transform().parent(), &block->transform()) << "a carried hero stays carried";
        }
        EXPECT_NEAR(look->transform().localScale().y, 2.0f, 1e-4f);
        if (reduced)
            EXPECT_GT(lowest, 1.86f);
        else
            EXPECT_LT(lowest, 1.8f);
    }
    // The setting is static and would otherwise carry over into later tests.
    MotionSettings::SetReduced(false);
}

TEST_F(SceneryTest, ASecondShakeDuringAShakeIsIgnoredAndReducedMotionStaysStill) {
    ShakeTransform* shake = nullptr;
    h.Build([&] { shake = SceneObject::Create("Shaker")->AddComponent<ShakeTransform>(); });
    h.Step();
    shake->Shake();
    EXPECT_TRUE(shake->shaking());
    shake->Shake();
    // The count of cancelled tweens shows whether the second Shake() started another one.
    EXPECT_EQ(Tweens::CancelAllOf(&shake->transform(), true), 1) << "one shake, not two";
    h.Step(2);
    // Cancelling the tween from outside must not leave the flag up, or later shakes would be
    // ignored.
    EXPECT_FALSE(shake->shaking());
    MotionSettings::SetReduced(true);
    shake->Shake();
    EXPECT_FALSE(shake->shaking());
    MotionSettings::SetReduced(false);
}

TEST_F(SceneryTest, TheFlashIsOnePerRunAndFadesOutAgain) {
    BGEffectCanvas* first = nullptr;
    h.Build([&] {
        first = BGEffectCanvas::Ensure();
        SceneObject::Create("Camera")->SetTag("MainCamera");
    });
    h.Step();
    EXPECT_EQ(BGEffectCanvas::instance.Get(), first);
    first->Highlight();
    EXPECT_EQ(first->group->alpha(), 0.0f) << "no camera yet: nothing to flash over";
    first->SetMainCamera(Object::FindWithTag("MainCamera"));
    first->Highlight();
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        h.Step();
        // The flash rises and falls within these 60 frames, so its peak has to be caught on the
        // way. The wide tolerance of 0.05 allows for frames that fall on either side of the exact
        // top.
        peak = std::max(peak, first->group->alpha());
    }
    EXPECT_NEAR(peak, first->maxAlpha, 0.05f);
    EXPECT_NEAR(first->group->alpha(), 0.0f, 1e-4f);

    SceneObject* copy = nullptr;
    h.Build([&] {
        copy = SceneObject::Create("Another");
        copy->AddComponent<BGEffectCanvas>();
    });
    h.Step();
    EXPECT_EQ(BGEffectCanvas::instance.Get(), first) << "the first one stays";
    // The extra component is gone after one frame, so the effect cannot end up running twice.
    EXPECT_EQ(Object::FindObjectsOfType<BGEffectCanvas>().size(), 1u);
}

TEST_F(SceneryTest, BackgroundPicturesWrapPastTheLeftEdge) {
    SceneObject* picture = nullptr;
    ImageParallax* parallax = nullptr;
    h.Build([&] {
        picture = SceneObject::Create("Picture");
        picture->transform().SetPosition({-569, 4, 1});
        parallax = SceneObject::Create("Background")->AddComponent<ImageParallax>();
        parallax->bgs = {picture};
        parallax->velocidade = 120;
    });
    h.Step();
    // The picture lands exactly on WRAP_TO; the distance moved in this frame is not carried over.
    EXPECT_EQ(picture->transform().position().x, ImageParallax::WRAP_TO);
    EXPECT_EQ(picture->transform().position().y, 4);
    h.Step();
    // At a speed of 120 a frame of 1/60 second moves the picture 2 units to the left.
    EXPECT_NEAR(picture->transform().position().x, ImageParallax::WRAP_TO - 2, 1e-3f);
}

// A card laid out for the 1280 reference keeps fitting a phone held upright: the canvas is made as
// wide as asked instead of the whole reference, so the card is as large as the screen allows.
TEST_F(SceneryTest, TallScreensMakeTheCanvasTheWidthAskedFor) {
    AspectRatioCheck check;
    EXPECT_EQ(check.MatchFor(720, 1280), 0.0f) << "off unless a width is asked for";
    check.portraitWidth = 820;
    CanvasScaler scaler;
    scaler.referenceResolution = {1280, 720};
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{390, 844}, std::pair{600, 800}}) {
        // On 720 x 1280, matching the width alone would give 1280 units. A width of 820 needs a
        // factor of 720 / 820, about 0.878, which lies between the ratios 0.5625 and 1.7778 and is
        // reached with a match of about 0.39.
        scaler.SetMatchWidthOrHeight(check.MatchFor(width, height));
        const float scale = scaler.ScaleFactorFor({static_cast<float>(width), static_cast<float>(height)});
        EXPECT_NEAR(static_cast<float>(width) / scale, 820, 1) << width << "x" << height;
    }
    EXPECT_EQ(check.MatchFor(1280, 720), 0.0f) << "a wide screen is matched as before";
}

TEST_F(SceneryTest, WideScreensMatchTheCanvasByHeight) {
    AspectRatioCheck check;
    check.ratioLimit = 2.0f;
    // 2340 / 1080 is about 2.17, over the limit of 2, so height is matched; 1920 / 1080 is about
    // 1.78 and stays with width. A height of 0 also gives 0 instead of an endless ratio.
    EXPECT_EQ(check.MatchFor(2340, 1080), 1.0f);
    EXPECT_EQ(check.MatchFor(1920, 1080), 0.0f);
    EXPECT_EQ(check.MatchFor(800, 0), 0.0f);
    // The screen is set before the objects are built, so the check finds the wide size from its
    // first frame.
    Screen::width = 2340;
    Screen::height = 1080;
    CanvasScaler* scaler = nullptr;
    h.Build([&] {
        SceneObject* o = SceneObject::Create("Canvas");
        scaler = o->AddComponent<CanvasScaler>();
        o->AddComponent<AspectRatioCheck>()->ratioLimit = 2.0f;
    });
    h.Step();
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    Screen::ResetForTests();
}

}  // namespace
}  // namespace pobbin
