// The stage editor from end to end, as a player meets it: a stage built from an empty grid with the
// keys, proven while it is made, given its medals and saved; played to Gold from "My stages"; shared
// as a code and imported in another player's data folder, where it is the same stage byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "app/ImportCommand.hpp"
#include "app/ScratchDataFolder.hpp"
#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/EditorScene.hpp"
#include "content/GameAssets.hpp"
#include "content/MyStagesPage.hpp"
#include "core/UnitMovement.hpp"
#include "editor/EditorView.hpp"
#include "editor/LiveProof.hpp"
#include "editor/MedalRuleSettings.hpp"
#include "editor/ShareCode.hpp"
#include "flow/GameManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "menus/MenuManager.hpp"
#include "platform/Input.hpp"
#include "platform/Application.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/Screen.hpp"
#include "platform/Time.hpp"
#include "platform/Translations.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "progress/MyStages.hpp"
#include "progress/MyStagesRecord.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/ReplayFile.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageText.hpp"

using namespace pobbin;

namespace {

struct EditorSceneTest : ::testing::Test {
    Harness h;

    void SetUp() override {
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error) && RegisterGameScenes(error)) << error;
    }
    void TearDown() override {
        SaveSystem::ResetForTests();
        StaticDataManager::ResetForTests();
        SceneManager::ClearRegistry();
    }

    void Open(const char* scene) {
        SceneManager::LoadNow(SceneManager::GetBuildIndexByName(scene));
        h.Step(2);
    }
    void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            h.input().Tap(k);
            h.Step();
        }
    }
    static EditorView* View() { return Object::FindObjectOfType<EditorView>(); }
    static Button* ButtonNamed(const std::string& name) {
        for (Button* b : Object::FindObjectsOfType<Button>(true))
            if (b->gameObject().name == name) return b;
        return nullptr;
    }
    static UnitMovement* Hero() {
        SceneObject* o = Object::FindWithTag("Player");
        return o ? o->GetComponent<UnitMovement>() : nullptr;
    }
    bool HeroIdle() {
        return h.StepUntil([] {
            UnitMovement* hero = Hero();
            return hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
                   hero->playerState == UnitMovement::UnitState::Idle;
        }, 10);
    }
};

TEST_F(EditorSceneTest, AStageMadeFromNothingIsProvenSavedPlayedToGoldAndSharedAsItself) {
    Open(EditorScene::SCENE_NAME);
    ASSERT_NE(View(), nullptr);
    using K = KeyCode;
    // Ground down the first column, a start facing up at its foot, the goal at its head; then a
    // jump's gap: the fourth cell is a hole and a fifth cell of ground beyond it carries the start.
    Keys({K::Space, K::DownArrow, K::Space, K::DownArrow, K::Space, K::DownArrow, K::DownArrow, K::Space});
    Keys({K::Tab, K::Tab, K::Space});                                    // the start, on (0, 4)
    Keys({K::UpArrow, K::UpArrow, K::UpArrow, K::UpArrow, K::Tab, K::Space});  // the goal, on (0, 0)
    Keys({K::Z, K::Y});                                                  // undone and done again
    const EditorSession& session = *View()->session;
    EXPECT_EQ(StageText::CellCode(session.stage.stage().At(0, 0)), "G");
    EXPECT_EQ(StageText::CellCode(session.stage.stage().At(0, 4)), "S^");

    ASSERT_TRUE(h.StepUntil([this] { return View()->lastProof().has_value(); }, 10));
    EXPECT_EQ(View()->lastProof()->Summary(), "solvable in 2 moves");  // the jump over the gap, a step up
    const std::string best = View()->lastProof()->grade.best;
    Keys({K::G, K::F2});                                                 // Set medals, Save
    EXPECT_EQ(session.stage.stage().moves, 1);
    EXPECT_EQ(session.stage.stage().jumps, 1);
    const MyStages mine(h.dataFolder());
    ASSERT_EQ(mine.Names(), std::vector<std::string>{"My stage"}) << session.message;
    const std::string text = *Storage::ReadAll(mine.PathOf("My stage"));

    // From the stage selection's "My stages" page, played to Gold.
    Open(ScenesPath::MainMenu);
    Object::FindObjectOfType<MenuManager>()->SetStageSelectionState();
    h.StepSeconds(1);
    ASSERT_NE(ButtonNamed("My stages button"), nullptr);
    ButtonNamed("My stages button")->Press();
    h.Step();
    ASSERT_NE(ButtonNamed("My stage"), nullptr);
    ButtonNamed("My stage")->Press();
    ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == MyStagesPage::SCENE_NAME; }, 5));
    h.StepSeconds(2);  // the transition uncovers the stage
    ASSERT_TRUE(HeroIdle());
    for (char move : best) {
        const char* binding = move == 'U' ? "Up" : move == 'R' ? "Right" : move == 'D' ? "Down" : move == 'L' ? "Left" : "Jump";
        h.input().Press(binding);
        h.Step();
        h.input().Release(binding);
        h.StepSeconds(0.8f);
    }
    MyStagesRecord record(h.dataFolder() / MyStagesRecord::FILE_NAME);
    ASSERT_TRUE(h.StepUntil([&] {
        record.Load();
        return record.Find("My stage", StageHash(text)).has_value();
    }, 5));
    EXPECT_EQ(record.Find("My stage", StageHash(text))->rank, Rank::Gold);
    EXPECT_FALSE(Storage::ReadAll(h.dataFolder() / "p.zud").has_value() &&
                 Storage::ReadAll(h.dataFolder() / "p.zud")->find("My stage") != std::string::npos)
        << "the progress record knows nothing of the player's stages";

    // Shared, and imported by another player: the same bytes, so a replay of one plays on the other.
    const std::string code = ShareCode::Encode(text);
    ScratchDataFolder other;
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(RunImportCommand({code, "--data-dir", other.folder().string()}, in, out, err), 0) << err.str();
    const std::string imported = *Storage::ReadAll(MyStages(other.folder()).PathOf("My stage"));
    EXPECT_EQ(StageHash(imported), StageHash(text));
    // The finish from "My stages" left its replay, tied to the stage's hash: the imported stage is
    // the one it was played on, so it plays there as it played here.
    std::string error;
    auto replay = ReplayFile::Load(h.dataFolder() / "replays" / "My stage.replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->hash, StageHash(imported));
    EXPECT_EQ(replay->moves, best);
}

// A test play comes back to the editor by every way out of the stage, finished or not, with the stage,
// the cursor, the view and the undo history as they were left.
TEST_F(EditorSceneTest, EveryWayOutOfATestPlayComesBackToTheEditorAsItWasLeft) {
    Open(EditorScene::SCENE_NAME);
    ASSERT_NE(View(), nullptr);
    EditorSession& session = *View()->session;
    // One step up from the start reaches the goal.
    ASSERT_EQ(session.stage.Paint(2, 3, Brush{PieceKind::Start}), "");
    ASSERT_EQ(session.stage.Paint(2, 2, Brush{PieceKind::Goal}), "");
    // The pause and the results both have a "Main menu": the one on screen.
    auto shown = [](const char* name) -> Button* {
        for (Button* b : Object::FindObjectsOfType<Button>(false))
            if (b->gameObject().name == name && b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    };
    auto pressButton = [&](const char* name) {
        ASSERT_NE(shown(name), nullptr) << name;
        shown(name)->Press();
    };
    auto tap = [this](KeyCode k) {
        h.input().Tap(k);
        h.Step();
    };
    auto finish = [&] {
        ASSERT_TRUE(HeroIdle());
        h.input().Press("Up");
        h.Step();
        h.input().Release("Up");
        ASSERT_TRUE(h.StepUntil([&] { return shown("Main menu") != nullptr; }, 5));
        h.Step();
        EXPECT_EQ(shown("Back to editor"), nullptr) << "the results have their own way back; the corner's steps aside";
    };
    auto pause = [this] {
        ASSERT_TRUE(HeroIdle());
        h.input().Tap(KeyCode::Escape);
        h.Step();
    };
    struct Exit {
        const char* how;
        std::function<void()> leave;
    };
    const Exit exits[] = {
        {"the pause's menu button", [&] { pause(); pressButton("Main menu"); }},
        {"Escape, then E while paused", [&] { pause(); tap(KeyCode::E); }},
        {"finished, the results' button", [&] { finish(); pressButton("Main menu"); }},
        {"finished, the results' back key", [&] { finish(); tap(KeyCode::Escape); }},
        {"finished, the pad's East", [&] {
             finish();
             h.input().PressButton(GamepadButton::East);
             h.Step();
             h.input().ReleaseButton(GamepadButton::East);
         }},
        {"the Back to editor button", [&] { pressButton("Back to editor"); }},
        {"F5", [&] { tap(KeyCode::F5); }},
        {"the pad's Back", [&] {
             h.input().PressButton(GamepadButton::Back);
             h.Step();
             h.input().ReleaseButton(GamepadButton::Back);
         }},
    };
    int n = 0;
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.how);
        // An edit to undo after, a cursor and a view of its own each time.
        const int column = n % 7, row = n < 7 ? 0 : 6;
        ++n;
        ASSERT_EQ(session.stage.Paint(column, row, Brush{PieceKind::Wall}), "");
        View()->Refresh();
        session.column = column;
        session.row = 5;
        session.topView = column % 2 == 1;
        const std::string text = session.stage.Text();
        View()->TestPlay();
        ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == EditorScene::PLAY_SCENE_NAME; }, 5));
        h.StepSeconds(2);  // the transition uncovers the stage
        exit.leave();
        ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == EditorScene::SCENE_NAME && View(); }, 5))
            << "left for " << SceneManager::GetActiveScene().name();
        h.StepSeconds(2);  // and uncovers the editor
        EXPECT_EQ(View()->session, &session);
        EXPECT_EQ(session.stage.Text(), text);
        EXPECT_EQ(session.column, column);
        EXPECT_EQ(session.row, 5);
        EXPECT_EQ(session.topView, column % 2 == 1);
        EXPECT_EQ(Time::timeScale, 1.0f) << "a pause left behind stops the editor's clock";
        // The wall just painted is the last edit: undone, the cell is a hole again; redone, it is back.
        ASSERT_TRUE(session.stage.Undo());
        EXPECT_EQ(StageText::CellCode(session.stage.stage().At(column, row)), "~");
        ASSERT_TRUE(session.stage.Redo());
    }
}

// The medal rule's shares have their own controls, are kept as the player's preferences, and are
// what Set medals uses.
TEST_F(EditorSceneTest, TheMedalSharesAreSetOnScreenKeptAndUsedBySetMedals) {
    Preferences::SetInt(MedalRuleSettings::SILVER_KEY, 50);  // from an earlier session
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->silverShareLabel->text, "Silver +50 %");
    EXPECT_EQ(view->bronzeShareLabel->text, "Bronze +25 %");
    // A stage of 32 moves at best.
    std::string error;
    auto shipped = StageFile::Load(GameDataFolder() / "stages" / "Level610.stage", error);
    ASSERT_TRUE(shipped) << error;
    EditableStage& stage = view->session->stage;
    ASSERT_EQ(stage.Replace(*shipped), "");
    view->Refresh();
    for (int i = 0; i < 12; ++i) ButtonNamed("Silver +")->Press();  // past the whole optimum: held there
    ButtonNamed("Bronze -")->Press();
    Keys({KeyCode::F9, KeyCode::F9, KeyCode::F9, KeyCode::F6});       // Bronze up three steps, Silver down one
    h.Step();
    EXPECT_EQ(view->silverShareLabel->text, "Silver +95 %");
    EXPECT_EQ(view->bronzeShareLabel->text, "Bronze +35 %");
    EXPECT_EQ(Preferences::GetInt(MedalRuleSettings::SILVER_KEY), 95);
    EXPECT_EQ(Preferences::GetInt(MedalRuleSettings::BRONZE_KEY), 35);
    // The proof runs on a thread of its own, in the machine's time, not the harness's.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!view->lastProof() && std::chrono::steady_clock::now() < deadline) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(view->lastProof().has_value());
    ASSERT_EQ(view->lastProof()->grade.optimum, 32);
    ButtonNamed("Set medals")->Press();
    EXPECT_EQ(stage.stage().moves + stage.stage().jumps, 32);
    EXPECT_EQ(stage.stage().silverMoves, 31) << "95 % of 32 is 30.4, rounded up";
    EXPECT_EQ(stage.stage().bronzeMoves, 12) << "35 % of 32 is 11.2";
}

TEST_F(EditorSceneTest, AMoversPathAndCountdownAreSetFromTheKeys) {
    Open(EditorScene::SCENE_NAME);
    ASSERT_NE(View(), nullptr);
    using K = KeyCode;
    for (int i = 0; i < 11; ++i) Keys({K::Tab});  // from ground along the palette to the mover
    Keys({K::Space, K::M, K::RightArrow, K::RightArrow, K::DownArrow, K::Backspace, K::O, K::M, K::T, K::I});
    const auto& pieces = View()->session->stage.stage().pieces;
    ASSERT_EQ(pieces.size(), 1u);
    const StageDescription::Piece& mover = pieces.begin()->second;
    EXPECT_EQ(mover.path, (std::vector<Direction>{Direction::Right, Direction::Right})) << "the placeholder step gave way";
    EXPECT_TRUE(mover.loop);
    EXPECT_EQ(mover.countdown.cooldown, 2);
    EXPECT_EQ(mover.countdown.startingCount, 2);
    EXPECT_FALSE(View()->pathMode());
    Keys({K::Z});  // the countdown's start, taken back
    EXPECT_EQ(View()->session->stage.stage().pieces.begin()->second.countdown.startingCount, 1);
}

// The settings the keys alone reached before have buttons, and so do those no key reached.
TEST_F(EditorSceneTest, ThePieceSettingButtonsSetWhatTheCursorIsOn) {
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    EditableStage& stage = view->session->stage;
    // A mover a, a barrier b, a turner c, swappers, then a switch d (driving a, b and c).
    const std::pair<PieceKind, int> made[] = {{PieceKind::Mover, 0}, {PieceKind::Barrier, 1}, {PieceKind::Turner, 2},
                                              {PieceKind::Swapper, 3}, {PieceKind::Switch, 4}};
    for (auto [kind, column] : made) ASSERT_EQ(stage.Paint(column, 0, Brush{kind}), "");
    view->Refresh();
    auto at = [&](int column, std::initializer_list<const char*> buttons) {
        view->session->column = column;
        view->session->row = 0;
        for (const char* b : buttons) {
            ASSERT_NE(ButtonNamed(b), nullptr) << b;
            ButtonNamed(b)->Press();
            h.Step();
        }
    };
    auto piece = [&](char letter) { return stage.stage().pieces.at(letter); };
    at(1, {"Height", "Time"});
    EXPECT_FLOAT_EQ(piece('b').elevation, 3);
    EXPECT_FLOAT_EQ(piece('b').duration, 0.5f);
    at(2, {"Way", "Way", "Every", "First"});
    EXPECT_EQ(piece('c').rotation, RotationType::Flip);
    EXPECT_EQ(piece('c').countdown.cooldown, 2);
    EXPECT_EQ(piece('c').countdown.startingCount, 2);
    at(3, {"Way"});
    EXPECT_EQ(stage.stage().swappers->solid, 'b');
    ASSERT_EQ(piece('d').drives, (std::vector<char>{'a', 'b', 'c'}));
    at(4, {"Drives"});  // picks the switch
    at(0, {"Drives"});  // takes the mover away
    at(2, {"Drives"});  // and the turner
    EXPECT_EQ(piece('d').drives, (std::vector<char>{'b'}));
    at(1, {"Drives"});
    EXPECT_EQ(piece('d').drives, (std::vector<char>{'b'})) << "a switch keeps one piece to drive";
    EXPECT_NE(view->session->message.find("at least one"), std::string::npos) << view->session->message;
    at(0, {"Drives"});
    EXPECT_EQ(piece('d').drives, (std::vector<char>{'b', 'a'}));
    // Each was one edit: undone one by one, back to the stage as painted.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(stage.Undo()) << i;
    EXPECT_EQ(piece('d').drives, (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_FLOAT_EQ(piece('b').elevation, 2);
}

TEST_F(EditorSceneTest, AClickPaintsTheCellUnderItAndAClickBesideTheGridNothing) {
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
    const Vector3 ndc = camera->WorldToViewport(view->session->stage.stage().CellPosition(3, 2), w / h);
    const std::string before = view->session->stage.Text();
    view->PaintAtScreen(2, h - 2, false);  // the sky at the top left corner
    EXPECT_EQ(view->session->stage.Text(), before);
    view->PaintAtScreen((ndc.x + 1) / 2 * w, (ndc.y + 1) / 2 * h, false);
    EXPECT_EQ(StageText::CellCode(view->session->stage.stage().At(3, 2)), ".");
    view->PaintAtScreen((ndc.x + 1) / 2 * w, (ndc.y + 1) / 2 * h, true);
    EXPECT_EQ(StageText::CellCode(view->session->stage.stage().At(3, 2)), "~");
}

// A finger looks before it paints: a tap away from the cursor moves the cursor and says what is there,
// a tap on the cursor's cell paints, a drag from there paints each cell it crosses; the mouse paints
// where it clicks.
TEST_F(EditorSceneTest, ATapMovesTheCursorATapOnTheCursorPaintsAndADragFromItPaintsOn) {
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    EditableStage& stage = view->session->stage;
    ASSERT_EQ(stage.Paint(4, 2, Brush{PieceKind::Mover}), "");
    view->Refresh();
    h.Step();
    auto at = [&](int column, int row) {
        const float w = static_cast<float>(Input::screenWidth()), ht = static_cast<float>(Input::screenHeight());
        const Vector3 ndc = Camera::main()->WorldToViewport(stage.stage().CellPosition(column, row, 0), w / ht);
        return Vector2{(ndc.x + 1) / 2 * w, (ndc.y + 1) / 2 * ht};
    };
    auto tap = [&](int column, int row) {
        h.input().Touch(0, at(column, row));
        h.Step();
        h.input().Lift(0);
        h.Step();
    };
    auto code = [&](int column, int row) { return StageText::CellCode(stage.stage().At(column, row)); };
    const std::string before = stage.Text();
    tap(4, 2);  // the cursor is on 0,0: this only moves it
    EXPECT_EQ(stage.Text(), before) << "nothing painted over the mover";
    EXPECT_EQ(view->session->column, 4);
    EXPECT_EQ(view->session->row, 2);
    EXPECT_NE(view->pieceLabel->text.find("mover a"), std::string::npos) << view->pieceLabel->text;
    tap(4, 2);  // now on the cursor: the ground in hand goes there
    EXPECT_EQ(code(4, 2), ".");
    // A cell that is no piece is described too.
    ASSERT_EQ(stage.Paint(1, 3, Brush{PieceKind::Push, Direction::Right}), "");
    view->Refresh();
    tap(1, 3);
    EXPECT_EQ(view->pieceLabel->text, "push right, force 1");
    ASSERT_EQ(stage.Undo(), true);
    view->Refresh();
    tap(4, 2);  // the cursor back on 4,2
    // A drag from the cursor's cell paints on as it goes; one begun elsewhere does not.
    ASSERT_EQ(stage.Paint(4, 2, Brush{PieceKind::Hole}), "");
    auto drag = [&](std::initializer_list<int> columns, int row) {
        for (int column : columns) {
            h.input().Touch(0, at(column, row));
            h.Step();
        }
        h.input().Lift(0);
        h.Step();
    };
    drag({4, 5, 6}, 2);
    EXPECT_EQ(code(4, 2) + code(5, 2) + code(6, 2), "...");
    EXPECT_EQ(view->session->column, 6);
    drag({2, 1, 0}, 4);
    EXPECT_EQ(code(2, 4) + code(1, 4) + code(0, 4), "~~~");
    EXPECT_EQ(view->session->column, 2) << "the drag's first cell took the cursor, nothing more";
    // The mouse paints where it clicks, cursor or not.
    h.input().MouseDown(at(1, 1));
    h.Step();
    h.input().MouseUp();
    h.Step();
    EXPECT_EQ(code(1, 1), ".");
}

// At every shape of window the editor's buttons and labels stay on screen, none covers another or the
// grid, and upright its words are at least the art direction's 28 units, on a phone of a 720-wide
// canvas (scaled by the width, as the HUD there); wide, none is under its 22.
TEST_F(EditorSceneTest, TheEditorFitsWideSquareAndUprightWindowsWithLabelsAtTheirSize) {
    std::string error;
    auto shipped = StageFile::Load(GameDataFolder() / "stages" / "Level610.stage", error);
    ASSERT_TRUE(shipped) << error;
    Open(EditorScene::SCENE_NAME);
    View()->session->stage.Replace(*shipped);
    View()->Refresh();
    struct Box {
        float left, bottom, right, top;
        std::string name;
        bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
        bool Contains(Vector2 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
    };
    auto boxOf = [](SceneObject& o) {
        const std::array<Vector2, 4> c = RectTransform::Of(o).GetWorldCorners();
        return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y), o.name};
    };
    // The screen's size is the run's: given back as it was, whatever happens here.
    struct ScreenKept {
        int width = Input::screenWidth(), height = Input::screenHeight();
        ~ScreenKept() {
            Screen::ResetForTests();
            Input::SetScreenSize(width, height);
        }
    } kept;
    const struct {
        int width, height;
        bool tall, phone;
    } sizes[] = {{1280, 720, false, false}, {800, 600, false, false}, {720, 1280, true, true},
                 {390, 844, true, true},    {600, 800, true, false},  {1280, 720, false, false}};
    for (const auto& [width, height, tall, phone] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::width = width;
        Screen::height = height;
        Input::SetScreenSize(width, height);
        h.Step(2);  // the screen turned: the layout is made again
        SceneObject* canvas = Object::Find("Editor canvas");
        ASSERT_NE(canvas, nullptr);
        const float scale = canvas->GetComponent<CanvasScaler>()->ScaleFactorFor({static_cast<float>(width), static_cast<float>(height)});
        if (phone) {
            EXPECT_FLOAT_EQ(scale, width / 720.0f) << "on a phone the canvas is 720 wide, as the HUD's";
        }
        // Buttons, and the labels that are not a button's own.
        std::vector<Box> boxes;
        for (Button* b : canvas->GetComponentsInChildren<Button>()) boxes.push_back(boxOf(b->gameObject()));
        for (Text* t : canvas->GetComponentsInChildren<Text>()) {
            // Every word at the art direction's size for labels and buttons (a long one shrinks to fit its box).
            EXPECT_GE(t->fontSize, 28) << t->gameObject().name << " \"" << t->text << "\"";
            if (!t->transform().parent()->gameObject().GetComponent<Image>() && !t->text.empty()) boxes.push_back(boxOf(t->gameObject()));
        }
        ASSERT_GE(boxes.size(), 40u);
        const Box window{0, 0, static_cast<float>(width), static_cast<float>(height), "window"};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= window.right && b.top <= window.top) << b.name << " leaves the window";
            for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(b.Overlaps(boxes[j])) << b.name << " covers " << boxes[j].name;
        }
        // No cell of the grid under a button or a label.
        const StageDescription& stage = View()->session->stage.stage();
        for (int r = 0; r < stage.rows; ++r)
            for (int c = 0; c < stage.columns; ++c) {
                const Vector3 ndc = Camera::main()->WorldToViewport(stage.CellPosition(c, r, stage.At(c, r).level),
                                                                    static_cast<float>(width) / static_cast<float>(height));
                const Vector2 at{(ndc.x + 1) / 2 * static_cast<float>(width), (ndc.y + 1) / 2 * static_cast<float>(height)};
                EXPECT_TRUE(window.Contains(at)) << "cell " << c << "," << r;
                for (const Box& b : boxes) EXPECT_FALSE(b.Contains(at)) << b.name << " covers cell " << c << "," << r;
            }
    }
}

TEST_F(EditorSceneTest, MyStagesShowsEightAtATimeAndMoreShowsTheRest) {
    const MyStages mine(h.dataFolder());
    std::string error;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(mine.Save("Mine " + std::to_string(i), "grid\n S^ G\nend\n", error)) << error;
    Open(ScenesPath::MainMenu);
    Object::FindObjectOfType<MenuManager>()->SetStageSelectionState();
    h.StepSeconds(1);
    ButtonNamed("My stages button")->Press();
    h.Step();
    auto shown = [] {
        int n = 0;
        for (Button* b : Object::FindObjectsOfType<Button>(false)) n += b->gameObject().name.rfind("Mine ", 0) == 0;
        return n;
    };
    EXPECT_EQ(shown(), 8);
    EXPECT_NE(ButtonNamed("Mine 0"), nullptr);
    ButtonNamed("More")->Press();
    h.Step();
    EXPECT_EQ(shown(), 2);
    EXPECT_NE(ButtonNamed("Mine 9"), nullptr);
}

// On a phone held upright the card of the player's stages is laid out anew: one column, inside the
// screen, every button a finger's height and none over another.
TEST_F(EditorSceneTest, MyStagesFitsAPhoneHeldUpright) {
    const MyStages mine(h.dataFolder());
    std::string error;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(mine.Save("Mine " + std::to_string(i), "grid\n S^ G\nend\n", error)) << error;
    const int keptWidth = Input::screenWidth(), keptHeight = Input::screenHeight();
    Screen::width = 390;
    Screen::height = 844;
    Input::SetScreenSize(390, 844);
    Application::isMobilePlatform = true;
    Open(ScenesPath::MainMenu);
    Object::FindObjectOfType<MenuManager>()->SetStageSelectionState();
    h.StepSeconds(1);
    ButtonNamed("My stages button")->Press();
    h.Step(2);
    struct Box {
        float left, bottom, right, top;
        std::string name;
    };
    auto boxOf = [](SceneObject& o) {
        const std::array<Vector2, 4> c = RectTransform::Of(o).GetWorldCorners();
        return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y), o.name};
    };
    SceneObject* card = Object::Find("My stages");
    ASSERT_NE(card, nullptr);
    // The card's own buttons (the title page has a "Make a stage" of its own).
    std::vector<Box> buttons;
    for (Button* b : card->GetComponentsInChildren<Button>()) buttons.push_back(boxOf(b->gameObject()));
    EXPECT_EQ(buttons.size(), 11u) << "eight stages, Make a stage, Close and More";
    const Box c = boxOf(*card);
    EXPECT_TRUE(c.left >= 0 && c.bottom >= 0 && c.right <= 390 && c.top <= 844) << "the card leaves the screen" << c.left << "," << c.bottom << " " << c.right << "," << c.top << " size " << RectTransform::Of(*card).sizeDelta().x;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Box& b = buttons[i];
        EXPECT_TRUE(b.left >= c.left && b.bottom >= c.bottom && b.right <= c.right && b.top <= c.top) << b.name << " leaves the card";
        EXPECT_GE(b.top - b.bottom, 44) << b.name << " is not a finger's height";
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Box& o = buttons[j];
            EXPECT_FALSE(b.left < o.right && o.left < b.right && b.bottom < o.top && o.bottom < b.top) << b.name << " covers " << o.name;
        }
    }
    Application::isMobilePlatform = false;
    Screen::ResetForTests();
    Input::SetScreenSize(keptWidth, keptHeight);
}

TEST_F(EditorSceneTest, PasteCodeOpensAGoodCodeAndRefusesABadOneChangingNothing) {
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    const std::filesystem::path file = h.dataFolder() / "stage-code.txt";
    struct Case {
        std::string code;  // empty: no file at all
        std::string says;
    };
    const std::string good = ShareCode::Encode("name Pasted\ngrid\n G\n .\n S^\nend\n");
    const Case refused[] = {
        {"", "there is no code to paste"},
        {good.substr(0, good.size() / 2), "cut short"},
        {ShareCode::Encode("grid\n S^\nend\n"), "cannot play"},
    };
    for (const Case& c : refused) {
        if (c.code.empty()) std::filesystem::remove(file);
        else ASSERT_TRUE(Storage::WriteAtomic(file, c.code));
        const std::string before = view->session->stage.Text();
        view->PasteCode();
        h.Step();  // a paste answers on the frame after
        EXPECT_EQ(view->session->stage.Text(), before);
        EXPECT_NE(view->session->message.find(c.says), std::string::npos) << view->session->message;
    }
    ASSERT_TRUE(Storage::WriteAtomic(file, good + "\n"));
    view->PasteCode();
    h.Step();
    EXPECT_EQ(view->session->stage.stage().name, "Pasted");
    EXPECT_EQ(view->session->stage.rows(), 3);
    ASSERT_TRUE(view->session->stage.Undo()) << "a paste is one edit, undone as one";
    EXPECT_EQ(view->session->stage.rows(), EditorSession::START_SIDE);
}

// The editor's lines in German, from the shipped catalogue: each whole line translated with its
// pieces in place, the format's refusal and the piece's name too, a stage's own name as written; the
// English of the same lines unchanged.
TEST_F(EditorSceneTest, TheLiveLinesReadInTheLanguageOfTheCatalogue) {
    const std::filesystem::path locale = std::filesystem::path(POBBIN_BINARY_DIR) / "data" / "locale";
    if (!std::filesystem::exists(locale / "de" / "LC_MESSAGES" / "pobbin.mo")) GTEST_SKIP() << "no compiled catalogues (no msgfmt)";
    Translations german;
    german.SetFolder(locale);
    ASSERT_TRUE(german.Use("de"));
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    view->Save();  // an empty grid: no start
    const struct {
        Text* label;
        const char* english;
        const char* shown;
    } lines[] = {
        {view->brushLabel.Get(), "In hand: ground   7 x 7   cell 0,0", "In der Hand: Boden   7 x 7   Feld 0,0"},
        {view->proofLabel.Get(), "not playable yet", "noch nicht spielbar"},
        {view->gradeLabel.Get(), "the stage has no start", "das Level hat keinen Start"},
        {view->messageLabel.Get(), "cannot save yet: the stage has no start (S^ S> Sv S<)",
         "noch nicht speicherbar: das Level hat keinen Start (S^ S> Sv S<)"},
        {view->silverShareLabel.Get(), "Silver +25 %", "Silber +25 %"},
        {view->medalLabel.Get(), "Gold 0+0  Silver +2+1  Bronze +3+2", "Gold 0+0  Silber +2+1  Bronze +3+2"},
    };
    for (const auto& line : lines) {
        ASSERT_NE(line.label, nullptr) << line.english;
        EXPECT_EQ(line.label->text, line.english);
        EXPECT_EQ(line.label->Shown(&german), line.shown);
    }

    // A pasted code: the format's refusal inside the code's, with a piece's letter; then a stage whose
    // name is a word of the catalogue, shown as its maker wrote it.
    const std::filesystem::path file = h.dataFolder() / "stage-code.txt";
    const std::pair<std::string, const char*> pasted[] = {
        {ShareCode::Encode("grid\n S^ a G\nend\nmover a path=RR\n"),
         "nicht eingefügt: der Code enthält ein Level, das das Spiel nicht spielen kann (code:4: der Weg von Schieber 'a' verlässt das Raster)"},
        {ShareCode::Encode("name Goal\ngrid\n G\n .\n S^\nend\n"), "„Goal“ eingefügt"},
    };
    for (const auto& [code, shown] : pasted) {
        ASSERT_TRUE(Storage::WriteAtomic(file, code));
        view->PasteCode();
        h.Step();  // a paste answers on the frame after
        EXPECT_EQ(view->messageLabel->Shown(&german), shown) << view->session->message;
    }
}

TEST_F(EditorSceneTest, APadAloneReachesEveryControlOnScreen) {
    Open(EditorScene::SCENE_NAME);
    EditorView* view = View();
    ASSERT_NE(view, nullptr);
    auto press = [&](GamepadButton b) {
        h.input().PressButton(b);
        h.Step();
        h.input().ReleaseButton(b);
        h.Step();
    };
    auto selected = [] {
        SceneObject* o = EventSystem::current() ? EventSystem::current()->currentSelectedGameObject() : nullptr;
        return o ? o->name : std::string();
    };
    press(GamepadButton::Start);
    ASSERT_TRUE(view->buttonsMode());
    EXPECT_EQ(selected(), "Test play");
    // Walk the buttons with the D-pad from every one reached, until no new one turns up: every button
    // the editor shows must be among them.
    std::set<std::string> reached{selected()}, all;
    for (Button* b : Object::FindObjectsOfType<Button>()) all.insert(b->gameObject().name);
    ASSERT_GE(all.size(), 30u) << "the palette, the actions, the grid size and Menu";
    std::vector<std::string> todo{selected()};
    const GamepadButton pad[] = {GamepadButton::DPadUp, GamepadButton::DPadDown, GamepadButton::DPadLeft, GamepadButton::DPadRight};
    while (!todo.empty()) {
        const std::string from = todo.back();
        todo.pop_back();
        for (GamepadButton d : pad) {
            EventSystem::current()->SetSelectedGameObject(&ButtonNamed(from)->gameObject());
            press(d);
            if (reached.insert(selected()).second) todo.push_back(selected());
        }
    }
    EXPECT_EQ(reached, all);
    // And South presses what is selected, the grid's size and the palette among them.
    struct Case {
        const char* button;
        std::function<bool()> done;
    } cases[] = {
        {"Width +", [&] { return view->session->stage.columns() == EditorSession::START_SIDE + 1; }},
        {"Depth -", [&] { return view->session->stage.rows() == EditorSession::START_SIDE - 1; }},
        {"Wall", [&] { return view->session->kind() == PieceKind::Wall; }},
        {"View", [&] { return view->session->topView; }},
        {"Save", [&] { return view->session->message.find("cannot save yet") != std::string::npos; }},
        {"Test play", [&] { return view->session->message.find("cannot play yet") != std::string::npos; }},
    };
    for (const Case& c : cases) {
        EventSystem::current()->SetSelectedGameObject(&ButtonNamed(c.button)->gameObject());
        press(GamepadButton::South);
        EXPECT_TRUE(c.done()) << c.button << ": " << view->session->message;
    }
    // East gives the pad back to the grid: the D-pad moves the cursor again.
    press(GamepadButton::East);
    EXPECT_FALSE(view->buttonsMode());
    EXPECT_EQ(selected(), "");
    press(GamepadButton::DPadRight);
    EXPECT_EQ(view->session->column, 1);
}

}  // namespace
