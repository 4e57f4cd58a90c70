#pragma once
// Draws every frame (the engine's render phase): builds the draw list from all enabled renderers
// and canvases, then hands it to the backend of the run mode.
//
//   Window            a 540x960 resizable window titled "Pondlet" (plus an offscreen copy of
//                     each frame when a screenshot file is given)
//   Headless          nothing is drawn, the draw list is still built (no video start-up at all);
//                     with a screenshot file, frames are drawn offscreen
//   Offscreen         frames are drawn into a picture in memory
//
// A screenshot file is written from the last frame when the engine shuts down. Closing the window
// asks the application to quit (Escape is the input system's).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class Camera;
class OffscreenBackend;
class RenderBackend;
class SdlWindowBackend;
class Texture;

class RenderSystem : public EngineSystem {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    /// Sets rendering up for the run mode and adds the system to the engine (once; a second call
    /// returns the installed system). `screenshotPath` empty: no screenshot at shutdown.
    static RenderSystem* Install(RunMode mode, const std::string& screenshotPath = {},
                                 int width = kDefaultWidth, int height = kDefaultHeight);
    /// The installed system, or null.
    static RenderSystem* instance();

    /// The draw list of the last frame (empty when nothing is installed).
    static const DrawList& lastDrawList();
    /// Writes the next frame drawn to `path` as PNG (drawn offscreen if need be).
    static void RequestScreenshot(const std::filesystem::path& path);
    /// Draws one camera alone into a texture of its own size, now.
    static void RenderCameraToTexture(const Camera& camera, Texture& target);

    ~RenderSystem() override;
    void PollInput() override;
    void Render() override;
    void Shutdown() override;

    /// Builds the draw list for the current state without drawing it.
    const DrawList& BuildDrawList();
    int width() const;
    int height() const;
    bool hasWindow() const { return window_ != nullptr; }
    OffscreenBackend* offscreen() const { return offscreen_.get(); }

  private:
    RenderSystem() = default;
    void ApplySize(int width, int height);
    void SaveShot(const std::filesystem::path& path);

    std::unique_ptr<RenderBackend> main_;
    SdlWindowBackend* window_ = nullptr;
    std::unique_ptr<OffscreenBackend> offscreen_;  ///< screenshots
    DrawList list_;
    DrawListBuilder builder_{list_};
    std::filesystem::path screenshotPath_, requestedShot_;
    bool watching_ = false;
};

}  // namespace engine
