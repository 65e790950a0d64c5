#pragma once
#include <functional>

namespace pobbin {

enum class BannerPosition { Bottom };
enum class BannerType { Standard };

// Banner and full-screen adverts. A full-screen advert calls onClosed once it has closed; a service
// with no advert to show may never call it.
class IAdvertisingService {
public:
    virtual ~IAdvertisingService() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
};

}  // namespace pobbin
