#pragma once
#include "core/Direction.hpp"
#include "platform/Component.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace pobbin {

class AxisScreenButton;

// One direction of the pad. Only the sub-button that holds the pad lets go of it, so a second finger
// lifting off another direction does not free a pad the first finger still holds.
class SubAxisScreenButton : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerExitHandler {
public:
    Direction direction = Direction::Up;  // authored
    Ref<AxisScreenButton> controller;

    void Init(AxisScreenButton* pad);
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Release();
};

}  // namespace pobbin
