/*
 * Turns a stream of input events into a state that stays fixed between two updates. The Inject
 * methods only append to a queue through Post. Update clears the per-frame flags, then runs
 * carried and new events through Apply, which changes the state or refuses an event whose finger,
 * button or key has already changed this frame. Refused events, and later ones of the same
 * channel, are carried to the next Update in order. The getters read the one shared State, so an
 * injected event shows only after Update has run.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

// A real touch reported with id 1 shares this finger's channel and its entry in the touch list.
constexpr int kMouseFinger = 1;
constexpr int kButtons = 3;
constexpr double kTapInterval = 0.5;  ///< seconds between taps that count as one multi-tap

enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    Scroll,
    KeyDown,
    KeyUp,
    Text,
    ReleaseAll
};

// For Scroll, position holds the delta; key, text and release-all events leave it unused.
struct Pending {
    Kind kind;
    int id = 0;  ///< finger, button or key
    Vector2 position;
    std::string text;
};

// The last completed tap of a finger. There is at most one per finger, since TouchUp replaces the
// old entry.
struct TapMemory {
    int fingerId;
    double time;
    Vector2 position;
    int count;
};

struct State {
    // carried holds events put off to the next frame and working the list being applied, which is
    // empty between updates.
    std::vector<Pending> queue, carried, working;
    std::vector<Touch> touches;
    // Runs parallel to touches, so the two must grow and shrink together.
    std::vector<double> touchChanged;  ///< unscaled time of each touch's last change
    std::vector<TapMemory> taps;
    std::bitset<kKeyCodeCount> held, down, up;
    std::array<bool, kButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector3 mouse;
    Vector2 scroll;
    std::string text;
    std::vector<int> changed;   ///< channels that went down or up this frame
    std::vector<int> deferred;  ///< channels whose remaining events wait for the next frame
    bool simulateTouch = true;
    bool quitOnEscape = true;
};

State& St() {
    static State s;
    return s;
}

// A channel names what a press belongs to, so that a second press or release in one frame waits.
int FingerChannel(int id) {
    // The bases keep the three kinds apart as long as ids stay below 0x10000: finger 2 is 0x10002,
    // button 2 is 0x20002.
    return 0x10000 + id;
}
int ButtonChannel(int b) {
    return 0x20000 + b;
}
int KeyChannel(int k) {
    return 0x30000 + k;
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

void Post(Pending p) {
    InputSystem::Ensure();
    St().queue.push_back(std::move(p));
}

int FindTouch(int fingerId) {
    auto& t = St().touches;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

// Guards the bitsets, whose operator[] does not check its index. Key 0 is refused as well.
bool ValidKey(int k) {
    return k > 0 && k < kKeyCodeCount;
}

bool TouchDown(int id, Vector2 pos, bool fromMouse) {
    State& s = St();
    const int ch = FingerChannel(id);
    // Asked before the already-down test: a finger lifted this frame is still listed as Ended, and
    // its new press must wait rather than be taken for a repeat.
    if (Contains(s.changed, ch)) return false;
    if (FindTouch(id) >= 0) return true;  // already down
    s.changed.push_back(ch);
    const double now = Time::unscaledTime;
    // A quarter of an inch: at 160 dpi a tap may land up to 40 pixels from the last one. The
    // interval runs from the previous lift to this press, so a second tap 0.3 s after the first
    // gets count 2, and a third one 3.
    const float slop = Screen::dpi() * 0.25f;
    int taps = 1;
    for (auto& m : s.taps)
        if (m.fingerId == id && now - m.time <= kTapInterval &&
            (m.position - pos).sqrMagnitude() <= slop * slop)
            taps = m.count + 1;
    Touch t;
    t.fingerId = id;
    t.position = pos;
    t.phase = TouchPhase::Began;
    t.tapCount = taps;
    t.fromMouse = fromMouse;
    s.touches.push_back(t);
    s.touchChanged.push_back(now);
    return true;
}

// Sums the moves of a frame: going from x 10 to 13 and then to 18 gives a delta of 8. A touch that
// began this frame stays Began even when it moves.
void TouchMove(int id, Vector2 pos) {
    State& s = St();
    const int i = FindTouch(id);
    if (i < 0) return;
    Touch& t = s.touches[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
    if (pos == t.position) return;
    t.deltaPosition += pos - t.position;
    t.position = pos;
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

bool TouchUp(int id, Vector2 pos, bool cancel) {
    State& s = St();
    const int ch = FingerChannel(id);
    if (Contains(s.changed, ch)) return false;
    const int i = FindTouch(id);
    // The lift of an unknown finger is used up here, not retried next frame.
    if (i < 0) return true;
    s.changed.push_back(ch);
    Touch& t = s.touches[static_cast<size_t>(i)];
    // The final position goes in before the phase is set, because TouchMove ignores ended touches.
    // A cancel skips this and also leaves no tap for a later press to count from.
    if (!cancel) TouchMove(id, pos);
    t.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    if (cancel) return true;
    std::erase_if(s.taps, [id](const TapMemory& m) { return m.fingerId == id; });
    s.taps.push_back(TapMemory{id, Time::unscaledTime, t.position, t.tapCount});
    return true;
}

/// Applies one event; false when it has to wait for the next frame.
bool Apply(const Pending& e) {
    State& s = St();
    switch (e.kind) {
        case Kind::TouchDown:
            return TouchDown(e.id, e.position, false);
        case Kind::TouchMove:
            TouchMove(e.id, e.position);
            return true;
        case Kind::TouchUp:
            return TouchUp(e.id, e.position, false);
        case Kind::TouchCancel:
            return TouchUp(e.id, e.position, true);
        case Kind::MouseMove:
            s.mouse = Vector3(e.position.x, e.position.y, 0);
            // The simulated finger follows the pointer only while the left button is held, so
            // hovering creates no touch.
            if (s.simulateTouch && s.mouseHeld[0]) TouchMove(kMouseFinger, e.position);
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (e.id < 0 || e.id >= kButtons) return true;
            const int ch = ButtonChannel(e.id);
            if (Contains(s.changed, ch)) return false;
            const bool press = e.kind == Kind::MouseDown;
            // A press while held or a release while up is dropped without marking the channel as
            // changed.
            if (s.mouseHeld[static_cast<size_t>(e.id)] == press) return true;
            if (s.simulateTouch && e.id == 0) {
                const bool applied = press ? TouchDown(kMouseFinger, e.position, true)
                                           : TouchUp(kMouseFinger, e.position, false);
                // Nothing of the button has changed yet, so button and finger wait together. This
                // happens when a real finger 1 has already gone down or up this frame.
                if (!applied) return false;
            }
            s.changed.push_back(ch);
            s.mouse = Vector3(e.position.x, e.position.y, 0);
            s.mouseHeld[static_cast<size_t>(e.id)] = press;
            (press ? s.mouseDown : s.mouseUp)[static_cast<size_t>(e.id)] = true;
            return true;
        }
        case Kind::Scroll:
            s.scroll += e.position;
            return true;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            if (!ValidKey(e.id)) return true;
            const int ch = KeyChannel(e.id);
            if (Contains(s.changed, ch)) return false;
            const bool press = e.kind == Kind::KeyDown;
            const auto k = static_cast<size_t>(e.id);
            if (s.held[k] == press) return true;  // key repeat, or a release never pressed
            s.changed.push_back(ch);
            s.held[k] = press;
            (press ? s.down : s.up)[k] = true;
            if (press) {
                const auto key = static_cast<KeyCode>(e.id);
                // Reached only when the key really went down, so holding it adds the character
                // once.
                if (key == KeyCode::Backspace) s.text += '\b';
                if (key == KeyCode::Return) s.text += '\n';
                if (key == KeyCode::Escape && s.quitOnEscape) Application::Quit();
            }
            return true;
        }
        case Kind::Text:
            s.text += e.text;
            return true;
        case Kind::ReleaseAll:
            // A finger that already ended this frame keeps its normal end.
            for (Touch& t : s.touches)
                if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            for (int b = 0; b < kButtons; ++b) {
                if (s.mouseHeld[static_cast<size_t>(b)]) s.mouseUp[static_cast<size_t>(b)] = true;
                s.mouseHeld[static_cast<size_t>(b)] = false;
            }
            // Held keys are copied into up before being cleared, or their releases would go
            // unseen.
            s.up |= s.held;
            s.held.reset();
            return true;
    }
    return true;
}

// The -1 marks kinds that Apply never refuses, so they are never held back.
int Channel(const Pending& e) {
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return FingerChannel(e.id);
        case Kind::MouseDown:
        case Kind::MouseUp:
            return ButtonChannel(e.id);
        case Kind::KeyDown:
        case Kind::KeyUp:
            return KeyChannel(e.id);
        default:
            return -1;
    }
}

}  // namespace

void Input::Update() {
    State& s = St();
    const double now = Time::unscaledTime;
    // Last frame's lifted fingers are gone; the rest start the frame still.
    for (size_t i = s.touches.size(); i-- > 0;) {
        // Walking backwards keeps the indices still to visit valid while entries are erased from
        // both lists.
        const TouchPhase p = s.touches[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            s.touches.erase(s.touches.begin() + static_cast<long>(i));
            s.touchChanged.erase(s.touchChanged.begin() + static_cast<long>(i));
        }
    }
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.reset();
    s.up.reset();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = {};
    s.text.clear();
    // Emptying this list is what lets an event refused last frame through now.
    s.changed.clear();
    s.deferred.clear();

    // Events held back last frame come first, then this frame's, in arrival order.
    s.working.swap(s.carried);
    s.working.insert(s.working.end(), std::make_move_iterator(s.queue.begin()),
                     std::make_move_iterator(s.queue.end()));
    s.queue.clear();
    s.carried.clear();
    // A down, up, down and up of one finger posted within one frame take four updates, showing
    // Began, Ended, Began and Ended in turn.
    for (Pending& e : s.working) {
        const int ch = Channel(e);
        // Once one event of a channel waits, its later ones wait too; otherwise a finger's move
        // could overtake the press before it and be lost.
        if (ch >= 0 && Contains(s.deferred, ch)) {
            s.carried.push_back(std::move(e));
            continue;
        }
        if (!Apply(e)) {
            s.deferred.push_back(ch);
            s.carried.push_back(std::move(e));
        }
    }
    s.working.clear();
    // Carried events need another Update even if nothing new is posted.
    if (!s.carried.empty()) InputSystem::Ensure();

    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        // Measured before the stamp is renewed: a touch moved at 1.00 s and again at 1.05 s
        // reports 0.05, while a resting one reports a growing value.
        t.deltaTime = static_cast<float>(now - s.touchChanged[i]);
        if (t.phase != TouchPhase::Stationary) s.touchChanged[i] = now;
    }
}

void Input::ResetForTests() {
    // Also puts touch simulation and quitting on Escape back to on.
    St() = State{};
}

// Fingers lifted or canceled this frame still count; they leave the list at the next Update.
int Input::touchCount() {
    return static_cast<int>(St().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = St().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

// Refers to the live list, which the next Update changes, so copy what must last longer.
const std::vector<Touch>& Input::touches() {
    return St().touches;
}

Vector3 Input::mousePosition() {
    return St().mouse;
}

Vector2 Input::mouseScrollDelta() {
    return St().scroll;
}

bool Input::GetMouseButton(int b) {
    // A button number outside 0 to 2 gives false instead of reaching past the array.
    return b >= 0 && b < kButtons && St().mouseHeld[static_cast<size_t>(b)];
}

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && St().mouseDown[static_cast<size_t>(b)];
}

bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && St().mouseUp[static_cast<size_t>(b)];
}

bool Input::GetKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return ValidKey(k) && St().held[static_cast<size_t>(k)];
}

bool Input::GetKeyDown(KeyCode key) {
    const int k = static_cast<int>(key);
    return ValidKey(k) && St().down[static_cast<size_t>(k)];
}

bool Input::GetKeyUp(KeyCode key) {
    const int k = static_cast<int>(key);
    return ValidKey(k) && St().up[static_cast<size_t>(k)];
}

// Keys and the three mouse buttons count. Touches do not, though a simulated one shows through its
// mouse button.
bool Input::anyKey() {
    const State& s = St();
    return s.held.any() || s.mouseHeld[0] || s.mouseHeld[1] || s.mouseHeld[2];
}

bool Input::anyKeyDown() {
    const State& s = St();
    return s.down.any() || s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}

// The next Update clears this text, so a caller that wants to keep it must copy it.
const std::string& Input::inputString() {
    return St().text;
}

bool Input::simulateTouchWithMouse() {
    return St().simulateTouch;
}

// The setting is read when an event is applied, so it also governs events queued before this call.
void Input::SetSimulateTouchWithMouse(bool simulate) {
    St().simulateTouch = simulate;
}

bool Input::quitOnEscape() {
    return St().quitOnEscape;
}

// Looked up when the Escape press is applied, not when it is posted.
void Input::SetQuitOnEscape(bool quit) {
    St().quitOnEscape = quit;
}

void Input::InjectTouchBegan(int fingerId, Vector2 position) {
    Post({Kind::TouchDown, fingerId, position, {}});
}
void Input::InjectTouchMoved(int fingerId, Vector2 position) {
    Post({Kind::TouchMove, fingerId, position, {}});
}
void Input::InjectTouchEnded(int fingerId, Vector2 position) {
    Post({Kind::TouchUp, fingerId, position, {}});
}
// No position is passed, as a cancel leaves the touch where it last was.
void Input::InjectTouchCanceled(int fingerId) {
    Post({Kind::TouchCancel, fingerId, {}, {}});
}
void Input::InjectMouseMove(Vector2 position) {
    Post({Kind::MouseMove, 0, position, {}});
}
void Input::InjectMouseButtonDown(int button, Vector2 position) {
    Post({Kind::MouseDown, button, position, {}});
}
void Input::InjectMouseButtonUp(int button, Vector2 position) {
    Post({Kind::MouseUp, button, position, {}});
}
// The delta travels in the position field, and several scrolls within one frame add up.
void Input::InjectScroll(Vector2 delta) {
    Post({Kind::Scroll, 0, delta, {}});
}
void Input::InjectKeyDown(KeyCode key) {
    Post({Kind::KeyDown, static_cast<int>(key), {}, {}});
}
void Input::InjectKeyUp(KeyCode key) {
    Post({Kind::KeyUp, static_cast<int>(key), {}, {}});
}
void Input::InjectText(const std::string& utf8) {
    if (!utf8.empty()) Post({Kind::Text, 0, {}, utf8});
}
void Input::InjectReleaseAll() {
    Post({Kind::ReleaseAll, 0, {}, {}});
}

}  // namespace engine
