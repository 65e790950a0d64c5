#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class SceneObject;

// Opacity and input switches for an element and all its children. Nested groups multiply their
// opacity and combine their switches (any group that says no wins) unless ignoreParentGroups.
class CanvasGroup : public Component {
public:
    bool interactable = true;    // selectables below take input
    bool blocksRaycasts = true;  // elements below can be hit by the ray test
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void SetAlpha(float value);  // clamped to 0..1

    // The combined effect of every enabled group on the object and its parents.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);

private:
    float alpha_ = 1;
};

}  // namespace pobbin
