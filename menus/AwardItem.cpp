/*
 * Writes one award's texts and progress into the tile's widgets, skipping those that are not set.
 * Calling it again overwrites the earlier state, so a tile can be reused.
 */
#include "menus/AwardItem.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void AwardItem::Set(const std::string& title, const std::string& description, const AwardProgress& progress) {
    if (titleDisplay) titleDisplay->text = title;
    if (descriptionDisplay) descriptionDisplay->text = description;
    if (iconDisplay) {
        iconDisplay->sprite = progress.done ? onSprite : offSprite;
        iconDisplay->color = progress.done ? onColor : offColor;
    }
    if (glowImage) glowImage->SetActive(progress.done);
    // Bar and label are updated only as a pair. A count of 7 out of 10 fills 0.7, while a done
    // award reads "Done" whatever its counts.
    if (progressBar && progressDisplayFront) {
        // An award over nothing (an empty catalogue) reads as an empty bar, not a division by zero.
        const float fill = progress.max > 0 ? static_cast<float>(progress.current) / static_cast<float>(progress.max) : 0.0f;
        progressBar->SetFillAmount(fill);
        progressDisplayFront->text =
            progress.done ? "Done" : std::to_string(progress.current) + " / " + std::to_string(progress.max);
    }
}

}  // namespace pobbin
