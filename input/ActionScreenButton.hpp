#pragma once
#include "platform/Component.hpp"

namespace pobbin {

class ScreenInputReader;

// The on-screen jump button; its click is bound to Press in the layout.
class ActionScreenButton : public Component {
public:
    Ref<ScreenInputReader> reader;

    void Init(ScreenInputReader* screenReader);
    void Press();
};

}  // namespace pobbin
