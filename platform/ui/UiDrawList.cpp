/*
 * Gathers what the active root canvases show into plain draw commands, one group per canvas. Each
 * graphic appends its own commands, so the order of the walk is the drawing order.
 */
#include "platform/ui/UiDrawList.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"

namespace pobbin {

std::size_t UiDrawList::commandCount() const {
    std::size_t n = 0;
    for (const UiCanvasDraw& c : canvases) n += c.commands.size();
    return n;
}

UiDrawList CollectUiDrawList(const Translations* translations) {
    UiDrawList list;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        UiCanvasDraw draw;
        draw.followsCamera = canvas->followsCamera();
        draw.camera = draw.followsCamera ? canvas->worldCamera.Get() : nullptr;
        draw.planeDistance = canvas->planeDistance;
        draw.sortingOrder = canvas->sortingOrder;
        draw.scaleFactor = canvas->scaleFactor();
        // Set before the graphics are walked, because labels read it while appending.
        draw.translations = translations;
        for (Graphic* g : canvas->GraphicsInDrawOrder()) {
            // Each graphic receives its groups' combined opacity and applies it to its own
            // colours.
            float opacity = CanvasGroup::EffectOn(g->gameObject()).alpha;
            if (opacity > 0) g->AppendDraw(draw, opacity);
        }
        list.canvases.push_back(std::move(draw));
    }
    return list;
}

}  // namespace pobbin
