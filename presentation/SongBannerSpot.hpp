#pragma once
#include <optional>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"

namespace pobbin {

class CanvasScaler;

// Where the song banner rests while this scene shows. The banner belongs to the whole run and
// takes a bottom corner, which suits the menus; a scene whose board or palette fills that corner
// names a place of its own for each shape of the screen, or asks for no banner at all. It tells the
// run's banner so once, when it starts; when the scene goes, so does the spot, and the banner
// takes its usual place again.
class SongBannerSpot : public Component {
public:
    struct Place {
        bool right = false;    // against the right edge (sliding in from there), else the left
        float down = 0;        // canvas units from the top edge to the banner's top
        float width = 420;
        float height = 96;
    };
    std::optional<Place> wide, tall;  // none: the banner's usual place for that shape
    // The scene's canvas whose units the places are in: the banner is scaled as it is, so it lines up
    // with the scene's own cards at every window shape.
    Ref<CanvasScaler> scaledAs;
    bool quiet = false;               // the banner is not shown in this scene
    // Where it is drawn among the scene's canvases, when it must stay under a card of the scene's
    // (a tutorial's); none: over every canvas, as in the menus.
    std::optional<int> sortingOrder;

    void Start() override;
};

}  // namespace pobbin
