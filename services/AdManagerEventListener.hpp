#pragma once
#include <cstdint>

#include "platform/Component.hpp"

namespace pobbin {

class AdManager;

// Paces full-screen adverts: one may run once more than totalTimeToShowAd seconds of stage play
// (game time, so a pause does not count) or more than totalPlaysToShowAd stage starts have passed
// since the last one closed. Shows the banner between stages and hides it during play.
class AdManagerEventListener : public Component {
public:
    float totalTimeToShowAd = 120;
    std::int32_t totalPlaysToShowAd = 10;
    float timer = 0;
    AdManager* ad = nullptr;
    bool playTimer = false;
    std::int32_t plays = 0;
    bool canPlay = false;

    void Start() override;
    void Update() override;

    // Responses to "LevelStarted", "LevelFinished" and the way back to the menu.
    void OnLevelStarted();
    void OnLevelFinishd();
    void OnToMenuInvoked();
    void DestroyBanner();
    void CheckPlayInterstitial();

private:
    void TryFullScreenAd();
    void OnFullScreenAdClosed();
};

}  // namespace pobbin
