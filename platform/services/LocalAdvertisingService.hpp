#pragma once
#include "platform/services/IAdvertisingService.hpp"

namespace pobbin {

class IAnalyticsService;

// The desktop's adverts: none from anyone else. Each request is recorded as an analytics event
// ("ad_banner_shown", "ad_banner_hidden", "ad_interstitial_shown"), so the pacing can be seen and
// tested; a full-screen advert that shows nothing has closed at once.
class LocalAdvertisingService : public IAdvertisingService {
public:
    explicit LocalAdvertisingService(IAnalyticsService& analytics) : analytics_(analytics) {}

    void Initialize() override {}
    void ShowBanner(BannerPosition position, BannerType type) override;
    void HideBanner() override;
    void ShowInterstitial(std::function<void()> onClosed) override;

private:
    IAnalyticsService& analytics_;
};

}  // namespace pobbin
