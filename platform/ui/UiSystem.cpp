#include "platform/ui/UiSystem.hpp"

#include "platform/ui/EventSystem.hpp"

namespace pobbin {

void UiSystem::OnFrameStart() {
    if (EventSystem* es = EventSystem::current()) es->Process();
}

}  // namespace pobbin
