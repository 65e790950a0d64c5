/*
 * Saves the display achievements before requesting a review, even when no service is connected.
 */
#include "services/RatingPrompt.hpp"

#include "platform/services/IRatingService.hpp"
#include "progress/SaveSystem.hpp"

namespace pobbin {

void RatingPrompt::OnRateGameClick() {
    SaveSystem::SaveDisplayAchievements();
    if (service) service->RequestReview();
}

}  // namespace pobbin
