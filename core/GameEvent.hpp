#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/MenuState.hpp"
#include "core/Rank.hpp"
#include "platform/Resources.hpp"

namespace pobbin {

class GameEventListener;
struct AudioData;

// A named, shared event asset. A raiser writes the payload fields just before Raise(); listeners
// read them back from the asset. Payload values stay after the raise (last writer wins).
class GameEvent : public Asset {
public:
    std::string eventName;
    const AudioData* audio = nullptr;
    MenuState menuState = MenuState::Title;
    Rank rank = Rank::Gold;
    std::string unlockedSkinId;

    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);  // the first occurrence only
    // Calls every listener registered at the start of the raise, last registered first.
    void Raise();
    std::size_t listenerCount() const { return listeners_.size(); }

    // The event asset stored under name in the resource store, or null when there is none.
    static GameEvent* GetEvent(std::string_view name);
    // Makes an event asset loadable by name (done by the authored content at start-up).
    static void Declare(std::string name);

private:
    std::vector<GameEventListener*> listeners_;
};

}  // namespace pobbin
