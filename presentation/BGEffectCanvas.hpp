#pragma once
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Sequence.hpp"

namespace pobbin {

class CanvasGroup;
class SceneObject;

// A soft full-screen flash over the stage, for moments that deserve a glow (the goal). One for the
// whole run: the first one made stays across scenes and later copies remove themselves.
class BGEffectCanvas : public Component {
public:
    static inline Ref<BGEffectCanvas> instance;

    float maxAlpha = 0.35f;
    float enterDuration = 0.12f;
    float exitDuration = 0.45f;
    Ref<CanvasGroup> group;  // the flash's opacity; its image covers the screen

    void Awake() override;
    void SetMainCamera(SceneObject* camera);
    void Highlight();

    // Builds the run's flash canvas (a white full-screen image under a canvas group) unless one is there.
    static BGEffectCanvas* Ensure();

private:
    Ref<SceneObject> mainCamera_;
    Sequence sequence_;
};

}  // namespace pobbin
