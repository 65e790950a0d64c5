#pragma once
#include <functional>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// Keeps the editor's buttons and labels laid out for the screen it is on: `build` makes them for a
// wide or an upright screen, and when the screen turns they are made again for the other (a layout
// for one does not fit the other, and the labels must keep their size).
class EditorLayout : public Component {
public:
    std::function<SceneObject*(bool tall)> build;
    std::function<void()> built;  // after each build: the view shows its labels again

    static bool Tall();
    void Apply(bool tall);
    void Update() override;

private:
    Ref<SceneObject> canvas_;
    int laidOut_ = -1;  // 0 wide, 1 tall
};

}  // namespace pobbin
