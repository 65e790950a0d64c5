/*
 * Shows the player's saved stages on a card over the stage selection page and runs the one picked.
 * A press in the list reads the stage's file and leaves its name and text in a MyStageChoice that
 * outlives the scene change; the scene tied to SCENE_NAME then parses that text, builds the stage
 * and hooks up the GameManager and StageHistory it finds. At the finish a callback stores the
 * result under the stage's name and text hash, the same pair the list looks its medals up by.
 */
#include "content/MyStagesPage.hpp"

#include <algorithm>
#include <memory>

#include "content/EditorScene.hpp"
#include "content/HudSprites.hpp"
#include "content/StageBuilder.hpp"
#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "editor/LiveProof.hpp"
#include "editor/MyStageChoice.hpp"
#include "flow/GameManager.hpp"
#include "flow/SceneTransition.hpp"
#include "flow/StageHistory.hpp"
#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/TallScreenLayout.hpp"
#include "progress/MyStages.hpp"
#include "progress/MyStagesRecord.hpp"
#include "stages/ReplayFile.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0};
// Wide, the stages stand in two columns; on a phone held upright, in one, under a card as narrow as
// the screen (the menus there are about 650 units across).
constexpr Vector2 WIDE_CARD{860, 470}, TALL_CARD{600, 960};
// The upright height is eight rows at the 84-unit step Fill uses, so the two change together.
constexpr Vector2 WIDE_LIST{820, 300}, TALL_LIST{560, 8 * 84};

// Asked afresh at each use rather than kept, since the phone can be turned between one opening of
// the card and the next.
bool ShownUpright() { return Application::isMobilePlatform && TallScreenLayout::ScreenIsTall(); }

// An element with its position and size for both layouts. The open button's handler keeps these,
// so the element is a Ref that is tested before use.
struct Placed {
    Ref<SceneObject> element;
    Vector2 wideAt, wideSize, tallAt, tallSize;
};

const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);

// Rank::None lands in the default; Fill passes it for a stage with no stored result.
const char* MedalWord(Rank rank) {
    switch (rank) {
        case Rank::Gold: return Translatable("Gold");
        case Rank::Silver: return Translatable("Silver");
        case Rank::Bronze: return Translatable("Bronze");
        default: return Translatable("no medal");
    }
}

// Read from disk at each call, so the list sees what the finish callback last saved without the
// two sharing an object.
MyStagesRecord LoadedRecord() {
    MyStagesRecord record(Storage::DataFolder() / MyStagesRecord::FILE_NAME);
    record.Load();
    return record;
}

// Finds the one holder or makes it. DontDestroyOnLoad carries it over the scene change between
// Play, which fills it, and BuildPlay, which reads it.
MyStageChoice& Choice() {
    if (auto* choice = Object::FindObjectOfType<MyStageChoice>()) return *choice;
    SceneObject* keep = SceneObject::Create("My stage choice");
    Object::DontDestroyOnLoad(keep);
    return *keep->AddComponent<MyStageChoice>();
}

// A failed read returns before the choice is touched or the scene left, so the player stays on the
// list. The text is copied into the choice, so the stage built and the hash its medal is kept
// under come from the same bytes.
void Play(const std::string& name) {
    const MyStages mine(Storage::DataFolder());
    auto bytes = Storage::ReadAll(mine.PathOf(name), 1u << 20);
    if (!bytes) return Log::Warning("my-stages", "the stage '" + name + "' can no longer be read");
    MyStageChoice& choice = Choice();
    choice.name = name;
    choice.text = *bytes;
    SceneTransition::GoTo(MyStagesPage::SCENE_NAME);
}
}  // namespace

void MyStagesPage::Register() {
    SceneManager::Register(SCENE_NAME, [](Scene&) { BuildPlay(); });
}

void MyStagesPage::BuildPlay() {
    auto* choice = Object::FindObjectOfType<MyStageChoice>();
    std::string error;
    // Named by its path, so the finish's replay is tied to the file as every stage's is.
    const std::string path = choice ? MyStages(Storage::DataFolder()).PathOf(choice->name).string() : "";
    // A missing choice and text that does not parse both end as an empty stage; only the second
    // can fill error, which is why the log below picks its message by choice.
    auto stage = choice ? StageFile::Parse(choice->text, path, error) : std::nullopt;
    if (!stage) {
        Log::Error("my-stages", choice ? error : "a stage of your own was opened with none chosen");
        SceneTransition::GoTo(ScenesPath::MainMenu);
        return;
    }
    // Comes before the two lookups below so that they see what the build puts in the scene; either
    // step is skipped if its object is not found.
    StageBuilder(*stage).Build(SceneManager::GetActiveScene());
    // Copied because the callback below runs at the finish, long after this function returns. The
    // hash ties the medal to this exact text: once the file is edited, Fill looks it up under
    // another hash.
    const std::string name = choice->name, hash = StageHash(choice->text);
    if (auto* gm = Object::FindObjectOfType<GameManager>()) {
        gm->outsideCatalogue = GameManager::OutsideCatalogue{
            "My stages", "My stages", stage->name.empty() ? name : stage->name,
            [name, hash](Rank rank, int steps, int jumps) {
                // Loaded at the finish, not at the build, so the result joins what is on disk by
                // then. A failed save only warns; the best rank is still returned.
                MyStagesRecord record = LoadedRecord();
                const MyStagesRecord::Best best = record.Record({name, hash, rank, steps, jumps});
                if (!record.Save()) Log::Warning("my-stages", "the medal of '" + name + "' could not be kept");
                return best.rank;
            },
            MenuState::StageSelection, JumpAllowedAt(LiveProof::PLACE, stage->jumps)};
    }
    if (auto* history = Object::FindObjectOfType<StageHistory>()) {
        // The same place decides the jumps given to the GameManager above, so the rules and the
        // live game agree on them.
        history->place = LiveProof::PLACE;
        history->rules = std::make_shared<const rules::RulesStage>(BuildStageRules(*stage, history->place));
    }
}

// Rebuilds the list from the files. Callers may pass a page past the end: it is wrapped here and
// written back.
void MyStagesPage::Fill(SceneObject& list, int& page) {
    // Walks a copy of the children, so destroying them cannot upset the loop.
    for (Transform* child : std::vector<Transform*>(list.transform().children())) Object::Destroy(&child->gameObject());
    const MyStages mine(Storage::DataFolder());
    const MyStagesRecord record = LoadedRecord();
    const std::vector<std::string> names = mine.Names();
    if (names.empty())
        ui::Label(list, "Empty", TOP, {0, -40}, {700, 40}, "No stages yet: make one, or import a code.", 26, CAPTION);
    // Rounded up: with eight to a page, 17 stages give (17 + 7) / 8 = 3 pages, and page 3 wraps to
    // 0. At least one page, or the remainder below would divide by zero when there are no stages.
    const int pages = std::max(1, (static_cast<int>(names.size()) + MAX_SHOWN - 1) / MAX_SHOWN);
    page = page % pages;
    const std::size_t first = static_cast<std::size_t>(page * MAX_SHOWN);
    for (std::size_t i = 0; first + i < names.size() && i < static_cast<std::size_t>(MAX_SHOWN); ++i) {
        const std::string name = names[first + i];
        // A stage that cannot be read still gets its button, marked as having no medal; pressing
        // it ends in Play's warning.
        auto bytes = Storage::ReadAll(mine.PathOf(name), 1u << 20);
        auto best = bytes ? record.Find(name, StageHash(*bytes)) : std::nullopt;
        const bool tall = ShownUpright();
        const float x = tall ? 0.0f : i % 2 == 0 ? -200.0f : 200.0f;
        // Wide, i / 2 is whole-number division, so pairs share a row: i = 5 goes right at y = -10
        // - 2 * 70 = -150. Upright it is the sixth row, at -6 - 5 * 84 = -426.
        const float y = tall ? -6.0f - static_cast<float>(i) * 84 : -10.0f - static_cast<float>(i / 2) * 70;
        const Vector2 size = tall ? Vector2{540, 76} : Vector2{380, 60};
        Button* button = ui::TextButton(list, name, TOP, {x, y}, size, name, [name] { Play(name); }, {false, tall ? 28.0f : 24.0f});
        // The player's own name as written, with the medal word in the player's language.
        if (Text* label = button->gameObject().GetComponentInChildren<Text>(true))
            label->SetMessage("{0}  ({1})", {TextMessage::AsWritten(name), MedalWord(best ? best->rank : Rank::None)});
    }
}

// The card is made once and hidden; its rows are made when it opens.
void MyStagesPage::Build(SceneObject& stageSelectionPage) {
    Image* card = ui::Card(stageSelectionPage, "My stages", CENTRE, {0, -10}, WIDE_CARD, ui::CARD, 28);
    SceneObject& holder = ui::Holder(*card);
    ui::Label(card->gameObject(), "Title", TOP, {0, -18}, {600, 60}, "My stages", 48);
    SceneObject* list = ui::Element(card->gameObject(), "List", TOP, {0, -86}, WIDE_LIST);
    Ref<SceneObject> shown = &holder, items = list;
    // Shared by the open and More handlers, which both outlive this function.
    auto page = std::make_shared<int>(0);  // which eight of the stages show
    Button* make = ui::TextButton(card->gameObject(), "Make a stage", BOTTOM, {-150, 24}, {260, 60}, "Make a stage",
                                  [] { SceneTransition::GoTo(EditorScene::SCENE_NAME); }, {true, 28});
    Button* close = ui::TextButton(card->gameObject(), "Close", BOTTOM, {150, 24}, {200, 60}, "Close", [shown] {
        if (shown) shown->SetActive(false);
    }, {false, 28});
    // Just counts up; Fill brings the number back to the first page after the last.
    Button* more = ui::TextButton(card->gameObject(), "More", BOTTOM, {340, 24}, {140, 60}, "More", [items, page] {
        if (!items) return;
        ++*page;
        Fill(*items, *page);
    }, {false, 28});
    holder.SetActive(false);
    // Laid out as the screen stands when the card opens: upright on a phone the three buttons share
    // the card's narrower foot, a finger's height each.
    const std::vector<Placed> places = {{&holder, {0, -10}, WIDE_CARD, {0, -10}, TALL_CARD},
                                        {list, {0, -86}, WIDE_LIST, {0, -86}, TALL_LIST},
                                        {&make->gameObject(), {-150, 24}, {260, 60}, {-165, 28}, {250, 76}},
                                        {&close->gameObject(), {150, 24}, {200, 60}, {45, 28}, {150, 76}},
                                        {&more->gameObject(), {340, 24}, {140, 60}, {200, 28}, {140, 76}}};
    Button* open = ui::TextButton(stageSelectionPage, "My stages button", {0, 0}, {24, 24}, {220, 60}, "My stages", [shown, items, page, places] {
        if (!shown || !items) return;
        const bool tall = ShownUpright();
        // The card's face and shadow are pictures of their size: the upright ones are drawn for it.
        for (Image* picture : shown->GetComponentsInChildren<Image>(true))
            if (const std::string& part = picture->gameObject().name; part == "Face" || part == "Shadow") {
                // The shadow is 4 units larger each way: 864 by 474 behind the wide 860 by 470
                // face.
                const Vector2 size = (tall ? TALL_CARD : WIDE_CARD) + (part == "Shadow" ? Vector2{4, 4} : Vector2{0, 0});
                picture->sprite = HudSprites::Card(static_cast<int>(size.x), static_cast<int>(size.y), part == "Shadow" ? 30 : 28);
            }
        for (const Placed& p : places)
            if (p.element) {
                RectTransform& r = RectTransform::Of(*p.element);
                r.SetAnchoredPosition(tall ? p.tallAt : p.wideAt);
                r.SetSizeDelta(tall ? p.tallSize : p.wideSize);
            }
        *page = 0;
        // Filled from the first page at every opening, and before the card is shown, so old rows
        // are not what appears.
        Fill(*items, *page);
        shown->SetActive(true);
    }, {false, 28});
    // Upright the page's dots reach across under it: it rises above them.
    MainMenuScene::Upright(stageSelectionPage, open->gameObject(), {24, 96});
}

}  // namespace pobbin
