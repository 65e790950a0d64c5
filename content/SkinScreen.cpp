/*
 * Assembles the skin scene in code: a controller, a 3D carousel with its own camera and light, a
 * corner button, and a panel with a details card. Build() creates the controller first, and the
 * later steps fill in its fields with the objects they make, so the controller is the state they
 * all share. Presses go from the buttons to the controller through callbacks, and news from
 * elsewhere reaches it through named events. Its callbacks here hold a Ref and test it on each
 * call. Sprites and event names are registered before anything looks them up.
 */
#include "content/SkinScreen.hpp"

#include "content/GameAssets.hpp"
#include "content/HudSprites.hpp"
#include "content/SkinContent.hpp"
#include "content/UiParts.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "flow/RankIconDisplay.hpp"
#include "flow/SceneTransition.hpp"
#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/RecoloringButton.hpp"
#include "presentation/TallScreenLayout.hpp"
#include "skins/PanelFader.hpp"
#include "skins/SelectedSkin.hpp"
#include "skins/ShopItemList.hpp"
#include "skins/SkinDisplayItem.hpp"
#include "skins/SkinItensDisplay.hpp"
#include "skins/SkinUILoader.hpp"
#include "skins/SkinUIController.hpp"
#include "skins/UnlockableBag.hpp"
#include "stages/ScenesPath.hpp"

namespace pobbin {

namespace {
// Far below anything a menu shows, so the carousel's camera sees only the skins.
const Vector3 CAROUSEL_PLACE{0, -400, 0};
const Color BACKDROP = Color::FromBytes(0xC9, 0xE4, 0xF6);
const Color ALERT = Color::FromBytes(0xE2, 0x47, 0x5A);
const Color LOCKED = Color::FromBytes(0x5E, 0x64, 0x72);  // white text on it still reads clearly
// These names are declared in Build() before they are fetched, and SKIN_SELECTED is also listened
// to by name for the button's picture, so both uses must keep the same constant.
constexpr const char* SKIN_SELECTED = "SkinSelected";
constexpr const char* SKIN_PANEL_OPENED = "SkinPanelOpened";
constexpr const char* SKIN_PANEL_CLOSED = "SkinPanelClosed";

// The row is turned half round so that later skins come in from the right as seen by its camera;
// each entry turns back, so every skin faces the camera.
SceneObject* SkinEntry(Transform* parent) {
    SceneObject* entry = SceneObject::Create("Skin entry", parent);
    entry->transform().SetLocalEulerAngles({0, 180, 0});
    SceneObject* pedestal = SceneObject::Create("Pedestal", &entry->transform());
    pedestal->transform().SetLocalPosition({0, -0.06f, 0});
    pedestal->transform().SetLocalScale({1.7f, 0.12f, 1.7f});
    pedestal->AddComponent<MeshRenderer>(MeshFactory::Cylinder(), Material("Pedestal", Color::FromBytes(250, 250, 255)));
    SceneObject* anchor = SceneObject::Create("Anchor", &entry->transform());
    auto* item = entry->AddComponent<SkinDisplayItem>();
    // The model hangs from an unscaled anchor beside the pedestal, not under it; as the pedestal's
    // child it would be flattened by the 1.7 x 0.12 x 1.7 scale.
    item->modelAnchor = &anchor->transform();
    return entry;
}

// A round button with a chevron, for turning the carousel with the mouse or a finger.
void Arrow(SceneObject& panel, const std::string& name, Vector2 anchor, Vector2 position, const char* chevron,
           std::function<void()> onPress) {
    Button* button = ui::IconButton(panel, name, anchor, position, 96, "", std::move(onPress));
    // The chevron is text, so the icon image is switched off. It is found by its object's name,
    // and a child named anything other than "Icon" would stay visible.
    for (Image* image : button->gameObject().GetComponentsInChildren<Image>(true))
        if (image->gameObject().name == "Icon") image->gameObject().SetActive(false);
    ui::Label(button->gameObject(), "Chevron", {0.5f, 0.5f}, {0, 4}, {96, 96}, chevron, 52, Color::White());
}

}  // namespace

void SkinScreen::AddLoader() {
    GameEvent::Declare("SkinUILoaded");
    SceneObject::Create("SkinUILoader")->AddComponent<SkinUILoader>()->skinUILoaded = GameEvent::GetEvent("SkinUILoaded");
}

// The order matters: sprites and events are registered first, then the controller gets its shared
// data and events, and only then are the carousel, button and panel built, because they write into
// the controller or read from it.
void SkinScreen::Build() {
    HudSprites::Register();
    SkinContent::BuildManager();
    for (const char* name : {SKIN_SELECTED, SKIN_PANEL_OPENED, SKIN_PANEL_CLOSED}) GameEvent::Declare(name);
    SceneObject* root = SceneObject::Create("Skin screen");
    auto* controller = root->AddComponent<SkinUIController>();
    controller->selectedSkin = SelectedSkin::Shared();
    controller->skinBag = UnlockableBag::Shared();
    controller->skinUIColors = {ui::INK, LOCKED, ui::ACCENT};
    controller->skinSelected = GameEvent::GetEvent(SKIN_SELECTED);
    controller->newSkinUnloked = GameEvent::GetEvent(SkinContent::NEW_SKIN_EVENT);
    controller->skinPanelOpened = GameEvent::GetEvent(SKIN_PANEL_OPENED);
    controller->skinPanelClosed = GameEvent::GetEvent(SKIN_PANEL_CLOSED);
    controller->reportSkinEvent = [](const std::string& eventName, const std::string& skinId) {
        Log::Info("analytics", eventName + " " + skinId);  // until the analytics dispatcher takes it
    };
    controller->onClosedAlone = [] { SceneTransition::GoTo(ScenesPath::MainMenu); };
    // The carousel root comes back already inactive, so the display is fetched from that very
    // object rather than searched for among active ones.
    controller->modelDisplay = BuildCarousel()->GetComponent<SkinItensDisplay>();

    SceneObject* canvas = ui::ScreenCanvas("Skin canvas", 50);
    // This scene is loaded over the menu, which may already have an event system; one is created
    // only when none is current, so the screen also works when it runs by itself.
    if (!EventSystem::current()) SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    BuildSkinButton(*canvas, *controller);
    BuildPanel(*canvas, *controller);
    Wire(*controller);
}

// Camera, light and skins all hang under one root, so switching that root on or off takes the
// whole carousel with it.
SceneObject* SkinScreen::BuildCarousel() {
    SceneObject* root = SceneObject::Create("Model carousel");
    root->transform().SetPosition(CAROUSEL_PLACE);
    root->transform().SetEulerAngles({0, 180, 0});
    SceneObject* cam = SceneObject::Create("Skin camera", &root->transform());
    // Both points are in the half-turned root's frame. Local (0, 1.1, -7.4) becomes (0, -398.9,
    // 7.4) in the world, so the camera looks towards world -z and meets the skins' +z fronts.
    const Vector3 eye{0, 1.1f, -7.4f}, target{0, 0.32f, 0};
    cam->transform().SetLocalPosition(eye);
    cam->transform().SetLocalRotation(Quaternion::LookRotation(target - eye));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 32;
    camera->depth = 1;
    camera->clearMode = Camera::ClearMode::SolidColor;
    camera->backgroundColor = BACKDROP;
    SceneObject* sun = SceneObject::Create("Skin light", &root->transform());
    // This is a world rotation, unlike the camera's local one, and it has to be set after the root
    // is turned. The light runs down and towards world -z, the way the camera looks, so it falls
    // on the side of the skins that is seen.
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{0.35f, -0.8f, -0.55f}));
    sun->AddComponent<Light>();
    SceneObject* holder = SceneObject::Create("Skins", &root->transform());
    auto* display = root->AddComponent<SkinItensDisplay>();
    display->skinModelList = ShopItemList::Shared();
    // The template is a function, not a finished object: given a parent, it builds a fresh entry
    // with its own pedestal and anchor.
    display->skinItemTemplate = SkinEntry;
    display->itemsHolder = &holder->transform();
    display->spaceOffset = CAROUSEL_SPACING;
    display->slideAnimationDuration = SLIDE_SECONDS;
    root->SetActive(false);  // the panel switches it on when it opens
    return root;
}

void SkinScreen::BuildSkinButton(SceneObject& canvas, SkinUIController& controller) {
    Ref<SkinUIController> c = &controller;
    Image* picture = nullptr;
    Button* button = ui::IconButton(canvas, "Skin button", {1, 0}, {-28, 28}, 104, "", [c] {
        if (c) c->ShowPanel();
    }, &picture);
    SceneObject& o = button->gameObject();
    if (picture) {
        RectTransform::Of(picture->gameObject()).SetSizeDelta({86, 86});
        const SelectedSkin* selected = controller.selectedSkin.get();
        // The first picture is set here directly, since the listener below only hears later
        // choices. With no selection yet, the default skin's id is used.
        const std::string id = selected && selected->skin ? selected->skin->Id : UnlockableBag::DEFAULT_ID;
        picture->sprite = Sprite::Load("skin-" + id);
        // The button shows the skin the hero wears.
        Ref<Image> shown = picture;
        std::shared_ptr<SelectedSkin> selection = controller.selectedSkin;
        // The listener shares ownership of the selection but holds the image only by Ref. If no
        // skin is selected when the event comes, the previous picture stays.
        GameEventListener::Listen(SKIN_SELECTED, [shown, selection] {
            if (shown && selection && selection->skin) shown->sprite = Sprite::Load("skin-" + selection->skin->Id);
        });
    }
    Image* alert = ui::Picture(o, "New skin alert", {1, 1}, {6, 6}, {36, 36}, "", ALERT);
    alert->sprite = HudSprites::Card(36, 36, 18);
    ui::Label(alert->gameObject(), "Mark", {0.5f, 0.5f}, {0, 0}, {36, 36}, "!", 26, Color::White());
    controller.skinButton = &o;
    // The "!" is a child of the alert image, so switching this one object shows or hides the whole
    // badge.
    controller.newSkinAlertTag = &alert->gameObject();
}

void SkinScreen::BuildPanel(SceneObject& canvas, SkinUIController& controller) {
    SceneObject* panel = ui::Fill(canvas, "Skin panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    // The panel fills the canvas and stays active while hidden. Transparency alone would leave an
    // unseen sheet catching presses meant for the skin button, so raycasts and interaction are
    // turned off as well.
    group->SetAlpha(0);
    group->blocksRaycasts = false;
    group->interactable = false;
    panel->AddComponent<PanelFader>()->canvasGroup = group;
    controller.selectSkinPanel = panel;
    Ref<SkinUIController> c = &controller;
    ui::Card(*panel, "Title card", {0.5f, 1}, {0, -22}, {280, 76}, ui::PAPER);
    ui::Label(*panel, "Title", {0.5f, 1}, {0, -22}, {280, 76}, "Skins", 48);
    ui::IconButton(*panel, "Close", {1, 1}, {-28, -28}, 84, "Cross", [c] {
        if (c) c->HidePanel();
    });
    Arrow(*panel, "Previous", {0, 0.5f}, {40, 70}, "<", [c] {
        if (c) c->Left();
    });
    Arrow(*panel, "Next", {1, 0.5f}, {-40, 70}, ">", [c] {
        if (c) c->Right();
    });
    BuildDetails(*panel, controller);
}

// The card under the carousel: name, what unlocks (or unlocked) the skin, and the select button with
// the lock and the medal a locked skin asks for.
void SkinScreen::BuildDetails(SceneObject& panel, SkinUIController& controller) {
    Image* card = ui::Card(panel, "Details", {0.5f, 0}, {0, 20}, {860, 218}, ui::CARD);
    SceneObject& face = card->gameObject();
    controller.skinNameText = ui::Label(face, "Name", {0.5f, 1}, {0, -10}, {600, 56}, "", 44);
    Image* tag = ui::Card(face, "New", {1, 1}, {-20, -20}, {120, 46}, ALERT, 22);
    ui::Label(tag->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {120, 46}, "New!", 28, Color::White());
    controller.newSkinUnlockedInnerTag = &ui::Holder(*tag);
    SceneObject* about = ui::Element(face, "Unlock description", {0.5f, 1}, {0, -70}, {820, 44});
    // The description has an outer holder, which the controller gets along with the text inside
    // it. Each has its own size, so a change of width must be made to both.
    controller.unlockDescriptionHolder = about;
    controller.unlockDescriptionText = ui::Label(*about, "Text", {0.5f, 0.5f}, {0, 0}, {820, 44}, "", 28);

    Ref<SkinUIController> c = &controller;
    Button* select = ui::TextButton(face, "Select", {0.5f, 0}, {0, 18}, {340, 72}, "Select", [c] {
        if (c) c->Select();
    });
    SceneObject& button = select->gameObject();
    controller.selectButton = select;
    controller.selectButtonText = button.GetComponentInChildren<Text>(true);
    auto* look = button.GetComponent<RecoloringButton>();
    Image* image = look ? look->image : nullptr;
    // The colour goes to the button's base colour and to its image, so the two agree from the
    // moment of the change. Both are captured as plain pointers, so this may be called only while
    // the button exists; without a RecoloringButton it does nothing.
    controller.paintSelectButton = [look, image](const Color& colour) {
        if (look) look->baseButtonColor = colour;
        if (image) image->color = colour;
    };
    Image* lock = ui::Picture(button, "Lock", {0, 0.5f}, {20, 0}, {44, 44}, "Lock", Color::White());
    controller.lockIcon = &lock->gameObject();
    // The medal starts without a sprite name because the RankIconDisplay added below is given this
    // image along with the medal sprites and the one for no medal.
    Image* medal = ui::Picture(button, "Medal", {1, 0.5f}, {-18, 0}, {52, 52}, "");
    auto* rank = medal->gameObject().AddComponent<RankIconDisplay>();
    rank->iconSprites = MedalIcons();
    rank->noneSprite = Sprite::Load("MedalNone");
    rank->image = medal;
    controller.rankIcon = &medal->gameObject();
    controller.rankIconDisplay = rank;
    // This comes last because the upright layout reads the description's position and looks up its
    // text, so both must already be in place.
    if (Application::isMobilePlatform) FitUpright(panel, *card, *about);
}

// A phone held upright is narrower than the card: there it is only as wide as the screen less its
// margins, and stands above the skin button, which shares the lower corner with it.
void SkinScreen::FitUpright(SceneObject& panel, Image& card, SceneObject& about) {
    auto* layout = panel.AddComponent<TallScreenLayout>();
    // The card narrows from 860 to 600 and rises from 20 to 150. The skin button starts 28 up and
    // is 104 high, so it ends at 132, leaving 18 between them. The name label is already 600 wide
    // and needs no entry of its own.
    ui::UprightCard(*layout, card, {0, 150}, {600, 218});
    const Vector2 at = RectTransform::Of(about).anchoredPosition();
    // Only the width differs between the two layouts: 820 leaves 20 on each side of the 860 card,
    // and 580 leaves 10 on each side of the 600 one.
    layout->places.push_back({&about, at, {820, 44}, at, {580, 44}});
    // The text has a fixed size of its own and would keep its 820 width inside the narrowed
    // holder, so it gets a matching entry.
    if (Text* text = about.GetComponentInChildren<Text>(true)) layout->places.push_back({&text->gameObject(), {0, 0}, {820, 44}, {0, 0}, {580, 44}});
}

void SkinScreen::Wire(SkinUIController& controller) {
    Ref<SkinUIController> c = &controller;
    GameEventListener::Listen(SkinContent::NEW_SKIN_EVENT, [c] {
        if (c) c->OnNewSkinUnlocked();
    });
    // Listeners are called without arguments, so the event itself is captured and passed on for
    // the controller to read the menu's page from. It is looked up once, here; if that gives null,
    // the listener ignores every later raise.
    GameEvent* menu = GameEvent::GetEvent("MenuStateChanged");
    GameEventListener::Listen("MenuStateChanged", [c, menu] {
        if (c && menu) c->OnMenuStateChanged(*menu);
    });
}

}  // namespace pobbin
