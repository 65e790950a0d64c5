/*
 * Fills one medal row: Start puts the medal's picture on, and the three setters change texts,
 * colours and tick independently, in any order, each skipping displays that are not set.
 */
#include "flow/RankDataLine.hpp"

#include <string>

#include "flow/RankIconDisplay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void RankDataLine::Start() {
    // Rank None keeps the sprite already there; a null iconSprites clears it, since MedalSprite
    // then answers null.
    if (iconDisplay && rank != Rank::None) iconDisplay->sprite = RankIconDisplay::MedalSprite(iconSprites.get(), rank);
}

void RankDataLine::SetValues(int steps, int jumps) {
    if (stepsDisplay) stepsDisplay->text = std::to_string(steps);
    if (jumpsDisplay) jumpsDisplay->text = std::to_string(jumps);
}

void RankDataLine::SetHighlight(bool value) {
    if (bestTag) bestTag->SetActive(value);
    const Color& c = value ? darkTextColor : lightTextColor;
    if (stepsDisplay) stepsDisplay->color = c;
    if (jumpsDisplay) jumpsDisplay->color = c;
}

void RankDataLine::SetAcquiredIcon(bool value) {
    if (acquiredIcon) acquiredIcon->sprite = value ? acquiredSprite : notAcquiredSprite;
}

}  // namespace pobbin
