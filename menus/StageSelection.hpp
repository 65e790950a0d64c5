#pragma once
#include <memory>

#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class CanvasGroup;
class DotIndexDisplay;
class Image;
class LockScreen;
class RankIconDisplay;
class Selectable;
class WorldGroup;
struct WorldColorsScriptableObject;

// The stage selection page: one world at a time, sliding and wrapping between worlds, with the
// lock over a world that is not open and the displays the notification sequences switch.
class StageSelection : public Component {
public:
    static constexpr const char* CURRENT_WORLD_KEY = "CurrentWorld";
    static constexpr int TEMP_WORLD_COUNT = 6;
    enum class ScrollDirection { Right = 0, Left = 1 };

    // Authored.
    WorldGroup* worldGroup = nullptr;
    Image* background = nullptr;
    DotIndexDisplay* dotIndexDisplay = nullptr;
    LockScreen* lockScreen = nullptr;
    RankIconDisplay* completionIcon = nullptr;
    Ref<SceneObject> shimmerPS, newRecordDisplay, extraMessageDisplay, finishGameDisplay;
    std::shared_ptr<const WorldColorsScriptableObject> worldColors;
    Color disabledColor = Color::FromBytes(0x9A, 0x9E, 0xAE);
    float offScreenX = 1400;
    float slideDuration = 0.3f;
    // Where keyboard and pad players land when a world has no open stage (the next-world arrow).
    Ref<Selectable> fallbackSelection;
    // A horizontal swipe at least this long (screen pixels) turns the page.
    float swipeDistance = 90;

    void OnEnable() override;
    void Update() override;

    void ScrollRight();
    void ScrollLeft();
    void SetWorldRecordDisplay(bool value);
    void SetResultMessage(bool v);
    // While a notice waits on the page, nothing behind it takes a press (keys, pad, clicks, swipes,
    // shoulder buttons); let go with refocus, the focus comes back to the page's first stage.
    void Hold(bool held, bool refocus = true);
    bool held() const { return held_; }
    static void SetCurrentWorld(int value);

    int currentWorld() const { return currentWorld_; }
    bool onTransition() const { return onTransition_; }

private:
    void PageStart();
    int WorldCount() const;
    Color WorldColor(int world) const;
    Color ButtonColor(int world) const;
    void UpdateLockScreen();
    void UpdateCompletionIcon(int world);
    void FocusFirstStage();
    void ReadSwipe();
    void Scroll(int step);
    Routine Slide(ScrollDirection direction);

    bool referenced_ = false;
    int currentWorld_ = 1;
    bool onTransition_ = false;
    bool slideStepDone_ = false;
    bool swiping_ = false;
    bool held_ = false;
    Vector2 swipeStart_;
};

}  // namespace pobbin
