#pragma once
#include <functional>

#include "platform/Component.hpp"

namespace pobbin {

class IAdvertisingService;

// Forwards advert requests to the advertising service; it keeps nothing of its own.
class AdManager : public Component {
public:
    IAdvertisingService* service = nullptr;  // wired by the builder; unset, every request is skipped

    void Start() override;

    void LoadBanner();
    void DestroyBanner();
    void LoadInterstitial();
    void LoadInterstitial(std::function<void()> callback);
};

}  // namespace pobbin
