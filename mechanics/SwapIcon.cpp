/*
 * Records the icon's sprite and tint in Awake, then switches between that pair and the swapped
 * one. Awake must come before SwapOut, which would otherwise write the field defaults.
 */
#include "mechanics/SwapIcon.hpp"

#include "platform/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

void SwapIcon::Awake() {
    if (!icon) return;
    baseSprite = icon->sprite;
    baseTint = icon->color;
    initialized = true;
}

void SwapIcon::SwapIn() {
    if (!icon) return;
    icon->sprite = swappedSprite;
    icon->color = swappedTint;
}

void SwapIcon::SwapOut() {
    if (!icon) return;
    Log::Info("mechanics", "Out");
    icon->sprite = baseSprite;
    icon->color = baseTint;
}

}  // namespace pobbin
