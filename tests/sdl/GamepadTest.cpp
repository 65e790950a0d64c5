// A player with a gamepad and nothing else, on the real window backend: the pad is SDL's virtual
// joystick, so its presses go the whole way a real pad's do (SDL's controller mapping, the events,
// the translator, the bindings, the menus' focus).
#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/headless/Harness.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "content/GameAssets.hpp"
#include "flow/GameManager.hpp"
#include "flow/HUDManager.hpp"
#include "flow/ResultsPanel.hpp"
#include "flow/SceneTransition.hpp"
#include "input/KeyboardInputReader.hpp"
#include "menus/MenuManager.hpp"
#include "platform/Object.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Slider.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/StageFile.hpp"
#include "tests/menus/MenuFixture.hpp"
#include "tests/sdl/WindowFixture.hpp"

namespace pobbin {
namespace {

// A pad plugged into SDL as its own virtual joystick; its buttons and axes are SDL's controller ones.
class VirtualPad {
public:
    bool Plug() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        return joystick_ != nullptr;
    }
    void Unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void Set(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    ~VirtualPad() { Unplug(); }

private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ::testing::Test {
protected:
    std::unique_ptr<Harness> h;
    std::unique_ptr<SdlBackend> backend;
    VirtualPad pad;

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.d/window-tests runs these under xvfb-run";
        h = std::make_unique<Harness>();
        testing::ResetMenuRun();
        WindowFixture::OpenWindow(*h, backend);
    }
    void TearDown() override {
        pad.Unplug();
        if (h) h->engine().SetBackend(nullptr);
        backend.reset();
        h.reset();
        testing::ResetMenuRun();
        SceneManager::ClearRegistry();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) h->engine().Frame(backend->NextFrameDelta());
    }
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Down for two frames, up, then time for what it started.
    void Press(SDL_GameControllerButton button, float settle = 0.15f) {
        pad.Set(button, true);
        Frames(2);
        pad.Set(button, false);
        Frames(static_cast<int>(settle * 60) + 1);
    }

    static MenuManager* Menu() { return Object::FindObjectOfType<MenuManager>(); }
    static bool Shown(MenuState state) {
        MenuManager* m = Menu();
        SceneObject* page = m ? m->pages[static_cast<std::size_t>(state)].Get() : nullptr;
        return page && page->activeInHierarchy() && MenuManager::menuState == state;
    }
    static bool Transitioning() { return SceneTransition::instance && SceneTransition::instance->running(); }
    static bool InScene(const std::string& name) { return SceneManager::GetActiveScene().name() == name && !Transitioning(); }
    static SceneObject* Selected() {
        EventSystem* e = EventSystem::current();
        return e ? e->currentSelectedGameObject() : nullptr;
    }
    static HUDManager* Hud() { return Object::FindObjectOfType<HUDManager>(); }

    // Into play: the tutorial's pages turned with the pad's Start, then the opening show over.
    void ReachPlay() {
        ASSERT_TRUE(FramesUntil([&] {
            GameManager* gm = Object::FindObjectOfType<GameManager>();
            if (gm && gm->OnTutorial()) Press(SDL_CONTROLLER_BUTTON_START, 0.3f);
            return gm && gm->IsPlaying();
        }, 30)) << "the tutorial did not close by the pad";
        ASSERT_TRUE(FramesUntil([] {
            SceneObject* hero = Object::FindWithTag("Player");
            return hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled();
        }, 10));
    }
    void PlayBestRoute(const std::string& stageFile) {
        std::string error;
        auto stage = StageFile::Load(GameDataFolder() / "stages" / stageFile, error);
        ASSERT_TRUE(stage) << error;
        for (char move : stage->best) {
            const SDL_GameControllerButton b = move == 'U'   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                               : move == 'R' ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                               : move == 'D' ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                               : move == 'L' ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                                             : SDL_CONTROLLER_BUTTON_A;
            Press(b, 0.9f);
        }
    }
    // Down the page's focus until it rests on what `is` accepts.
    bool FocusDownTo(const std::function<bool(SceneObject&)>& is, int most = 12) {
        for (int i = 0; i < most; ++i) {
            if (Selected() && is(*Selected())) return true;
            Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        }
        return Selected() && is(*Selected());
    }
};

// Title, stage selection, a stage, its results, the next stage, the pause and the options, by the
// pad alone, the pad plugged in only once the title shows; unplugged mid-stage, the stage pauses
// and says so, and plugged in again it resumes it.
TEST_F(GamepadTest, APadPluggedInMidGamePlaysEveryScreenAndUnpluggingItPausesTheStage) {
    SceneManager::LoadNow(0);
    ASSERT_TRUE(FramesUntil([] { return Menu() && Shown(MenuState::Title) && !Transitioning() && !Menu()->warmUpPages; }, 15));
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();

    Frames(2);  // the pad's arrival is seen at the next frame, long before a hand can press
    Press(SDL_CONTROLLER_BUTTON_A);  // Play: the first press of a pad just plugged in counts
    ASSERT_TRUE(FramesUntil([] { return Shown(MenuState::StageSelection); }, 2)) << "the new pad's first press was lost";
    Press(SDL_CONTROLLER_BUTTON_A);  // stage 1
    ASSERT_TRUE(FramesUntil([] { return InScene("Level101"); }, 10));
    ReachPlay();
    PlayBestRoute("Level101.stage");
    ResultsPanel* results = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (results = Object::FindObjectOfType<ResultsPanel>()) != nullptr; }, 10));
    Frames(60);
    EXPECT_EQ(SaveSystem::GetCurrent(1, 1).rank, Rank::Gold);
    Press(SDL_CONTROLLER_BUTTON_A);  // the results' way on: the next stage
    ASSERT_TRUE(FramesUntil([] { return InScene("Level102"); }, 10)) << "the results did not take the pad's press";
    ReachPlay();

    pad.Unplug();
    Frames(3);
    ASSERT_TRUE(Hud());
    EXPECT_TRUE(Hud()->pausePanelOpen()) << "unplugging the pad did not pause the stage";
    EXPECT_EQ(Time::timeScale, 0.0f);
    ASSERT_TRUE(Hud()->lostGamepadNotice);
    EXPECT_TRUE(Hud()->lostGamepadNotice->activeInHierarchy()) << "the pause does not say the pad is gone";

    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    Frames(2);
    Press(SDL_CONTROLLER_BUTTON_START);  // the pad plugged in again resumes the stage
    EXPECT_FALSE(Hud()->pausePanelOpen());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Hud()->lostGamepadNotice->activeInHierarchy());

    Press(SDL_CONTROLLER_BUTTON_START);  // paused again, now to leave for the menu
    ASSERT_TRUE(Hud()->pausePanelOpen());
    EXPECT_FALSE(Hud()->lostGamepadNotice->activeInHierarchy()) << "a pause of the player's own names no lost pad";
    ASSERT_TRUE(FocusDownTo([](SceneObject& o) { return o.name == "Main menu"; })) << "the pause panel's buttons are out of the pad's reach";
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([] { return InScene("MainMenu") && Shown(MenuState::StageSelection); }, 10));
    Press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(Shown(MenuState::Title));

    ASSERT_TRUE(FocusDownTo([](SceneObject& o) { return o.name == "Options"; }));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([] { return Shown(MenuState::Options); }, 2));
    Frames(30);
    ASSERT_TRUE(FocusDownTo([](SceneObject& o) { return o.GetComponent<Slider>() != nullptr; })) << "no level reached by the pad";
    Slider* level = Selected()->GetComponent<Slider>();
    const float before = level->value();
    const SDL_GameControllerButton way = before > level->minValue() ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    Press(way);
    EXPECT_NE(level->value(), before) << "the pad does not move the level";
    Press(SDL_CONTROLLER_BUTTON_B);  // the options' way back is the stage selection's, as the keys' is
    EXPECT_TRUE(FramesUntil([] { return Shown(MenuState::StageSelection); }, 2));
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(FramesUntil([] { return Shown(MenuState::Title); }, 2));
}

}  // namespace
}  // namespace pobbin
