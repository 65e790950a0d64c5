#pragma once
#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Quaternion.hpp"
#include "platform/Vector3.hpp"
#include "presentation/HudLayout.hpp"

namespace pobbin {

// Keeps the whole stage in view on the camera it sits on. The camera's direction is authored; where
// it stands is computed from the stage's box, the window's shape and the part of the screen the HUD
// leaves free, so a stage of any size fits a phone held upright as well as a wide window. Framed
// again whenever the window or the free part changes.
class StageFraming : public Component {
public:
    // Authored: the points that must stay in view (the corners of every block, a flag's tip).
    std::vector<Vector3> points;
    // Authored: where the camera stands when the whole screen is the stage's (the wide HUD band).
    Vector3 authoredEye;
    // The parts of the screen the stage may use (it is fitted into whichever shows it larger);
    // none for the authored view.
    std::function<std::vector<ScreenArea>()> freeAreas;

    void Start() override;
    void Update() override;
    void Frame();

    // Where a camera of that rotation and vertical field of view stands so every point lands
    // inside the area of a screen of that aspect (width / height), as close as it allows.
    static Vector3 FitEye(const Quaternion& rotation, float fieldOfView, float aspect,
                          const std::vector<Vector3>& points, const ScreenArea& area);

private:
    struct Key {
        int width = -1, height = -1;
        std::vector<ScreenArea> areas;
        bool operator==(const Key&) const = default;
    };
    Key framedFor_;
};

}  // namespace pobbin
