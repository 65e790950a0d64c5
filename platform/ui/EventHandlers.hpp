#pragma once
#include "platform/Vector2.hpp"
#include "platform/ui/Rect.hpp"

namespace pobbin {

class SceneObject;
class Graphic;
class Canvas;
class EventSystem;

// One element found by the user-interface ray test, top-most first in a list.
struct RaycastResult {
    SceneObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition;
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw position inside the canvas; larger is drawn later (on top)
};

// An element that takes presses (a button, a slider, a pad's arrow) and the box it takes them in:
// the bounds of the ray-hit graphics that lead to it, clipped to the screen, in screen pixels.
struct TapTarget {
    SceneObject* gameObject = nullptr;
    Rect screenRect;
};

// How a pointer (the mouse or one touch) changed this time.
//   Hover: the mouse moved with no button held.   Down / Up: press and release.
//   Move: a held pointer moved (or stayed).       Cancel: the platform took the touch away.
enum class PointerPhase { Hover, Down, Move, Up, Cancel };

enum class MoveDirection { Left, Up, Right, Down };

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    SceneObject* pointerEnter = nullptr;  // the top-most element under the pointer
    SceneObject* pointerPress = nullptr;  // the element that took the press
    RaycastResult pointerCurrentRaycast;
    bool dragging = false;
};

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::Left;
};

// Handler interfaces that components implement to hear from the event system. A component that
// is disabled or on an inactive object hears nothing. Events go to the element under the pointer
// or to its nearest parent that implements the handler.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
// Heard by the selected element before navigation moves the selection; Use() keeps it in place
// (a slider takes left and right to change its value).
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};

}  // namespace pobbin
