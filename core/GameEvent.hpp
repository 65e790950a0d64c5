#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/IGameEventResponder.hpp"
#include "core/MenuState.hpp"
#include "core/Rank.hpp"
#include "platform/Ref.hpp"
#include "platform/Resources.hpp"

namespace pobbin {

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

    void RegisterListener(IGameEventResponder* listener);
    void UnregisterListener(IGameEventResponder* listener);  // the first occurrence only
    // Calls every listener registered at the start of the raise and still registered when its turn
    // comes, last registered first, each once; one that joins during the raise waits for the next.
    void Raise();
    std::size_t listenerCount() const;

    // The event asset stored under name in the resource store, or null when there is none.
    static GameEvent* GetEvent(std::string_view name);
    // Makes an event asset loadable by name (done by the authored content at start-up).
    static void Declare(std::string name);

private:
    // A listener that leaves during a raise is emptied in place, so the raise's positions hold; the
    // empty places are dropped when the outermost raise ends.
    std::vector<Ref<IGameEventResponder>> listeners_;
    int raising_ = 0;
};

}  // namespace pobbin
