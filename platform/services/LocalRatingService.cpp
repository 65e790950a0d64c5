/*
 * Answers a rating request with a log line and an analytics event; no prompt is shown.
 */
#include "platform/services/LocalRatingService.hpp"

#include "platform/Log.hpp"
#include "platform/services/IAnalyticsService.hpp"

namespace pobbin {

void LocalRatingService::RequestReview() {
    Log::Info("rating", "a rating was asked for; this build has no store to open");
    analytics_.CustomEvent("rating_requested", {});
}

}  // namespace pobbin
