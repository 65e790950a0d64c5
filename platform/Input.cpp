/*
 * Turns raw reports from a backend into a view that stays fixed for a frame. The Set calls change
 * raw state and latch edges in one shared State; BeginFrame then copies those latches into the
 * fields the queries read and clears them. Keys, buttons and mouse are frozen first, then sticks,
 * because named bindings are worked out from both. Touches follow, and the last device comes at
 * the end since it looks at the results of all the others. A report made after BeginFrame
 * therefore shows in the next frame's presses.
 */
#include "platform/Input.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "platform/Log.hpp"

namespace pobbin {

namespace {

// One key or button: what the backend reports now, what it reported since the last frame start,
// and the view of the current frame.
struct Switch {
    bool raw = false;
    bool wentDownSinceFrame = false;
    bool wentUpSinceFrame = false;
    bool held = false;
    bool down = false;
    bool up = false;

    // Only a change of value leaves a mark, so a backend that repeats the same state causes no
    // second press. Down then up between two frames ends with raw false and both marks set: the
    // next frame shows down and up true with held false.
    void Set(bool value) {
        if (value && !raw) wentDownSinceFrame = true;
        if (!value && raw) wentUpSinceFrame = true;
        raw = value;
    }
    void BeginFrame() {
        held = raw;
        down = wentDownSinceFrame;
        up = wentUpSinceFrame;
        wentDownSinceFrame = wentUpSinceFrame = false;
    }
};

// Between frames, held keeps the previous frame's answer, which UpdateBinding compares with the
// new one to find the edges.
struct Binding {
    std::string name;
    InputBinding sources;
    bool held = false;
    bool down = false;
    bool up = false;
};

// A finger's record from landing until its end has been shown. It outlives the lift, because the
// reader may still have to be shown the beginning, the end or both.
struct RawTouch {
    int fingerId;
    Vector2 position;
    Vector2 reportedPosition;
    bool reported = false;  // its Began has been shown
    bool ended = false;
    bool cancelled = false;
    bool finished = false;  // its end has been shown
};

constexpr int MOUSE_BUTTONS = 3;
constexpr int AXES = static_cast<int>(GamepadAxis::COUNT);

struct State {
    std::array<Switch, static_cast<std::size_t>(KeyCode::COUNT)> keys{};
    std::array<Switch, static_cast<std::size_t>(GamepadButton::COUNT)> buttons{};
    std::array<Switch, MOUSE_BUTTONS> mouse{};
    std::array<float, AXES> axes{};
    std::array<std::array<Switch, 2>, AXES> sticks{};  // [axis][0 negative, 1 positive]
    Vector2 mousePosition;
    std::vector<RawTouch> rawTouches;
    std::vector<Touch> touches;
    std::vector<Binding> bindings;
    std::set<std::string, std::less<>> warnedNames;
    int screenWidth = 1280;
    int screenHeight = 720;
    InputDevice lastDevice = InputDevice::None;
    bool padRemovedSinceFrame = false;
    bool padRemoved = false;
};

void DefaultBindings(std::vector<Binding>& out) {
    using K = KeyCode;
    using B = GamepadButton;
    // A direction of 0 switches the stick off, so the LeftX given for Jump and Start has no
    // effect.
    auto make = [](std::string name, std::vector<K> keys, std::vector<B> buttons, GamepadAxis axis, int dir) {
        return Binding{std::move(name), InputBinding{std::move(keys), std::move(buttons), axis, dir}};
    };
    out.clear();
    out.push_back(make("Left", {K::LeftArrow, K::A}, {B::DPadLeft}, GamepadAxis::LeftX, -1));
    out.push_back(make("Right", {K::RightArrow, K::D}, {B::DPadRight}, GamepadAxis::LeftX, 1));
    out.push_back(make("Down", {K::DownArrow, K::S}, {B::DPadDown}, GamepadAxis::LeftY, -1));
    out.push_back(make("Up", {K::UpArrow, K::W}, {B::DPadUp}, GamepadAxis::LeftY, 1));
    out.push_back(make("Jump", {K::Space}, {B::South}, GamepadAxis::LeftX, 0));
    out.push_back(make("Start", {K::Escape, K::P}, {B::Start}, GamepadAxis::LeftX, 0));
}

// Built on first use with the default bindings in place, so a query or report works before any
// setup call.
State& S() {
    static State state = [] {
        State s;
        DefaultBindings(s.bindings);
        return s;
    }();
    return state;
}

template <typename E, std::size_t N>
Switch* Find(std::array<Switch, N>& list, E code, std::string_view what) {
    // A negative code turns into a huge unsigned index, so the one comparison below rejects codes
    // on both sides of the range.
    auto i = static_cast<std::size_t>(code);
    if (i < N) return &list[i];
    Log::Warning("input", std::string("unknown ") + std::string(what) + " code " + std::to_string(i) + "; ignored");
    return nullptr;
}

Switch* Mouse(int button) {
    if (button >= 0 && button < MOUSE_BUTTONS) return &S().mouse[static_cast<std::size_t>(button)];
    Log::Warning("input", "unknown mouse button " + std::to_string(button) + "; ignored");
    return nullptr;
}

Binding* FindBinding(std::string_view name) {
    for (Binding& b : S().bindings)
        if (b.name == name) return &b;
    // The insert succeeds only the first time a name is seen, so a misspelt name asked for every
    // frame logs one warning instead of flooding the log.
    if (S().warnedNames.insert(std::string(name)).second)
        Log::Warning("input", "no input binding named '" + std::string(name) + "'; it never reads as pressed");
    return nullptr;
}

// A stick direction behaves as a button with two thresholds, so it cannot chatter.
void UpdateSticks(State& s) {
    for (std::size_t a = 0; a < s.sticks.size(); ++a) {
        for (int side = 0; side < 2; ++side) {
            Switch& sw = s.sticks[a][static_cast<std::size_t>(side)];
            // The sign is flipped for the negative side so both sides compare against positive
            // thresholds: an axis at -0.6 pushes side 0 by 0.6 and side 1 by -0.6.
            float push = side == 0 ? -s.axes[a] : s.axes[a];
            // Between the two thresholds the old state stands. A push to 0.6 presses, falling back
            // to 0.4 still holds, and 0.3 releases; a stick that only ever reaches 0.4 never
            // presses.
            sw.Set(sw.raw ? push > Input::STICK_RELEASE_THRESHOLD : push > Input::STICK_PRESS_THRESHOLD);
            // Set and frozen in one step from the axis value at frame start, so a stick pushed and
            // returned between two frames leaves no press.
            sw.BeginFrame();
        }
    }
}

void UpdateBinding(State& s, Binding& b) {
    bool held = false, wentDown = false;
    auto look = [&](const Switch& sw) {
        held = held || sw.held;
        wentDown = wentDown || sw.down;
    };
    for (KeyCode k : b.sources.keys)
        if (static_cast<std::size_t>(k) < s.keys.size()) look(s.keys[static_cast<std::size_t>(k)]);
    for (GamepadButton g : b.sources.buttons)
        if (static_cast<std::size_t>(g) < s.buttons.size()) look(s.buttons[static_cast<std::size_t>(g)]);
    auto axis = static_cast<std::size_t>(b.sources.axis);
    if (b.sources.axisDirection != 0 && axis < s.sticks.size())
        look(s.sticks[axis][b.sources.axisDirection < 0 ? 0 : 1]);
    // Another source taking over a held binding is not a new press.
    b.down = !b.held && (held || wentDown);
    // The wentDown part covers a tap that was over before the frame began: held is false both
    // before and now, yet down and up both read true.
    b.up = (b.held || wentDown) && !held;
    b.held = held;
}

// A finger that landed and lifted between two frames is shown as began in this frame and as ended
// in the next: the tap must be seen to begin, or a reader waiting for the beginning never notices it.
void UpdateTouches(State& s) {
    s.touches.clear();
    for (RawTouch& r : s.rawTouches) {
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        // This test comes before the one for ended, so a quick tap shows Began in frame 1 and
        // Ended in frame 2, and its record is gone by frame 3.
        if (!r.reported) {
            t.phase = TouchPhase::Began;
            r.reported = true;
        } else {
            // Movement is measured from the position last shown, not the last one reported, so
            // several moves between two frames add up to one delta.
            t.deltaPosition = r.position - r.reportedPosition;
            if (r.ended) {
                t.phase = r.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
                r.finished = true;
            } else {
                t.phase = t.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        r.reportedPosition = r.position;
        s.touches.push_back(t);
    }
    // Erased only after the loop, since removing records inside it would upset the iteration. The
    // copy in touches still shows the end for this frame.
    std::erase_if(s.rawTouches, [](const RawTouch& r) { return r.finished; });
}

template <std::size_t N>
bool AnyDown(const std::array<Switch, N>& list) {
    return std::any_of(list.begin(), list.end(), [](const Switch& sw) { return sw.down; });
}

// A finger wins over the mouse in the same frame: platforms that turn touches into clicks report both.
void UpdateLastDevice(State& s) {
    const bool fingerLanded =
        std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
    const bool stickPushed =
        std::any_of(s.sticks.begin(), s.sticks.end(), [](const std::array<Switch, 2>& pair) { return AnyDown(pair); });
    // The first match wins when several devices are pressed in one frame: touch, gamepad,
    // keyboard, mouse. With no new press the earlier device stays, and merely holding a key or
    // moving the mouse does not change it.
    if (fingerLanded) s.lastDevice = InputDevice::Touch;
    else if (AnyDown(s.buttons) || stickPushed) s.lastDevice = InputDevice::Gamepad;
    else if (AnyDown(s.keys)) s.lastDevice = InputDevice::Keyboard;
    else if (AnyDown(s.mouse)) s.lastDevice = InputDevice::Mouse;
}

// Ended records are passed over, so a finger id used again before its old end has been shown gets
// a record of its own.
RawTouch* LiveTouch(int fingerId) {
    for (RawTouch& r : S().rawTouches)
        if (r.fingerId == fingerId && !r.ended) return &r;
    return nullptr;
}

}  // namespace

bool Input::GetButton(std::string_view name) {
    Binding* b = FindBinding(name);
    return b && b->held;
}
bool Input::GetButtonDown(std::string_view name) {
    Binding* b = FindBinding(name);
    return b && b->down;
}
bool Input::GetButtonUp(std::string_view name) {
    Binding* b = FindBinding(name);
    return b && b->up;
}

bool Input::GetKey(KeyCode key) {
    Switch* s = Find(S().keys, key, "key");
    return s && s->held;
}
bool Input::GetKeyDown(KeyCode key) {
    Switch* s = Find(S().keys, key, "key");
    return s && s->down;
}
bool Input::GetKeyUp(KeyCode key) {
    Switch* s = Find(S().keys, key, "key");
    return s && s->up;
}

bool Input::GetGamepadButton(GamepadButton button) {
    Switch* s = Find(S().buttons, button, "gamepad button");
    return s && s->held;
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    Switch* s = Find(S().buttons, button, "gamepad button");
    return s && s->down;
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    auto i = static_cast<std::size_t>(axis);
    return i < S().axes.size() ? S().axes[i] : 0.0f;
}
bool Input::GetGamepadRemoved() { return S().padRemoved; }

bool Input::GetMouseButton(int button) {
    Switch* s = Mouse(button);
    return s && s->held;
}
bool Input::GetMouseButtonDown(int button) {
    Switch* s = Mouse(button);
    return s && s->down;
}
bool Input::GetMouseButtonUp(int button) {
    Switch* s = Mouse(button);
    return s && s->up;
}
Vector2 Input::mousePosition() { return S().mousePosition; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Warning("input", "GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) +
                                  " touches; an empty touch is returned");
        return Touch{};
    }
    return S().touches[static_cast<std::size_t>(index)];
}
// The list is rebuilt by each BeginFrame, so a caller that needs a touch for longer must copy it.
const std::vector<Touch>& Input::touches() { return S().touches; }

InputDevice Input::lastDevice() { return S().lastDevice; }

int Input::screenWidth() { return S().screenWidth; }
int Input::screenHeight() { return S().screenHeight; }

void Input::SetBinding(std::string_view name, InputBinding binding) {
    for (Binding& b : S().bindings)
        if (b.name == name) {
            // Replacing the whole record also clears held, down and up. If a key of the new
            // binding is already held, the next frame reads it as a fresh press.
            b = Binding{std::string(name), std::move(binding)};
            return;
        }
    S().bindings.push_back(Binding{std::string(name), std::move(binding)});
}

// Searches by itself instead of through FindBinding, so asking about an unknown name logs nothing.
InputBinding Input::GetBinding(std::string_view name) {
    for (const Binding& b : S().bindings)
        if (b.name == name) return b.sources;
    return {};
}

// The list is emptied first, so bindings added under other names disappear too.
void Input::RestoreDefaultBindings() { DefaultBindings(S().bindings); }

void Input::SetKey(KeyCode key, bool down) {
    if (Switch* s = Find(S().keys, key, "key")) s->Set(down);
}
void Input::SetGamepadButton(GamepadButton button, bool down) {
    if (Switch* s = Find(S().buttons, button, "gamepad button")) s->Set(down);
}
void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    auto i = static_cast<std::size_t>(axis);
    if (i >= S().axes.size()) {
        Log::Warning("input", "unknown gamepad axis " + std::to_string(i) + "; ignored");
        return;
    }
    // NaN and infinities become 0, because clamp would let a NaN through and it would then fail
    // every threshold test. A value of 1.4 becomes 1.
    S().axes[i] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}
void Input::RemoveGamepad() {
    State& s = S();
    // Going through Set marks the release, so held buttons read as up in the next frame. There is
    // one set of pad state, so this lets go whatever any pad held.
    for (Switch& b : s.buttons) b.Set(false);
    // The stick switches are not touched here; UpdateSticks sees the zeroes at the next frame
    // start and releases them.
    s.axes.fill(0.0f);
    s.padRemovedSinceFrame = true;
}
void Input::SetMouseButton(int button, bool down) {
    if (Switch* s = Mouse(button)) s->Set(down);
}
void Input::SetMousePosition(Vector2 position) { S().mousePosition = position; }

void Input::SetTouch(int fingerId, Vector2 position) {
    if (RawTouch* r = LiveTouch(fingerId)) {
        r->position = position;
        return;
    }
    // The position doubles as the reported one, since a new finger has not moved yet.
    S().rawTouches.push_back(RawTouch{fingerId, position, position});
}

void Input::EndTouch(int fingerId, bool cancelled) {
    RawTouch* r = LiveTouch(fingerId);
    if (!r) {
        Log::Warning("input", "EndTouch for finger " + std::to_string(fingerId) + " that is not down; ignored");
        return;
    }
    // Only marked here: UpdateTouches shows the end and removes the record. The position stays
    // where SetTouch last put it.
    r->ended = true;
    r->cancelled = cancelled;
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("input", "screen size " + std::to_string(width) + "x" + std::to_string(height) +
                                  " ignored; keeping the previous size");
        return;
    }
    S().screenWidth = width;
    S().screenHeight = height;
}

void Input::ReleaseAll() {
    State& s = S();
    for (Switch& k : s.keys) k.Set(false);
    for (Switch& b : s.buttons) b.Set(false);
    for (Switch& m : s.mouse) m.Set(false);
    s.axes.fill(0.0f);
    // Touches that had already ended keep their own outcome, so a normal lift is not turned into a
    // cancel.
    for (RawTouch& r : s.rawTouches)
        if (!r.ended) {
            r.ended = true;
            r.cancelled = true;
        }
}

void Input::BeginFrame() {
    State& s = S();
    for (Switch& k : s.keys) k.BeginFrame();
    for (Switch& b : s.buttons) b.BeginFrame();
    for (Switch& m : s.mouse) m.BeginFrame();
    // Reads and clears the mark together, so one removal is shown for exactly one frame.
    s.padRemoved = std::exchange(s.padRemovedSinceFrame, false);
    UpdateSticks(s);
    for (Binding& b : s.bindings) UpdateBinding(s, b);
    UpdateTouches(s);
    UpdateLastDevice(s);
}

void Input::ResetForTests() {
    State& s = S();
    // The initializer in S() runs only once per process, so the fresh state has no bindings until
    // the next line fills them in.
    s = State{};
    DefaultBindings(s.bindings);
}

}  // namespace pobbin
