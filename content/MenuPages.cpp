// The main menu's quieter pages: options and credits.
#include <string>

#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "input/KeyBindingSettings.hpp"
#include "menus/ControlTypeManager.hpp"
#include "menus/KeyRemapper.hpp"
#include "menus/MenuManager.hpp"
#include "menus/OptionsPanel.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/ContrastSettings.hpp"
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

// The six bindings in two rows of three, a line for what happened, and the way back to the defaults.
void BuildKeyRows(SceneObject& card, SceneObject& page) {
    auto* remapper = page.AddComponent<KeyRemapper>();
    Ref<KeyRemapper> self = remapper;
    ui::Label(card, "Keys", TOP, {-240, -262}, {280, 44}, "Keys", 32, ui::INK, UiAlignment::MiddleLeft);
    Button* defaults = ui::TextButton(card, "Default keys", TOP, {190, -258}, {300, 50}, "Default keys", [self] {
        if (self) self->ResetToDefaults();
    }, {false, 24});
    (void)defaults;
    for (int i = 0; i < static_cast<int>(KeyBindingSettings::BINDINGS.size()); ++i) {
        const float x = (static_cast<float>(i % 3) - 1) * 276, y = -316 - static_cast<float>(i / 3) * 60;
        Button* key = ui::TextButton(card, std::string("Key ") + KeyBindingSettings::BINDINGS[static_cast<std::size_t>(i)], TOP, {x, y},
                                     {260, 54}, "", [self, i] {
                                         if (self) self->Listen(i);
                                     }, {false, 24});
        remapper->keyLabels[static_cast<std::size_t>(i)] = LabelOf(*key);
    }
    remapper->messageDisplay = ui::Label(card, "Key message", TOP, {0, -436}, {840, 34}, "", 24, CAPTION);
}
}  // namespace

OptionsPanel* MainMenuScene::BuildOptions(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Options page");
    menu.pages[static_cast<std::size_t>(MenuState::Options)] = page;
    auto* options = page->AddComponent<OptionsPanel>();
    Image* card = ui::Card(*page, "Card", {0.5f, 0.5f}, {0, -44}, {900, 600}, ui::PAPER, 28);
    SceneObject& face = card->gameObject();
    ui::Label(*page, "Title", TOP, {0, -24}, {600, 70}, "Options", 56);

    auto* controls = page->AddComponent<ControlTypeManager>();
    Ref<ControlTypeManager> controlRef = controls;
    Button* controlButton = OptionRow(face, "Controls", -18, "Touch controls", [controlRef] {
        if (controlRef) controlRef->ToggleControlType();
    });
    controls->buttonDisplay = LabelOf(*controlButton);

    Button* motion = OptionRow(face, "Reduced motion", -97, "Reduced motion", nullptr);
    Text* motionLabel = LabelOf(*motion);
    motionLabel->text = OnOff(MotionSettings::Reduced());
    motion->onClick.AddListener([motionLabel] {
        MotionSettings::SetReduced(!MotionSettings::Reduced());
        motionLabel->text = OnOff(MotionSettings::Reduced());
    });

    Button* contrast = OptionRow(face, "High contrast", -176, "Contrast marks", nullptr);
    Text* contrastLabel = LabelOf(*contrast);
    contrastLabel->text = OnOff(ContrastSettings::Marked());
    contrast->onClick.AddListener([contrastLabel] {
        ContrastSettings::SetMarked(!ContrastSettings::Marked());
        contrastLabel->text = OnOff(ContrastSettings::Marked());
    });

    // The volume sliders ("Volume", "BGM") and the analytics switch take the rows between these
    // when the sound and analytics settings exist.

    BuildKeyRows(face, *page);

    Ref<OptionsPanel> self = options;
    Button* reset = OptionRow(face, "Reset", -478, "Progress", [self] {
        if (self) self->ShowResetSavePanel();
    });
    LabelOf(*reset)->text = "Reset progress";
    ui::Label(face, "Reset note", TOP, {0, -556}, {760, 30}, "Resetting asks twice; saved medals are lost.", 22, CAPTION);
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
