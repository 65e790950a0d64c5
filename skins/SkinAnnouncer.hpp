#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

class CanvasGroup;
class Image;
class ShopItemList;
class Text;
class UnlockableBag;

// The banner that tells the player a skin was unlocked: it arrives once the results panel is on
// screen, stays a few seconds and fades away, on real time so a paused or slowed game still shows it.
// Given `tell`, the words and the skin's picture go there instead (the results panel's notices, so
// the news never covers the panel nor shares a spot with its other notices).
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
    std::function<void(const TextMessage& words, const std::string& sprite)> tell;

    void Announce(const std::string& skinId);

private:
    Routine Play();
    RoutineHandle playing_{};
};

}  // namespace pobbin
