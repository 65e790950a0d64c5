/*
 * Swaps an image and a label between two authored pairs of colours; either target may be left null
 * and is then skipped.
 */
#include "presentation/RecolorTextOnEvent.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void RecolorTextOnEvent::Select() {
    if (image) image->color = selectImageColor;
    if (text) text->color = selectTextColor;
}

void RecolorTextOnEvent::Deselect() {
    if (image) image->color = baseImageColor;
    if (text) text->color = baseTextColor;
}

}  // namespace pobbin
