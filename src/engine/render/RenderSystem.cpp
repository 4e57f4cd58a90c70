/*
 * Chooses a drawing target for the run mode, then for each rendered frame builds the draw list and
 * passes it to that target. SDL's event watch only raises flags; PollInput acts on them, so a
 * resize or fullscreen switch does not happen inside the event callback. Install hands ownership
 * of the system to the engine and keeps a plain pointer for the static methods, which the
 * destructor clears. Shutdown saves the final screenshot before it releases the targets, because
 * saving may read the frame they hold.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
RenderSystem* gInstance = nullptr;
// Raised by WatchEvents and lowered by PollInput, so several size changes between two polls cost
// one refit.
bool gResized = false;
bool gToggleFullscreen = false;

// Watches events as they arrive, whoever reads the queue (the input system does, and handles
// Escape itself).
int WatchEvents(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) gResized = true;
            break;
        case SDL_KEYDOWN:
            // Holding the key down sends repeats; counting only the first press keeps the screen
            // from switching back and forth.
            if (e->key.keysym.sym == SDLK_F11 && e->key.repeat == 0) gToggleFullscreen = true;
            break;
        default:
            break;
    }
    // SDL ignores what an event watch returns, so the event still reaches whoever reads the queue.
    return 1;
}
}  // namespace

// Targets are tried in order: window, offscreen picture, null backend. A window that fails to open
// falls through to the later steps, so main_ is set whatever happens.
RenderSystem* RenderSystem::Install(RunMode mode, const std::string& screenshotPath, int width,
                                    int height) {
    if (gInstance) {
        Debug::LogWarning("Rendering is already set up; keeping the first set-up");
        return gInstance;
    }
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<RenderSystem> sys(new RenderSystem());
    sys->screenshotPath_ = screenshotPath;
    if (mode == RunMode::Window) {
        auto win = std::make_unique<SdlWindowBackend>("Pondlet", width, height);
        if (win->ok()) {
            // A second, non-owning pointer to the object main_ owns, kept for the window-only
            // calls. Shutdown has to clear both.
            sys->window_ = win.get();
            sys->main_ = std::move(win);
            SDL_AddEventWatch(WatchEvents, nullptr);
            sys->watching_ = true;
        } else {
            Debug::LogError("No window could be opened; running without one");
        }
    }
    if (!sys->main_ && (mode == RunMode::Offscreen || !screenshotPath.empty())) {
        auto off = std::make_unique<OffscreenBackend>(width, height);
        if (off->ok()) sys->main_ = std::move(off);
    }
    if (!sys->main_) sys->main_ = std::make_unique<NullBackend>(width, height);
    // A window gets an offscreen twin for the screenshot. It takes its size from main_, not from
    // the arguments, since the window's picture may differ from the size asked for.
    if (sys->window_ && !screenshotPath.empty()) {
        sys->offscreen_ =
            std::make_unique<OffscreenBackend>(sys->main_->width(), sys->main_->height());
    }
    sys->ApplySize(sys->main_->width(), sys->main_->height());
    // The pointer is taken before the move, which leaves sys null.
    gInstance = sys.get();
    Engine::AddSystem(std::move(sys));
    return gInstance;
}

RenderSystem* RenderSystem::instance() {
    return gInstance;
}

RenderSystem::~RenderSystem() {
    if (watching_) SDL_DelEventWatch(WatchEvents, nullptr);
    if (gInstance == this) gInstance = nullptr;
}

const DrawList& RenderSystem::lastDrawList() {
    static const DrawList empty;
    return gInstance ? gInstance->list_ : empty;
}

void RenderSystem::RequestScreenshot(const std::filesystem::path& path) {
    if (!gInstance) {
        Debug::LogError("No renderer is set up: cannot take a screenshot to " + path.string());
        return;
    }
    // Only the path is kept; Render writes the file after its next draw. A second request before
    // then replaces the first.
    gInstance->requestedShot_ = path;
}

int RenderSystem::width() const {
    // After Shutdown there is no target, so the default size is reported.
    return main_ ? main_->width() : kDefaultWidth;
}

int RenderSystem::height() const {
    return main_ ? main_->height() : kDefaultHeight;
}

// Sprites are rasterised relative to the default height of 960: a picture 1920 high gives a scale
// of 2, one 480 high gives 0.5.
void RenderSystem::ApplySize(int width, int height) {
    Screen::SetSize(width, height);
    Sprite::SetRasterScale(static_cast<float>(height) / static_cast<float>(kDefaultHeight));
}

void RenderSystem::PollInput() {
    // Pumping runs WatchEvents for newly arrived events, so flags raised here are handled just
    // below in the same call.
    if (window_) SDL_PumpEvents();
    if (gToggleFullscreen && window_) {
        gToggleFullscreen = false;
        window_->ToggleFullscreen();
    }
    if (gResized && window_) {
        gResized = false;
        window_->FitToWindow();
        ApplySize(window_->width(), window_->height());
        if (offscreen_)
            offscreen_ = std::make_unique<OffscreenBackend>(window_->width(), window_->height());
    }
}

const DrawList& RenderSystem::BuildDrawList() {
    // builder_ was bound to list_ when it was constructed, so the result lands there.
    builder_.Build(width(), height());
    return list_;
}

// Needs main_, so it must not be called after Shutdown. A requested shot is saved after drawing,
// so that it shows this frame.
void RenderSystem::Render() {
    BuildDrawList();
    main_->Draw(list_);
    if (offscreen_) offscreen_->Draw(list_);
    if (!requestedShot_.empty()) {
        SaveShot(requestedShot_);
        requestedShot_.clear();
    }
}

// Prefers a frame that is already drawn: first the main target if it is offscreen, then the
// window's offscreen twin.
void RenderSystem::SaveShot(const std::filesystem::path& path) {
    if (auto* off = dynamic_cast<OffscreenBackend*>(main_.get()); off && off->hasFrame()) {
        off->SaveScreenshot(path);
        return;
    }
    if (offscreen_ && offscreen_->hasFrame()) {
        offscreen_->SaveScreenshot(path);
        return;
    }
    // No offscreen target yet: draw this frame once more into a temporary one.
    OffscreenBackend once(width(), height());
    if (!once.ok()) return;
    once.Draw(list_);
    once.SaveScreenshot(path);
}

void RenderSystem::Shutdown() {
    if (!screenshotPath_.empty()) {
        if (list_.items().empty() && list_.width() == 0)
            Debug::LogWarning("No frame was drawn; the screenshot shows an empty screen");
        SaveShot(screenshotPath_);
    }
    offscreen_.reset();
    main_.reset();
    window_ = nullptr;
}

// Works on its own list and builder, leaving the frame's list_ untouched. A target without a size
// is left as it is.
void RenderSystem::RenderCameraToTexture(const Camera& camera, Texture& target) {
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0) return;
    DrawList list;
    DrawListBuilder builder(list);
    builder.Build(w, h, &camera);
    // Done after Build so that this value stands: a camera that does not clear to a solid colour
    // gets a transparent background.
    if (camera.clearFlags != Camera::ClearFlags::SolidColor) list.clearColor = Color::clear();
    OffscreenBackend off(w, h);
    if (!off.ok()) return;
    off.Draw(list);
    ImageRGBA img = off.ReadPixels(false);
    target.SetImage(std::move(img));
}

}  // namespace engine
