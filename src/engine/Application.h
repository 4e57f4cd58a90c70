#pragma once
// Where the game's files live and how this run was started.
#include <filesystem>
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
};

}  // namespace engine
