#include "FuzzSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include "FuzzTarget.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "shared/Clock.h"
#include "shared/GameLayers.h"
#include "shared/LocalDateTime.h"
#include "shared/MainThreadManager.h"
#include "shared/ServiceSettings.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr std::size_t kMaxLogLines = 256;

struct Scratch {
    fs::path root, data, assets, shipped;
    std::set<std::string> written;  ///< asset files of this input, relative
};

bool gFuzzProgram = false;
std::vector<fs::path> gScratchFiles;
std::vector<std::function<void()>> gCleanups;
std::vector<std::string> gLog;

std::map<std::string, Entry>& Targets() {
    static std::map<std::string, Entry> targets;
    return targets;
}

// A folder in memory where there is one: a fuzz run writes files tens of thousands of times.
fs::path ScratchRoot() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                        ? fs::path("/dev/shm")
                        : fs::temp_directory_path();
    return base / ("pondlet-fuzz-" + std::to_string(static_cast<long>(::getpid())));
}

// A sound recipe of a hundredth of a second. Synthesising the 65 shipped sounds, which every
// level loads, took most of each input's time; what they sound like is no parser's business.
constexpr std::string_view kShortSound =
    R"({"peak": 0.6, "voices": [{"freq": "A5", "start": 0, "duration": 0.01, "wave": "sine",)"
    R"( "attack": 0.001, "decay": 0.001, "sustain": 0.5, "release": 0.001}]})";

// Every folder real, every file a link to the shipped one (the sound recipes short ones): an
// input replaces the few files it is about, and everything else reads as shipped.
void Mirror(const fs::path& from, const fs::path& to, bool sounds) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory())
            Mirror(entry.path(), target, sounds || entry.path().filename() == "Sounds");
        else if (sounds && entry.path().extension() == ".json")
            std::ofstream(target, std::ios::binary) << kShortSound;
        else
            fs::create_symlink(entry.path(), target);
    }
}

void RemoveAtExit();

// A program the fuzzer stopped (a crash, a timeout) leaves its scratch folder behind: the next one
// removes those whose process is gone.
void RemoveStale(const fs::path& root) {
    std::error_code ec;
    const std::string prefix = "pondlet-fuzz-";
    for (const auto& entry : fs::directory_iterator(root.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

Scratch& Folders() {
    static Scratch* scratch = [] {
        auto* s = new Scratch;
        s->shipped = engine::Application::assetsPath();
        s->root = ScratchRoot();
        RemoveStale(s->root);
        std::error_code ec;
        fs::remove_all(s->root, ec);  // a crashed run with the same process number
        s->data = s->root / "data";
        s->assets = s->root / "assets";
        fs::create_directories(s->data);
        Mirror(s->shipped, s->assets, false);
        std::atexit(RemoveAtExit);
        return s;
    }();
    return *scratch;
}

void RemoveAtExit() {
    std::error_code ec;
    fs::remove_all(Folders().root, ec);
}

void EmptyData() {
    std::error_code ec;
    fs::remove_all(Folders().data, ec);
    fs::create_directories(Folders().data, ec);
}

void RestoreAssets() {
    Scratch& s = Folders();
    for (const std::string& rel : s.written) {
        std::error_code ec;
        fs::remove(s.assets / rel, ec);
        if (fs::exists(s.shipped / rel, ec))
            fs::create_symlink(s.shipped / rel, s.assets / rel, ec);
    }
    s.written.clear();
}

// After every reset: no online service at all (no request leaves the process, none is left in
// flight for the next input), and the log goes to this input's lines.
void CleanSlate() {
    Core::Config::ServiceSettings::Set({});
    // A fixed "now": an input reads the same dates the same way on every run.
    const auto now = Core::Storage::LocalDateTime{2025, 3, 7, 10, 0, 0}.ToTimePoint();
    Core::Storage::Clock::SetSource([now] { return now; });
    gLog.clear();
    engine::Debug::SetSink([](engine::LogLevel, const std::string& line) {
        if (gLog.size() < kMaxLogLines) gLog.push_back(line);
        if (std::getenv("PONDLET_FUZZ_LOG")) std::fprintf(stderr, "%s\n", line.c_str());
    });
}

}  // namespace

Registration::Registration(const char* name, Entry entry) {
    Targets()[name] = entry;
}

Entry Find(const std::string& name) {
    auto it = Targets().find(name);
    return it == Targets().end() ? nullptr : it->second;
}

void InitProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    gFuzzProgram = true;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Application::runMode = engine::RunMode::Headless;
    GameLayers::Register();
    Folders();
    engine::Application::SetPersistentDataPath(Folders().data);
}

int RunInput(Entry entry, const std::uint8_t* data, std::size_t size) {
    Scratch& s = Folders();
    const fs::path savedAssets = engine::Application::assetsPath();
    const fs::path savedData = engine::Application::persistentDataPath();
    const engine::LogLevel savedLevel = engine::Debug::MinimumLevel();
    const engine::RunMode savedMode = engine::Application::runMode;
    struct Restore {
        fs::path assets, data;
        engine::LogLevel level;
        engine::RunMode mode;
        ~Restore() {
            for (auto it = gCleanups.rbegin(); it != gCleanups.rend(); ++it)
                (*it)();
            gCleanups.clear();
            Core::Storage::MainThreadManager::Drain();
            engine::Engine::Reset();
            RestoreAssets();
            EmptyData();
            for (const fs::path& file : gScratchFiles) {
                std::error_code ec;
                fs::remove(file, ec);
            }
            gScratchFiles.clear();
            engine::Application::SetAssetsPath(assets);
            engine::Application::SetPersistentDataPath(data);
            engine::Debug::SetMinimumLevel(level);
            engine::Application::runMode = mode;
        }
    } restore{savedAssets, savedData, savedLevel, savedMode};

    EmptyData();
    engine::Application::SetAssetsPath(s.assets);
    engine::Application::SetPersistentDataPath(s.data);
    engine::Application::runMode = engine::RunMode::Headless;
    engine::Engine::Reset();
    CleanSlate();
    engine::Debug::SetMinimumLevel(engine::LogLevel::Info);
    entry(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

const fs::path& DataFolder() {
    return Folders().data;
}

const fs::path& AssetFolder() {
    return Folders().assets;
}

// `relativePath` inside `folder`, or a broken promise: a write must never reach the shipped files
// that the mirror's links point to.
fs::path Inside(const fs::path& folder, const std::string& relativePath) {
    const fs::path rel = fs::path(relativePath).lexically_normal();
    Require(!rel.empty() && rel.is_relative() && *rel.begin() != "..",
            "a scratch file outside its folder: " + relativePath);
    return folder / rel;
}

void WriteAsset(const std::string& relativePath, std::string_view text) {
    Scratch& s = Folders();
    const fs::path file = Inside(s.assets, relativePath);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::remove(file, ec);  // the link, never the shipped file behind it
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    s.written.insert(relativePath);
    engine::Engine::ClearCaches();
}

void WriteData(const std::string& name, std::string_view text) {
    std::ofstream(Inside(Folders().data, name), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

fs::path WriteScratch(const std::string& name, std::string_view text) {
    const fs::path file = Inside(Folders().root, name);
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    gScratchFiles.push_back(file);
    return file;
}

void AtEnd(std::function<void()> cleanup) {
    gCleanups.push_back(std::move(cleanup));
}

const std::vector<std::string>& Logged() {
    return gLog;
}

void Require(bool ok, const std::string& what) {
    if (ok) return;
    if (gFuzzProgram) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
        std::abort();
    }
    throw std::logic_error("broken promise: " + what);
}

void RequireNamesFile(const engine::AssetError& e, const std::string& file) {
    Require(!e.file().empty(), std::string("an asset error names no file: ") + e.what());
    Require(e.file().find(file) != std::string::npos,
            "an asset error names " + e.file() + " instead of " + file + ": " + e.what());
    Require(std::string(e.what()).find(e.file()) != std::string::npos,
            std::string("an asset error's message does not name its file: ") + e.what());
}

Selected Select(std::string_view input, std::size_t count) {
    if (input.empty()) return {0, input};
    return {static_cast<unsigned char>(input.front()) % count, input.substr(1)};
}

void InstallHeadlessSystems() {
    engine::InputSystem::Ensure();
    engine::PhysicsSystem::Ensure();
    engine::RenderSystem::Install(engine::RunMode::Headless);
}

}  // namespace fuzz
