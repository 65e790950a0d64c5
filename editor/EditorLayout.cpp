#include "editor/EditorLayout.hpp"

#include "platform/Input.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

bool EditorLayout::Tall() { return Input::screenHeight() > Input::screenWidth(); }

void EditorLayout::Update() {
    if (laidOut_ != static_cast<int>(Tall())) Apply(Tall());
}

void EditorLayout::Apply(bool tall) {
    laidOut_ = tall;
    if (!build) return;
    if (canvas_) {
        canvas_->SetActive(false);  // gone from this frame on, though destroyed at its end
        Object::Destroy(canvas_.Get());
    }
    canvas_ = build(tall);
    if (built) built();
}

}  // namespace pobbin
