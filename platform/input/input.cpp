/*
 * Collects fed keys, mouse, touches and text and turns them into a per-frame snapshot for the
 * readers. Feeding methods write to the pending side of one static InputState; Latch, called from
 * InputModule at frame start, runs the driver and then moves pending input to the latched side.
 * Its steps depend on their order: the key step clears last frame's edges, the touch step builds
 * the touch list, the mouse step may press Mouse0 from that list, and the axis step reads the
 * resulting keys and mouse movement.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <set>

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/input/touch_gestures.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"

namespace platform {

namespace {

// Limits for counting a new touch as a repeated tap, measured from the time and place of the last
// lift. Both are inclusive.
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 50.0f;

struct KeyEvent {
    KeyCode key;
    bool press;
};

// A finger as the driver feeds it.
struct Finger {
    int id = 0;
    Vector2 position;
    Vector2 lastPosition;    // at the previous latch
    bool newlyDown = true;   // Began not yet reported
    bool lifting = false;    // EndTouch or CancelTouch fed
    bool canceled = false;
    bool reportedEnd = false;   // Ended/Canceled reported: removed at the next latch
    int tapCount = 1;
};

// One configured axis with its current output. Several entries may share a name, for example two
// key pairs driving one axis.
struct AxisState {
    InputAxis config;
    float value = 0.0f;   // smoothed
    float raw = 0.0f;
};

struct InputState {
    // fed
    std::vector<KeyEvent> keyEvents;
    std::vector<KeyCode> deferredReleases;   // released in the same latch as pressed
    Vector2 pendingMouse;
    Vector2 pendingScroll;
    std::string pendingText;
    std::vector<Finger> fingers;
    std::function<void()> driver;
    bool mousePresent = false;

    // latched
    std::set<KeyCode> held, down, up;
    Vector2 mouse, mouseDelta, scroll;
    std::string text;
    std::vector<Touch> touches;
    // Set while a touch is what holds Mouse0, so LatchMouse presses and releases it once per hold
    // and never ends a press that no touch began.
    bool simulatedMouseHeld = false;
    std::vector<AxisState> axes;

    // multi-tap bookkeeping
    float lastTapEnd = -100.0f;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
};

// Builds the axis set used at startup and after a reset. Entries made by the keys helper keep the
// InputAxis defaults for the fields it does not set.
std::vector<AxisState> DefaultAxes() {
    std::vector<AxisState> out;
    auto keys = [&](const char* name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos, float gravity,
                    float sensitivity) {
        AxisState a;
        a.config.name = name;
        a.config.negativeButton = neg;
        a.config.positiveButton = pos;
        a.config.altNegativeButton = altNeg;
        a.config.altPositiveButton = altPos;
        a.config.gravity = gravity;
        a.config.sensitivity = sensitivity;
        out.push_back(a);
    };
    // The axis number picks the source in LatchAxes: 0 is horizontal movement, 1 vertical
    // movement, 2 the scroll wheel.
    auto mouse = [&](const char* name, int axis) {
        AxisState a;
        a.config.name = name;
        a.config.kind = InputAxis::Kind::MouseMovement;
        a.config.gravity = 0.0f;
        a.config.dead = 0.0f;
        a.config.sensitivity = 0.1f;
        a.config.snap = false;
        a.config.axis = axis;
        out.push_back(a);
    };
    keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D, 3.0f, 3.0f);
    keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W, 3.0f, 3.0f);
    keys("Fire1", KeyCode::None, KeyCode::LeftControl, KeyCode::None, KeyCode::Mouse0, 1000.0f, 1000.0f);
    keys("Fire2", KeyCode::None, KeyCode::LeftAlt, KeyCode::None, KeyCode::Mouse1, 1000.0f, 1000.0f);
    keys("Fire3", KeyCode::None, KeyCode::LeftShift, KeyCode::None, KeyCode::Mouse2, 1000.0f, 1000.0f);
    keys("Jump", KeyCode::None, KeyCode::Space, KeyCode::None, KeyCode::None, 1000.0f, 1000.0f);
    mouse("Mouse X", 0);
    mouse("Mouse Y", 1);
    mouse("Mouse ScrollWheel", 2);
    keys("Submit", KeyCode::None, KeyCode::Return, KeyCode::None, KeyCode::KeypadEnter, 1000.0f, 1000.0f);
    keys("Cancel", KeyCode::None, KeyCode::Escape, KeyCode::None, KeyCode::None, 1000.0f, 1000.0f);
    return out;
}

// The lambda runs once, on first use. It is needed because a plain InputState has no axes.
InputState& State() {
    static InputState state = [] {
        InputState s;
        s.axes = DefaultAxes();
        return s;
    }();
    return state;
}

// Connects input to the engine: each frame start latches once, and an engine reset also resets
// input.
class InputModule : public EngineModule {
public:
    InputModule() { order = -200; }
    void FrameStart() override { Input::Latch(); }
    void OnReset() override { Input::Reset(); }
};

// One instance for the whole run, since EnsureModule recognises the module by its address.
InputModule& Module() {
    static InputModule module;
    return module;
}

// Unbound axis buttons are stored as None, so None has to read as not held here and in the two
// edge tests.
bool Held(const InputState& s, KeyCode k) { return k != KeyCode::None && s.held.count(k) > 0; }
bool Down(const InputState& s, KeyCode k) { return k != KeyCode::None && s.down.count(k) > 0; }
bool Up(const InputState& s, KeyCode k) { return k != KeyCode::None && s.up.count(k) > 0; }

// The down edge is recorded only when the key was not held yet, so repeated press events give a
// single edge. Release mirrors this and ignores a key that is not held.
void Press(InputState& s, KeyCode key) {
    if (s.held.insert(key).second) s.down.insert(key);
}
void Release(InputState& s, KeyCode key) {
    if (s.held.erase(key)) s.up.insert(key);
}

// Replays the queued events in order. A key pressed in frame 5 and released before frame 6 starts
// is down and held in 5 and up in 6.
void LatchKeys(InputState& s) {
    s.down.clear();
    s.up.clear();
    // Old releases go before the new events, so a key tapped again right away leaves held first
    // and its new press counts as a down edge.
    for (KeyCode k : s.deferredReleases) Release(s, k);
    s.deferredReleases.clear();
    std::set<KeyCode> pressedNow;
    for (const KeyEvent& e : s.keyEvents) {
        if (e.press) {
            Press(s, e.key);
            pressedNow.insert(e.key);
        } else if (pressedNow.count(e.key)) {
            // Pressed and released before the same frame: held this frame, up the next.
            if (std::find(s.deferredReleases.begin(), s.deferredReleases.end(), e.key) == s.deferredReleases.end())
                s.deferredReleases.push_back(e.key);
        } else {
            Release(s, e.key);
        }
    }
    s.keyEvents.clear();
}

void LatchTouches(InputState& s) {
    const float now = Time::unscaledTime;
    // An ended finger stays listed for the frame that reports Ended or Canceled and is dropped
    // here, one latch later.
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.reportedEnd; }),
                    s.fingers.end());
    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.rawPosition = f.position;
        t.deltaTime = Time::unscaledDeltaTime;
        // Began comes before any lifting check, so a finger put down and lifted between two
        // latches still reports Began now and its end in the next frame.
        if (f.newlyDown) {
            f.newlyDown = false;
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::zero;
            // A tap lifted at 10.0 s at (100, 100) and a touch at 10.3 s at (120, 100) are 0.3 s
            // and 20 pixels apart, so the tap count becomes 2. At 10.6 s it would start again at
            // 1.
            const bool again = now - s.lastTapEnd <= kMultiTapSeconds &&
                               Vector2::Distance(f.position, s.lastTapPosition) <= kMultiTapPixels;
            f.tapCount = again ? s.lastTapCount + 1 : 1;
        } else {
            t.deltaPosition = f.position - f.lastPosition;
            if (f.lifting) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                f.reportedEnd = true;
                // A canceled touch leaves the tap record alone, so it neither counts as a tap nor
                // breaks a running series.
                if (!f.canceled) {
                    s.lastTapEnd = now;
                    s.lastTapPosition = f.position;
                    s.lastTapCount = f.tapCount;
                }
            } else {
                t.phase = t.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        t.tapCount = f.tapCount;
        // Stored on the Began pass too, so movement fed before the first latch is not reported
        // later as a delta.
        f.lastPosition = f.position;
        s.touches.push_back(t);
        // With multi-touch off only the first finger is processed. The others keep newlyDown and
        // report Began once they become first in the list.
        if (!Input::multiTouchEnabled) break;
    }
}

// Takes the mouse from the first touch when simulation is on, otherwise from the fed position. It
// runs after LatchKeys, which would clear the Mouse0 edges set here.
void LatchMouse(InputState& s) {
    Vector2 position = s.pendingMouse;
    if (Input::simulateMouseWithTouches && !s.touches.empty()) {
        const Touch& first = s.touches.front();
        position = first.position;
        // Written back so the pointer rests where the finger lifted and does not jump to an older
        // fed position.
        s.pendingMouse = position;
        const bool fingerDown = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
        // The flag limits this to the change of state. If the first finger goes and another takes
        // its place, Mouse0 can stay held without a new edge.
        if (fingerDown && !s.simulatedMouseHeld) {
            Press(s, KeyCode::Mouse0);
            s.simulatedMouseHeld = true;
        } else if (!fingerDown && s.simulatedMouseHeld) {
            Release(s, KeyCode::Mouse0);
            s.simulatedMouseHeld = false;
        }
    } else if (s.simulatedMouseHeld) {
        // Reached when no touch is left or simulation was switched off during a hold; without it
        // Mouse0 would stay held.
        Release(s, KeyCode::Mouse0);
        s.simulatedMouseHeld = false;
    }
    // Must be computed before mouse is overwritten, as it is the step from last frame's position.
    s.mouseDelta = position - s.mouse;
    s.mouse = position;
    s.scroll = s.pendingScroll;
    // Scroll is a per-frame sum: several ScrollMouse calls add up for one latch and then start
    // from zero.
    s.pendingScroll = Vector2::zero;
}

// Moves by at most maxDelta and lands exactly on the target when close: with a step of 0.3, going
// to 1, 0.5 becomes 0.8 and then 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (Mathf::Abs(target - current) <= maxDelta) return target;
    return current + Mathf::Sign(target - current) * maxDelta;
}

// Recomputes each axis from this frame's keys, mouse delta and scroll. Unscaled time keeps key
// axes moving when the game's time scale is zero.
void LatchAxes(InputState& s) {
    const float dt = Time::unscaledDeltaTime;
    for (AxisState& a : s.axes) {
        const InputAxis& c = a.config;
        if (c.kind == InputAxis::Kind::MouseMovement) {
            // Mouse axes are not smoothed or scaled by time: 20 pixels at sensitivity 0.1 give 2,
            // so values may exceed 1.
            float v = c.axis == 0 ? s.mouseDelta.x : c.axis == 1 ? s.mouseDelta.y : s.scroll.y;
            v *= c.sensitivity;
            if (c.invert) v = -v;
            a.value = a.raw = v;
            continue;
        }
        // Opposite keys held together cancel to 0, which then counts as no input and lets gravity
        // pull the value back.
        float target = 0.0f;
        if (Held(s, c.positiveButton) || Held(s, c.altPositiveButton)) target += 1.0f;
        if (Held(s, c.negativeButton) || Held(s, c.altNegativeButton)) target -= 1.0f;
        if (c.invert) target = -target;
        a.raw = target;
        if (target != 0.0f) {
            // With snap, reversing from -0.5 starts at 0: at sensitivity 3 and a 0.1 s frame the
            // value becomes 0.3. Without snap it would be -0.2.
            if (c.snap && a.value * target < 0.0f) a.value = 0.0f;
            a.value = MoveTowards(a.value, target, c.sensitivity * dt);
        } else {
            a.value = MoveTowards(a.value, 0.0f, c.gravity * dt);
        }
    }
}

// Among entries sharing the name, picks the one with the largest magnitude, the earliest on a tie.
// Starting at -1 lets an entry at rest win, so null means the name is not configured.
const AxisState* BestEntry(const std::string& name, bool raw) {
    const AxisState* best = nullptr;
    float bestMagnitude = -1.0f;
    for (const AxisState& a : State().axes) {
        if (a.config.name != name) continue;
        float v = raw ? a.raw : a.value;
        if (Mathf::Abs(v) > bestMagnitude) {
            bestMagnitude = Mathf::Abs(v);
            best = &a;
        }
    }
    return best;
}

// An unknown key name throws instead of reading as not pressed.
KeyCode KeyByName(const std::string& name) {
    auto key = KeyCodeFromName(name);
    if (!key) throw Failure("Input Key named: " + name + " is unknown");
    return *key;
}

// Skips fingers whose end was already reported, so their id is free again. The pointer is
// invalidated when the finger list changes.
Finger* FindFinger(int id) {
    for (Finger& f : State().fingers)
        if (f.id == id && !f.reportedEnd) return &f;
    return nullptr;
}

} // namespace

// Called by most entry points so that first use installs the module; the check keeps it from being
// added twice.
void Input::EnsureModule() {
    Engine& engine = Engine::Instance();
    if (!engine.HasModule(&Module())) engine.AddModule(&Module());
}

// ---------------------------------------------------------------- reading

int Input::touchCount() {
    EnsureModule();
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    EnsureModule();
    auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) throw Failure("Index out of bounds.");
    return touches[index];
}

// Refers to the live list, which the next latch rebuilds; copy touches that must outlast the
// frame.
const std::vector<Touch>& Input::touches() {
    EnsureModule();
    return State().touches;
}

bool Input::mousePresent() {
    EnsureModule();
    return State().mousePresent;
}

Vector3 Input::mousePosition() {
    EnsureModule();
    return Vector3(State().mouse.x, State().mouse.y, 0.0f);
}

Vector2 Input::mouseScrollDelta() {
    EnsureModule();
    return State().scroll;
}

// Relies on the mouse key codes being consecutive from Mouse0. Callers check the range 0 to 6
// first.
static KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

bool Input::GetMouseButton(int button) {
    EnsureModule();
    return button >= 0 && button <= 6 && Held(State(), MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    EnsureModule();
    return button >= 0 && button <= 6 && Down(State(), MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    EnsureModule();
    return button >= 0 && button <= 6 && Up(State(), MouseKey(button));
}

bool Input::GetKey(KeyCode key) {
    EnsureModule();
    return Held(State(), key);
}
bool Input::GetKeyDown(KeyCode key) {
    EnsureModule();
    return Down(State(), key);
}
bool Input::GetKeyUp(KeyCode key) {
    EnsureModule();
    return Up(State(), key);
}
bool Input::GetKey(const std::string& name) { return GetKey(KeyByName(name)); }
bool Input::GetKeyDown(const std::string& name) { return GetKeyDown(KeyByName(name)); }
bool Input::GetKeyUp(const std::string& name) { return GetKeyUp(KeyByName(name)); }

bool Input::anyKey() {
    EnsureModule();
    return !State().held.empty();
}
bool Input::anyKeyDown() {
    EnsureModule();
    return !State().down.empty();
}
const std::string& Input::inputString() {
    EnsureModule();
    return State().text;
}

float Input::GetAxis(const std::string& name) {
    EnsureModule();
    const AxisState* a = BestEntry(name, false);
    if (!a) throw Failure("Input Axis " + name + " is not setup.");
    // The dead zone is applied on reading only, so smoothing continues underneath. GetAxisRaw
    // ignores it.
    return Mathf::Abs(a->value) < a->config.dead ? 0.0f : a->value;
}

float Input::GetAxisRaw(const std::string& name) {
    EnsureModule();
    const AxisState* a = BestEntry(name, true);
    if (!a) throw Failure("Input Axis " + name + " is not setup.");
    return a->raw;
}

namespace {
// Tests the positive buttons of all entries with the name; negative ones do not count as a button.
// It throws only when no entry has the name.
template <class F>
bool AnyButton(const std::string& name, F&& test) {
    Input::EnsureModule();
    bool found = false;
    for (const AxisState& a : State().axes) {
        if (a.config.name != name) continue;
        found = true;
        if (test(a.config.positiveButton) || test(a.config.altPositiveButton)) return true;
    }
    if (!found) throw Failure("Input Button " + name + " is not setup.");
    return false;
}
} // namespace

bool Input::GetButton(const std::string& name) {
    return AnyButton(name, [](KeyCode k) { return Held(State(), k); });
}
bool Input::GetButtonDown(const std::string& name) {
    return AnyButton(name, [](KeyCode k) { return Down(State(), k); });
}
bool Input::GetButtonUp(const std::string& name) {
    return AnyButton(name, [](KeyCode k) { return Up(State(), k); });
}

bool Input::HasAxis(const std::string& name) {
    EnsureModule();
    for (const AxisState& a : State().axes)
        if (a.config.name == name) return true;
    return false;
}

// Appends without replacing, so an existing entry of the same name stays active and the stronger
// one wins on reading.
void Input::ConfigureAxis(const InputAxis& axis) {
    EnsureModule();
    AxisState a;
    a.config = axis;
    State().axes.push_back(a);
}

// Removes all entries with the name, after which GetAxis and GetButton throw for it.
void Input::RemoveAxis(const std::string& name) {
    EnsureModule();
    auto& axes = State().axes;
    axes.erase(std::remove_if(axes.begin(), axes.end(), [&](const AxisState& a) { return a.config.name == name; }),
               axes.end());
}

void Input::ResetAxisConfiguration() {
    EnsureModule();
    State().axes = DefaultAxes();
}

// Clears the outputs but not the held keys, so a key still down drives its axis again at the next
// latch.
void Input::ResetInputAxes() {
    EnsureModule();
    for (AxisState& a : State().axes) a.value = a.raw = 0.0f;
}

// ---------------------------------------------------------------- feeding

void Input::PressKey(KeyCode key) {
    EnsureModule();
    if (key == KeyCode::None) return;
    // Pressing a mouse button is taken as proof that a mouse exists, just like moving or scrolling
    // it.
    if (MouseButtonOfKey(key) >= 0) State().mousePresent = true;
    State().keyEvents.push_back({key, true});
}

void Input::ReleaseKey(KeyCode key) {
    EnsureModule();
    if (key == KeyCode::None) return;
    State().keyEvents.push_back({key, false});
}

void Input::TypeText(const std::string& text) {
    EnsureModule();
    State().pendingText += text;
}

void Input::SetMousePosition(const Vector2& position) {
    EnsureModule();
    State().mousePresent = true;
    State().pendingMouse = position;
}

void Input::ScrollMouse(const Vector2& delta) {
    EnsureModule();
    State().mousePresent = true;
    State().pendingScroll += delta;
}

void Input::BeginTouch(int fingerId, const Vector2& position) {
    EnsureModule();
    auto& fingers = State().fingers;
    // An id stays taken until its end has been reported, so a new touch on a finger lifted since
    // the last latch is refused too.
    if (FindFinger(fingerId)) {
        Debug::LogWarning("Input: finger " + std::to_string(fingerId) + " is already down");
        return;
    }
    // A finger whose end was reported last frame may come down again at once.
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == fingerId; }),
                  fingers.end());
    Finger f;
    f.id = fingerId;
    f.position = f.lastPosition = position;
    fingers.push_back(f);
}

void Input::MoveTouch(int fingerId, const Vector2& position) {
    EnsureModule();
    Finger* f = FindFinger(fingerId);
    // A lifting finger keeps its position, so the end is reported where it was lifted.
    if (!f || f->lifting) return;
    f->position = position;
}

void Input::EndTouch(int fingerId) {
    EnsureModule();
    // Only marks the finger; LatchTouches reports the end and removes it a latch later.
    if (Finger* f = FindFinger(fingerId)) f->lifting = true;
}

void Input::CancelTouch(int fingerId) {
    EnsureModule();
    if (Finger* f = FindFinger(fingerId)) {
        f->lifting = true;
        f->canceled = true;
    }
}

bool Input::IsFingerDown(int fingerId) {
    Finger* f = FindFinger(fingerId);
    return f && !f->lifting;
}

// Returns the lowest id not in use: with fingers 0 and 2 present it gives 1. A lifted finger still
// counts until its end is reported.
int Input::FreeFingerId() {
    for (int id = 0;; ++id)
        if (!FindFinger(id)) return id;
}

void Input::SetDriver(std::function<void()> driver) {
    EnsureModule();
    State().driver = std::move(driver);
}

void Input::Reset() {
    auto& s = State();
    // Drops queued and latched input, the driver and custom axes. The defaults must be put back
    // because a fresh InputState has none.
    s = InputState();
    s.axes = DefaultAxes();
    multiTouchEnabled = true;
    simulateMouseWithTouches = true;
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
    TouchGestures::Clear();
    CrossPlatformInputManager::Reset();
}

void Input::Latch() {
    auto& s = State();
    if (s.driver) {
        // Runs a copy, because the driver may call SetDriver or Reset and would otherwise destroy
        // the function while it is executing.
        auto driver = s.driver;
        Engine::SafeCall([&] { driver(); });
    }
    // The driver and gestures come before the latch steps, so what they feed is seen in this same
    // frame.
    TouchGestures::Advance(Time::unscaledDeltaTime);
    LatchKeys(s);
    LatchTouches(s);
    LatchMouse(s);
    s.text = std::move(s.pendingText);
    // A moved-from string has unspecified content, so it is cleared to keep old text out of the
    // next frame.
    s.pendingText.clear();
    LatchAxes(s);
}

} // namespace platform
