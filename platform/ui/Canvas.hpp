#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/Rect.hpp"

namespace pobbin {

class SceneObject;
class Graphic;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything
    ScreenSpaceCamera,   // drawn with worldCamera's view, planeDistance in front of it (behind overlays)
};

// The root of a user-interface tree. Its rectangle covers the screen; the canvas scaler on the same
// object (if any) decides how many screen pixels one canvas unit is. A canvas under another canvas
// is just part of the outer one.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;              // canvases with a higher order are drawn later (on top)
    Ref<SceneObject> worldCamera;      // for ScreenSpaceCamera; without it the canvas acts as an overlay
    float planeDistance = 100;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units, centred on its pivot.
    Rect rect() const;
    bool isRootCanvas() const;
    // ScreenSpaceCamera with a live camera; otherwise the canvas is treated as an overlay.
    bool followsCamera() const;

    // Enabled root canvases in draw order (back to front): camera canvases first, then overlays,
    // each by sortingOrder, then by the order they were enabled.
    static std::vector<Canvas*> ActiveRootCanvases();

    // Arranges the layout groups under the canvas, then lists its enabled graphics on active objects
    // in draw order (parents before children, siblings in order).
    std::vector<Graphic*> GraphicsInDrawOrder();
    // Arranges layout groups and brings every shown rect transform's Transform local position up to
    // date, so code that reads or tweens local positions sees the laid-out values (run at frame start).
    // Hidden elements are skipped: they catch up when they are shown (RectTransform::OnEnable).
    void RefreshLayout();
    static void RefreshAllLayouts();

    void OnEnable() override;
    void OnDisable() override;

private:
    long enableSerial_ = 0;
};

}  // namespace pobbin
