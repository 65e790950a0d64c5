// The main menu's quieter pages: options and credits.
#include <string>

#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "menus/ControlTypeManager.hpp"
#include "menus/MenuManager.hpp"
#include "menus/OptionsPanel.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/MotionSettings.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP{0.5f, 1}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);

Text* LabelOf(Button& button) { return button.gameObject().GetComponentInChildren<Text>(true); }

// One option: what it is on the left, its button (showing the current value) on the right.
Button* OptionRow(SceneObject& card, const std::string& name, float y, const std::string& caption, std::function<void()> onPress) {
    SceneObject* row = ui::Element(card, name, TOP, {0, y}, {760, 76});
    ui::Label(*row, "Caption", LEFT, {0, 0}, {360, 60}, caption, 32, ui::INK, UiAlignment::MiddleLeft);
    return ui::TextButton(*row, "Value", RIGHT, {0, 0}, {360, 68}, "", std::move(onPress), {false, 28});
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }
}  // namespace

OptionsPanel* MainMenuScene::BuildOptions(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Options page");
    menu.pages[static_cast<std::size_t>(MenuState::Options)] = page;
    auto* options = page->AddComponent<OptionsPanel>();
    Image* card = ui::Card(*page, "Card", {0.5f, 0.5f}, {0, -20}, {860, 380}, ui::PAPER, 28);
    SceneObject& face = card->gameObject();
    ui::Label(*page, "Title", TOP, {0, -24}, {600, 70}, "Options", 56);

    auto* controls = page->AddComponent<ControlTypeManager>();
    Ref<ControlTypeManager> controlRef = controls;
    Button* controlButton = OptionRow(face, "Controls", -40, "Touch controls", [controlRef] {
        if (controlRef) controlRef->ToggleControlType();
    });
    controls->buttonDisplay = LabelOf(*controlButton);

    Button* motion = OptionRow(face, "Reduced motion", -130, "Reduced motion", nullptr);
    Text* motionLabel = LabelOf(*motion);
    motionLabel->text = OnOff(MotionSettings::Reduced());
    motion->onClick.AddListener([motionLabel] {
        MotionSettings::SetReduced(!MotionSettings::Reduced());
        motionLabel->text = OnOff(MotionSettings::Reduced());
    });

    // The volume sliders ("Volume", "BGM") and the analytics switch take the rows between these
    // when the sound and analytics settings exist.

    Ref<OptionsPanel> self = options;
    Button* reset = OptionRow(face, "Reset", -240, "Progress", [self] {
        if (self) self->ShowResetSavePanel();
    });
    LabelOf(*reset)->text = "Reset progress";
    ui::Label(face, "Reset note", TOP, {0, -312}, {760, 30}, "Resetting asks twice; saved medals are lost.", 22, CAPTION);
    BackButton(*page, menu, static_cast<int>(MenuState::Options));
    menu.firstSelections[static_cast<std::size_t>(MenuState::Options)] = controlButton;
    return options;
}

void MainMenuScene::BuildCredits(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Credits page");
    menu.pages[static_cast<std::size_t>(MenuState::Credits)] = page;
    ui::Label(*page, "Title", TOP, {0, -24}, {600, 70}, "Credits", 56);
    Image* card = ui::Card(*page, "Card", {0.5f, 0.5f}, {0, -40}, {1000, 540}, ui::PAPER, 28);
    SceneObject& face = card->gameObject();
    const char* lines[] = {
        "Pobbin: stages, code, pictures, music and sounds",
        "made by the Pobbin team",
        "",
        "Built with",
        "SDL2 and SDL2_ttf (zlib licence)",
        "FreeType (FreeType licence)",
        "nlohmann/json (MIT licence)",
        "Comfortaa (SIL Open Font Licence 1.1)",
        "DejaVu Sans (Bitstream Vera licence)",
    };
    float y = -30;
    for (const char* line : lines) {
        const bool heading = std::string(line) == "Built with";
        ui::Label(face, "Line", TOP, {0, y}, {940, 40}, line, heading ? 32 : 26, heading ? ui::INK : CAPTION);
        y -= 44;
    }
    BackButton(*page, menu, static_cast<int>(MenuState::Credits));
}

}  // namespace pobbin
