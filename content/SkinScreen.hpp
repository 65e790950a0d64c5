#pragma once

namespace pobbin {

class Image;
class SceneObject;
class SkinUIController;

// The "SkinUI" scene: the menu's skin button with its new-skin alert, and the skin screen's panel over
// the model carousel, which has its own camera and light far from anything the menu shows.
//
// The menu takes it with one call, SkinScreen::AddLoader() while its scene is built (the skin scene
// is then loaded on top of it), and shows or hides the skin button by raising "MenuStateChanged" with
// the page in its menuState. The button opens the panel; so does SkinUIController::instance->ShowPanel().
class SkinScreen {
public:
    static void Build();
    // A SkinUILoader in the scene being built: it loads "SkinUI" over it one frame after it starts.
    static void AddLoader();

    static constexpr float CAROUSEL_SPACING = 3;
    static constexpr float SLIDE_SECONDS = 0.35f;

private:
    static SceneObject* BuildCarousel();
    static void BuildPanel(SceneObject& canvas, SkinUIController& controller);
    static void BuildDetails(SceneObject& panel, SkinUIController& controller);
    static void FitUpright(SceneObject& panel, Image& card, SceneObject& about);
    static void BuildSkinButton(SceneObject& canvas, SkinUIController& controller);
    static void Wire(SkinUIController& controller);
};

}  // namespace pobbin
