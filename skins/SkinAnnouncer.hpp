#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class CanvasGroup;
class Image;
class ShopItemList;
class Text;
class UnlockableBag;

// The banner that tells the player a skin was unlocked: it arrives once the results panel is on
// screen, stays a few seconds and fades away, on real time so a paused or slowed game still shows it.
class SkinAnnouncer : public Component {
public:
    // Authored.
    std::shared_ptr<UnlockableBag> skinBag;
    std::shared_ptr<ShopItemList> skinModelList;
    CanvasGroup* banner = nullptr;
    Text* nameText = nullptr;
    Image* picture = nullptr;
    float delay = 0.8f;  // the results panel's own arrival
    float fadeDuration = 0.25f;
    float holdSeconds = 3.5f;

    void Announce(const std::string& skinId);

private:
    Routine Play();
    RoutineHandle playing_{};
};

}  // namespace pobbin
