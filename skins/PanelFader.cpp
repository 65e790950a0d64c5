#include "skins/PanelFader.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pobbin {

void PanelFader::Start() { Group(); }

CanvasGroup* PanelFader::Group() {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    return canvasGroup;
}

// Input follows the direction at once, so a panel takes its first press while it is still arriving.
void PanelFader::Fade(int direction) {
    direction_ = direction;
    CanvasGroup* group = Group();
    if (!group) return;
    group->blocksRaycasts = direction == 1;
    if (checkInteractable) group->interactable = direction == 1;
    fade_.Cancel();
    fade_ = Tweens::FloatTo(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                            static_cast<float>(direction), fadeDuration)
                .Unscaled();
}

}  // namespace pobbin
