// A tutorial card teaches a piece by its looks, so each shipped stage that introduces a piece
// shows it on its card in the colours it wears in play: a mover painted one blue in the picture
// and another on the grid is two different things to a new player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "content/TutorialPictures.hpp"
#include "content/UiParts.hpp"
#include "mechanics/BlockLooks.hpp"
#include "mechanics/EventBlockWarp.hpp"
#include "flow/TutorialData.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/StageFile.hpp"
#include "tests/content/StageSceneSupport.hpp"
#include "stages/WorldDataScriptableObject.hpp"

using namespace pobbin;

namespace {

bool Same(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

bool Under(const SceneObject& o, const std::string& name) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().name == name) return true;
    return false;
}

// The colours of the tutorial card's pictures: tile faces and the icons on them.
std::vector<Color> CardColours() {
    std::vector<Color> colours;
    for (Image* image : Object::FindObjectsOfType<Image>(true))
        if ((image->gameObject().name == "Tile" || image->gameObject().name == "Icon") && Under(image->gameObject(), "Picture"))
            colours.push_back(image->color);
    return colours;
}

// What the stage's own blocks wear, by the look's name: each piece's paint, the warp rings, the goal.
std::map<std::string, Color> StageColours() {
    static const std::set<std::string> pieces = {"Push", "Break", "Mover", "Barrier", "Turner", "Switch", "Plate", "Goal", "Gem"};
    std::map<std::string, Color> colours;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>(true))
        if (pieces.count(r->material.name)) colours[r->material.name] = r->material.color;
    for (SpriteRenderer* r : Object::FindObjectsOfType<SpriteRenderer>())
        if (r->sprite == "warp") colours["Warp " + r->gameObject().name] = r->color;
    return colours;
}

// The pictures a stage's tutorial shows.
std::set<std::string> Pictures(const std::string& sceneName) {
    std::string error;
    const auto stage = StageFile::Load(GameDataFolder() / "stages" / (sceneName + ".stage"), error);
    std::set<std::string> pictures;
    if (!stage || stage->tutorial.empty()) return pictures;
    if (auto tutorial = Resources::Load<const TutorialData>(TutorialData::ResourceName(stage->tutorial)))
        for (const auto& page : tutorial->pages) pictures.insert(page.picture);
    return pictures;
}

TEST(TutorialPicturesTest, EachCardShowsItsStagePiecesInTheirColoursInPlay) {
    Log::SetEcho(false);
    Harness h(1.0f / 30.0f);
    std::string error;
    ASSERT_TRUE(pobbin::testing::RegisterTheGame(error)) << error;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    ASSERT_TRUE(catalogue);
    // The looks each picture teaches.
    const std::map<std::string, std::set<std::string>> taught = {
        {"steps", {"Goal"}}, {"push", {"Push"}}, {"crumble", {"Break"}}, {"mover", {"Mover"}}, {"barrier", {"Barrier"}},
        {"turner", {"Turner"}}, {"switch", {"Switch", "Plate", "Barrier"}}, {"pickables", {"Gem", "Goal"}},
        {"warp", {"Warp Blue", "Warp Red", "Warp Green"}}};
    int compared = 0;
    for (int w = 1; w <= catalogue->WorldCount(); ++w)
        for (int s = 1; s <= catalogue->StageCount(w); ++s) {
            const std::string place = std::to_string(w) + "-" + std::to_string(s);
            SCOPED_TRACE(place);
            const std::string scene = StageSceneName(place);
            std::set<std::string> looks;
            for (const std::string& picture : Pictures(scene))
                if (auto t = taught.find(picture); t != taught.end()) looks.insert(t->second.begin(), t->second.end());
            if (looks.empty()) continue;
            SceneManager::LoadNow(SceneManager::GetBuildIndexByName(scene));
            h.Step();
            const std::vector<Color> card = CardColours();
            for (const auto& [look, colour] : StageColours()) {
                if (!looks.count(look)) continue;
                const bool shown = std::any_of(card.begin(), card.end(), [&](Color c) { return Same(c, colour); });
                EXPECT_TRUE(shown) << look << " wears " << colour.r << "," << colour.g << "," << colour.b
                                   << " in play, a colour its tutorial card does not show";
                ++compared;
            }
        }
    EXPECT_GE(compared, 8) << "the shipped tutorials teach at least the goal, push, crumble, movers, barriers, turners, switches, warps";
}

// The warp picture is drawn from the stage's pairs: each colour once on either side of the gap, the
// pairs nested so each warp's twin stands as far from the middle, and the row inside its picture.
TEST(TutorialPicturesTest, TheWarpPictureShowsEachPairTheStageHoldsAndFitsItsPicture) {
    Log::SetEcho(false);
    Harness h(1.0f / 30.0f);
    const Color B = BlockLooks::WARP_BLUE, R = BlockLooks::WARP_RED, G = BlockLooks::WARP_GREEN;
    const struct {
        std::vector<WarpGroup> pairs;
        std::vector<Color> rings;  // left to right
    } cases[] = {
        {{}, {B, B}},
        {{WarpGroup::Blue}, {B, B}},
        {{WarpGroup::Red}, {R, R}},
        {{WarpGroup::Blue, WarpGroup::Red}, {B, R, R, B}},
        {{WarpGroup::Blue, WarpGroup::Red, WarpGroup::Green}, {B, R, G, G, R, B}},
    };
    constexpr Vector2 PICTURE{700, 170};
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "Warp picture " + std::to_string(++n);
        SCOPED_TRACE(name);
        SceneObject* picture = ui::Element(*ui::ScreenCanvas(name + " canvas", 0), name, {0.5f, 0.5f}, {0, 0}, PICTURE);
        ASSERT_TRUE(TutorialPictures::Build("warp", *picture, c.pairs));
        std::vector<std::pair<float, Color>> rings;
        for (Image* image : Object::FindObjectsOfType<Image>(true)) {
            if (!Under(image->gameObject(), name)) continue;
            const RectTransform& r = RectTransform::Of(image->gameObject());
            const float x = r.anchoredPosition().x;
            if (image->gameObject().name == "Icon") rings.emplace_back(x, image->color);
            if (image->gameObject().name == "Tile") {
                EXPECT_LE(std::fabs(x) + r.sizeDelta().x / 2, PICTURE.x / 2 + 0.5f) << "a tile sticks out of the picture at " << x;
            }
        }
        std::sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_EQ(rings.size(), c.rings.size());
        for (std::size_t i = 0; i < rings.size(); ++i)
            EXPECT_TRUE(Same(rings[i].second, c.rings[i])) << "ring " << i << " wears " << rings[i].second.r << ","
                                                          << rings[i].second.g << "," << rings[i].second.b;
    }
}

}  // namespace
