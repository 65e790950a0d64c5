#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "backends/sdl/Gl.hpp"
#include "platform/DevOverlay.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Scene.hpp"
#include "platform/Storage.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PngEncoder.hpp"
#include "platform/render/Sky.hpp"
#include "tests/sdl/WindowFixture.hpp"
#include "tests/sdl/WindowPixels.hpp"

using namespace pobbin;

namespace {

SceneObject* Find(const std::string& name) {
    for (SceneObject* o : SceneManager::GetActiveScene().Objects())
        if (o->name == name) return o;
    return nullptr;
}

// The hero's body: a strong pinkish red, unlike any block of the stage.
bool IsHeroColour(const std::uint8_t* p) {
    float r = p[0], g = p[1], b = p[2];
    return r > 150 && g < 0.55f * r && b < 0.62f * r && b > 0.2f * r;
}

// The camera frames the whole stage, so the hero stands well inside the picture, away from its edges.
int HeroPixelsInView(const Bitmap& img) {
    int n = 0;
    for (int y = img.height / 10; y < img.height * 9 / 10; ++y)
        for (int x = img.width / 10; x < img.width * 9 / 10; ++x) n += IsHeroColour(img.At(x, y));
    return n;
}

// Frames until the opening show has lifted the platforms and the hero into place.
constexpr int AFTER_SHOW = 240;

int DistinctColours(const Bitmap& img) {
    std::set<int> seen;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) seen.insert((img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3));
    return static_cast<int>(seen.size());
}

using WindowTest = WindowFixture;

TEST_F(WindowTest, FirstStageShowsManyColoursAndTheHero) {
    Bitmap shot = Run(AFTER_SHOW);
    ASSERT_EQ(shot.width, backend->drawableWidth());
    ASSERT_GE(shot.width, 1280);
    ASSERT_GE(shot.height, 720);
    // The sky alone gives a few dozen; the lit blocks, icons and the hero give hundreds more.
    EXPECT_GT(DistinctColours(shot), 250) << "a blank or flat frame";
    EXPECT_GT(HeroPixelsInView(shot), 200);

    auto path = h->dataFolder() / "stage.png";
    ASSERT_TRUE(PngEncoder::Write(shot, path.string()));
    auto bytes = Storage::ReadAll(path);
    ASSERT_TRUE(bytes.has_value());
    // The whole frame as encoded (compressed now; PngEncoderTest reads the pixels back).
    EXPECT_EQ(*bytes, PngEncoder::Encode(shot));
}

TEST_F(WindowTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    SceneObject* hero = Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* renderer = hero->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    Run(AFTER_SHOW);
    struct Case {
        const char* what;
        bool active, enabled;
        bool seen;
    };
    const Case cases[] = {{"shown", true, true, true}, {"object inactive", false, true, false},
                          {"renderer disabled", true, false, false}, {"shown again", true, true, true}};
    for (const Case& c : cases) {
        hero->SetActive(c.active);
        renderer->SetEnabled(c.enabled);
        int pixels = HeroPixelsInView(Run(30));
        if (c.seen)
            EXPECT_GT(pixels, 200) << c.what;
        else
            EXPECT_LT(pixels, 20) << c.what;
    }
}

TEST_F(WindowTest, SkyMatchesItsGradientAtTheTopAndTheBottom) {
    Bitmap shot = Run(2);
    const Sky* sky = nullptr;
    for (SceneObject* o : SceneManager::GetActiveScene().Objects())
        if (auto* s = o->GetComponent<Sky>()) sky = s;
    ASSERT_NE(sky, nullptr);
    auto expectNear = [&](int y, float height) {
        Color want = sky->Evaluate(height);
        const std::uint8_t* p = shot.At(shot.width / 2, y);
        EXPECT_NEAR(p[0], want.r * 255, 4) << "row " << y;
        EXPECT_NEAR(p[1], want.g * 255, 4) << "row " << y;
        EXPECT_NEAR(p[2], want.b * 255, 4) << "row " << y;
    };
    expectNear(0, 1 - 0.5f / static_cast<float>(shot.height));
    expectNear(shot.height - 1, 0.5f / static_cast<float>(shot.height));
}

TEST_F(WindowTest, DeveloperOverlayDrawsTextOnlyWhileSwitchedOn) {
    DevOverlay::ResetForTests();
    DevOverlay::SetLine("turn", "Idle");
    HideHud();  // its title card is bright too
    auto brightInCorner = [](const Bitmap& img) {
        int n = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 420; ++x) {
                const std::uint8_t* p = img.At(x, y);
                n += p[0] > 225 && p[1] > 225 && p[2] > 225;
            }
        return n;
    };
    EXPECT_EQ(brightInCorner(Run(2)), 0);
    DevOverlay::SetVisible(true);
    EXPECT_GT(brightInCorner(Run(2)), 150) << "frame time and the published line as text";
    DevOverlay::ResetForTests();
}

TEST_F(WindowTest, SeveralSecondsOfPlayRaiseNoOpenGLError) {
    GlResetErrorCount();
    Log::Clear();
    DevOverlay::SetVisible(true);
    Run(60);
    // Things come and go while drawing: a burst of sparks, a block destroyed, the hero hidden.
    SceneObject* sparks = SceneObject::Create("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->burstCount = 80;
    ps->additive = true;
    if (SceneObject* block = Object::FindWithTag("Ground")) Object::Destroy(block);
    Run(60);
    if (SceneObject* hero = Find("Hero")) hero->SetActive(false);
    Run(60);
    DevOverlay::ResetForTests();
    EXPECT_EQ(GlErrorCount(), 0);
    EXPECT_FALSE(Log::Contains("OpenGL error"));
    EXPECT_FALSE(Log::Contains("does not compile"));
    EXPECT_GE(backend->renderer().stats().drawCalls, 2);
}

int DifferingPixels(const Bitmap& a, const Bitmap& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}

// Frames that redraw only where something was or is must show exactly what a whole redraw shows,
// after things moved away, vanished, appeared and the overlay came and went.
TEST_F(WindowTest, PartialFramesShowWhatWholeFramesShow) {
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "partial frames are for software renderers; this is " << renderer;
    Run(AFTER_SHOW);
    ASSERT_TRUE(backend->renderer().partialRedrawAllowed()) << "the software renderer's buffer should keep its frame";
    SceneObject* hero = Find("Hero");
    ASSERT_NE(hero, nullptr);
    const Vector3 home = hero->transform().position();
    DevOverlay::SetVisible(true);
    for (Vector3 offset : {Vector3{-3, 0, 0}, Vector3{0, 2, 0}, Vector3{3, -1, 2}}) {
        hero->transform().SetPosition(home + offset);
        Run(3);
    }
    DevOverlay::ResetForTests();
    SceneObject* sparks = SceneObject::Create("Sparks");
    sparks->AddComponent<ParticleSystem>()->burstCount = 40;
    if (SceneObject* block = Object::FindWithTag("Ground")) Object::Destroy(block);
    hero->transform().SetPosition(home);
    Run(20);

    // The same state drawn twice: first as the planner chooses, then whole.
    Bitmap partial, whole;
    backend->CaptureNextFrame([&](const Bitmap& img) { partial = img; });
    backend->Render(h->engine());
    const int redrawn = backend->renderer().redrawnRegion().pixels();
    // Partial frames are also shown in part: the window itself must hold the same picture.
    Bitmap shown = WindowPixels(backend->window());
    backend->renderer().RedrawWhole();
    backend->CaptureNextFrame([&](const Bitmap& img) { whole = img; });
    backend->Render(h->engine());
    EXPECT_LT(redrawn, whole.width * whole.height / 2) << "the frame was not partial";
    EXPECT_GT(redrawn, 0);
    EXPECT_EQ(DifferingPixels(partial, whole), 0);
#ifdef POBBIN_TEST_X11
    ASSERT_FALSE(shown.empty()) << "the window's pixels could not be read from the X server";
#endif
    if (!shown.empty()) {
        EXPECT_EQ(DifferingPixels(shown, whole), 0) << "on screen";
    }
}

// The window system may have painted over the window: the frame after such an event is whole.
TEST_F(WindowTest, AWindowEventRedrawsTheWholeScreen) {
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "partial frames are for software renderers; this is " << renderer;
    Run(AFTER_SHOW);
    ASSERT_FALSE(backend->renderer().redrawnRegion().whole());
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(backend->window());
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    Run(1);
    EXPECT_TRUE(backend->renderer().redrawnRegion().whole());
    Run(1);
    EXPECT_FALSE(backend->renderer().redrawnRegion().whole());
}

TEST_F(WindowTest, CubesSharingAMeshAreDrawnTogether) {
    HideHud();
    Run(2);
    const RenderStats& s = backend->renderer().stats();
    // The six blocks of the first stage among the instances, in a handful of draw calls.
    EXPECT_GE(s.instances, 6);
    EXPECT_LE(s.drawCalls, 16);
}

}  // namespace
