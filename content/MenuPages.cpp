// The main menu's quieter pages: options and credits.
#include <string>

#include "audio/SoundManager.hpp"
#include "audio/SoundManagerPanel.hpp"
#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "input/KeyBindingSettings.hpp"
#include "menus/ControlTypeManager.hpp"
#include "menus/KeyRemapper.hpp"
#include "menus/MenuManager.hpp"
#include "menus/OptionsPanel.hpp"
#include "platform/SceneObject.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/ContrastSettings.hpp"
#include "presentation/MotionSettings.hpp"
#include "services/AnalyticsSwitch.hpp"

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

// A narrower option, for two or three to a row: its name, then its button.
Button* OptionCell(SceneObject& card, const std::string& name, Vector2 at, float width, const std::string& caption,
                   std::function<void()> onPress) {
    SceneObject* cell = ui::Element(card, name, TOP, at, {width, 70});
    ui::Label(*cell, "Caption", LEFT, {0, 0}, {width * 0.55f, 60}, caption, 26, ui::INK, UiAlignment::MiddleLeft);
    return ui::TextButton(*cell, "Value", RIGHT, {0, 0}, {width * 0.42f, 60}, "", std::move(onPress), {false, 24});
}

// A level from silence to full, dragged, clicked or moved with the arrow keys while selected.
Slider* VolumeCell(SceneObject& card, const std::string& name, Vector2 at, float width, const std::string& caption) {
    SceneObject* cell = ui::Element(card, name, TOP, at, {width, 70});
    ui::Label(*cell, "Caption", LEFT, {0, 0}, {width * 0.38f, 60}, caption, 26, ui::INK, UiAlignment::MiddleLeft);
    SceneObject* track = ui::Element(*cell, "Slider", RIGHT, {-10, 0}, {width * 0.52f, 22});
    track->AddComponent<Image>()->color = Color(0.17f, 0.18f, 0.26f, 0.18f);
    SceneObject* fill = ui::Element(*track, "Fill", LEFT, {0, 0}, {0, 22});
    fill->AddComponent<Image>()->color = ui::ACCENT;
    SceneObject* handle = &ui::Picture(*track, "Knob", LEFT, {0, 0}, {16, 36}, "", ui::INK)->gameObject();
    auto* slider = track->AddComponent<Slider>();
    slider->SetRange(AudioMixer::SILENCE_DB / 2, 0);  // below -40 is heard as silence
    slider->fillRect = &RectTransform::Of(*fill);
    slider->handleRect = &RectTransform::Of(*handle);
    slider->keyboardStepFraction = 0.125f;
    return slider;
}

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

    Button* motion = OptionCell(face, "Reduced motion", {-215, -97}, 420, "Reduced motion", nullptr);
    Text* motionLabel = LabelOf(*motion);
    motionLabel->text = OnOff(MotionSettings::Reduced());
    motion->onClick.AddListener([motionLabel] {
        MotionSettings::SetReduced(!MotionSettings::Reduced());
        motionLabel->text = OnOff(MotionSettings::Reduced());
    });

    Button* contrast = OptionCell(face, "High contrast", {215, -97}, 420, "Contrast marks", nullptr);
    Text* contrastLabel = LabelOf(*contrast);
    contrastLabel->text = OnOff(ContrastSettings::Marked());
    contrast->onClick.AddListener([contrastLabel] {
        ContrastSettings::SetMarked(!ContrastSettings::Marked());
        contrastLabel->text = OnOff(ContrastSettings::Marked());
    });

    // The overall and the music level, applied to the run's mixer at once and kept as "Volume" and "BGM".
    auto* sound = page->AddComponent<SoundManagerPanel>();
    if (SoundManager* manager = SoundManager::instance.Get()) sound->mainMixer = manager->mainMixer;
    Slider* volume = VolumeCell(face, "Sound", {-300, -176}, 260, "Sound");
    Slider* music = VolumeCell(face, "Music", {0, -176}, 260, "Music");
    for (Slider* s : {volume, music}) s->SetValueWithoutNotify(0);
    sound->volumeSlider = volume;
    sound->musicSlider = music;
    Ref<SoundManagerPanel> levels = sound;
    volume->onValueChanged.AddListener([levels](float db) {
        if (levels) levels->SetVolume(db);
    });
    music->onValueChanged.AddListener([levels](float db) {
        if (levels) levels->SetMusic(db);
    });

    Button* analytics = OptionCell(face, "Analytics", {300, -176}, 260, "Analytics", nullptr);
    Text* analyticsLabel = LabelOf(*analytics);
    analyticsLabel->text = OnOff(AnalyticsSwitch::IsEnabled());
    analytics->onClick.AddListener([analyticsLabel] {
        AnalyticsSwitch::SetEnabled(!AnalyticsSwitch::IsEnabled());
        analyticsLabel->text = OnOff(AnalyticsSwitch::IsEnabled());
    });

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
