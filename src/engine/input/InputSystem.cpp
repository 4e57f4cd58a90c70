/*
 * Turns SDL's event queue into calls on Input, once per PollInput. Translate handles each event
 * first, then sdlEvents() passes the same raw event to its subscribers, and Input::Update runs
 * after the queue is empty. Mouse and finger positions are converted on the way to Screen pixels
 * with the origin at the bottom left. The state carried between events is fingers_, which maps
 * SDL's finger ids to small reusable ones from finger down until finger up.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

KeyCode MapKey(SDL_Keycode k) {
    // The three ranges are mapped by offset, so KeyCode must keep A to Z, Alpha0 to Alpha9 and F1
    // to F12 consecutive and ascending. SDLK_c lies 2 past SDLK_a and becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        // None makes Translate drop the event, so an unlisted key reaches only the sdlEvents()
        // subscribers.
        default:
            return KeyCode::None;
    }
}

/// Window coordinates (points, origin top left) to screen pixels (origin bottom left).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // These defaults stay in place when the window id is unknown; both scales are then 1 and only
    // the y axis is flipped.
    int ww = Screen::width(), wh = Screen::height();
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        // A letterboxed picture: the renderer already gives positions in picture pixels.
        SDL_Renderer* r = SDL_GetRenderer(w);
        int lw = 0, lh = 0;
        if (r) SDL_RenderGetLogicalSize(r, &lw, &lh);
        // SDL reports 0 by 0 when no logical size is set, so this branch is taken only for a
        // letterboxed renderer.
        if (lw > 0 && lh > 0) {
            ww = lw;
            wh = lh;
        } else {
            // Window size is in points, which can be fewer than the drawable's pixels on a
            // high-density display.
            SDL_GetWindowSize(w, &ww, &wh);
        }
    }
    // With a 270x480 window and a 540x960 screen both factors are 2, so a click at (10, 20) lands
    // at (20, 960 - 40) = (20, 920). The checks avoid dividing by a zero size.
    const float sx = ww > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from the top left, so no window size is
// needed. On a 540x960 screen (0.5, 0.25) becomes (270, 720).
Vector2 FingerToScreen(float nx, float ny) {
    return {nx * static_cast<float>(Screen::width()),
            (1.0f - ny) * static_cast<float>(Screen::height())};
}

// SDL counts the middle button before the right one, whereas Input gets right as 1 and middle as
// 2. The -1 for other buttons tells Translate to ignore them.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

InputSystem::InputSystem() {
    instance_ = this;
}

// The check keeps the destruction of an older instance from clearing the pointer to a newer one,
// since the constructor lets the latest win.
InputSystem::~InputSystem() {
    if (instance_ == this) instance_ = nullptr;
}

// Ownership goes to the engine. The constructor sets instance_, so later calls take the early
// return and add no second system.
InputSystem& InputSystem::Ensure() {
    if (instance_) return *instance_;
    return *static_cast<InputSystem*>(Engine::AddSystem(std::make_unique<InputSystem>()));
}

// A function-local static is built on first use, so code can subscribe before an InputSystem
// exists, and subscriptions outlast any single instance.
Event<const SDL_Event&>& InputSystem::sdlEvents() {
    static Event<const SDL_Event&> events;
    return events;
}

void InputSystem::PollInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Translate(e);
            sdlEvents().Invoke(e);
        }
    }
    // Runs even without SDL video, so events injected by other code are still processed in a
    // headless run.
    Input::Update();
}

// A finger still down is forgotten here; its later motion or lift finds no id and is ignored.
void InputSystem::Shutdown() {
    fingers_.clear();
}

// Returns the id of a known finger. An unknown one gets a new id only when `create` is set,
// otherwise -1.
int InputSystem::FingerFor(long long sdlFinger, bool create) {
    for (const Finger& f : fingers_)
        if (f.sdl == sdlFinger) return f.id;
    if (!create) return -1;
    // The smallest id no finger (nor the mouse) holds.
    int id = 0;
    // Id 1 is kept for the mouse while it simulates touch. With that on, two fingers get 0 and 2;
    // if the first lifts, the next finger down gets 0 again.
    auto taken = [&](int candidate) {
        if (candidate == 1 && Input::simulateTouchWithMouse()) return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [candidate](const Finger& f) { return f.id == candidate; });
    };
    while (taken(id))
        ++id;
    fingers_.push_back(Finger{sdlFinger, id});
    return id;
}

void InputSystem::ReleaseFinger(long long sdlFinger) {
    std::erase_if(fingers_, [sdlFinger](const Finger& f) { return f.sdl == sdlFinger; });
}

void InputSystem::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus may not be reported here, so
            // everything is released now to keep them from staying held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::InjectReleaseAll();
            // A minimised window is the desktop's "in the background".
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise inject a new key down for a key that is already held.
            if (e.key.repeat) break;
            const KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) {
                Input::InjectKeyDown(k);
            } else {
                Input::InjectKeyUp(k);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a real touch
            Input::InjectMouseMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // As with motion, SDL's mouse copy of a touch is skipped, or one tap would count as
            // both a touch and a click.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MouseButton(e.button.button);
            if (b < 0) break;
            const Vector2 p = ToScreen(e.button.windowID, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                Input::InjectMouseButtonDown(b, p);
            } else {
                Input::InjectMouseButtonUp(b, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            Input::InjectTouchBegan(FingerFor(e.tfinger.fingerId, true),
                                    FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            // A motion whose finger down was not recorded gives -1 and is dropped rather than
            // starting a touch midway.
            const int id = FingerFor(e.tfinger.fingerId, false);
            if (id >= 0) Input::InjectTouchMoved(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerFor(e.tfinger.fingerId, false);
            if (id >= 0) Input::InjectTouchEnded(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            // The id is freed only after the end was injected, because the lookup above still
            // needs the entry.
            ReleaseFinger(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
