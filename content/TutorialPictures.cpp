#include "content/TutorialPictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/StageLook.hpp"
#include "content/UiParts.hpp"
#include "mechanics/BlockLooks.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "stages/PatternGenerator.hpp"

namespace pobbin {

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};

constexpr float TILE = 96;
constexpr float GAP = 40;  // room for the words under the tiles at label size
const Color GROUND = Color::FromBytes(140, 204, 118);
const Color RAISED = PatternGenerator::AtLevel(GROUND, 1);  // a wall is ground one level up
const Color INK = ui::INK;

// One tile of a picture: a rounded block face, an icon on it, maybe the hero standing there.
struct Tile {
    Color fill = GROUND;
    std::string icon;  // stage icon name, empty for none
    Color iconTint = BlockLooks::ICON;
    bool hero = false;
    bool hole = false;  // an empty cell: a faint outline only
    std::string label;  // a short word under the tile
    bool raised = false;  // one level up: its side shows below its face, as a wall's does in play
};

Tile Ground(bool hero = false) { return {GROUND, "", BlockLooks::ICON, hero, false, ""}; }
Tile Wall() {
    Tile wall{RAISED, "", BlockLooks::ICON, false, false, "wall"};
    wall.raised = true;
    return wall;
}
Tile Hole() { return {Color(1, 1, 1, 0.35f), "tile", Color(1, 1, 1, 0.7f), false, true, ""}; }
Tile Piece(Color fill, const char* icon, const char* label = "", bool hero = false) {
    return {fill, icon, BlockLooks::ICON, hero, false, label};
}
// A tile whose icon carries the colour, as a warp's ring or a switch's plate does in play.
Tile Mark(Color fill, const char* icon, Color tint, const char* label, bool hero = false) {
    return {fill, icon, tint, hero, false, label};
}

const std::map<std::string, std::vector<Tile>>& Pictures() {
    static const std::map<std::string, std::vector<Tile>> pictures = {
        {"steps", {Ground(true), Piece(GROUND, "ui-arrow-right"), Ground(), Piece(StageLook::Goal().color, "star", "goal")}},
        {"walls", {Ground(true), Wall(), Ground(), Ground()}},
        {"jump", {Ground(true), Hole(), Hole(), Piece(GROUND, "star", "lands")}},
        {"push", {Ground(true), Piece(BlockLooks::PUSH, "push-1", "push"), Hole(), Hole(), Ground()}},
        {"spin", {Ground(true), Piece(GROUND, "spin-cw", "turn"), Piece(GROUND, "spin-ccw", "turn back")}},
        {"crumble", {Ground(true), Piece(BlockLooks::BREAK, "crumble", "once"), Hole()}},
        {"medals", {Piece(Color::FromBytes(0xF2, 0xC1, 0x4E), "star", "gold"), Piece(Color::FromBytes(0xC7, 0xCE, 0xD6), "star", "silver"),
                    Piece(Color::FromBytes(0xC9, 0x8A, 0x4B), "star", "bronze")}},
        {"mover", {Ground(true), Piece(BlockLooks::MOVER, "ui-arrow-right", "mover"), Hole(), Ground()}},
        {"barrier", {Ground(true), Piece(BlockLooks::BARRIER, "dash", "up"), Piece(GROUND, "dash", "down"), Ground()}},
        {"turner", {Piece(BlockLooks::TURNER, "spin-ccw", "pivot"), Piece(BlockLooks::TURNER, "", "", true), Hole()}},
        {"switch", {Mark(BlockLooks::SWITCH, "ring", BlockLooks::PLATE, "switch", true), Piece(BlockLooks::BARRIER, "dash", "barrier")}},
        {"countdown", {Ground(true), Piece(BlockLooks::MOVER, "soft-dot", "each turn"), Ground()}},
        {"swapper", {Piece(BlockLooks::SWAP_RED, "circle", "solid"), Piece(BlockLooks::SWAP_BLUE, "cross", "gone"),
                     Piece(BlockLooks::SWAP_RED, "cross", "gone"), Piece(BlockLooks::SWAP_BLUE, "circle", "solid")}},
        {"pickables", {Ground(true), Mark(GROUND, "star", BlockLooks::GEM, "pick"), Piece(BlockLooks::SHIELD, "tile", "door"),
                       Piece(StageLook::Goal().color, "star", "goal")}},
    };
    return pictures;
}

struct WarpLook {
    Color colour;
    const char* name;
};

// The ring each pair wears in play.
WarpLook LookOf(WarpGroup group) {
    switch (group) {
        case WarpGroup::Red: return {BlockLooks::WARP_RED, "red"};
        case WarpGroup::Green: return {BlockLooks::WARP_GREEN, "green"};
        default: return {BlockLooks::WARP_BLUE, "blue"};
    }
}

// The warps as the stage holds them: one pair a warp and its twin across the gap; more pairs stand
// nested about the gap, each warp as far from the middle as its twin, named by their colour.
std::vector<Tile> WarpPicture(const std::vector<WarpGroup>& pairs) {
    if (pairs.size() <= 1) {
        const Color ring = LookOf(pairs.empty() ? WarpGroup::Blue : pairs.front()).colour;
        return {Ground(true), Mark(GROUND, "warp", ring, "warp"), Hole(), Hole(), Mark(GROUND, "warp", ring, "its twin")};
    }
    std::vector<Tile> tiles{Ground(true)};
    for (WarpGroup g : pairs) tiles.push_back(Mark(GROUND, "warp", LookOf(g).colour, LookOf(g).name));
    tiles.push_back(Hole());
    for (auto g = pairs.rbegin(); g != pairs.rend(); ++g) tiles.push_back(Mark(GROUND, "warp", LookOf(*g).colour, LookOf(*g).name));
    return tiles;
}

// `scale` shrinks a tile and what stands on it together, for a row too long for its picture.
void BuildTile(SceneObject& parent, const Tile& tile, float x, float scale) {
    const float size = TILE * scale;
    if (tile.raised) {
        const Color side(tile.fill.r * 0.72f, tile.fill.g * 0.72f, tile.fill.b * 0.72f, tile.fill.a);
        ui::Picture(parent, "Side", CENTRE, {x, 4}, {size, size}, "ui-rounded", side);
    }
    const float lift = tile.raised ? 12.0f * scale : 0.0f;
    ui::Picture(parent, "Tile", CENTRE, {x, 10 + lift}, {size, size}, tile.hole ? "ui-tile" : "ui-rounded",
                tile.hole ? tile.iconTint : tile.fill);
    if (!tile.icon.empty() && !tile.hole) {
        const std::string icon = tile.icon.rfind("ui-", 0) == 0 ? tile.icon : "ui-" + tile.icon;
        ui::Picture(parent, "Icon", CENTRE, {x, 10}, {size * 0.62f, size * 0.62f}, icon, tile.iconTint);
    }
    if (tile.hero) ui::Picture(parent, "Hero", CENTRE, {x, 10}, {size * 0.46f, size * 0.46f}, "ui-circle", StageLook::HERO_COLOR);
    if (!tile.label.empty())
        ui::Label(parent, "Label", CENTRE, {x, 10 - 72 * scale}, {(TILE + GAP) * scale, 34}, tile.label, 28);
}

// A row of tiles centred in the picture, shrunk as a whole when it is wider than the picture.
void BuildRow(SceneObject& parent, const std::vector<Tile>& tiles) {
    const float count = static_cast<float>(tiles.size());
    const float width = count * TILE + (count - 1) * GAP;
    const float room = RectTransform::Of(parent).size().x;
    const float scale = room > 0 && width > room ? room / width : 1.0f;
    const float step = (TILE + GAP) * scale;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        BuildTile(parent, tiles[i], (-width / 2 + TILE / 2) * scale + static_cast<float>(i) * step, scale);
}

// A picture of the stage's icons for the interface: white shapes on transparent, tinted by the image.
std::shared_ptr<Sprite> FromBitmap(const std::string& uiName, const Bitmap& bitmap) {
    return Sprite::Create(uiName, bitmap.width, bitmap.height, bitmap.rgba);
}

// Drawn once a process: the pictures never change, and the resource store is emptied for every run.
std::shared_ptr<Sprite> Once(const std::string& uiName, const std::function<Bitmap()>& draw) {
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    auto found = made.find(uiName);
    if (found != made.end()) return found->second;
    return made[uiName] = FromBitmap(uiName, draw());
}

Bitmap Turned(const Bitmap& in, int quarterTurns) {
    Bitmap out = in;
    for (int q = 0; q < quarterTurns; ++q) {
        Bitmap next(out.height, out.width);
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) std::copy_n(out.At(y, out.height - 1 - x), 4, next.At(x, y));
        out = next;
    }
    return out;
}

// A filled rounded rectangle with a soft edge: block faces, keys and cards.
Bitmap Rounded(int width, int height, float radius) {
    Bitmap b(width, height);
    const float hx = static_cast<float>(width) / 2, hy = static_cast<float>(height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float qx = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - radius - 1);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - radius - 1);
            float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            std::uint8_t* p = b.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::clamp(0.5f - d, 0.0f, 1.0f) * 255);
        }
    return b;
}

}  // namespace

void TutorialPictures::RegisterSprites() {
    StageLook::RegisterSprites();
    auto fromLibrary = [](const std::string& name, int turns = 0) {
        const std::string ui = "ui-" + name;
        if (Resources::HasAsset(ui)) return;
        Sprite::Register(ui, [name, ui, turns] {
            const Bitmap* b = SpriteLibrary::Find(name);
            return b ? FromBitmap(ui, Turned(*b, turns)) : Sprite::Create(ui, 1, 1, {255, 255, 255, 255});
        });
    };
    for (const char* name : {"push-1", "spin-cw", "spin-ccw", "warp", "crumble", "ring", "circle", "star", "cross",
                             "dash", "soft-dot", "tile", "arrow-1"})
        fromLibrary(name);
    if (!Resources::HasAsset("ui-arrow-right")) {
        Sprite::Register("ui-arrow-right", [] { return FromBitmap("ui-arrow-right", Turned(*SpriteLibrary::Find("arrow-1"), 1)); });
        Sprite::Register("ui-arrow-down", [] { return FromBitmap("ui-arrow-down", Turned(*SpriteLibrary::Find("arrow-1"), 2)); });
        Sprite::Register("ui-arrow-left", [] { return FromBitmap("ui-arrow-left", Turned(*SpriteLibrary::Find("arrow-1"), 3)); });
    }
    if (!Resources::HasAsset("ui-rounded")) Sprite::Register("ui-rounded", [] { return Once("ui-rounded", [] { return Rounded(96, 96, 18); }); });
    // Drawn at the size the cards are laid out in, so their corners stay round and crisp.
}

std::vector<std::string> TutorialPictures::Names() {
    std::vector<std::string> names{"keys", "warp"};
    for (const auto& [name, tiles] : Pictures()) names.push_back(name);
    return names;
}

bool TutorialPictures::Build(const std::string& name, SceneObject& parent, const std::vector<WarpGroup>& warpPairs) {
    RegisterSprites();
    if (name == "keys") {
        // The arrow keys as they sit on a keyboard, and the space bar beside them.
        const struct {
            const char* icon;
            Vector2 at;
        } keys[] = {{"ui-arrow-1", {-120, 52}}, {"ui-arrow-left", {-220, -40}}, {"ui-arrow-down", {-120, -40}},
                    {"ui-arrow-right", {-20, -40}}};
        for (const auto& k : keys) {
            ui::Picture(parent, "Key", CENTRE, k.at, {84, 84}, "ui-rounded", Color(1, 1, 1, 0.95f));
            ui::Picture(parent, "Arrow", CENTRE, k.at, {50, 50}, k.icon, INK);
        }
        ui::Picture(parent, "Space", CENTRE, {170, -40}, {230, 84}, "ui-rounded", Color(1, 1, 1, 0.95f));
        ui::Label(parent, "Space label", CENTRE, {170, -40}, {230, 84}, "jump", 28);
        return true;
    }
    if (name == "warp") {
        BuildRow(parent, WarpPicture(warpPairs));
        return true;
    }
    auto found = Pictures().find(name);
    if (found == Pictures().end()) return false;
    BuildRow(parent, found->second);
    return true;
}

}  // namespace pobbin
