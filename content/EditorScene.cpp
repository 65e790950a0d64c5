#include "content/EditorScene.hpp"

#include "content/LoaderScene.hpp"
#include "content/StageBuilder.hpp"
#include "content/UiParts.hpp"
#include "editor/EditorLayout.hpp"
#include "editor/FileClipboard.hpp"
#include "editor/EditorSessionHolder.hpp"
#include "editor/EditorView.hpp"
#include "editor/ShareCode.hpp"
#include "editor/TestPlayReturn.hpp"
#include "editor/ZlibDeflater.hpp"
#include "flow/GameManager.hpp"
#include "flow/SceneTransition.hpp"
#include "flow/StageHistory.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Sky.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "progress/MyStages.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP_LEFT{0, 1}, TOP_RIGHT{1, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f}, RIGHT{1, 0.5f}, TOP{0.5f, 1};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);

// Short names for the palette's buttons, in the order of ALL_PIECE_KINDS.
constexpr const char* PALETTE_LABELS[] = {"Hole", "Ground", "Wall",  "Start", "Goal",   "Push",   "Spin",   "Warp",
                                          "Crumble", "Swapper", "Door", "Gem", "Mover", "Barrier", "Turner", "Switch"};

std::string SaveStage(EditorSession& session) {
    const MyStages mine(Storage::DataFolder());
    if (session.savedName.empty()) session.savedName = mine.FreeName(MyStages::NameFrom(session.stage.stage().name));
    std::string error;
    if (!mine.Save(session.savedName, session.stage.Text(), error)) return "not saved: " + error;
    return "saved as \"" + session.savedName + "\" in My stages";
}

void BuildCameraAndLight() {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 38;
    cam->AddComponent<Sky>();
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{0.45f, -1.0f, 0.55f}));
    sun->AddComponent<Light>();
}

void BuildPalette(SceneObject& canvas, Ref<EditorView> view, EditorLayout& layout) {
    SceneObject* bar = ui::Element(canvas, "Palette", BOTTOM, {0, 12}, {1240, 124});
    layout.palette = bar;
    for (std::size_t i = 0; i < ALL_PIECE_KINDS.size(); ++i) {
        Button* b = ui::TextButton(*bar, PALETTE_LABELS[i], {0.5f, 0}, {0, 0}, {146, 54}, PALETTE_LABELS[i], [view, i] {
            if (!view || !view->session) return;
            view->session->palette = i;
            view->NextPiece(0);
        }, {false, 22});
        layout.buttons.push_back(&b->gameObject());
    }
}

void BuildActions(SceneObject& canvas, Ref<EditorView> view) {
    auto act = [view](void (EditorView::*f)()) {
        return [view, f] {
            if (view) (view.Get()->*f)();
        };
    };
    struct Action {
        const char* label;
        void (EditorView::*f)();
        bool primary;
    };
    const Action left[] = {{"Undo", &EditorView::Undo, false}, {"Redo", &EditorView::Redo, false},
                           {"Turn", &EditorView::Turn, false}, {"View", &EditorView::ToggleView, false}};
    const Action right[] = {{"Test play", &EditorView::TestPlay, true}, {"Set medals", &EditorView::SetMedals, false},
                            {"Save", &EditorView::Save, false},          {"Copy code", &EditorView::CopyCode, false}};
    ui::TextButton(canvas, "Paste code", RIGHT, {-20, 120 - 4 * 64.0f}, {190, 54}, "Paste code", act(&EditorView::PasteCode), {false, 24});
    for (int i = 0; i < 4; ++i) {
        const float y = 120 - i * 64.0f;
        ui::TextButton(canvas, left[i].label, LEFT, {20, y}, {170, 54}, left[i].label, act(left[i].f), {left[i].primary, 24});
        Button* b = ui::TextButton(canvas, right[i].label, RIGHT, {-20, y}, {190, 54}, right[i].label, act(right[i].f), {right[i].primary, 24});
        if (i == 0) view->firstButton = &b->gameObject();
    }
    // The grid's size: a row for its width and one for its depth, each with a minus and a plus.
    const struct {
        const char* label;
        int columns, rows;
    } sizes[] = {{"Width", 1, 0}, {"Depth", 0, 1}};
    for (int i = 0; i < 2; ++i) {
        const float y = -150 - i * 54.0f;
        const int dc = sizes[i].columns, dr = sizes[i].rows;
        ui::Label(canvas, sizes[i].label, LEFT, {20, y}, {80, 48}, sizes[i].label, 22, ui::INK, UiAlignment::MiddleLeft);
        for (int sign : {-1, 1})
            ui::TextButton(canvas, std::string(sizes[i].label) + (sign < 0 ? " -" : " +"), LEFT, {sign < 0 ? 96.0f : 144.0f, y},
                           {44, 44}, sign < 0 ? "-" : "+", [view, dc, dr, sign] {
                               if (view && view->session)
                                   view->Resize(view->session->stage.columns() + sign * dc, view->session->stage.rows() + sign * dr);
                           }, {false, 26});
    }
    ui::TextButton(canvas, "Menu", TOP_RIGHT, {-20, -20}, {150, 54}, "Menu", [view] {
        if (view && view->leave) view->leave();
    }, {false, 24});
}

// The settings of the piece under the cursor, one button each, in a row over the message line.
void BuildPieceSettings(SceneObject& canvas, Ref<EditorView> view, EditorLayout& layout) {
    const struct {
        const char* label;
        void (EditorView::*f)();
    } settings[] = {{"Path", &EditorView::TogglePathMode}, {"Every", &EditorView::StepEvery}, {"First", &EditorView::StepFirst},
                    {"Pivot", &EditorView::SetPivot},      {"Height", &EditorView::StepHeight}, {"Time", &EditorView::StepDuration},
                    {"Way", &EditorView::StepWay},         {"Drives", &EditorView::Wire}};
    constexpr float STEP = 106;
    SceneObject* bar = ui::Element(canvas, "Piece settings", BOTTOM, {0, 180}, {STEP * std::size(settings), 46});
    layout.settings = bar;
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        auto f = settings[i].f;
        ui::TextButton(*bar, settings[i].label, TOP_LEFT, {STEP * static_cast<float>(i), 0}, {100, 46}, settings[i].label, [view, f] {
            if (view) (view.Get()->*f)();
        }, {false, 20});
    }
}

void BuildLabels(SceneObject& canvas, EditorView& view) {
    ui::Label(canvas, "Title", TOP_LEFT, {24, -16}, {520, 60}, "Make a stage", 48, ui::INK, UiAlignment::MiddleLeft);
    view.brushLabel = ui::Label(canvas, "Brush", TOP_LEFT, {24, -80}, {640, 34}, "", 24, CAPTION, UiAlignment::MiddleLeft);
    view.pieceLabel = ui::Label(canvas, "Piece", TOP_LEFT, {24, -114}, {640, 30}, "", 22, CAPTION, UiAlignment::MiddleLeft);
    view.proofLabel = ui::Label(canvas, "Proof", TOP_RIGHT, {-190, -18}, {620, 40}, "", 28, ui::INK, UiAlignment::MiddleRight);
    view.gradeLabel = ui::Label(canvas, "Grade", TOP_RIGHT, {-190, -60}, {620, 30}, "", 22, CAPTION, UiAlignment::MiddleRight);
    view.medalLabel = ui::Label(canvas, "Medals", TOP_RIGHT, {-190, -92}, {620, 30}, "", 22, CAPTION, UiAlignment::MiddleRight);
    view.messageLabel = ui::Label(canvas, "Message", BOTTOM, {0, 146}, {1000, 32}, "", 24, ui::INK);
}
}  // namespace

EditorSession& EditorScene::Session(const std::filesystem::path& file) {
    if (auto* holder = Object::FindObjectOfType<EditorSessionHolder>()) return holder->session;
    SceneObject* keep = SceneObject::Create("Editor session");
    Object::DontDestroyOnLoad(keep);
    EditorSession& session = keep->AddComponent<EditorSessionHolder>()->session;
    if (file.empty()) return session;
    std::string error;
    if (auto stage = StageFile::Load(file, error)) {
        session.stage = EditableStage(std::move(*stage));
        session.savedName = MyStages::NameFault(file.stem().string()).empty() ? file.stem().string() : "";
    } else {
        session.message = error;  // the editor opens empty and says why
    }
    return session;
}

void EditorScene::Register(const std::filesystem::path& file, EditorPlatform platform) {
    SceneManager::Register(SCENE_NAME, [file, platform](Scene&) { Build(file, platform); });
    SceneManager::Register(PLAY_SCENE_NAME, [](Scene&) { BuildPlay(); });
}

void EditorScene::Build(const std::filesystem::path& file, EditorPlatform platform) {
    LoaderScene::BuildTransition();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    BuildCameraAndLight();
    EditorSession& session = Session(file);

    auto* view = SceneObject::Create("Editor")->AddComponent<EditorView>();
    view->session = &session;
    view->grid = SceneObject::Create("Grid");
    view->save = SaveStage;
    // Without the build's own clipboard, codes go to a file beside the save; without its own
    // compression, zlib's.
    if (!platform.clipboard) view->ownClipboard = std::make_unique<FileClipboard>(Storage::DataFolder() / CODE_FILE);
    if (!platform.deflater) view->ownDeflater = std::make_unique<ZlibDeflater>();
    view->clipboard = platform.clipboard ? platform.clipboard : view->ownClipboard.get();
    view->deflater = platform.deflater ? platform.deflater : view->ownDeflater.get();
    EditorSession* s = &session;
    view->testPlay = [s](std::shared_ptr<const StageDescription> stage) {
        s->playing = std::move(stage);
        SceneTransition::GoTo(PLAY_SCENE_NAME);
    };
    view->leave = [] { SceneTransition::GoTo(ScenesPath::MainMenu); };

    SceneObject* canvas = ui::ScreenCanvas("Editor canvas", 10);
    auto* layout = canvas->AddComponent<EditorLayout>();
    layout->scaler = canvas->GetComponent<CanvasScaler>();
    BuildLabels(*canvas, *view);
    layout->message = &view->messageLabel->gameObject();
    for (Text* line : {view->proofLabel.Get(), view->gradeLabel.Get(), view->medalLabel.Get()})
        layout->proofLines.push_back(&line->gameObject());
    Ref<EditorView> self = view;
    BuildPalette(*canvas, self, *layout);
    BuildActions(*canvas, self);
    BuildPieceSettings(*canvas, self, *layout);
    layout->Apply(Input::screenHeight() > Input::screenWidth());
}

void EditorScene::BuildPlay() {
    auto* holder = Object::FindObjectOfType<EditorSessionHolder>();
    std::shared_ptr<const StageDescription> stage = holder ? holder->session.playing : nullptr;
    if (!stage) {
        Log::Error("editor", "a test play was opened with no stage to play");
        return;
    }
    StageBuilder(*stage).Build(SceneManager::GetActiveScene());
    auto back = [] { SceneTransition::GoTo(SCENE_NAME); };
    if (auto* gm = Object::FindObjectOfType<GameManager>()) {
        gm->outsideCatalogue = GameManager::OutsideCatalogue{
            "Test play", "Test play", stage->name.empty() ? "Your stage" : stage->name,
            [](Rank rank, int, int) { return rank; }, MenuState::Title, JumpAllowedAt(LiveProof::PLACE, stage->jumps)};
    }
    if (auto* history = Object::FindObjectOfType<StageHistory>()) {
        history->place = LiveProof::PLACE;
        history->rules = std::make_shared<const rules::RulesStage>(BuildStageRules(*stage, history->place));
    }
    SceneObject::Create("Test play return")->AddComponent<TestPlayReturn>()->back = back;
    SceneObject* canvas = ui::ScreenCanvas("Test play canvas", 40);
    ui::TextButton(*canvas, "Back to editor", TOP, {0, -20}, {250, 54}, "Back to editor", back, {false, 24});
}

void EditorScene::BuildMenuEntry(SceneObject& titlePage) {
    // Under the title's row of three, drawn closer in on a phone as that row is, level with the
    // daily stage's taller button there.
    const bool phone = Application::isMobilePlatform;
    ui::TextButton(titlePage, "Make a stage", {0.5f, 0.5f}, {phone ? -150.0f : -250.0f, phone ? -223.0f : -215.0f}, {230, 60}, "Make a stage",
                   [] { SceneTransition::GoTo(SCENE_NAME); }, {false, 28});
}

}  // namespace pobbin
