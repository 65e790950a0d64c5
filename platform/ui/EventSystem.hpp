#pragma once
#include <map>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace pobbin {

class SceneObject;

// The user-interface input dispatcher of a scene: the current selection, navigation and submit,
// and pointer events from the mouse and from touches.
//
// The newest enabled event system is the current one. Disabling it (SetEnabled(false)) switches
// user-interface input off: events given to it meanwhile are dropped, a press in progress is let go
// (pointer up without a click) and hovered elements hear a pointer exit. The selection is kept, so
// keyboard players find their place again when it is switched back on.
//
// Input arrives through the static Inject/Navigate/Submit calls, which queue on the current event
// system; the queue is dispatched at the start of each frame (or by Process()).
class EventSystem : public Component {
public:
    static constexpr int MOUSE_POINTER_ID = -1;  // touches use their finger ids, 0 and up

    static EventSystem* current();

    static void InjectPointer(int pointerId, const Vector2& screenPosition, PointerPhase phase);
    static void Navigate(MoveDirection direction);
    static void Submit();

    // Every element under the screen point that accepts rays, top-most first. Works whether or not
    // any event system is enabled.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
    // Every element on the screen that a press reaches, in the order of the first graphic that leads
    // to each, so a phone layout's tap targets can be measured. One covered by a panel drawn over it
    // is listed still (the panel takes the press there). Works whether or not any event system is
    // enabled.
    static std::vector<TapTarget> TapTargets();

    // Dispatches the queued input now.
    void Process();

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old selection, then selects the new one (null clears it). A call made from
    // inside a select or deselect handler is refused with a log line.
    void SetSelectedGameObject(SceneObject* object);
    // Selected by navigation when nothing is selected.
    Ref<SceneObject> firstSelectedGameObject;

    // True while the pointer is over an element that accepts rays.
    bool IsPointerOverGameObject(int pointerId = MOUSE_POINTER_ID) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct QueuedInput {
        enum class Kind { Pointer, Navigate, Submit } kind = Kind::Pointer;
        int pointerId = 0;
        Vector2 position;
        PointerPhase phase = PointerPhase::Hover;
        MoveDirection direction = MoveDirection::Left;
    };
    struct PointerState {
        Vector2 position;
        Vector2 pressPosition;
        bool pressed = false;
        bool over = false;
        std::vector<Ref<SceneObject>> hovered;  // the element under the pointer and its parents
        Ref<SceneObject> press;                 // took pointer down
        Ref<SceneObject> click;                 // would take the click
        Ref<SceneObject> drag;                  // takes drags
    };

    void HandlePointer(const QueuedInput& input);
    void HandleNavigate(MoveDirection direction);
    void HandleSubmit();
    void UpdateHover(PointerState& state, PointerEventData& data, SceneObject* target);
    void Release(PointerState& state, PointerEventData& data, SceneObject* target, bool allowClick);
    void ExitAll(PointerState& state, PointerEventData& data);
    void ReleaseAll();
    PointerEventData MakeData(int pointerId, const PointerState& state) const;

    std::vector<QueuedInput> queue_;
    std::map<int, PointerState> pointers_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
    bool dispatching_ = false;     // inside Process(): pointer states are in use
    bool releasePending_ = false;  // switched off while dispatching: let go once the input is done
    long enableSerial_ = 0;
};

}  // namespace pobbin
