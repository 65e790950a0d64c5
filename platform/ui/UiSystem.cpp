#include "platform/ui/UiSystem.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

void UiSystem::OnFrameStart() {
    Canvas::RefreshAllLayouts();
    if (EventSystem* es = EventSystem::current()) es->Process();
}

}  // namespace pobbin
