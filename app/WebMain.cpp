// The browser's main(): built only by the web build (backends/web/CMakeLists.txt), where it
// stands in for app/main.cpp. The page passes the command line (--mobile on a touch screen,
// --stage W-S from the address); the browser's animation frames drive the frame loop.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/SceneList.hpp"
#include "app/TapTargetReport.hpp"
#include "audio/SoundManager.hpp"
#include "backends/web/WebBackend.hpp"
#include "backends/web/WebClipboard.hpp"
#include "backends/web/WebDeflater.hpp"
#include "content/GameAssets.hpp"
#include "content/GameAudio.hpp"
#include "content/StageBuilder.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameManager.hpp"
#include "input/GestureInputReader.hpp"
#include "input/PlayerControlOptions.hpp"
#include "platform/Application.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "progress/SaveSystem.hpp"

using namespace pobbin;

namespace {

// Where the page mounts the browser's persistent storage (backends/web/shell/storage.js).
constexpr const char* SAVE_FOLDER = "/save";

struct WebGame {
    std::unique_ptr<WebBackend> backend;
    Engine engine;
    std::string state;
};

// The page's ?controls= (a touch screen's steering, as the options would choose it): taken out of
// the arguments before the shared command line reads them. False for a name it does not know.
bool TakeControlsOption(std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--controls") continue;
        const std::string name = i + 1 < args.size() ? args[i + 1] : "";
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(std::min(i + 2, args.size())));
        if (name == "gesture") PlayerControlOptions::SetControlType(ScreenControlType::Gesture);
        else if (name == "buttons") PlayerControlOptions::SetControlType(ScreenControlType::OnScreenBase);
        else if (name == "tilted") PlayerControlOptions::SetControlType(ScreenControlType::OnScreenTilted);
        else {
            error = "--controls is one of gesture, buttons, tilted, not '" + name + "'";
            return false;
        }
        return true;
    }
    return true;
}

// The page's --full-resolution (?resolution=full): every device pixel drawn, not at most two per
// CSS pixel. Taken out of the arguments before the shared command line reads them.
bool TakeFullResolution(std::vector<std::string>& args) {
    const auto found = std::find(args.begin(), args.end(), "--full-resolution");
    if (found == args.end()) return false;
    args.erase(found);
    return true;
}

// The songs' names (data/music/*.song without the extension), in the playlist's order from a
// random first song: the order the page fetches them in after the first frame, each joining the
// playlist as it arrives. So the first to arrive plays first, and the order is the desktop's.
std::vector<std::string> SongsToFetch(std::uint32_t seed) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(GameDataFolder() / "music", ec))
        if (entry.path().extension() == ".song") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) return names;
    std::mt19937 random(seed);
    const auto first = std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random);
    std::rotate(names.begin(), names.begin() + static_cast<long>(first), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : "\n") + name;
    return text;
}

void Frame(void* data) {
    auto* game = static_cast<WebGame*>(data);
    const double start = emscripten_get_now();
    game->engine.Frame(game->backend->NextFrameDelta());
    game->backend->PumpAudio();
    // bench/web_frames.py asks for each frame's time by setting Module.pobbinFrameTimes to a list.
    EM_ASM({ if (Module.pobbinFrameTimes) Module.pobbinFrameTimes.push([$0, performance.now() - $0]); }, start);
    if (game->backend->framesDrawn() == 1) {
        // The page's own clock, so load-to-first-frame reads off one timeline.
        EM_ASM({
            Module.pobbinFirstFrame = performance.now();
            console.log("pobbin: first frame at " + Module.pobbinFirstFrame.toFixed(0) + " ms");
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    return text;
}

std::string StateJson(WebGame& game) {
    std::string json = "{\"scene\":\"" + SceneManager::GetActiveScene().name() + "\"";
    json += ",\"frames\":" + std::to_string(game.backend->framesDrawn());
    json += ",\"mobile\":" + std::string(Application::isMobilePlatform ? "true" : "false");
    json += ",\"touchesBegun\":" + std::to_string(game.backend->input().touchesBegun());
    json += ",\"contextLost\":" + std::string(game.backend->contextLost() ? "true" : "false");
    json += ",\"inputPaused\":" + std::string(game.backend->input().paused() ? "true" : "false");
    json += ",\"multisampled\":" + std::string(game.backend->multisampled() ? "true" : "false");
    json += ",\"canvas\":[" + std::to_string(game.backend->drawableWidth()) + "," + std::to_string(game.backend->drawableHeight()) + "]";
    if (SceneObject* hero = Object::FindWithTag("Player")) {
        if (auto* unit = hero->GetComponent<UnitMovement>()) {
            Vector3 p = unit->transform().position();
            json += ",\"hero\":{\"x\":" + Number(p.x) + ",\"y\":" + Number(p.y) + ",\"z\":" + Number(p.z);
            const bool idle = unit->playerState == UnitMovement::UnitState::Idle;
            const GameManager* manager = Object::FindObjectOfType<GameManager>();
            const bool accepts = manager && GameManager::TakesInput(*unit, manager);
            json += ",\"idle\":" + std::string(idle ? "true" : "false") + ",\"accepts\":" + (accepts ? "true" : "false");
            const auto* gesture = unit->GetComponent<GestureInputReader>();
            json += ",\"gesture\":" + std::string(gesture && gesture->isActiveAndEnabled() ? "true" : "false");
            if (unit->resources) json += ",\"steps\":" + std::to_string(unit->resources->steps) + ",\"jumps\":" + std::to_string(unit->resources->jumps);
            json += "}";
        }
    }
    if (const GameManager* gm = Object::FindObjectOfType<GameManager>()) {
        json += ",\"playing\":" + std::string(gm->IsPlaying() ? "true" : "false") + ",\"ended\":" + (gm->levelEnded ? "true" : "false");
        const bool pages = gm->TutorialPagesShown();
        json += ",\"tutorial\":" + std::string(pages ? "true" : "false");
    }
    if (const SoundManager* sound = SoundManager::instance.Get()) {
        json += ",\"songs\":" + std::to_string(sound->songs.size());
        if (const AudioData* song = sound->currentSong()) json += ",\"song\":\"" + song->SongName + "\"";
    }
    const LevelData first = SaveSystem::GetCurrent(1, 1), second = SaveSystem::GetCurrent(1, 2);
    json += ",\"progress\":{\"1-1\":{\"played\":" + std::string(first.played ? "true" : "false") + ",\"rank\":\"" + RankName(first.rank) +
            "\"},\"1-2\":{\"unlocked\":" + (second.unlocked ? "true" : "false") + "}}";
    return json + "}";
}

}  // namespace

extern "C" {
// The page's test hook: what the game shows, as JSON. game is the pointer main() hands the page
// (Module.pobbinGame); the page's pobbinState() calls this.
EMSCRIPTEN_KEEPALIVE const char* pobbin_web_state(void* game) {
    if (!game) return "{}";
    auto* running = static_cast<WebGame*>(game);
    running->state = StateJson(*running);
    return running->state.c_str();
}

// The page's measure of a phone layout: where the screen takes presses, in CSS pixels (see
// TapTargetsJson); the page's pobbinTapTargets() calls this.
EMSCRIPTEN_KEEPALIVE const char* pobbin_web_tap_targets(void* game) {
    if (!game) return "[]";
    auto* running = static_cast<WebGame*>(game);
    running->state = TapTargetsJson();
    return running->state.c_str();
}

// The page has fetched the rendered song name (one of those it was asked for) into /music: it joins
// the playlist, and plays at once when nothing plays yet. The file is dropped once read.
EMSCRIPTEN_KEEPALIVE void pobbin_web_song(const char* name) {
    SoundManager* sound = SoundManager::instance.Get();
    const std::filesystem::path score = GameDataFolder() / "music" / (std::string(name) + ".song");
    const std::filesystem::path clip = std::filesystem::path("/music") / (std::string(name) + ".ogg");
    std::error_code ec;
    if (sound && std::filesystem::path(name).filename() == name && std::filesystem::is_regular_file(score, ec)) {
        if (auto song = LoadSong(score, clip)) {
            sound->songs.push_back(std::move(song));
            if (!sound->currentSong()) sound->Play();
        }
    }
    std::filesystem::remove(clip, ec);
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    Storage::SetDataFolder(SAVE_FOLDER);
    const bool fullResolution = TakeFullResolution(args);
    auto cl = TakeControlsOption(args, error) ? CommandLine::Parse(args, error) : std::nullopt;
    if (!cl) {
        std::fprintf(stderr, "pobbin: %s\n", error.c_str());
        return 2;
    }
    if (cl->seed) StageBuilder::randomSeed = *cl->seed;
    // The editor copies and pastes codes through the page's clipboard and compresses them with the
    // page's own streams; both live as long as the page.
    const EditorPlatform editor{new WebClipboard, new WebDeflater};
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error, nullptr, editor)) {
        std::fprintf(stderr, "pobbin: %s\n", error.c_str());
        return 2;
    }
    Application::isMobilePlatform = cl->mobile;
    // On a touch screen the game starts with swipes and taps until the player picks otherwise: they
    // leave the whole screen to the board, and a swipe goes the way it looks (up is forward), where
    // the tilted pad's forward is its upper right arrow.
    if (cl->mobile && !Preferences::HasKey(PlayerControlOptions::ControlTypeTag))
        PlayerControlOptions::SetControlType(ScreenControlType::Gesture);
    WebBackendOptions options;
    options.mouseIsFinger = cl->mobile;
    if (fullResolution) options.maxPixelRatio = 0;
    // The game lives as long as the page: the frame loop never returns here.
    auto* game = new WebGame;
    game->backend = WebBackend::Create(options, error);
    if (!game->backend) {
        std::fprintf(stderr, "pobbin: %s\n", error.c_str());
        EM_ASM({ if (Module.pobbinFailed) Module.pobbinFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    game->engine.SetBackend(game->backend.get());
    SceneManager::LoadNow(StartSceneIndex(*cl));
    game->backend->AttachAudio(game->engine);
    SoundManager* sound = BuildSoundManager({});
    const std::uint32_t seed = cl->seed ? static_cast<std::uint32_t>(*cl->seed) : std::random_device{}();
    if (sound && cl->seed) sound->SetRandomSeed(seed);  // the same effect pitches
    EM_ASM({ Module.pobbinSongsToFetch = UTF8ToString($0).split("\n").filter(Boolean); }, Joined(SongsToFetch(seed)).c_str());
    EM_ASM({ Module.pobbinGame = $0; }, game);
    emscripten_set_main_loop_arg(Frame, game, 0, 1);
    return 0;
}

#endif  // __EMSCRIPTEN__
