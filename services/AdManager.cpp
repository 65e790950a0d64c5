/*
 * Passes each advert request straight to the service when one is set. Without it a request does
 * nothing, and a callback handed in is dropped uncalled.
 */
#include "services/AdManager.hpp"

#include "platform/services/IAdvertisingService.hpp"

namespace pobbin {

void AdManager::Start() {
    if (service) service->Initialize();
}

void AdManager::LoadBanner() {
    if (service) service->ShowBanner(BannerPosition::Bottom, BannerType::Standard);
}

void AdManager::DestroyBanner() {
    if (service) service->HideBanner();
}

// The null becomes an empty function, which must be tested before it is called.
void AdManager::LoadInterstitial() { LoadInterstitial(nullptr); }

void AdManager::LoadInterstitial(std::function<void()> callback) {
    if (service) service->ShowInterstitial(std::move(callback));
}

}  // namespace pobbin
