#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdNetworkSettings.h"
#include "app/AdShowcase.h"
#include "app/AutoPlayer.h"
#include "app/CollectablesCommand.h"
#include "app/StartupFlow.h"
#include "board/IHighlightableComponent.h"
#include "economy/dialogs/SettingsDialog.h"
#include "economy/notify/NotifyManager.h"
#include "economy/storage/DataManager.h"
#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "leaderboard/ButtonLeaderBoard.h"
#include "map/Loading.h"
#include "session/BoostShop.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "session/LevelScriptable.h"
#include "session/LevelSettings.h"
#include "shared/GameLayers.h"
#include "shared/MainThreadManager.h"
#include "shared/ServiceSettings.h"

using namespace engine;

namespace {

// A level run without --frames stops by itself once the level is decided, or after this long.
constexpr int kMaxLevelFrames = 60 * 60 * 4;
// A campaign's budget allows this many tries per level.
constexpr int kCampaignTries = 3;
// How often a window run rewrites its report: twice a second.
constexpr int kLiveReportFrames = 30;

bool LevelDecided() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !SceneManager::activeSceneName().starts_with("level")) return false;
    GameState s = lm->gameStatus();
    // The bot answers the out-of-moves offer; the run goes on to a win or the loss.
    return s == GameState::Win || s == GameState::GameOver;
}

// The centres of the balls of a chain a player could drag now, in drag order, as window pixels
// (origin top left): what a test driving the real window drags. Empty outside play.
nlohmann::json ChainOnScreen() {
    nlohmann::json points = nlohmann::json::array();
    LevelManager* lm = LevelManager::Instance;
    const Camera* cam = Camera::main();
    if (!lm || !cam || lm->gameStatus() != GameState::Playing) return points;
    for (IHighlightableComponent* ball : AutoPlayer::ChooseChain()) {
        const Vector3 p = cam->WorldToScreenPoint(ball->transform().position());
        points.push_back(
            {std::lround(p.x), std::lround(static_cast<float>(Screen::height()) - p.y)});
    }
    return points;
}

nlohmann::json Report(const RunOptions& o, int frames, const AutoPlayer* bot) {
    nlohmann::json r;
    LevelManager* lm = LevelManager::Instance;
    r["level"] = lm ? lm->currentLevel : o.level;
    r["state"] = lm ? std::string(GameStateName(lm->gameStatus())) : std::string("None");
    r["score"] = LevelManager::Score;
    r["stars"] = lm ? lm->stars : 0;
    r["movesLeft"] = lm ? lm->Limit() : 0;
    r["diamondsCollected"] = lm ? lm->TargetDiamonds() : 0;
    r["diamondsTarget"] = lm ? lm->TotalCollect() : 0;
    r["frames"] = frames;
    r["won"] = lm && lm->gameStatus() == GameState::Win;
    if (bot && o.campaign > 0) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& e : bot->campaign())
            entries.push_back({{"level", e.level},
                               {"won", e.won},
                               {"stars", e.stars},
                               {"score", e.score},
                               {"hearts", e.hearts},
                               {"boostersUsed", e.boostersUsed}});
        r["campaign"] = entries;
        auto* records = Core::Storage::DataManager::Instance;
        r["levelReached"] = records && records->IsLoaded() ? records->UserPlaying.Level : 0;
        r["dailyClaims"] = bot->rewards().dailyClaims();
        r["spins"] = bot->rewards().spins();
    }
    r["chain"] = ChainOnScreen();
    if (bot) {
        r["movesUsed"] = bot->movesUsed();
        r["chains"] = bot->chains();
        // What the chains scored by themselves (10 points times length squared), and what the
        // end bonus added once the level was won (0 when it was not).
        int chainScore = 0;
        for (int n : bot->chains())
            chainScore += 10 * n * n;
        r["chainScore"] = chainScore;
        r["bonusScore"] =
            bot->scoreBeforeBonus() < 0 ? 0 : LevelManager::Score - bot->scoreBeforeBonus();
        r["specialsFired"] = bot->specialsFired();
        r["boostersUsed"] = bot->boostersUsed();
        auto offers = nlohmann::json::array();
        for (const auto& o : bot->offers())
            offers.push_back(
                {{"diamondsLeft", o.diamondsLeft}, {"coins", o.coins}, {"choice", o.choice}});
        r["outOfMovesOffers"] = offers;
    }
    return r;
}

// Written whole under another name, then renamed over the last one, so a reader never sees half.
void WriteReport(const std::string& file, const nlohmann::json& report) {
    const std::string temp = file + ".part";
    {
        std::ofstream out(temp);
        out << report.dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "pondlet: cannot write the report to %s\n", file.c_str());
            return;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0)
        std::fprintf(stderr, "pondlet: cannot write the report to %s\n", file.c_str());
}

void InstallSystems(const RunOptions& o) {
    InputSystem::Ensure();
    PhysicsSystem::Ensure();
    AudioSystem::Ensure();
    RenderSystem::Install(Application::runMode, o.screenshot);
    EventSystem::Install();
}

// Runs frames until the window closes, the frame budget is used, or a level run (or a campaign)
// is decided.
int RunLoop(const RunOptions& o, const AutoPlayer* bot) {
    const bool window = Application::runMode == RunMode::Window;
    const bool levelRun = o.level > 0 && !o.demo;
    const bool campaign = bot && o.campaign > 0;
    int budget = o.frames >= 0            ? o.frames
                 : window                 ? -1
                 : campaign               ? kMaxLevelFrames * o.campaign * kCampaignTries
                 : levelRun && o.autoplay ? kMaxLevelFrames
                                          : 600;
    int frames = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Application::quitRequested && (budget < 0 || frames < budget)) {
        float dt = Time::fixedDeltaTime;
        if (window) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            dt = std::min(std::max(dt, 0.001f), 0.05f);  // a stall must not tunnel the balls
        }
        Engine::Frame(dt);
        ++frames;
        // Without a player to see it, a level that cannot be prepared ends the run.
        if (!window && LevelManager::Instance && !LevelManager::Instance->prepareError().empty())
            throw std::runtime_error(LevelManager::Instance->prepareError());
        // A window run keeps its report current, for whoever watches the game from outside.
        if (window && !o.report.empty() && frames % kLiveReportFrames == 0)
            WriteReport(o.report, Report(o, frames, bot));
        if (window) {
            // Keep to about 60 frames a second when the renderer does not wait for the display.
            auto spent = Clock::now() - last;
            auto target = std::chrono::microseconds(16667);
            if (spent < target)
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(target - spent).count()));
        }
        if (campaign) {
            if (o.frames < 0 && bot->campaignDone()) {
                Engine::RunFrames(30);
                frames += 30;
                break;
            }
        } else if (o.frames < 0 && !window && o.autoplay && LevelDecided()) {
            Engine::RunFrames(30);  // let the last effects show in a screenshot
            frames += 30;
            break;
        }
    }
    return frames;
}

}  // namespace

int Game::Main(int argc, char** argv) {
    std::string error;
    auto options = RunOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pondlet: %s\n%s", error.c_str(), RunOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(RunOptions::Usage(), stdout);
        return 0;
    }
    return Run(*options);
}

int Game::Run(const RunOptions& o) {
    Application::runMode = o.headless ? RunMode::Headless : RunMode::Window;
    // Frames on a fixed step: start-up's waits for the network hold them instead of spending
    // them, so the run goes on from the same frame whatever the network took.
    Application::holdFramesWhileWaiting = o.headless;
    Application::isDev = o.dev;
    Debug::SetMinimumLevel(o.dev ? LogLevel::Info : LogLevel::Warning);
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    if (!o.assets.empty()) Application::SetAssetsPath(o.assets);
    // Held to the end of the run; counting the collectables writes no save.
    DataFolderLock dataLock;
    if (!o.computeCollectables) {
        std::string error;
        dataLock = DataFolderLock::Acquire(Application::persistentDataPath(), error);
        if (!dataLock.locked()) {
            std::fprintf(stderr, "pondlet: %s\n", error.c_str());
            return 1;
        }
    }
    Random::InitState(o.seed);
    int frames = 0;
    AutoPlayer* bot = nullptr;
    try {
        GameLayers::Register();
        if (!o.config.empty()) {
            Core::Config::ServiceSettings::SetConfigFile(o.config);
            Core::Platform::AdsBase::Scripts::AdNetworkSettings::SetConfigFile(o.config);
        }
        InstallSystems(o);
        if (o.computeCollectables) {
            const int code = CollectablesCommand::Run(o.level);
            Engine::Shutdown();
            return code;
        }
        if (o.demo) {
            SceneManager::LoadSceneNow("demo");
        } else {
            if (o.level > 0) {
                // A missing or unplayable level fails here, before anything else starts.
                LevelScriptable::Load(LevelScriptable::ResourcePath(o.level));
            }
            // A level asked for on the command line opens straight away; the map after the ring.
            StartupFlow::nextScene = o.level > 0 ? "level" + std::to_string(o.level) : "map";
            Loading::minimumSeconds = o.level > 0 ? 0.0f : Loading::kDefaultSeconds;
            SceneManager::LoadSceneNow("startup");
            if (AdShowcase::Knows(o.showDialog)) {
                auto* holder = GameObject::Create("AdShowcase");
                GameObject::DontDestroyOnLoad(holder);
                holder->AddComponent<AdShowcase>()->what = o.showDialog;
            } else if (!o.showDialog.empty()) {
                // A look at a dialog and a notice over a level in play.
                static EventToken token = 0;
                static std::string which;
                which = o.showDialog;
                token = LevelManager::OnStartPlay.Subscribe([] {
                    LevelManager::OnStartPlay.Unsubscribe(token);
                    if (which == "settings") {
                        if (auto* dialog = Core::Common::SettingsDialog::Find()) dialog->Show();
                    } else if (which == "boostshop") {
                        if (auto* panel = BoostShop::Find()) panel->SetBoost(BoostType::Flower);
                        return;
                    } else if (which == "leaderboard") {
                        // The map's button opens it the same way.
                        Core::Leaderboard::Script::UI::ButtonLeaderBoard::OnClick();
                        return;
                    } else if (InitScript::Instance) {
                        InitScript::Instance->ShowRate();
                    }
                    Core::Notify::NotifyManager::ShowMessage("Not enough coins", 1.5f);
                });
            }
            if (o.autoplay) {
                auto* holder = GameObject::Create("AutoPlayer");
                bot = holder->AddComponent<AutoPlayer>();
                bot->campaignLevels = o.level > 0 ? 0 : o.campaign;
                GameObject::DontDestroyOnLoad(holder);
            }
        }
        frames = RunLoop(o, bot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pondlet: %s\n", e.what());
        Engine::Shutdown();
        return 1;
    }
    auto report = Report(o, frames, bot);
    if (!o.report.empty()) WriteReport(o.report, report);
    Application::NotifyQuit();
    Core::Storage::MainThreadManager::Drain();
    Preferences::Save();
    std::printf(
        "pondlet: %d frames (%.1f s of game time)%s in scene '%s'; level %d state %s, score "
        "%d, %d moves left%s%s\n",
        frames, Time::time, Application::runMode == RunMode::Window ? "" : " headless",
        SceneManager::activeSceneName().c_str(), report["level"].get<int>(),
        report["state"].get<std::string>().c_str(), report["score"].get<int>(),
        report["movesLeft"].get<int>(), o.screenshot.empty() ? "" : ", screenshot ",
        o.screenshot.c_str());
    Engine::Shutdown();
    Haptics::Shutdown();
    return 0;
}
