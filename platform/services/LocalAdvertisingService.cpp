/*
 * Shows no adverts and passes each request to the analytics service as an event.
 */
#include "platform/services/LocalAdvertisingService.hpp"

#include "platform/services/IAnalyticsService.hpp"

namespace pobbin {

void LocalAdvertisingService::ShowBanner(BannerPosition, BannerType) {
    analytics_.CustomEvent("ad_banner_shown", {{"position", "bottom"}, {"type", "standard"}});
}

void LocalAdvertisingService::HideBanner() { analytics_.CustomEvent("ad_banner_hidden", {}); }

void LocalAdvertisingService::ShowInterstitial(std::function<void()> onClosed) {
    analytics_.CustomEvent("ad_interstitial_shown", {});
    // Runs before this call returns, so the caller must be ready for it; an empty callback is
    // skipped.
    if (onClosed) onClosed();
}

}  // namespace pobbin
