// Scenes: the input is a scene file ("Scenes/fuzz"), which may include the shipped scenes and
// build the shipped templates. A bad file stops the load with an error naming a file, leaving
// an empty scene; one that loads runs a few frames.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

PONDLET_FUZZ_TARGET(scenes) {
    fuzz::WriteAsset("Scenes/fuzz.json", input);
    fuzz::InstallHeadlessSystems();
    try {
        engine::SceneManager::LoadSceneNow("fuzz");
    } catch (const engine::AssetError& e) {
        fuzz::RequireNamesFile(e, fuzz::AssetFolder().string());
        fuzz::Require(engine::World::Get().roots().empty(),
                      std::string("a failed scene load left objects behind: ") + e.what());
        return;
    }
    engine::Engine::RunFrames(10);
}
