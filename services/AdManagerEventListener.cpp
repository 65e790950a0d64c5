/*
 * Counts stage time and stage starts, turns them into permission for a full-screen advert each
 * frame, and spends that permission when a stage finishes or the player goes to the menu. The
 * counters return to zero only when the advert's callback arrives, so a request alone does not use
 * the permission up.
 */
#include "services/AdManagerEventListener.hpp"

#include <sstream>

#include "platform/Log.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "services/AdManager.hpp"

namespace pobbin {

void AdManagerEventListener::Start() { ad = gameObject().GetComponent<AdManager>(); }

void AdManagerEventListener::Update() {
    if (playTimer) timer += Time::deltaTime;
    CheckPlayInterstitial();
}

// Both tests are strict: exactly the threshold is not yet enough.
void AdManagerEventListener::CheckPlayInterstitial() {
    // Once set, canPlay stays set until an advert closes. With the default of 10 plays, the tenth
    // start leaves it false and the eleventh sets it.
    if (!canPlay && (timer > totalTimeToShowAd || plays > totalPlaysToShowAd)) canPlay = true;
}

void AdManagerEventListener::OnLevelStarted() {
    playTimer = true;
    plays += 1;
    DestroyBanner();
}

void AdManagerEventListener::OnLevelFinishd() {
    playTimer = false;
    TryFullScreenAd();
    if (ad) ad->LoadBanner();
}

// The timer keeps running in the menu until the next stage finish.
void AdManagerEventListener::OnToMenuInvoked() {
    DestroyBanner();
    TryFullScreenAd();
}

void AdManagerEventListener::DestroyBanner() {
    if (ad) ad->DestroyBanner();
}

void AdManagerEventListener::TryFullScreenAd() {
    if (!canPlay || !ad) return;
    // The callback may outlive this component, so it holds a Ref and does nothing once the
    // listener is gone.
    Ref<AdManagerEventListener> self(this);
    ad->LoadInterstitial([self] {
        if (AdManagerEventListener* listener = self.Get()) listener->OnFullScreenAdClosed();
    });
    ad->LoadBanner();
}

void AdManagerEventListener::OnFullScreenAdClosed() {
    std::ostringstream line;
    line << "AdManagerEventListener: PlayFullScreenAd TIMER:" << timer << " PLAYS:" << plays;
    Log::Info("ads", line.str());
    timer = 0;
    canPlay = false;
    plays = 0;
}

}  // namespace pobbin
