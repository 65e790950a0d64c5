/*
 * Builds the ending as two layers: a result card with three alternative panels, and over it a
 * journey in which a hero hops along a row of cubes while the credits roll. Build makes the card
 * first and passes it to BuildJourney with a callback; when the walk finishes, the callback brings
 * the card and its backdrop back and selects Continue. BuildJourney collects the top of each cube
 * in one list, which serves as the hero's route and as the points the camera must frame. The
 * credits take their totals from the save, the replays on disk and the played seconds passed in.
 */
#include "content/EndingScene.hpp"

#include <cstdio>
#include <utility>

#include "content/HudSprites.hpp"
#include "content/SkinContent.hpp"
#include "content/StageLook.hpp"
#include "platform/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sky.hpp"
#include "audio/SoundManager.hpp"
#include "presentation/EndingJourney.hpp"
#include "presentation/TallScreenLayout.hpp"
#include "presentation/StageFraming.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/PatternHandler.hpp"
#include "stages/ReplayFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#include "content/LoaderScene.hpp"
#include "content/UiParts.hpp"
#include "core/GameEvent.hpp"
#include "flow/EndGameResult.hpp"
#include "menus/MenuManager.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/services/IRatingService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/RatingPrompt.hpp"
#include "platform/Translations.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0};
constexpr const char* SONG = "Pebble Parade";

SceneObject* EndingPanel(SceneObject& card, const char* name, const char* medal, const char* title, const char* line) {
    SceneObject* panel = ui::Fill(card, name);
    // An empty medal name leaves the picture out; the title and line keep their places.
    if (*medal) ui::Picture(*panel, "Medal", TOP, {0, -40}, {120, 120}, medal);
    ui::Label(*panel, "Title", TOP, {0, -180}, {700, 70}, title, 52);
    ui::Label(*panel, "Line", TOP, {0, -250}, {700, 40}, line, 28);
    // The three panels fill the same card, so they start hidden and EndGameResult, which is given
    // all three, decides what to show.
    panel->SetActive(false);
    return panel;
}
}  // namespace

void EndingScene::Build(std::int64_t playedSeconds) {
    // Comes before the panels, which ask for their medal pictures by name.
    HudSprites::Register();
    GameEvent::Declare(ui::BUTTON_PRESSED);
    LoaderScene::BuildTransition();
    SceneObject* root = ui::ScreenCanvas("Ending", 0);
    auto* events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* background = ui::Fill(*root, "Background");
    background->AddComponent<Image>()->color = Color::FromBytes(0xC9, 0xE4, 0xF6);
    Image* card = ui::Card(*root, "Card", CENTRE, {0, 0}, {780, 520}, ui::CARD, 28);
    SceneObject& face = card->gameObject();
    auto* ending = root->AddComponent<EndGameResult>();
    ending->playedPanel = EndingPanel(face, "Played", "MedalBronze", "Every stage played!", Translatable("Now try to earn a medal on each."));
    ending->rankedPanel = EndingPanel(face, "Ranked", "MedalSilver", "A medal on every stage!", Translatable("Can you make them all gold?"));
    ending->goldPanel = EndingPanel(face, "Gold", "MedalGold", "Gold on every stage!", Translatable("A perfect journey. Thank you for playing."));
    // The ending has already marked itself seen; the desktop's rating service only records the request.
    ending->openRatingPrompt = [] {
        // With no service set, a request does nothing.
        if (RatingPrompt::service) RatingPrompt::service->RequestReview();
    };
    // menuState is static, so the value is still there for the menu after this scene has gone.
    ending->setMenuState = [](MenuState state) { MenuManager::menuState = state; };
    // The buttons hold a Ref and test it when pressed, so a press that arrives after the component
    // is gone is ignored.
    Ref<EndGameResult> self = ending;
    Button* resume = ui::TextButton(face, "Continue", BOTTOM, {110, 36}, {300, 72}, "Continue", [self] {
        if (self) self->OnResumeClick();
    });
    Button* rate = ui::TextButton(face, "Rate", BOTTOM, {-185, 42}, {250, 60}, "Rate the game", [self] {
        if (self) self->OnRateGameClick();
    }, {false, 28});
    // Must follow the making of the buttons, since it reads their wide places and sizes from them.
    if (Application::isMobilePlatform) FitUpright(*root, *card, *resume, *rate);
    events->firstSelectedGameObject = &resume->gameObject();
    ending->firstSelection = resume;
    // The journey plays first; the card waits under it.
    Ref<SceneObject> cardHolder = &ui::Holder(*card), backdrop = background;
    Ref<Button> first = resume;
    // The Refs are tested again because the callback runs much later, when the scene may be
    // closing. Both objects are made active before the selection is set, so the focus lands on a
    // button that is on screen.
    BuildJourney({cardHolder, backdrop}, [cardHolder, backdrop, first] {
        if (backdrop) backdrop->SetActive(true);
        if (cardHolder) cardHolder->SetActive(true);
        if (first && EventSystem::current()) EventSystem::current()->SetSelectedGameObject(&first->gameObject());
    }, playedSeconds);
}

// A phone held upright is narrower than the card: there it is as wide as the screen less its
// margins, a little taller, and its two buttons close up.
void EndingScene::FitUpright(SceneObject& root, Image& card, Button& resume, Button& rate) {
    auto* layout = root.AddComponent<TallScreenLayout>();
    ui::UprightCard(*layout, card, {0, 0}, {600, 560}, 28);
    // Measured from the buttons' middles, Continue spans 5 to 285 and Rate -275 to -25, inside the
    // upright card's half width of 300. At its wide place Rate would reach -310, past the edge.
    for (auto [button, tall] : {std::pair{&resume, Vector2{145, 36}}, std::pair{&rate, Vector2{-150, 36}}}) {
        const RectTransform& r = RectTransform::Of(button->gameObject());
        // The sign of tall.x tells the buttons apart: Continue, on the right, becomes 280 wide and
        // Rate stays at 250. Heights are kept.
        layout->places.push_back({&button->gameObject(), r.anchoredPosition(), r.sizeDelta(), tall, {tall.x > 0 ? 280.0f : 250.0f, r.sizeDelta().y}});
    }
}

// A row of each world's ground, two cubes a world, ending at a goal; the hero hops along it.
void EndingScene::BuildJourney(std::vector<Ref<SceneObject>> card, std::function<void()> showCard, std::int64_t playedSeconds) {
    SceneObject* journey = SceneObject::Create("Journey");
    std::vector<Vector3> tops;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    // Without a catalogue the row is just the goal cube, and the scene still works.
    const int worlds = catalogue ? catalogue->WorldCount() : 0;
    for (int w = 0; w < worlds; ++w) {
        auto pattern = PatternHandler::Find(catalogue->worlds[w].style);
        for (int i = 0; i < 2; ++i) {
            // A world's pattern is used if it has at least two ground colours, one for each of its
            // cubes; otherwise both cubes take StageLook's own ground colours.
            const Color ground = pattern && pattern->groundColors.size() >= 2 ? pattern->groundColors[static_cast<std::size_t>(i)].color
                                                                              : StageLook::Ground(i, 0, 0).color;
            // The list's size before the push is the next cube's index. Three worlds give indices
            // 0 to 5, with tops at x 0 to 10, and the goal follows at x 12.
            tops.push_back(Cube(*journey, static_cast<int>(tops.size()), Material("Ground", ground)));
        }
    }
    const Vector3 goal = Cube(*journey, static_cast<int>(tops.size()), StageLook::Goal());
    tops.push_back(goal);
    SceneObject* pole = SceneObject::Create("Flag pole", &journey->transform());
    // The cube's top reaches 1 from its middle, so 0.72 both ways stands the pole near a corner,
    // clear of the hero's landing point.
    pole->transform().SetPosition(goal + Vector3{0.72f, 1.0f, 0.72f});
    pole->transform().SetLocalScale({0.09f, 2.0f, 0.09f});
    pole->AddComponent<MeshRenderer>(MeshFactory::Cylinder(), StageLook::GoalPole());
    SceneObject* flag = SceneObject::Create("Flag", &journey->transform());
    // Half the flag's width is 0.39, and 0.33 + 0.39 = 0.72: its right edge meets the pole's axis.
    // Change the width and this offset together.
    flag->transform().SetPosition(goal + Vector3{0.33f, 1.7f, 0.72f});
    flag->transform().SetLocalScale({0.78f, 0.55f, 0.06f});
    flag->AddComponent<MeshRenderer>(MeshFactory::Cube(), StageLook::GoalFlag());

    SceneObject* hero = SceneObject::Create("Hero", &journey->transform());
    hero->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along the path
    SceneObject* model = SceneObject::Create("Model", &hero->transform());
    // The size is set on the child, so the hero object that is moved along the path keeps a scale
    // of 1.
    model->transform().SetLocalScale({1.25f, 1.25f, 1.25f});
    // Without a skin to wear, the hero falls back to the built-in mesh.
    if (!SkinContent::DressHero(*model)) model->AddComponent<MeshRenderer>(MeshFactory::Hero(), StageLook::Hero());

    // The path along the lower part of the screen, whatever its shape, above the song banner; the
    // credits rise above it.
    SceneObject* cam = SceneObject::Create("Main Camera", &journey->transform());
    cam->SetTag("MainCamera");
    cam->transform().SetRotation(Quaternion::LookRotation(Vector3{0, -0.42f, 1}));
    cam->AddComponent<Camera>()->fieldOfView = 40;
    cam->AddComponent<Sky>();
    auto* framing = cam->AddComponent<StageFraming>();
    // Eight corners of a box around each top, one bit of i for each axis: i = 5 gives x +1, y -2,
    // z +1. The box goes down to the cube's underside and 3 up, leaving room for the hero's hops
    // and the flag.
    for (const Vector3& top : tops)
        for (int i = 0; i < 8; ++i) framing->points.push_back(top + Vector3{i & 1 ? 1.0f : -1.0f, i & 2 ? 3.0f : -2.0f, i & 4 ? 1.0f : -1.0f});
    // Fractions of the screen: 0.03 to 0.97 across and 0.17 to 0.42 up.
    framing->freeAreas = [] { return std::vector<ScreenArea>{{0.03f, 0.17f, 0.97f, 0.42f}}; };
    SceneObject* sun = SceneObject::Create("Sun", &journey->transform());
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{0.45f, -1.0f, 0.55f}));
    sun->AddComponent<Light>();

    auto* walk = journey->AddComponent<EndingJourney>();
    walk->hero = hero;
    walk->hops = tops;
    walk->journey = journey;
    walk->credits = BuildCredits(*journey, playedSeconds);
    walk->onFinished = std::move(showCard);
    walk->drawnOnceFirst = std::move(card);
    // The goal is pushed even when there are no worlds, so front() has an element to return.
    hero->transform().SetPosition(tops.front());
    // A parade for the last walk, if the game has its music; from the journey's first frame, once
    // a sound manager made with this scene has started its own first song.
    walk->onBegun = [] {
        if (SoundManager::instance) SoundManager::instance->PlayTitled(SONG);
    };
}

Vector3 EndingScene::Cube(SceneObject& parent, int index, const Material& look, SceneObject** made) {
    SceneObject* block = SceneObject::Create("Cube", &parent.transform());
    // The cube is 2 wide and its middle lies 1 below the returned point, so the walking surface is
    // at y 0 and neighbours touch: index 3 has its top at x 6 and covers 5 to 7.
    const Vector3 top{static_cast<float>(index) * 2.0f, 0, 0};
    block->transform().SetPosition(top - Vector3{0, 1, 0});
    block->transform().SetLocalScale({2, 2, 2});
    block->AddComponent<MeshRenderer>(MeshFactory::BevelledCube(), look);
    if (made) *made = block;
    return top;
}

// Every finished stage keeps the moves of its last clear; their sum is the journey in steps.
int EndingScene::MovesOfLastClears() {
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    int moves = 0;
    for (int w = 0; catalogue && w < catalogue->WorldCount(); ++w)
        for (int s = 0; s < catalogue->worlds[w].Levels.Count(); ++s) {
            std::string error;  // a stage not cleared yet has no replay
            // The replay is looked up by the stage's scene name with ".stage" added. One that
            // can't be loaded adds nothing, and its error text is dropped.
            if (auto replay = ReplayFile::Load(ReplayFile::PathFor(catalogue->worlds[w].Levels[s].SceneName + ".stage"), error))
                moves += static_cast<int>(replay->moves.size());
        }
    return moves;
}

// What rolls up the screen: thanks, the player's medals and stages, and who made the game.
std::string EndingScene::PlayedTimeLine(std::int64_t seconds) {
    // Zero and negative times give an empty string, which BuildCredits takes as a sign to leave
    // the line out.
    if (seconds <= 0) return "";
    // Whole sentences with their numbers as pieces, so the label finds each one's translation.
    if (seconds < 60) return Translations::Format(Translatable("Time played: {0} s"), {std::to_string(seconds)});
    // Whole minutes, rounded down: 3599 s reads as 59 min.
    if (seconds < 3600) return Translations::Format(Translatable("Time played: {0} min"), {std::to_string(seconds / 60)});
    char minutes[8];
    // 7500 s is 125 minutes; 125 % 60 is 5, written "05", and 7500 / 3600 is 2, giving "2 h 05
    // min". The remainder stays below 60, so two digits and the terminator fit the buffer.
    std::snprintf(minutes, sizeof minutes, "%02lld", static_cast<long long>(seconds / 60 % 60));
    return Translations::Format(Translatable("Time played: {0} h {1} min"), {std::to_string(seconds / 3600), minutes});
}

RectTransform* EndingScene::BuildCredits(SceneObject& journey, std::int64_t playedSeconds) {
    SceneObject* canvas = ui::ScreenCanvas("Credits", 1);
    // Under the journey's object, so the credits go when it does.
    canvas->transform().SetParent(&journey.transform(), false);
    int gold = 0, silver = 0, bronze = 0, finished = 0;
    for (const LevelData& level : SaveSystem::progress().levelsData) {
        // A level counts as finished by its played flag and adds to at most one medal count by its
        // rank, so the medals need not add up to the finished stages.
        finished += level.played ? 1 : 0;
        gold += level.rank == Rank::Gold ? 1 : 0;
        silver += level.rank == Rank::Silver ? 1 : 0;
        bronze += level.rank == Rank::Bronze ? 1 : 0;
    }
    auto count = [](const char* sentence, int n) { return Translations::Format(sentence, {std::to_string(n)}); };
    std::vector<std::pair<std::string, float>> lines = {
        {Translatable("Thank you for playing!"), 44},
        {count(Translatable("Stages finished: {0}"), finished), 32},
        {count(Translatable("Gold medals: {0}"), gold), 32},
        {count(Translatable("Silver medals: {0}"), silver), 32},
        {count(Translatable("Bronze medals: {0}"), bronze), 32}};
    // Left out at 0, as when no replay could be read.
    if (const int moves = MovesOfLastClears(); moves > 0)
        lines.push_back({count(Translatable("Steps and jumps of your last clears: {0}"), moves), 28});
    if (const std::string time = PlayedTimeLine(playedSeconds); !time.empty()) lines.push_back({time, 32});
    lines.insert(lines.end(), {
        {Translatable("Made by the Pobbin team"), 32},
        {Translatable("Stages, music and art made by us"), 28},
        {Translatable("Type: Comfortaa and DejaVu Sans"), 28}});
    // Taken once the optional lines are settled: eight to ten lines make a column 560 to 700 high.
    const float height = static_cast<float>(lines.size()) * 70;
    // From just above the path up to the top; each line fades in and out on the way.
    SceneObject* column = ui::Element(*canvas, "Credits", BOTTOM, {0, 300 - height}, {900, height});
    float y = 0;
    for (const auto& [text, size] : lines) {
        // y grows downwards from the column's top; labels 64 high in steps of 70 leave a gap of 6.
        ui::Label(*column, "Line", TOP, {0, -y}, {900, 64}, text, size, ui::INK);
        y += 70;
    }
    return &RectTransform::Of(*column);
}

}  // namespace pobbin
