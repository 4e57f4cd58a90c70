// Level assets: the input is the asset of level 1. A bad asset stops with an error naming the
// file (and the field); one that reads is played: its scene is loaded and a few frames run.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "session/LevelScriptable.h"

PONDLET_FUZZ_TARGET(levels) {
    fuzz::WriteAsset("Levels/level1.json", input);
    try {
        (void)LevelScriptable::Load(LevelScriptable::ResourcePath(1));
    } catch (const engine::AssetError& e) {
        fuzz::RequireNamesFile(e, "level1.json");
        return;
    }
    fuzz::InstallHeadlessSystems();
    try {
        engine::SceneManager::LoadSceneNow("level1");
    } catch (const engine::AssetError& e) {
        fuzz::Require(false, std::string("the asset read but its level did not load: ") + e.what());
    }
    engine::Engine::RunFrames(30);
}
