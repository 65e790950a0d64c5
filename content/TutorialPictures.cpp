#include "content/TutorialPictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/StageBuilder.hpp"
#include "content/StageLook.hpp"
#include "content/UiParts.hpp"
#include "mechanics/BlockLooks.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshPainter.hpp"
#include "stages/PatternData.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"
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
constexpr float CELL = 2.0f;
// A block's picture: taller than the tile, so a raised block, the hero or the goal's flag fits above.
constexpr Vector2 MODEL_SIZE{128, 170};
constexpr float MODEL_LIFT = 14;           // the picture's middle (the block's top) above the row's line
constexpr float MODEL_VIEW_HEIGHT = 4.4f;  // world units from the picture's bottom to its top
constexpr int MODEL_PIXELS = 2;            // painted pixels per canvas unit: crisp up to 1440p
constexpr float LABEL_DROP = 82;           // the words' middle under the row's line
const Color GROUND_COLOUR = StageLook::Ground(0, 0, 0).color;
const Color INK = ui::INK;

// What stands on a block besides its top picture.
enum class Extra { None, Goal, Plate, Shield, Gem };

// One tile of a picture: a block as the stage builds it (its material, the picture on its top, what
// stands on it), or a faint outline for an empty cell, or a flat token for what is not a block.
struct Tile {
    Material look = StageLook::Ground(0, 0, 0);
    std::string icon;  // the stage's sprite on the block's top, empty for none
    Color iconTint = BlockLooks::ICON;
    float iconTurn = 0;  // degrees about the vertical: 90 points an arrow along the row
    bool hero = false;
    bool hole = false;
    bool flat = false;  // a token, not a block (the medals)
    std::string label;
    int level = 0;  // levels above the ground, as a wall's
    Extra extra = Extra::None;
    bool plain = false;  // plain ground, which the world's look dresses as it dresses the stage
};

Tile Ground(bool hero = false) {
    Tile t;
    t.hero = hero;
    t.plain = true;
    return t;
}
// A wall is ground one level up, in the shade the world gives raised ground.
Tile Wall() {
    Tile t;
    t.look = Material("RaisedLight", PatternGenerator::AtLevel(GROUND_COLOUR, 1));
    t.level = 1;
    t.label = "wall";
    t.plain = true;
    return t;
}
Tile Hole() {
    Tile t;
    t.hole = true;
    return t;
}
// A block painted as the stage paints that piece (the same look name and colour).
Tile Piece(const Material& look, const char* icon = "", const char* label = "", bool hero = false) {
    Tile t;
    t.look = look;
    t.icon = icon;
    t.label = label;
    t.hero = hero;
    return t;
}
Tile Solid(const char* name, Color colour, const char* icon = "", const char* label = "", bool hero = false) {
    return Piece(BlockLooks::Solid(name, colour), icon, label, hero);
}
// Ground with a picture on top whose colour carries the meaning, as a warp's ring.
Tile Mark(const char* icon, Color tint, const char* label, float turn = 0) {
    Tile t = Piece(StageLook::Ground(0, 0, 0), icon, label);
    t.iconTint = tint;
    t.iconTurn = turn;
    return t;
}
// A mark the picture draws on plain ground, where the stage has no piece (the way to go, where a
// jump lands).
Tile Hint(const char* icon, const char* label, float turn = 0) {
    Tile t = Mark(icon, BlockLooks::ICON, label, turn);
    t.plain = true;
    return t;
}
Tile With(Tile t, Extra extra, const char* label) {
    t.extra = extra;
    t.label = label;
    return t;
}
Tile Raised(Tile t, int level, const char* label) {
    t.level = level;
    t.label = label;
    return t;
}
Tile Token(Color fill, const char* label) {
    Tile t;
    t.flat = true;
    t.look.color = fill;
    t.icon = "star";
    t.label = label;
    return t;
}

const std::map<std::string, std::vector<Tile>>& Pictures() {
    static const std::map<std::string, std::vector<Tile>> pictures = {
        {"steps", {Ground(true), Hint("arrow-1", "", 90), Ground(), With(Piece(StageLook::Goal()), Extra::Goal, Translatable("goal"))}},
        {"walls", {Ground(true), Wall(), Ground(), Ground()}},
        {"jump", {Ground(true), Hole(), Hole(), Hint("star", Translatable("lands"))}},
        {"push", {Ground(true), Solid("Push", BlockLooks::PUSH, "push-1", Translatable("push")), Hole(), Hole(), Ground()}},
        {"spin", {Ground(true), Mark("spin-cw", BlockLooks::ICON, Translatable("turn")), Mark("spin-ccw", BlockLooks::ICON, Translatable("turn back"))}},
        {"crumble", {Ground(true), [] { Tile t = Solid("Break", BlockLooks::BREAK, "crumble", Translatable("once")); t.iconTint = StageLook::CRUMBLE_ICON; return t; }(), Hole()}},
        {"medals", {Token(Color::FromBytes(0xF2, 0xC1, 0x4E), Translatable("gold")), Token(Color::FromBytes(0xC7, 0xCE, 0xD6), Translatable("silver")),
                    Token(Color::FromBytes(0xC9, 0x8A, 0x4B), Translatable("bronze"))}},
        {"mover", {Ground(true), [] { Tile t = Solid("Mover", BlockLooks::MOVER, "arrow-1", Translatable("mover")); t.iconTurn = 90; return t; }(), Hole(), Ground()}},
        {"barrier", {Ground(true), Raised(Solid("Barrier", BlockLooks::BARRIER), 1, Translatable("up")), Solid("Barrier", BlockLooks::BARRIER, "", Translatable("down")), Ground()}},
        {"turner", {Solid("Turner", BlockLooks::TURNER, "spin-ccw", Translatable("pivot")), Solid("Turner", BlockLooks::TURNER, "", "", true), Hole()}},
        {"switch", {With(Solid("Switch", BlockLooks::SWITCH, "", "", true), Extra::Plate, Translatable("switch")), Raised(Solid("Barrier", BlockLooks::BARRIER), 1, Translatable("barrier"))}},
        {"countdown", {Ground(true), Solid("Mover", BlockLooks::MOVER, "soft-dot", Translatable("each turn")), Ground()}},
        {"swapper", {Solid("SwapOn", BlockLooks::SWAP_RED, "circle", Translatable("solid")), Piece(BlockLooks::Ghost("SwapOff", BlockLooks::SWAP_BLUE), "cross", Translatable("gone")),
                     Piece(BlockLooks::Ghost("SwapOff", BlockLooks::SWAP_RED), "cross", Translatable("gone")), Solid("SwapOn", BlockLooks::SWAP_BLUE, "circle", Translatable("solid"))}},
        {"pickables", {Ground(true), With(Ground(), Extra::Gem, Translatable("pick")), With(Ground(), Extra::Shield, Translatable("door")),
                       With(Piece(StageLook::Goal()), Extra::Goal, Translatable("goal"))}},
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
        case WarpGroup::Red: return {BlockLooks::WARP_RED, Translatable("red")};
        case WarpGroup::Green: return {BlockLooks::WARP_GREEN, Translatable("green")};
        default: return {BlockLooks::WARP_BLUE, Translatable("blue")};
    }
}

// The warps as the stage holds them: one pair a warp and its twin across the gap; more pairs stand
// nested about the gap, each warp as far from the middle as its twin, named by their colour.
std::vector<Tile> WarpPicture(const std::vector<WarpGroup>& pairs) {
    if (pairs.size() <= 1) {
        const Color ring = LookOf(pairs.empty() ? WarpGroup::Blue : pairs.front()).colour;
        return {Ground(true), Mark("warp", ring, Translatable("warp")), Hole(), Hole(), Mark("warp", ring, Translatable("its twin"))};
    }
    std::vector<Tile> tiles{Ground(true)};
    for (WarpGroup g : pairs) tiles.push_back(Mark("warp", LookOf(g).colour, LookOf(g).name));
    tiles.push_back(Hole());
    for (auto g = pairs.rbegin(); g != pairs.rend(); ++g) tiles.push_back(Mark("warp", LookOf(*g).colour, LookOf(*g).name));
    return tiles;
}

// The block of a tile built from the stage's own parts, under a model that stays switched off: the
// window never draws it in the world, it is only painted into the tile's picture.
SceneObject* BuildModel(SceneObject& picture, const Tile& tile) {
    SceneObject* model = SceneObject::Create("Model", &picture.transform());
    model->SetActive(false);
    SceneObject* block = SceneObject::Create("Block", &model->transform());
    block->transform().SetLocalPosition({0, static_cast<float>(tile.level) * CELL - CELL / 2, 0});
    BlockLooks::AddCellMesh(*block, tile.look);
    if (!tile.icon.empty()) BlockLooks::AddTopIcon(*block, tile.icon, tile.iconTint)->transform().SetLocalEulerAngles({90, tile.iconTurn, 0});
    switch (tile.extra) {
        case Extra::Goal: StageLook::AddGoalMarks(*block); break;
        case Extra::Plate: StageLook::AddSwitchButton(*block); break;
        case Extra::Shield: {
            SceneObject* door = SceneObject::Create("Door", &block->transform());
            door->transform().SetLocalPosition({0, CELL, 0});
            StageLook::AddDoorShield(*door);
            break;
        }
        case Extra::Gem: {
            SceneObject* item = SceneObject::Create("Pickable", &block->transform());
            item->transform().SetLocalPosition({0, CELL / 2 + 1.0f, 0});
            StageLook::AddGem(*item);
            break;
        }
        case Extra::None: break;
    }
    if (tile.hero) {
        SceneObject* hero = SceneObject::Create("Hero", &block->transform());
        hero->transform().SetLocalPosition({0, CELL / 2, 0});
        hero->transform().SetLocalScale({1.25f, 1.25f, 1.25f});
        hero->transform().SetLocalEulerAngles({0, 150, 0});  // half to the player, half along the row
        hero->AddComponent<MeshRenderer>(MeshFactory::Hero(), StageLook::Hero());
    }
    return model;
}

// Seen from the stage camera's side and slant, the block's top in the middle of the picture.
MeshPainter::View ModelView() {
    const StageBuilder::CameraView stage = StageBuilder::FrameStage({0, 0, 0}, 5 * CELL);
    MeshPainter::View view;
    view.aim = {0, 0, 0};
    view.eye = (stage.eye - stage.aim).Normalized() * 60.0f;
    view.fieldOfView = 2 * std::atan(MODEL_VIEW_HEIGHT / 2 / 60.0f) * 180 / 3.14159265f;
    view.toLight = Vector3{-0.45f, 1.0f, -0.55f}.Normalized();  // the stage's sun
    return view;
}

// The model painted once a process under a name that says what it shows; the same block on another
// card reuses the picture.
std::shared_ptr<Sprite> ModelSprite(const SceneObject& model) {
    const std::vector<MeshPainter::Part> parts = MeshPainter::Gather(model);
    std::string key;
    for (const MeshPainter::Part& p : parts) {
        key += p.mesh ? p.mesh->name + p.material.name : p.sprite;
        const Color c = p.mesh ? p.material.color : p.tint;
        for (float v : {c.r, c.g, c.b, c.a, p.world.m[12], p.world.m[13], p.world.m[14], p.world.m[0], p.world.m[2]})
            key += "," + std::to_string(std::lround(v * 1000));
        key += ";";
    }
    const std::string name = "model-" + std::to_string(std::hash<std::string>{}(key));
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    std::shared_ptr<Sprite>& sprite = made[name];
    if (!sprite) {
        const int w = static_cast<int>(MODEL_SIZE.x) * MODEL_PIXELS, h = static_cast<int>(MODEL_SIZE.y) * MODEL_PIXELS;
        sprite = Sprite::Painted(name, w, h, [parts, w, h] { return MeshPainter::Paint(parts, ModelView(), w, h).rgba; });
    }
    return sprite;
}

// A flat token or an empty cell, drawn as a rounded face with an icon.
void BuildFlatTile(SceneObject& parent, const Tile& tile, float x, float scale) {
    const float size = TILE * scale;
    const Color face = tile.hole ? Color(1, 1, 1, 0.35f) : tile.look.color;
    ui::Picture(parent, "Tile", CENTRE, {x, 10}, {size, size}, tile.hole ? "ui-tile" : "ui-rounded", tile.hole ? Color(1, 1, 1, 0.7f) : face);
    if (!tile.hole) ui::Picture(parent, "Icon", CENTRE, {x, 10}, {size * 0.62f, size * 0.62f}, "ui-" + tile.icon, tile.iconTint);
}

// `scale` shrinks a tile and what stands on it together, for a row too long for its picture.
void BuildTile(SceneObject& parent, const Tile& tile, float x, float scale) {
    if (tile.hole || tile.flat) {
        BuildFlatTile(parent, tile, x, scale);
    } else {
        Image* picture = ui::Picture(parent, "Tile", CENTRE, {x, 10 + MODEL_LIFT * scale}, MODEL_SIZE * scale, "ui-rounded");
        picture->sprite = ModelSprite(*BuildModel(picture->gameObject(), tile));
    }
    if (!tile.label.empty())
        ui::Label(parent, "Label", CENTRE, {x, 10 - LABEL_DROP * scale}, {(TILE + GAP) * scale, 34}, tile.label, 28);
}

// The tile as the stage shows it in a world: plain ground takes the world's checkerboard (a row
// alternates as the stage's cells do) and its raised shade.
Tile Dressed(Tile tile, std::size_t index, const PatternData* worldLook) {
    if (!tile.plain || !worldLook || worldLook->groundColors.size() < 2) return tile;
    const Material& ground = worldLook->groundColors[index % 2];
    tile.look = Material(ground.name, PatternGenerator::AtLevel(ground.color, tile.level));
    return tile;
}

// A row of tiles centred in the picture, shrunk as a whole when it is wider than the picture (the
// blocks' pictures at its ends included).
void BuildRow(SceneObject& parent, const std::vector<Tile>& tiles, const PatternData* worldLook) {
    const float count = static_cast<float>(tiles.size());
    const float step = TILE + GAP;
    const float width = (count - 1) * step + MODEL_SIZE.x;
    const float room = RectTransform::Of(parent).size().x;
    const float scale = room > 0 && width > room ? room / width : 1.0f;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        BuildTile(parent, Dressed(tiles[i], i, worldLook), (static_cast<float>(i) - (count - 1) / 2) * step * scale, scale);
}

// A picture of the stage's icons for the interface: white shapes on transparent, tinted by the image.
std::shared_ptr<Sprite> FromBitmap(const std::string& uiName, const Bitmap& bitmap) {
    return Sprite::Create(uiName, bitmap.width, bitmap.height, bitmap.rgba);
}

// Drawn once a process: the pictures never change, and the resource store is emptied for every run.
std::shared_ptr<Sprite> Once(const std::string& uiName, const std::function<Bitmap()>& draw) {
    // The key is the name alone: once a name is in the map, a different draw function passed with
    // it is never called.
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    auto found = made.find(uiName);
    if (found != made.end()) return found->second;
    return made[uiName] = FromBitmap(uiName, draw());
}

// Turns the bitmap clockwise a quarter at a time, swapping width and height at each step, so it
// need not be square. In a bitmap 3 wide and 2 high, the pixel at (0, 0) lands at (1, 0) of one 2
// wide and 3 high. Zero turns give a plain copy.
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
            // Signed distance to a rounded box: d is negative inside and positive outside. The
            // extra 1 keeps the shape one pixel clear of the bitmap's border. At 96 by 96 with
            // radius 18, halfway down, column 0 has d = 18.5 - 18 = 0.5 and alpha 0, while column
            // 1 has d = -0.5 and alpha 255.
            float qx = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - radius - 1);
            float qy = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - radius - 1);
            float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            std::uint8_t* p = b.At(x, y);
            // White even where the pixel is transparent, so the image's tint alone decides the
            // colour, along the soft edge too.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::clamp(0.5f - d, 0.0f, 1.0f) * 255);
        }
    return b;
}

}  // namespace

// May be called again at any time: names the resource store already has are skipped, and names
// missing after the store was emptied are registered anew. StageLook comes first because the icons
// are looked up in SpriteLibrary.
void TutorialPictures::RegisterSprites() {
    StageLook::RegisterSprites();
    auto fromLibrary = [](const std::string& name, int turns = 0) {
        const std::string ui = "ui-" + name;
        if (Resources::HasAsset(ui)) return;
        Sprite::Register(ui, [name, ui, turns] {
            const Bitmap* b = SpriteLibrary::Find(name);
            // A name the library does not have gives a single white pixel, so the caller still
            // gets a sprite.
            return b ? FromBitmap(ui, Turned(*b, turns)) : Sprite::Create(ui, 1, 1, {255, 255, 255, 255});
        });
    };
    for (const char* name : {"push-1", "spin-cw", "spin-ccw", "warp", "crumble", "ring", "circle", "star", "cross",
                             "dash", "soft-dot", "tile", "arrow-1"})
        fromLibrary(name);
    // The three turned arrows are registered together, so testing for one of them is enough.
    // "arrow-1" points up, and one, two and three clockwise turns make it point right, down and
    // left.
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

bool TutorialPictures::Build(const std::string& name, SceneObject& parent, const std::vector<WarpGroup>& warpPairs,
                             const PatternData* worldLook) {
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
        BuildRow(parent, WarpPicture(warpPairs), worldLook);
        return true;
    }
    auto found = Pictures().find(name);
    if (found == Pictures().end()) return false;
    BuildRow(parent, found->second, worldLook);
    return true;
}

}  // namespace pobbin
