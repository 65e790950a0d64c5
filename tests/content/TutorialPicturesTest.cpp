// A tutorial card teaches a piece by its looks, so each shipped stage that introduces a piece
// shows it on its card as it is in play: painted from the mesh and colour the stage draws it with.
// A mover drawn as one flat blue square on the card and a lit blue cube on the grid are two
// different things to a new player.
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
#include "platform/render/MeshPainter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/PatternGenerator.hpp"
#include "stages/PatternHandler.hpp"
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

// What a tile of a card is painted from: the parts of the model under its picture, or nothing
// when the tile is a flat drawing.
struct CardTile {
    const Image* picture;
    std::vector<MeshPainter::Part> parts;
};

std::vector<CardTile> CardTiles(const std::string& under) {
    std::vector<CardTile> tiles;
    for (Image* image : Object::FindObjectsOfType<Image>(true)) {
        if (image->gameObject().name != "Tile" || !Under(image->gameObject(), under)) continue;
        CardTile tile{image, {}};
        for (Transform* child : image->transform().children())
            if (child->gameObject().name == "Model") tile.parts = MeshPainter::Gather(child->gameObject());
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// A flat drawing is one colour over its face; a block painted in light and shade has many tones of it.
bool PaintedInLightAndShade(const Image& picture, Color colour) {
    if (!picture.sprite || !picture.sprite->hasPixels()) return false;
    const auto& px = picture.sprite->pixels();
    std::set<int> shades;  // the brightness steps of the pixels that wear the piece's colour
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] < 250) continue;
        const Color c = Color::FromBytes(px[i], px[i + 1], px[i + 2]);
        const float k = (c.r + c.g + c.b) / std::max(colour.r + colour.g + colour.b, 0.01f);
        if (std::fabs(c.r - colour.r * k) + std::fabs(c.g - colour.g * k) + std::fabs(c.b - colour.b * k) < 0.12f)
            shades.insert(static_cast<int>(k * 20));
    }
    return shades.size() >= 3;
}

// What the stage's own blocks are drawn with, by the look's name: each piece's mesh and paint, the
// warp rings, the goal.
struct StagePart {
    std::shared_ptr<Mesh> mesh;  // null for a sprite
    Color colour;
};

std::map<std::string, StagePart> StageParts() {
    static const std::set<std::string> pieces = {"Push", "Break", "Mover", "Barrier", "Turner", "Switch", "Plate", "Goal", "Gem"};
    std::map<std::string, StagePart> parts;
    for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>(true))
        if (pieces.count(r->material.name) && !Under(r->gameObject(), "Picture")) parts[r->material.name] = {r->mesh, r->material.color};
    for (SpriteRenderer* r : Object::FindObjectsOfType<SpriteRenderer>())
        if (r->sprite == "warp") parts["Warp " + r->gameObject().name] = {nullptr, r->color};
    return parts;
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

// The game's scenes registered for a test that opens the shipped stages; their catalogue, or null.
const WorldDataScriptableObject* OpenTheGame() {
    Log::SetEcho(false);
    std::string error;
    if (!pobbin::testing::RegisterTheGame(error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return WorldDataScriptableObject::GetWorldData();
}

TEST(TutorialPicturesTest, EachCardPaintsItsStagePiecesFromTheirMeshesAndColoursInPlay) {
    Harness h(1.0f / 30.0f);
    const WorldDataScriptableObject* catalogue = OpenTheGame();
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
            const std::vector<CardTile> card = CardTiles("Picture");
            for (const CardTile& tile : card) {
                const bool emptyCell = tile.picture->sprite && tile.picture->sprite->name == "ui-tile";
                if (!emptyCell) {
                    EXPECT_FALSE(tile.parts.empty()) << "a block of the card is a flat drawing, not painted from a model";
                }
            }
            for (const auto& [look, part] : StageParts()) {
                if (!looks.count(look)) continue;
                // The card's block wears the look by the very mesh and colour the stage draws it with.
                const CardTile* shown = nullptr;
                for (const CardTile& tile : card)
                    for (const MeshPainter::Part& p : tile.parts) {
                        const bool same = part.mesh ? p.mesh == part.mesh && p.material.name == look && Same(p.material.color, part.colour)
                                                    : !p.mesh && p.sprite == "warp" && Same(p.tint, part.colour);
                        if (same) shown = &tile;
                    }
                EXPECT_TRUE(shown) << look << " (" << part.colour.r << "," << part.colour.g << "," << part.colour.b
                                   << ") is drawn in play with a mesh and colour its tutorial card does not paint";
                if (shown && part.mesh && look != "Plate") {
                    EXPECT_TRUE(PaintedInLightAndShade(*shown->picture, part.colour)) << look << "'s picture is not painted from its model";
                }
                ++compared;
            }
        }
    EXPECT_GE(compared, 8) << "the shipped tutorials teach at least the goal, push, crumble, movers, barriers, turners, switches, warps";
}

// A card's plain ground is the world's, as the stage around it is dressed: world 2's card stands on
// its sand, not on the builder's green, and a wall is that sand one level up.
TEST(TutorialPicturesTest, ACardsPlainGroundWearsItsWorldsLook) {
    Harness h(1.0f / 30.0f);
    const WorldDataScriptableObject* catalogue = OpenTheGame();
    ASSERT_TRUE(catalogue);
    std::set<int> dressed;  // the worlds whose cards showed their own ground
    for (int w = 1; w <= catalogue->WorldCount(); ++w) {
        const auto look = PatternHandler::Find(catalogue->worlds[w - 1].style);
        ASSERT_TRUE(look && look->groundColors.size() >= 2);
        for (int s = 1; s <= catalogue->StageCount(w); ++s) {
            const std::string place = std::to_string(w) + "-" + std::to_string(s);
            SCOPED_TRACE(place);
            const std::string scene = StageSceneName(place);
            if (Pictures(scene).empty()) continue;
            SceneManager::LoadNow(SceneManager::GetBuildIndexByName(scene));
            h.Step();
            for (const CardTile& tile : CardTiles("Picture"))
                for (const MeshPainter::Part& p : tile.parts) {
                    if (!p.mesh || p.material.name.find(" ground ") == std::string::npos) continue;
                    const bool even = p.material.name == look->groundColors[0].name;
                    EXPECT_TRUE(even || p.material.name == look->groundColors[1].name) << p.material.name << " on a card of " << look->style;
                    const Color ground = look->groundColors[even ? 0 : 1].color;
                    EXPECT_TRUE(Same(p.material.color, ground) || Same(p.material.color, PatternGenerator::AtLevel(ground, 1)))
                        << "a card's ground is not " << look->style << "'s";
                    dressed.insert(w);
                }
        }
    }
    // World 4's turners and world 5's swappers are pictured without plain ground.
    EXPECT_EQ(dressed, (std::set<int>{1, 2, 3, 6})) << "the worlds whose cards stand on their own ground";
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
        for (const CardTile& tile : CardTiles(name)) {
            const RectTransform& r = RectTransform::Of(tile.picture->gameObject());
            const float x = r.anchoredPosition().x;
            for (const MeshPainter::Part& p : tile.parts)
                if (p.sprite == "warp") rings.emplace_back(x, p.tint);
            EXPECT_LE(std::fabs(x) + r.sizeDelta().x / 2, PICTURE.x / 2 + 0.5f) << "a tile sticks out of the picture at " << x;
        }
        std::sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_EQ(rings.size(), c.rings.size());
        for (std::size_t i = 0; i < rings.size(); ++i)
            EXPECT_TRUE(Same(rings[i].second, c.rings[i])) << "ring " << i << " wears " << rings[i].second.r << ","
                                                          << rings[i].second.g << "," << rings[i].second.b;
    }
}

}  // namespace
