#pragma once

namespace pobbin {

class Button;
class DailyStage;
class ConfirmationPanel;
class MenuManager;
class OptionsPanel;
class SceneObject;
struct Vector2;

// The "MainMenu" scene: the title, the stage selection, the awards, the options and the credits,
// one page at a time over a shared background, with one confirmation panel on top. With the run's
// daily stage the title page also leads there.
class MainMenuScene {
public:
    static void Build(DailyStage* daily = nullptr);
    // On a phone held upright, element (laid out for a wide screen) goes to position, drawn scale
    // times its size so it fits across; turned sideways it goes back. Nothing elsewhere.
    static void Upright(SceneObject& page, SceneObject& element, Vector2 position, float scale = 1);

private:
    static SceneObject* Page(SceneObject& canvas, const char* name);
    static void BuildTitle(SceneObject& canvas, MenuManager& menu);
    static void BuildStageSelection(SceneObject& canvas, MenuManager& menu);
    static void BuildAwards(SceneObject& canvas, MenuManager& menu);
    static OptionsPanel* BuildOptions(SceneObject& canvas, MenuManager& menu);
    static void BuildCredits(SceneObject& canvas, MenuManager& menu);
    static ConfirmationPanel* BuildConfirmation(SceneObject& canvas);
    static Button* BackButton(SceneObject& page, MenuManager& menu, int pageIndex);
};

}  // namespace pobbin
