/*
 * Holds the state of the run as statics and finds its folders. Both paths are worked out on first
 * use and then kept, so a path set earlier wins and later changes to the environment go unnoticed.
 * Pause and quit are passed on to the active components through the World. WaitForOutside blocks
 * the calling thread only when frames are held.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/World.h"

namespace engine {

namespace fs = std::filesystem;

RunMode Application::runMode = RunMode::Headless;
bool Application::isDev = false;
bool Application::quitRequested = false;
bool Application::holdFramesWhileWaiting = false;

namespace {
bool gPaused = false;
}  // namespace

void Application::SetPaused(bool paused) {
    if (paused == gPaused) return;
    // Stored before the callbacks run, so a component that asks paused() from its callback gets
    // the new state.
    gPaused = paused;
    World::Get().ForEachActiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

bool Application::paused() {
    return gPaused;
}

void Application::NotifyQuit() {
    World::Get().ForEachActiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

bool Application::WaitForOutside(const std::function<bool()>& done,
                                 std::chrono::steady_clock::time_point deadline) {
    if (!holdFramesWhileWaiting) return done();
    // Answers come through the queue; between them a short sleep keeps the wait cheap.
    constexpr auto kPoll = std::chrono::milliseconds(1);
    // done() is tested before the deadline, so an answer that is already there counts even when
    // the time is up.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Sleeps only when the queue was empty; after running posted work it tests done() again at
        // once, since that work may have completed the wait.
        if (MainThreadQueue::Global().Drain() == 0) std::this_thread::sleep_for(kPoll);
    }
    return true;
}

namespace {
fs::path gDataPath;
fs::path gAssetsPath;

fs::path DefaultDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "pondlet";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "pondlet";
    return fs::temp_directory_path() / "pondlet";
}

bool IsAssetFolder(const fs::path& dir) {
    // With the error code, a folder that cannot be examined counts as no asset folder instead of
    // throwing.
    std::error_code ec;
    return fs::exists(dir / "Settings", ec);
}

fs::path DefaultAssetsPath() {
    if (const char* env = std::getenv("PONDLET_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The link names the running executable, so the search does not depend on the working
    // directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (fs::path found = Application::AssetsBeside(exe); !found.empty()) return found;
    }
    return PONDLET_SOURCE_ASSETS;
}
}  // namespace

const fs::path& Application::persistentDataPath() {
    if (gDataPath.empty()) SetPersistentDataPath(DefaultDataPath());
    return gDataPath;
}

void Application::SetPersistentDataPath(const fs::path& dir) {
    gDataPath = dir;
    std::error_code ec;
    fs::create_directories(gDataPath, ec);
    // A failure is only logged and the path stays set, so callers still get a path whose folder
    // may not exist.
    if (ec)
        Debug::LogError("cannot create data folder " + gDataPath.string() + ": " + ec.message());
}

const fs::path& Application::assetsPath() {
    if (gAssetsPath.empty()) gAssetsPath = DefaultAssetsPath();
    return gAssetsPath;
}

fs::path Application::AssetsBeside(const fs::path& executable) {
    // An installed game: bin/pondlet beside share/pondlet/assets.
    const fs::path installed =
        (executable.parent_path() / PONDLET_INSTALLED_ASSETS).lexically_normal();
    if (IsAssetFolder(installed)) return installed;
    // A build tree inside the source tree.
    for (fs::path dir = executable.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        if (IsAssetFolder(dir / "assets")) return dir / "assets";
    }
    return {};
}

void Application::SetAssetsPath(const fs::path& dir) {
    gAssetsPath = dir;
}

}  // namespace engine
