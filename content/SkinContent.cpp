/*
 * Connects the skins file to the game through registered assets and one event. Register has to
 * come first: it registers the bag, the models and the selection, which the other methods fetch
 * through Shared, and without a bag they add nothing. BuildManager passes "LevelFinished" on to
 * the skin manager and gives it the new-skin event. BuildAnnouncement listens for that same event
 * and tells of the skin whose id it carries, on the results panel or on a banner.
 */
#include "content/SkinContent.hpp"

#include <memory>

#include "content/SkinMeshBuilder.hpp"
#include "content/UiParts.hpp"
#include "content/SkinPicture.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "flow/ResultsPanel.hpp"
#include "platform/ui/Text.hpp"
#include "skins/PlayerSkinManager.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/SkinAnnouncer.hpp"
#include "skins/ShopItemList.hpp"
#include "skins/SkinLoaderController.hpp"
#include "skins/SkinsFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {

// Each load of the bag starts from the authored values, so one run's unlocks never leak into the next.
std::shared_ptr<UnlockableBag> CopyOf(const UnlockableBag& authored) {
    // This copies the list of pointers only, so both bags still share their items. The loop below
    // gives the copy items of its own; no entry may be null, as each is dereferenced.
    auto bag = std::make_shared<UnlockableBag>(authored);
    for (auto& item : bag->shopItems) item = std::make_shared<ShopItem>(*item);
    return bag;
}

ShopItemModelData ModelData(const std::string& id, const SkinLook& look) {
    // A pointer to a pointer, because the model function below captures by value. All copies of
    // that function share the outer pointer, so a mesh built through one of them is found by the
    // rest.
    auto mesh = std::make_shared<std::shared_ptr<Mesh>>();  // built on first use, then shared
    ShopItemModelData data;
    data.itemModelDataName = id;
    data.id = id;
    data.sprite = "skin-" + id;
    data.model = [mesh, look, id](Transform* parent) {
        if (!*mesh) *mesh = SkinMeshBuilder(look).Build();
        SceneObject* model = SceneObject::Create("Skin " + id, parent);
        // Made anew for each model, unlike the mesh, so the glow is set per model.
        Material material("Skin " + id, Color::White());
        material.emission = look.glow;
        model->AddComponent<MeshRenderer>(*mesh, material);
        return model;
    };
    // The name and look are copied into the function, since data is returned to the caller and the
    // picture is painted only when the function runs.
    Sprite::Register(data.sprite, [name = data.sprite, look] {
        Bitmap picture = SkinPicture::Paint(look);
        // Only the pixels are moved out; width and height stay readable whatever order the
        // arguments are evaluated in.
        return Sprite::Create(name, picture.width, picture.height, std::move(picture.rgba));
    });
    return data;
}

}  // namespace

bool SkinContent::Register(const std::filesystem::path& file, const WorldDataScriptableObject& catalogue,
                           std::string& error) {
    int stages = 0;
    // Worlds are numbered from 1, so the last one is included. Two worlds of 10 and 12 stages give
    // 22.
    for (int w = 1; w <= catalogue.WorldCount(); ++w) stages += catalogue.StageCount(w);
    // Holds the catalogue by reference, so it must not be kept longer than the catalogue lives.
    // Stages count from 1 as well, so stage 0 does not exist.
    auto exists = [&catalogue](int world, int stage) { return stage >= 1 && stage <= catalogue.StageCount(world); };
    SkinsFile skins = SkinsFile::LoadFromFile(file, stages, exists, error);
    // Leaves before anything is registered, so a bad file does not leave half of the skins in
    // place.
    if (!skins.bag) return false;
    std::shared_ptr<const UnlockableBag> authored = skins.bag;
    // The authored bag is held as const and only copies of it are given out.
    Resources::RegisterAsset(UnlockableBag::RESOURCE_NAME, [authored] { return CopyOf(*authored); });
    auto models = std::make_shared<ShopItemList>();
    models->name = ShopItemList::RESOURCE_NAME;
    models->listName = "Skin models";
    for (const auto& [id, look] : skins.looks) models->itemModelData.push_back(ModelData(id, look));
    // Unlike the bag, the list is handed out as the same object each time, so a change made to it
    // would be seen by all its users.
    Resources::RegisterAsset(ShopItemList::RESOURCE_NAME, [models] { return models; });
    Resources::RegisterAsset(SelectedSkin::RESOURCE_NAME, [] { return std::make_shared<SelectedSkin>(); });
    // Declared here so that BuildManager and BuildAnnouncement can both look the event up by name
    // later.
    GameEvent::Declare(NEW_SKIN_EVENT);
    return true;
}

void SkinContent::BuildManager() {
    // Checked before the object is created, so calling this again while a manager exists adds
    // nothing to the scene.
    if (PlayerSkinManager::Instance || !UnlockableBag::Shared()) return;
    SceneObject* holder = SceneObject::Create("PlayerSkinManager");
    auto* manager = holder->AddComponent<PlayerSkinManager>();
    manager->skinsBag = UnlockableBag::Shared();
    manager->currentSkin = SelectedSkin::Shared();
    manager->newSkinUnlocked = GameEvent::GetEvent(NEW_SKIN_EVENT);
    // Until the analytics dispatcher takes this over, selections go to the log.
    manager->reportSkinEvent = [](const std::string& eventName, const std::string& skinId) {
        Log::Info("analytics", eventName + " " + skinId);
    };
    // The listener may be called after the manager is gone, so it holds a checked reference
    // instead of the plain pointer.
    Ref<PlayerSkinManager> self = manager;
    GameEventListener::Listen(*holder, "LevelFinished", [self] {
        if (self) self->OnLevelFinished();
    });
}

bool SkinContent::DressHero(SceneObject& modelAnchor) {
    auto bag = UnlockableBag::Shared();
    auto models = ShopItemList::Shared();
    // Both lookups come before the component is added, so a failure leaves the anchor untouched.
    if (!bag || !models) return false;
    auto* loader = modelAnchor.AddComponent<SkinLoaderController>();
    loader->skinBag = bag;
    loader->skinModelList = models;
    loader->selectedSkin = SelectedSkin::Shared();
    loader->modelAnchor = &modelAnchor.transform();
    return true;
}

namespace {
// A notice row of the results panel, in the notices' spot (the place of its own "World complete!"):
// the skin's picture and the words.
void TellOnResults(SkinAnnouncer& announcer, ResultsPanel& results) {
    SceneObject* spot = results.worldCompletedDisplay.Get();
    // The row must share the spot's parent, since the anchors and offsets copied below mean the
    // same place only there. Without a spot, tell is left unset.
    if (!spot || !spot->transform().parent()) return;
    SceneObject* notice = SceneObject::Create("New skin", spot->transform().parent());
    RectTransform& place = RectTransform::Of(*notice), &like = RectTransform::Of(*spot);
    place.SetAnchors(like.anchorMin(), like.anchorMax());
    place.SetPivot(like.pivot());
    place.SetAnchoredPosition(like.anchoredPosition());
    place.SetSizeDelta(like.sizeDelta());
    // Hidden until a skin is announced and the row is handed to the panel.
    notice->SetActive(false);
    Image* picture = ui::Picture(*notice, "Picture", {0.5f, 0.5f}, {-150, 0}, {44, 44}, "");
    Text* words = ui::Label(*notice, "Text", {0.5f, 0.5f}, {30, 0}, {320, 34}, "", 28);
    Ref<ResultsPanel> panel = &results;
    Ref<SceneObject> row = notice;
    // One row serves every announcement, so its words are set before it goes to the panel. An
    // empty sprite name leaves the picture as it was. All four objects are held by checked
    // references, because the announcer may outlive the panel.
    announcer.tell = [panel, row, picture = Ref<Image>(picture), words = Ref<Text>(words)](const TextMessage& text, const std::string& sprite) {
        if (!panel || !row) return;
        if (words) words->SetMessage(text);
        if (picture && !sprite.empty()) picture->SetSprite(sprite);
        panel->AddNotice(*row);
    };
}
}  // namespace

void SkinContent::BuildAnnouncement(ResultsPanel* results) {
    auto bag = UnlockableBag::Shared();
    if (!bag) return;
    // Over the results panel, under the transition.
    SceneObject* canvas = ui::ScreenCanvas("Skin announcement", 60);
    Image* card = ui::Card(*canvas, "Banner", {0.5f, 1}, {0, -18}, {560, 96}, ui::INK, 24);
    SceneObject& holder = ui::Holder(*card);
    auto* group = holder.AddComponent<CanvasGroup>();
    // The banner starts invisible, and with raycasts off the unseen card does not catch presses
    // meant for what lies below it.
    group->SetAlpha(0);
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* announcer = canvas->AddComponent<SkinAnnouncer>();
    announcer->skinBag = bag;
    announcer->skinModelList = ShopItemList::Shared();
    announcer->banner = group;
    announcer->picture = ui::Picture(card->gameObject(), "Picture", {0, 0.5f}, {14, 0}, {80, 80}, "");
    announcer->nameText = ui::Label(card->gameObject(), "Text", {0, 0.5f}, {108, 0}, {440, 60}, "", 32, Color::White(),
                                    UiAlignment::MiddleLeft);
    if (results) TellOnResults(*announcer, *results);
    Ref<SkinAnnouncer> self = announcer;
    // The listener gets no argument, so the id is read from the event itself. Whoever raises the
    // event must therefore set unlockedSkinId first.
    GameEventListener::Listen(*canvas, NEW_SKIN_EVENT, [self] {
        GameEvent* e = GameEvent::GetEvent(NEW_SKIN_EVENT);
        if (self && e) self->Announce(e->unlockedSkinId);
    });
}

}  // namespace pobbin
