/*
 * Wires the stage editor and its test play as two registered scenes around one EditorSession,
 * which sits on an object that outlives scene changes. The editor's scene finds or makes that
 * session and hands the view a pointer to it, along with callbacks for saving, testing and
 * leaving. Starting a test stores the stage in the session and changes scene; the play scene reads
 * it back, builds it and adds ways to return. Coming back rebuilds the editor's objects around the
 * same session, so the edits are still there.
 */
#include "content/EditorScene.hpp"

#include "content/EditorCanvas.hpp"
#include "content/LoaderScene.hpp"
#include "content/StageBuilder.hpp"
#include "content/UiParts.hpp"
#include "editor/EditorLayout.hpp"
#include "editor/FileClipboard.hpp"
#include "editor/MedalRuleSettings.hpp"
#include "editor/EditorSessionHolder.hpp"
#include "editor/EditorView.hpp"
#include "editor/ShareCode.hpp"
#include "editor/TestPlayReturn.hpp"
#include "editor/ZlibDeflater.hpp"
#include "flow/GameManager.hpp"
#include "flow/HUDManager.hpp"
#include "flow/ResultsPanel.hpp"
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
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextMessage.hpp"
#include "presentation/SongBannerSpot.hpp"
#include "progress/MyStages.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP{0.5f, 1};

TextMessage SaveStage(EditorSession& session) {
    const MyStages mine(Storage::DataFolder());
    // The name is chosen at the first save and kept in the session, so later saves use it even
    // after the stage's own name has changed. It stays chosen when the write fails, and a second
    // try uses it again.
    if (session.savedName.empty()) session.savedName = mine.FreeName(MyStages::NameFrom(session.stage.stage().name));
    std::string error;
    if (!mine.Save(session.savedName, session.stage.Text(), error)) return TextMessage("not saved: {0}", {TextMessage::AsWritten(error)});
    return TextMessage("saved as \"{0}\" in My stages", {TextMessage::AsWritten(session.savedName)});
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

// The pause's and the results' buttons that lead out of the stage lead back to the editor in a test
// play: they say so.
void NameTheWayBack() {
    for (Button* b : Object::FindObjectsOfType<Button>(true)) {
        const std::string& name = b->gameObject().name;
        // Buttons are matched by their objects' names, not by their words: an object renamed
        // elsewhere would keep its old label without any error.
        if (name != "Main menu" && name != "Menu") continue;
        if (Text* label = b->gameObject().GetComponentInChildren<Text>(true)) label->text = name == "Menu" ? Translatable("Editor") : Translatable("Back to editor");
    }
}
}  // namespace

EditorSession& EditorScene::Session(const std::filesystem::path& file) {
    // Once a holder exists, `file` is ignored. A return from a test play therefore finds the edits
    // in progress, not the file read again.
    if (auto* holder = Object::FindObjectOfType<EditorSessionHolder>()) return holder->session;
    SceneObject* keep = SceneObject::Create("Editor session");
    // A scene change would otherwise destroy the holder, and with it the edits and the stage
    // waiting in `playing`.
    Object::DontDestroyOnLoad(keep);
    EditorSession& session = keep->AddComponent<EditorSessionHolder>()->session;
    session.medalRule = MedalRuleSettings::Saved();
    if (file.empty()) return session;
    std::string error;
    if (auto stage = StageFile::Load(file, error)) {
        session.stage = EditableStage(std::move(*stage));
        // An empty NameFault means the file's stem is usable as a name: "bridge.stage" goes on
        // being saved as "bridge". Otherwise savedName stays empty and the first save picks a free
        // name.
        session.savedName = MyStages::NameFault(file.stem().string()).empty() ? file.stem().string() : "";
    } else {
        session.Tell(TextMessage::AsWritten(error));  // the editor opens empty and says why, as the file's reader wrote it
    }
    return session;
}

void EditorScene::Register(const std::filesystem::path& file, EditorPlatform platform) {
    // Both values are captured by copy because the builder runs later, when the scene is opened,
    // after Register's arguments are gone.
    SceneManager::Register(SCENE_NAME, [file, platform](Scene&) { Build(file, platform); });
    SceneManager::Register(PLAY_SCENE_NAME, [](Scene&) { BuildPlay(); });
}

void EditorScene::Build(const std::filesystem::path& file, EditorPlatform platform) {
    LoaderScene::BuildTransition();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    BuildCameraAndLight();
    EditorSession& session = Session(file);

    auto* view = SceneObject::Create("Editor")->AddComponent<EditorView>();
    // The view borrows the session; the holder owns it and outlives this scene.
    view->session = &session;
    view->grid = SceneObject::Create("Grid");
    view->save = SaveStage;
    // Without the build's own clipboard, codes go to a file beside the save; without its own
    // compression, zlib's.
    if (!platform.clipboard) view->ownClipboard = std::make_unique<FileClipboard>(Storage::DataFolder() / CODE_FILE);
    if (!platform.deflater) view->ownDeflater = std::make_unique<ZlibDeflater>();
    // A platform's own clipboard or deflater is borrowed, while the fallbacks belong to the view.
    // The fallbacks must be made before these lines, which take their addresses.
    view->clipboard = platform.clipboard ? platform.clipboard : view->ownClipboard.get();
    view->deflater = platform.deflater ? platform.deflater : view->ownDeflater.get();
    EditorSession* s = &session;
    view->testPlay = [s](std::shared_ptr<const StageDescription> stage) {
        // The play scene's builder takes no arguments, so the stage has to be in the session
        // before the transition starts.
        s->playing = std::move(stage);
        SceneTransition::GoTo(PLAY_SCENE_NAME);
    };
    view->leave = [] { SceneTransition::GoTo(ScenesPath::MainMenu); };

    // The palette and the buttons fill every edge the song banner could take: while the player
    // builds, the songs play unannounced.
    view->gameObject().AddComponent<SongBannerSpot>()->quiet = true;
    auto* layout = view->gameObject().AddComponent<EditorLayout>();
    layout->build = [view](bool tall) { return EditorCanvas::Build(*view, tall); };
    layout->built = [view] { view->LaidOut(); };
    // Comes last, so that the layout's two callbacks and the view they use are already set up.
    layout->Apply(EditorLayout::Tall());
}

void EditorScene::BuildPlay() {
    auto* holder = Object::FindObjectOfType<EditorSessionHolder>();
    std::shared_ptr<const StageDescription> stage = holder ? holder->session.playing : nullptr;
    // No holder, or a holder whose `playing` is empty: the scene was opened without going through
    // the editor's testPlay, and nothing is built.
    if (!stage) {
        Log::Error("editor", "a test play was opened with no stage to play");
        return;
    }
    // Goes first, because the lookups of GameManager, StageHistory and HUDManager below search
    // among live objects.
    StageBuilder(*stage).Build(SceneManager::GetActiveScene());
    Ref<GameManager> gm = Object::FindObjectOfType<GameManager>();
    if (gm) {
        // An unnamed stage is called "Your stage", and the rank callback returns the rank it is
        // given, whatever the two numbers are. The last value names the editor's scene as the
        // place to return to.
        gm->outsideCatalogue = GameManager::OutsideCatalogue{
            "Test play", "Test play", stage->name.empty() ? "Your stage" : stage->name,
            [](Rank rank, int, int) { return rank; }, MenuState::Title, JumpAllowedAt(LiveProof::PLACE, stage->jumps),
            SCENE_NAME};
        NameTheWayBack();
    }
    // The stage's own way out, so a pause or a results panel is closed and the time runs again.
    auto back = [gm] {
        if (gm) gm->GoToMainMenu();
        else SceneTransition::GoTo(SCENE_NAME);
    };
    if (auto* history = Object::FindObjectOfType<StageHistory>()) {
        history->place = LiveProof::PLACE;
        // Built for the same place that JumpAllowedAt was given above, so the history's rules and
        // the game's jump setting refer to one place.
        history->rules = std::make_shared<const rules::RulesStage>(BuildStageRules(*stage, history->place));
    }
    auto* way = SceneObject::Create("Test play return")->AddComponent<TestPlayReturn>();
    way->back = back;
    SceneObject* canvas = ui::ScreenCanvas("Test play canvas", 40);
    way->button = &ui::TextButton(*canvas, "Back to editor", TOP, {0, -20}, {250, 54}, "Back to editor", back, {false, 24})->gameObject();
    if (auto* hud = Object::FindObjectOfType<HUDManager>()) {
        way->panels.push_back(hud->pausePanel);
        if (hud->resultsPanel) way->panels.push_back(&hud->resultsPanel->gameObject());
    }
}

void EditorScene::BuildMenuEntry(SceneObject& titlePage) {
    // Under the title's row of three, drawn closer in on a phone as that row is, level with the
    // daily stage's taller button there.
    const bool phone = Application::isMobilePlatform;
    // Offsets run from the page's centre: 250 left and 215 down, or 150 left and 223 down on a
    // phone.
    ui::TextButton(titlePage, "Make a stage", {0.5f, 0.5f}, {phone ? -150.0f : -250.0f, phone ? -223.0f : -215.0f}, {230, 60}, "Make a stage",
                   [] { SceneTransition::GoTo(SCENE_NAME); }, {false, 28});
}

}  // namespace pobbin
