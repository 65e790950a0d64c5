#include "content/GameAudio.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "audio/AudioData.hpp"
#include "audio/GameSounds.hpp"
#include "audio/MusicInfoDisplay.hpp"
#include "presentation/SongBannerPlacement.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "audio/SoundManager.hpp"
#include "audio/UiSounds.hpp"
#include "content/GameAssets.hpp"
#include "content/StageSounds.hpp"
#include "content/UiParts.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "mechanics/BlockSounds.hpp"
#include "platform/Application.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
constexpr const char* SONG_EVENT = "SongPlayed";
constexpr const char* MIXER_ASSET = "MainMixer";
using ui::INK;

// The value of a "key: value" line, when the line is that key's.
bool HeaderValue(const std::string& line, const std::string& key, std::string& value) {
    // Searching backwards from position 0 tests only the start of the line. "title: Sky" matches
    // the key "title", but an indented "  title: Sky" does not.
    if (line.rfind(key + ":", 0) != 0) return false;
    value = line.substr(key.size() + 1);
    // A blank value works too: the first erase finds no text and clears the string, then npos + 1
    // wraps to 0, a valid position in an empty string. The trailing trim also drops the carriage
    // return of Windows line endings.
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r") + 1);
    return true;
}

// The song's title and artist from the first "title:" and "artist:" lines of its score, in one read.
void ReadHeader(const std::filesystem::path& score, AudioData& song) {
    std::ifstream in(score);
    bool title = false, artist = false;
    // The found flags are tested before the next read, so reading stops once both lines are known.
    // If a line is missing, the whole file is read and that field keeps its default; a file that
    // cannot be opened leaves both as they were.
    for (std::string line; !(title && artist) && std::getline(in, line);) {
        if (!title) title = HeaderValue(line, "title", song.SongName);
        if (!artist) artist = HeaderValue(line, "artist", song.Artist);
    }
}

// The label stretches with its parent: it starts 36 from the left and is 52 narrower. On the 340
// wide card that makes 288, leaving 16 free on the right. The top argument counts downwards, hence
// the minus sign.
Text* Label(SceneObject& parent, const char* name, float top, float height, float size, Color colour) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform& r = RectTransform::Of(*o);
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0, 1});
    r.SetAnchoredPosition({36, -top});
    r.SetSizeDelta({-52, height});
    auto* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->color = colour;
    text->alignment = UiAlignment::MiddleLeft;
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

// A small light card that slides in from the left: in the lower left corner, clear of the menus'
// buttons; with on-screen controls or upright at the bottom's centre (SongBannerPlacement).
MusicInfoDisplay* BuildBanner(SceneObject& owner) {
    SceneObject* canvasObject = SceneObject::Create("Song banner canvas", &owner.transform());
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortingOrder = 50;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->SetMatchWidthOrHeight(1);
    RectTransform::Of(*canvasObject);

    SceneObject* card = SceneObject::Create("Song banner", &canvasObject->transform());
    RectTransform& r = RectTransform::Of(*card);
    r.SetSizeDelta({420, 96});  // its words at 32 and 28 units: the art direction's floor for labels
    auto* placement = canvasObject->AddComponent<SongBannerPlacement>();
    placement->scaler = scaler;
    placement->canvas = canvas;
    placement->sortingOrder = canvas->sortingOrder;
    placement->banner = card;
    placement->onScreenControls = Application::isMobilePlatform;
    // It fades as it slides: caught half way it is never the blank end of a card without its words.
    auto* fade = card->AddComponent<CanvasGroup>();
    fade->blocksRaycasts = false;
    fade->interactable = false;
    auto* back = card->AddComponent<Image>();
    back->color = Color::White();  // opaque: on a stage upright it rests over the title card
    back->raycastTarget = false;
    SceneObject* stripe = SceneObject::Create("Accent", &card->transform());
    RectTransform& s = RectTransform::Of(*stripe);
    s.SetAnchors({0, 0}, {0, 1});
    s.SetPivot({0, 0.5f});
    s.SetSizeDelta({14, 0});
    auto* accent = stripe->AddComponent<Image>();
    accent->color = Color::FromBytes(0x7F, 0xB8, 0xE8);
    accent->raycastTarget = false;

    auto* banner = card->AddComponent<MusicInfoDisplay>();
    banner->songTitleDisplay = Label(*card, "Title", 8, 42, 32, INK);
    banner->artistsTitleDisplay = Label(*card, "Artist", 50, 36, 28, Color(INK.r, INK.g, INK.b, 0.8f));
    banner->fade = fade;
    // A short way left of where it rests, faded out.
    banner->hidePosition = -80.0f;
    return banner;
}

// The mixer must not be null, and the group name decides which part of the mix the source plays
// through.
AudioSource* Source(SceneObject& owner, const std::shared_ptr<AudioMixer>& mixer, const char* group) {
    auto* s = owner.AddComponent<AudioSource>();
    s->outputAudioMixerGroup = mixer->FindGroup(group);
    return s;
}
}  // namespace

std::filesystem::path RenderedMusicFolder() {
    // Installed, the rendered songs sit beside their scores in the game's data; in the build tree they
    // are in the build folder's generated data.
    const std::filesystem::path installed = GameDataFolder() / "music";
    // With an error code, a missing folder gives an empty loop and not an exception. A single .ogg
    // file is enough to choose the installed folder.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(installed, ec))
        if (entry.path().extension() == ".ogg") return installed;
#ifdef POBBIN_MUSIC_BUILD_DIR
    return POBBIN_MUSIC_BUILD_DIR;
#else
    return installed;  // a build that renders no songs (the browser's) looks only beside the scores
#endif
}

std::shared_ptr<const AudioData> LoadSong(const std::filesystem::path& score, const std::filesystem::path& clipFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(clipFile, ec)) {
        Log::Warning("music", "the song '" + score.filename().string() + "' has not been rendered (no " + clipFile.string() +
                                  "); it is left out");
        return nullptr;
    }
    auto clip = AudioClip::LoadOgg(clipFile);
    if (!clip) return nullptr;
    auto song = std::make_shared<AudioData>();
    ReadHeader(score, *song);
    song->clip = std::move(clip);
    return song;
}

std::vector<std::shared_ptr<const AudioData>> LoadSongs(const std::filesystem::path& scores,
                                                        const std::filesystem::path& rendered) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scores, ec))
        if (entry.path().extension() == ".song") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<const AudioData>> songs;
    for (const auto& file : files)
        if (auto song = LoadSong(file, rendered / (file.stem().string() + ".ogg"))) songs.push_back(std::move(song));
    if (songs.empty()) Log::Info("music", "no songs were found; the game plays without music");
    return songs;
}

std::future<SoundParts> LoadSoundPartsInBackground(const std::filesystem::path& scores, const std::filesystem::path& rendered) {
    return std::async(std::launch::async, [scores, rendered] { return SoundParts{LoadSongs(scores, rendered), GameSounds::Build()}; });
}

SoundManager* BuildSoundManager(std::vector<std::shared_ptr<const AudioData>> songs, std::optional<SoundEffects> effects) {
    if (SoundManager* live = SoundManager::instance.Get()) return live;
    auto mixer = AudioMixer::CreateStandard();
    if (!Resources::HasAsset(MIXER_ASSET)) Resources::RegisterAsset(MIXER_ASSET, [mixer] { return mixer; });
    else mixer = Resources::Load<AudioMixer>(MIXER_ASSET);
    if (!Resources::HasAsset(SONG_EVENT)) GameEvent::Declare(SONG_EVENT);

    Engine& engine = Engine::Current();
    engine.BeginBuild();
    SceneObject* owner = SceneObject::Create("SoundManager");
    auto* manager = owner->AddComponent<SoundManager>();
    manager->mainMixer = mixer;
    manager->efxSource = Source(*owner, mixer, "Effects");
    manager->musicSource = Source(*owner, mixer, "Music");
    manager->songs = std::move(songs);
    manager->effects = effects ? std::move(*effects) : GameSounds::Build();
    manager->playedSong = GameEvent::GetEvent(SONG_EVENT);

    Ref<MusicInfoDisplay> banner = BuildBanner(*owner);
    Ref<SoundManager> self = manager;
    GameEventListener::Listen(*owner, SONG_EVENT, [banner, self] {
        if (!self || !self->playedSong) return;
        if (banner) banner->UpdateDisplay(*self->playedSong);
        self->ListenEvent(*self->playedSong);
    });
    // Every button of every screen says when it is pressed; the press is heard wherever it happens.
    owner->AddComponent<UiSounds>()->play = [](std::string_view effect) { SoundManager::PlayEffectIfAny(effect); };
    if (!Resources::HasAsset(ui::BUTTON_PRESSED)) GameEvent::Declare(ui::BUTTON_PRESSED);
    GameEventListener::Listen(*owner, ui::BUTTON_PRESSED, [] { SoundManager::PlayEffectIfAny(GameSounds::UI_PRESS); });
    engine.EndBuild();
    RegisterStageSounds();
    return manager;
}

}  // namespace pobbin
