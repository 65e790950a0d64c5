// The browser's main(): built only by the web build (backends/web/CMakeLists.txt), where it
// stands in for app/main.cpp. The page passes the command line (--mobile on a touch screen,
// --stage W-S from the address); the browser's animation frames drive the frame loop.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/SceneList.hpp"
#include "backends/web/WebBackend.hpp"
#include "backends/web/WebClipboard.hpp"
#include "backends/web/WebDeflater.hpp"
#include "content/GameAssets.hpp"
#include "content/StageBuilder.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameManager.hpp"
#include "flow/GameManagerHooks.hpp"
#include "input/GestureInputReader.hpp"
#include "input/PlayerControlOptions.hpp"
#include "platform/Application.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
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

void Frame(void* data) {
    auto* game = static_cast<WebGame*>(data);
    const double start = emscripten_get_now();
    game->engine.Frame(game->backend->NextFrameDelta());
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
    json += ",\"canvas\":[" + std::to_string(game.backend->drawableWidth()) + "," + std::to_string(game.backend->drawableHeight()) + "]";
    if (SceneObject* hero = Object::FindWithTag("Player")) {
        if (auto* unit = hero->GetComponent<UnitMovement>()) {
            Vector3 p = unit->transform().position();
            json += ",\"hero\":{\"x\":" + Number(p.x) + ",\"y\":" + Number(p.y) + ",\"z\":" + Number(p.z);
            const bool idle = unit->playerState == UnitMovement::UnitState::Idle;
            const bool accepts = GameManager::instance.Get() && GameManager::TakesInput(*unit);
            json += ",\"idle\":" + std::string(idle ? "true" : "false") + ",\"accepts\":" + (accepts ? "true" : "false");
            const auto* gesture = unit->GetComponent<GestureInputReader>();
            json += ",\"gesture\":" + std::string(gesture && gesture->isActiveAndEnabled() ? "true" : "false");
            if (unit->resources) json += ",\"steps\":" + std::to_string(unit->resources->steps) + ",\"jumps\":" + std::to_string(unit->resources->jumps);
            json += "}";
        }
    }
    if (const GameManager* gm = GameManager::instance.Get()) {
        json += ",\"playing\":" + std::string(gm->IsPlaying() ? "true" : "false") + ",\"ended\":" + (gm->levelEnded ? "true" : "false");
        const bool pages = gm->TutorialPagesShown();
        json += ",\"tutorial\":" + std::string(pages ? "true" : "false");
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
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    Storage::SetDataFolder(SAVE_FOLDER);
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
    WebBackendOptions options;
    options.mouseIsFinger = cl->mobile;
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
    EM_ASM({ Module.pobbinGame = $0; }, game);
    emscripten_set_main_loop_arg(Frame, game, 0, 1);
    return 0;
}

#endif  // __EMSCRIPTEN__
