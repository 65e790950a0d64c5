#pragma once
#include "platform/Component.hpp"
#include "platform/ui/CallbackList.hpp"

namespace pobbin {

// On a tutorial page: what to start when the page comes into view (a miniature that plays once).
class PageStartupEvent : public Component {
public:
    CallbackList<> startupEvent;
    void StartUp() { startupEvent.Invoke(); }
};

}  // namespace pobbin
