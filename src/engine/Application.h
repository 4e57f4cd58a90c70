#pragma once
// Where the game's files live and how this run was started.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class RunMode { Window, Headless, Offscreen };

class Application {
  public:
    /// The per-user data folder: --data-dir, else $XDG_DATA_HOME/pondlet, else
    /// ~/.local/share/pondlet. Created on first use.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    /// The asset folder: --assets, else $PONDLET_ASSETS, else the installed one relative to the
    /// executable (../share/pondlet/assets), else an "assets" folder beside the executable or
    /// above it (a build tree), else the source tree's.
    static const std::filesystem::path& assetsPath();
    static void SetAssetsPath(const std::filesystem::path& dir);
    /// The asset folder that goes with `executable`: the installed one, else the nearest
    /// "assets" beside it or above it; empty when there is none. A folder counts only when it
    /// holds Settings.
    static std::filesystem::path AssetsBeside(const std::filesystem::path& executable);

    static RunMode runMode;
    static bool isDev;  ///< --dev: developer keys and tools are on
    static bool quitRequested;
    static void Quit() { quitRequested = true; }

    /// Tells every enabled component that the game went to the background or came back (once
    /// per change).
    static void SetPaused(bool paused);
    static bool paused();
    /// Tells every enabled component that the game is ending; call before tearing down.
    static void NotifyQuit();

    /// Set for a run that steps frames on a fixed step with no window to keep alive (a headless
    /// game run): waits for the world outside then hold the frames instead of spending them.
    static bool holdFramesWhileWaiting;
    /// Waits for the world outside (a server's answer) when holdFramesWhileWaiting is set: holds
    /// the main thread on the wall clock, running what other threads post to the main-thread
    /// queue, until `done` holds or `deadline` passes, and returns done(). No frame runs and no
    /// game time passes meanwhile, so the run goes on from the same frame however long the
    /// network took. Otherwise it only returns done(): the caller waits across frames.
    static bool WaitForOutside(const std::function<bool()>& done,
                               std::chrono::steady_clock::time_point deadline);
};

}  // namespace engine
