// The main menu's quieter pages: options and credits.
#include <string>
#include <vector>

#include "audio/SoundManager.hpp"
#include "audio/SoundManagerPanel.hpp"
#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "core/BufferMoveSettings.hpp"
#include "input/KeyBindingSettings.hpp"
#include "platform/Application.hpp"
#include "menus/ControlTypeManager.hpp"
#include "menus/KeyRemapper.hpp"
#include "menus/MenuManager.hpp"
#include "menus/OptionsPanel.hpp"
#include "skins/PlayerSkinManager.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneObject.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/ContrastSettings.hpp"
#include "presentation/LanguageSettings.hpp"
#include "presentation/MotionSettings.hpp"
#include "presentation/WindowOptions.hpp"
#include "presentation/WindowSettings.hpp"
#include "services/AnalyticsSwitch.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP{0.5f, 1}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);

Text* LabelOf(Button& button) { return button.gameObject().GetComponentInChildren<Text>(true); }

// Every label of the page at least this size (canvas units of the 720-high reference), so the page
// reads as the art direction asks.
constexpr float TEXT = 28;

// One option across the card: what it is on the left, its button (showing the current value) on the right.
Button* OptionRow(SceneObject& card, const std::string& name, float y, const std::string& caption, std::function<void()> onPress,
                  float captionWidth = 420) {
    SceneObject* row = ui::Element(card, name, TOP, {0, y}, {820, 56});
    ui::Label(*row, "Caption", LEFT, {0, 0}, {captionWidth, 52}, caption, 30, ui::INK, UiAlignment::MiddleLeft);
    return ui::TextButton(*row, "Value", RIGHT, {0, 0}, {820 - captionWidth - 20, 54}, "", std::move(onPress), {false, TEXT});
}

const char* OnOff(bool on) { return on ? Translatable("On") : Translatable("Off"); }

constexpr float CELL_HEIGHT = 56;
constexpr float ROW = CELL_HEIGHT + 6;
// A phone lists one option a row, each on a card of its own with a finger-sized button, in as many
// columns as fit across: one upright, two sideways.
constexpr float PHONE_CELL_WIDTH = 580, PHONE_CELL_HEIGHT = ui::PHONE_TAP + 8;

float CellHeight() { return Application::isMobilePlatform ? PHONE_CELL_HEIGHT : CELL_HEIGHT; }

SceneObject* Cell(SceneObject& card, const std::string& name, Vector2 at, float width) {
    SceneObject* cell = ui::Element(card, name, TOP, at, {width, CellHeight()});
    if (Application::isMobilePlatform) ui::Card(*cell, "Card", {0.5f, 0.5f}, {0, 0}, {width, CellHeight()}, ui::PAPER, 18);
    return cell;
}

// On a phone's card the words keep off its edge; elsewhere they start where the cell does.
float CaptionInset() { return Application::isMobilePlatform ? 16 : 0; }

// The phone's list of options under the page's title, as wide as the screen less its margins.
SceneObject* PhoneList(SceneObject& page) {
    SceneObject* list = ui::Element(page, "List", TOP, {0, -104}, {-40, 1200});
    RectTransform& r = RectTransform::Of(*list);
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({-40, 1200});
    auto* grid = list->AddComponent<GridLayout>();
    grid->cellSize = {PHONE_CELL_WIDTH, PHONE_CELL_HEIGHT};
    grid->spacing = {24, 8};
    grid->childAlignment = UiAlignment::UpperCenter;
    return list;
}

// A narrower option, for two or three to a row: its name (captionShare of the width), then its button.
Button* OptionCell(SceneObject& card, const std::string& name, Vector2 at, float width, const std::string& caption,
                   std::function<void()> onPress, float captionShare = 0.55f) {
    SceneObject* cell = Cell(card, name, at, width);
    ui::Label(*cell, "Caption", LEFT, {CaptionInset(), 0}, {width * captionShare - CaptionInset(), 52}, caption, TEXT, ui::INK,
              UiAlignment::MiddleLeft);
    return ui::TextButton(*cell, "Value", RIGHT, {0, 0}, {width * (0.97f - captionShare), 52}, "", std::move(onPress), {false, TEXT});
}

// An on/off option kept somewhere else: the button shows it and flips it.
Button* Switch(SceneObject& card, const std::string& name, Vector2 at, float width, const std::string& caption, bool (*read)(),
            void (*write)(bool)) {
    Button* button = OptionCell(card, name, at, width, caption, nullptr);
    Text* label = LabelOf(*button);
    label->text = OnOff(read());
    button->onClick.AddListener([label, read, write] {
        write(!read());
        label->text = OnOff(read());
    });
    return button;
}

// A level from silence to full, dragged, clicked or moved with the arrow keys while selected.
Slider* VolumeCell(SceneObject& card, const std::string& name, Vector2 at, float width, const std::string& caption) {
    SceneObject* cell = Cell(card, name, at, width);
    ui::Label(*cell, "Caption", LEFT, {CaptionInset(), 0}, {width * 0.44f - CaptionInset(), 52}, caption, TEXT, ui::INK, UiAlignment::MiddleLeft);
    // The knob stands out past the track's end: on a phone's card it keeps clear of the card's edge.
    SceneObject* track = ui::Element(*cell, "Slider", RIGHT, {Application::isMobilePlatform ? -24.0f : -10.0f, 0}, {width * 0.46f, 22});
    track->AddComponent<Image>()->color = Color(0.17f, 0.18f, 0.26f, 0.18f);
    // The thin track takes a finger's press over a finger's height (unseen: the track is the look).
    if (Application::isMobilePlatform)
        ui::Picture(*track, "Reach", {0.5f, 0.5f}, {0, 0}, {width * 0.46f + 16, ui::PHONE_TAP}, "", Color(1, 1, 1, 0))->raycastTarget = true;
    SceneObject* fill = ui::Element(*track, "Fill", LEFT, {0, 0}, {0, 22});
    fill->AddComponent<Image>()->color = ui::ACCENT;
    SceneObject* handle = &ui::Picture(*track, "Knob", LEFT, {0, 0}, {16, 36}, "", ui::INK)->gameObject();
    auto* slider = track->AddComponent<Slider>();
    slider->SetRange(AudioMixer::SILENCE_DB / 2, 0);  // below -40 is heard as silence
    slider->fillRect = &RectTransform::Of(*fill);
    slider->handleRect = &RectTransform::Of(*handle);
    slider->keyboardStepFraction = 0.125f;
    ui::SelectionHighlight(*cell, {width, CellHeight()}, *track);
    return slider;
}

// The sound and music levels, applied to the run's mixer at once and kept as "Volume" and "BGM", and
// the analytics switch beside them.
std::vector<Selectable*> BuildSoundRow(SceneObject& face, SceneObject& page, float y, float width = 260) {
    auto* sound = page.AddComponent<SoundManagerPanel>();
    if (SoundManager* manager = SoundManager::instance.Get()) sound->mainMixer = manager->mainMixer;
    Slider* volume = VolumeCell(face, "Sound", {-300, y}, width, "Sound");
    Slider* music = VolumeCell(face, "Music", {0, y}, width, "Music");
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
    return {volume, music, Switch(face, "Analytics", {300, y}, width, "Analytics", AnalyticsSwitch::IsEnabled, AnalyticsSwitch::SetEnabled)};
}

// Fullscreen and the window's size, where the game has a window of its own to change.
std::vector<Selectable*> BuildWindowRow(SceneObject& face, SceneObject& page, float y, IWindowControl& control) {
    auto* window = page.AddComponent<WindowOptions>();
    window->control = &control;
    Ref<WindowOptions> self = window;
    Button* full = OptionCell(face, "Fullscreen", {-215, y}, 420, "Fullscreen", [self] {
        if (self) self->ToggleFullscreen();
    });
    Button* size = OptionCell(face, "Window size", {215, y}, 420, "Window size", [self] {
        if (self) self->NextSize();
    });
    window->fullscreenDisplay = LabelOf(*full);
    window->sizeDisplay = LabelOf(*size);
    window->Update();
    return {full, size};
}

// The height the key rows add to the options card: the rows and their line below what is above.
constexpr float KEY_ROWS_HEIGHT = 4 + 54 + 106 + 40;

// The six bindings in two rows of three, a line for what happened, and the way back to the defaults.
// Adds its rows of buttons to `rows`; returns where the next row starts.
float BuildKeyRows(SceneObject& card, SceneObject& page, float y, std::vector<std::vector<Selectable*>>& rows) {
    auto* remapper = page.AddComponent<KeyRemapper>();
    Ref<KeyRemapper> self = remapper;
    ui::Label(card, "Keys", TOP, {-240, y - 2}, {280, 44}, "Keys", 30, ui::INK, UiAlignment::MiddleLeft);
    rows.push_back({ui::TextButton(card, "Default keys", TOP, {190, y}, {300, 48}, "Default keys", [self] {
        if (self) self->ResetToDefaults();
    }, {false, TEXT})});
    rows.resize(rows.size() + 2);
    y -= 54;
    for (int i = 0; i < static_cast<int>(KeyBindingSettings::BINDINGS.size()); ++i) {
        const float x = (static_cast<float>(i % 3) - 1) * 290, top = y - static_cast<float>(i / 3) * 54;
        Button* key = ui::TextButton(card, std::string("Key ") + KeyBindingSettings::BINDINGS[static_cast<std::size_t>(i)], TOP, {x, top},
                                     {282, 48}, "", [self, i] {
                                         if (self) self->Listen(i);
                                     }, {false, TEXT});
        remapper->keyLabels[static_cast<std::size_t>(i)] = LabelOf(*key);
        rows[rows.size() - 2 + static_cast<std::size_t>(i / 3)].push_back(key);
    }
    y -= 106;
    remapper->messageDisplay = ui::Label(card, "Key message", TOP, {0, y}, {860, 34}, "", TEXT, CAPTION);
    return y - 40;
}
// The language: the system's unless chosen; each press takes the next, shown at once on every page.
Button* LanguageCell(SceneObject& card, Vector2 at, float width) {
    Button* button = OptionCell(card, "Language", at, width, "Language", nullptr, 0.42f);
    Text* label = LabelOf(*button);
    auto show = [label] {
        const std::string saved = LanguageSettings::Saved();
        if (LanguageSettings::Ships(saved)) label->text = LanguageSettings::NameOf(saved);
        else label->SetMessage("System ({0})", {LanguageSettings::NameOf(Engine::Current().translations().language())});
    };
    show();
    button->onClick.AddListener([show] {
        LanguageSettings::Choose(LanguageSettings::Next(LanguageSettings::Saved()), Engine::Current().translations());
        show();
    });
    return button;
}

// Off by default: a press while the hero hops is dropped, as the turns were always played.
Button* BufferMoveRow(SceneObject& card, float y) {
    Button* button = Application::isMobilePlatform
                         ? OptionCell(card, "Buffer move", {}, PHONE_CELL_WIDTH, "Remember a move pressed mid-hop", nullptr, 0.72f)
                         : OptionRow(card, "Buffer move", y, "Remember a move pressed mid-hop", nullptr, 600);
    Text* label = LabelOf(*button);
    label->text = OnOff(BufferMoveSettings::On());
    button->onClick.AddListener([label] {
        BufferMoveSettings::SetOn(!BufferMoveSettings::On());
        label->text = OnOff(BufferMoveSettings::On());
    });
    return button;
}
}  // namespace

namespace {
// The phone's options: the same settings as the desktop's card but for the window and the keys,
// one a row (see PHONE_CELL_WIDTH). Keys and a pad walk the list from top to bottom.
Button* BuildPhoneOptions(SceneObject& page, OptionsPanel& options, Button* back) {
    SceneObject& list = *PhoneList(page);
    const float w = PHONE_CELL_WIDTH;
    auto* controls = page.AddComponent<ControlTypeManager>();
    Ref<ControlTypeManager> controlRef = controls;
    Button* controlButton = OptionCell(list, "Controls", {}, w, "Touch controls", [controlRef] {
        if (controlRef) controlRef->ToggleControlType();
    }, 0.45f);
    controls->buttonDisplay = LabelOf(*controlButton);
    std::vector<Selectable*> items{back, controlButton, LanguageCell(list, {}, w), BufferMoveRow(list, 0),
                                   Switch(list, "Reduced motion", {}, w, "Reduced motion", MotionSettings::Reduced, MotionSettings::SetReduced),
                                   Switch(list, "High contrast", {}, w, "Contrast marks", ContrastSettings::Marked, ContrastSettings::SetMarked)};
    for (Selectable* s : BuildSoundRow(list, page, 0, w)) items.push_back(s);
    Ref<OptionsPanel> self = &options;
    Button* reset = OptionCell(list, "Reset", {}, w, "Progress", [self] {
        if (self) self->ShowResetSavePanel();
    }, 0.4f);
    LabelOf(*reset)->text = Translatable("Reset progress");
    items.push_back(reset);
    std::vector<std::vector<Selectable*>> rows;
    for (Selectable* s : items) rows.push_back({s});
    ui::LinkRows(rows);
    return controlButton;
}
}  // namespace

OptionsPanel* MainMenuScene::BuildOptions(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Options page");
    menu.pages[static_cast<std::size_t>(MenuState::Options)] = page;
    auto* options = page->AddComponent<OptionsPanel>();
    options->resetSkinUnlocks = [](const std::string& keptSkinId) {
        if (PlayerSkinManager* skins = PlayerSkinManager::Instance.Get()) skins->ResetUnlockStatus(keptSkinId);
    };
    if (Application::isMobilePlatform) {
        ui::Label(*page, "Title", TOP, {0, -12}, {600, 64}, "Options", 52);
        Button* back = BackButton(*page, menu, static_cast<int>(MenuState::Options));
        menu.firstSelections[static_cast<std::size_t>(MenuState::Options)] = BuildPhoneOptions(*page, *options, back);
        return options;
    }
    // The window row is there only where the game has a window of its own, the keys only where there
    // is a keyboard to press them on (not on a phone); the card fits what it holds.
    IWindowControl* window = WindowSettings::window;
    const bool keys = !Application::isMobilePlatform;
    const float height = (window ? 640 : 640 - ROW) - (keys ? 0 : KEY_ROWS_HEIGHT);
    Image* card = ui::Card(*page, "Card", {0.5f, 0.5f}, {0, -36 + (640 - height) / 2}, {900, height}, ui::PAPER, 28);  // top kept
    SceneObject& face = card->gameObject();
    ui::Label(*page, "Title", TOP, {0, -12}, {600, 64}, "Options", 52);

    float y = -12;
    auto* controls = page->AddComponent<ControlTypeManager>();
    Ref<ControlTypeManager> controlRef = controls;
    // The control type's values are the longest of the page's; the language row beside it.
    Button* controlButton = OptionCell(face, "Controls", {-190, y}, 440, "Touch controls", [controlRef] {
        if (controlRef) controlRef->ToggleControlType();
    }, 0.45f);
    controls->buttonDisplay = LabelOf(*controlButton);
    Button* language = LanguageCell(face, {230, y}, 360);
    y -= ROW;
    std::vector<std::vector<Selectable*>> rows{{BackButton(*page, menu, static_cast<int>(MenuState::Options))}, {controlButton, language}};

    rows.push_back({BufferMoveRow(face, y)});
    y -= ROW;
    rows.push_back({Switch(face, "Reduced motion", {-215, y}, 420, "Reduced motion", MotionSettings::Reduced, MotionSettings::SetReduced),
                    // Warp pairs and swapper colours also get a ring, cross or square, so no colour alone tells them apart.
                    Switch(face, "High contrast", {215, y}, 420, "Contrast marks", ContrastSettings::Marked, ContrastSettings::SetMarked)});
    y -= ROW;
    if (window) {
        rows.push_back(BuildWindowRow(face, *page, y, *window));
        y -= ROW;
    }
    rows.push_back(BuildSoundRow(face, *page, y));
    y = keys ? BuildKeyRows(face, *page, y - (ROW + 4), rows) : y - ROW;

    Ref<OptionsPanel> self = options;
    // Resetting asks twice; the question says what is lost.
    Button* reset = OptionRow(face, "Reset", y, "Progress", [self] {
        if (self) self->ShowResetSavePanel();
    });
    LabelOf(*reset)->text = Translatable("Reset progress");
    rows.push_back({reset});
    ui::LinkRows(rows);
    menu.firstSelections[static_cast<std::size_t>(MenuState::Options)] = controlButton;
    return options;
}

void MainMenuScene::BuildCredits(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Credits page");
    menu.pages[static_cast<std::size_t>(MenuState::Credits)] = page;
    ui::Label(*page, "Title", TOP, {0, -24}, {600, 70}, "Credits", 56);
    Image* card = ui::Card(*page, "Card", {0.5f, 0.5f}, {0, -40}, {1000, 520}, ui::PAPER, 28);
    SceneObject& face = card->gameObject();
    ui::Label(face, "Made by", TOP, {0, -22}, {960, 38}, "Pobbin: stages, code, pictures, music and sounds", TEXT, CAPTION);
    ui::Label(face, "Team", TOP, {0, -62}, {960, 38}, "made by the Pobbin team", TEXT, CAPTION);
    ui::Label(face, "Built with", TOP, {0, -118}, {960, 42}, "Built with", 32);
    // What the game links, ships or is made with, and under which licence.
    const char* code[] = {Translatable("SDL2 and SDL2_ttf (zlib)"), Translatable("FreeType (FreeType licence)"), "nlohmann/json (MIT)",
                          Translatable("stb headers (public domain)"), Translatable("GLib and GIO (LGPL 2.1)"), "Emscripten (MIT)"};
    const char* sound[] = {Translatable("Comfortaa font (SIL OFL 1.1)"), "DejaVu Sans (Bitstream Vera)", Translatable("Songs rendered with FluidSynth"),
                           Translatable("(LGPL 2.1) and the TimGM6mb"), "SoundFont (GPL 2)", "libogg, libvorbis (BSD)"};
    for (int i = 0; i < 6; ++i) {
        const float y = -166 - static_cast<float>(i) * 54;
        ui::Label(face, "Library", TOP, {-245, y}, {480, 44}, code[i], TEXT, CAPTION);
        ui::Label(face, "Library", TOP, {245, y}, {480, 44}, sound[i], TEXT, CAPTION);
    }
    BackButton(*page, menu, static_cast<int>(MenuState::Credits));
    // Upright the card shrinks to fit across and comes down under the Back button.
    Upright(*page, ui::Holder(*card), {0, 0}, 0.62f);
}

}  // namespace pobbin
