// Every shipped stage, as its scene frames it, fits the window and keeps clear of the HUD's cards:
// a block, piece, gem or flag drawn under the counters or the medal limits is a piece the player
// cannot see. On a phone held upright the cards stack without covering one another and the stage
// also keeps clear of the on-screen pad and jump button, so a thumb never hides the hero. The run's
// song banner, shown, covers neither the stage nor a card the player reads in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/SceneList.hpp"
#include "audio/MusicInfoDisplay.hpp"
#include "audio/SoundManager.hpp"
#include "content/GameAudio.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "flow/HUDManager.hpp"
#include "input/PlayerControlOptions.hpp"
#include "input/ScreenInputController.hpp"
#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#include "tests/content/StageSceneSupport.hpp"

using namespace pobbin;

namespace {

struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    std::string name;
    bool Contains(Vector2 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
    bool Overlaps(const ScreenBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

ScreenBox BoxOf(SceneObject& o) {
    const std::array<Vector2, 4> c = RectTransform::Of(o).GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y), o.name};
}

// The cards along the top of the stage's HUD, in screen pixels.
std::vector<ScreenBox> HudCards() {
    std::vector<ScreenBox> cards;
    for (const char* name : {"Title", "Counters", "Medal panel", "Pause", "Tutorial"})
        if (SceneObject* card = Object::Find(name)) cards.push_back(BoxOf(*card));
    return cards;
}

// The pad and the jump button of the on-screen layout shown, if any.
std::vector<ScreenBox> ScreenControls() {
    std::vector<ScreenBox> controls;
    const HUDManager* hud = Object::FindObjectOfType<HUDManager>();
    for (ScreenInputController* layout : {hud->screenInputBase, hud->screenInputTilted})
        if (layout && layout->gameObject().activeInHierarchy())
            for (Transform* part : layout->transform().children())
                if (part->gameObject().activeSelf()) controls.push_back(BoxOf(part->gameObject()));
    return controls;
}

// Climbs from the object itself to the root, so a mesh at any depth below a "Cloud" is left out of
// the framing check.
bool IsWeather(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().name == "Cloud") return true;
    return false;
}

// Puts each parent's name in front while climbing, giving for example "Stage/Block/Top". It serves
// the failure messages, where a bare name could fit many blocks.
std::string Path(const SceneObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// Where each corner of every drawn stage mesh lands on the screen, with the object it belongs to.
std::vector<std::pair<Vector2, std::string>> StageCorners(const Camera& camera) {
    // Both sides are cast before dividing: 1280 / 720 in integers would be 1 instead of about
    // 1.78.
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    std::vector<std::pair<Vector2, std::string>> out;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || IsWeather(r->gameObject())) continue;
        // The eight corners of the mesh's bounding box stand in for its vertices. The box encloses
        // the whole mesh, so a rounded piece is held to slightly more room than it really fills.
        const Vector3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        const Matrix4 toWorld = r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose low or high on x, y and z. For i = 5, binary 101, the
            // corner is high x, low y, high z, and 0 to 7 covers all eight.
            const Vector3 local{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            const Vector3 ndc = camera.WorldToViewport(toWorld.MultiplyPoint(local), aspect);
            // The camera's coordinates run from -1 to 1 across the screen and are scaled to
            // pixels: on a width of 1280, -1 becomes 0, 0 becomes 640 and 1 becomes 1280.
            out.push_back({{(ndc.x + 1) / 2 * static_cast<float>(Screen::width), (ndc.y + 1) / 2 * static_cast<float>(Screen::height)},
                           Path(r->gameObject())});
        }
    }
    return out;
}

TEST(StageFramingTest, EveryStageFitsTheWindowClearOfTheHudAtWideSquareAndPhoneSizes) {
    Log::SetEcho(false);
    Harness h(1.0f / 30.0f);
    std::string error;
    ASSERT_TRUE(pobbin::testing::RegisterTheGame(error)) << error;
    ASSERT_TRUE(BuildSoundManager({}));
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    ASSERT_TRUE(catalogue);
    const struct {
        int width, height;
        bool phone;
    } sizes[] = {{1280, 720, false}, {800, 600, false}, {720, 1280, true}, {390, 844, true}};
    for (const auto& [width, height, phone] : sizes) {
        Screen::width = width;
        Screen::height = height;
        Application::isMobilePlatform = phone;
        PlayerControlOptions::ResetForTests();  // a desktop stage leaves "no controls" in force
        for (int w = 1; w <= catalogue->WorldCount(); ++w)
            for (int s = 1; s <= catalogue->StageCount(w); ++s) {
                const std::string place = std::to_string(w) + "-" + std::to_string(s);
                SCOPED_TRACE(place + " at " + std::to_string(width) + "x" + std::to_string(height));
                SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(place)));
                // Once the opening show has set every block in its place and handed the hero its keys.
                const Ref<UnitMovement> hero = pobbin::testing::StageHero();
                auto* banner = Object::FindObjectOfType<MusicInfoDisplay>();
                ASSERT_TRUE(banner);
                banner->ShowDisplay(true);  // held in its place, as when a song starts mid-stage
                ASSERT_TRUE(h.StepUntil([&] { return pobbin::testing::ReadyForKeys(h, hero); }, 20));
                h.StepSeconds(banner->slideDuration);
                const Camera* camera = Camera::main();
                ASSERT_TRUE(camera);
                const std::vector<ScreenBox> cards = HudCards();
                ASSERT_GE(cards.size(), 4u);
                for (std::size_t i = 0; i < cards.size(); ++i)
                    for (std::size_t j = i + 1; j < cards.size(); ++j)
                        EXPECT_FALSE(cards[i].Overlaps(cards[j])) << cards[i].name << " covers " << cards[j].name;
                const ScreenBox song = BoxOf(banner->gameObject());
                for (const ScreenBox& card : cards) {
                    // Upright it rests over the title card, which play can do without.
                    if (card.name == "Title" && width < height) continue;
                    EXPECT_FALSE(song.Overlaps(card)) << "the song banner covers the " << card.name;
                }
                const std::vector<ScreenBox> controls = ScreenControls();
                EXPECT_EQ(!controls.empty(), phone) << "the pad (and the jump button where jumps are allowed)";
                const ScreenBox window{0, 0, static_cast<float>(width), static_cast<float>(height), "window"};
                for (const auto& [point, what] : StageCorners(*camera)) {
                    EXPECT_TRUE(window.Contains(point)) << what << " leaves the window at " << point.x << "," << point.y;
                    for (const ScreenBox& card : cards)
                        EXPECT_FALSE(card.Contains(point)) << what << " is under the " << card.name << " at " << point.x << "," << point.y;
                    EXPECT_FALSE(song.Contains(point)) << what << " is under the song banner at " << point.x << "," << point.y;
                    for (const ScreenBox& control : controls)
                        EXPECT_FALSE(control.Contains(point)) << what << " is under the " << control.name << " at " << point.x << "," << point.y;
                }
                banner->HideDisplay();
                if (::testing::Test::HasFailure()) return;
            }
    }
    Screen::ResetForTests();
    Application::isMobilePlatform = false;
}

}  // namespace
