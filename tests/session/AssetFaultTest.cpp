// Asset files with values no level could hold: each stops the load with an error that names the
// file and the field, before any of it reaches the physics, the board walk or the allocator.
#include <functional>
#include <ostream>
#include <string>

#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "session/LevelScriptable.h"
#include "shared/PoolerScriptable.h"
#include "support/EngineTest.h"

namespace {

// One row of the table. It holds everything a case needs: what to write, how to load it and what
// the error must say. The load runs through a callable, because scenes, levels and pool settings
// are loaded by different calls.
struct AssetFault {
    const char* name;
    const char* file;  ///< written into a fresh asset folder
    // Owned by the row, because Object and Nested build their text at run time and a bare pointer
    // to it would dangle once the table is built.
    std::string text;
    std::function<void()> load;
    // Compared for equality, while the message in says is only searched for, so a path that is
    // merely close fails.
    const char* field;  ///< the field the error names; empty: the whole file
    const char* says;   ///< part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AssetFault. It prints the name alone, which keeps the ten thousand nested objects out of a
// failure report.
void PrintTo(const AssetFault& c, std::ostream* out) {
    *out << c.name;
}

// The name must match the Scenes/bad.json that the scene rows write. The load has to throw inside
// this call, since only the call itself stands in the test's try block.
void LoadScene() {
    engine::SceneManager::LoadSceneNow("bad");
}

// Wraps the fields in a single object called Board, which is why the expected paths of these rows
// start with "Board.". The fields may not be empty, or the comma after the name would make the
// JSON itself malformed.
std::string Object(const std::string& fields) {
    return R"({"objects": [{"name": "Board", )" + fields + "}]}";
}

// Builds well-formed JSON, so that depth is the one thing wrong with it. Nested(2) gives
// {"objects": [{"children": [{"children": []}]}]}.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// Takes WithParamInterface rather than TestWithParam, because EngineTest is already the fixture
// and a second testing::Test base would clash with it.
class AssetFaultTest : public EngineTest, public ::testing::WithParamInterface<AssetFault> {};

TEST_P(AssetFaultTest, LoadStopsNamingTheFileAndTheField) {
    const AssetFault& c = GetParam();
    WriteAsset(c.file, c.text);
    try {
        c.load();
        // FAIL returns from the test body, so a load that succeeds is reported once and the checks
        // below are skipped. An exception of another type is not caught here and fails the case as
        // well.
        FAIL() << "loaded";
    } catch (const engine::AssetError& e) {
        // Searched for rather than compared, so the error may name the file by a longer path.
        EXPECT_NE(e.file().find(c.file), std::string::npos) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_TRUE(engine::World::Get().roots().empty());  // nothing half-built is left
}

// The values sit just past what a type holds or far past a sensible limit. 3000000000 exceeds an
// int's 2147483647, 1e39 exceeds a float, and 4294967297 is 2^32 + 1, which would become layer 1
// if cut to 32 bits. 1e38 still fits a float, so that row needs a tighter limit than the type's
// own. 1e400 fails in the parser, before a field is known, so its field is empty.
INSTANTIATE_TEST_SUITE_P(
    Files, AssetFaultTest,
    ::testing::Values(
        AssetFault{"NameIsANumber", "Scenes/bad.json", R"({"objects": [{"name": 5}]})", LoadScene,
                   "objects[0].name", "expected a text"},
        AssetFault{"ChildNameIsANumber", "Scenes/bad.json",
                   Object(R"("children": [{"name": [1]}])"), LoadScene, "Board.children[0].name",
                   "expected a text"},
        AssetFault{"MovesPastADouble", "Levels/level7.json", R"({"Moves": 1e400})",
                   [] { LevelScriptable::Load("Levels/level7"); }, "", "number overflow"},
        AssetFault{"CollectPastAnInt", "Levels/level7.json", R"({"Collect": 3000000000})",
                   [] { LevelScriptable::Load("Levels/level7"); }, "Collect", "at most"},
        AssetFault{"PositionPastAFloat", "Scenes/bad.json", Object(R"("position": [1e39, 0])"),
                   LoadScene, "Board.position", "must lie between"},
        AssetFault{"RotationHuge", "Scenes/bad.json", Object(R"("rotation": 1e300)"), LoadScene,
                   "Board.rotation", "must lie between"},
        AssetFault{"ScaleHuge", "Scenes/bad.json", Object(R"("scale": 1e30)"), LoadScene,
                   "Board.scale", "must lie between"},
        AssetFault{"LayerWrapsToOne", "Scenes/bad.json", Object(R"("layer": 4294967297)"),
                   LoadScene, "Board.layer", "unknown layer"},
        AssetFault{"ColliderRadiusHuge", "Scenes/bad.json",
                   Object(R"("components": [{"type": "CircleCollider2D", "radius": 1e30}])"),
                   LoadScene, "Board.CircleCollider2D.radius", "must lie between"},
        AssetFault{"OutlinePointHuge", "Scenes/bad.json",
                   Object(R"("components": [{"type": "EdgeCollider2D",)"
                          R"( "points": [[0, 0], [0, 1e38], [5, 0]]}])"),
                   LoadScene, "Board.EdgeCollider2D.points[1]", "must lie between"},
        AssetFault{"ParticlePoolOfGigabytes", "Scenes/bad.json",
                   Object(R"("components": [{"type": "ParticleBurst",)"
                          R"( "maxParticles": 2147483647}])"),
                   LoadScene, "Board.ParticleBurst.maxParticles", "must be from 1 to"},
        AssetFault{"WaterColumnsThinnerThanAHundredth", "Scenes/bad.json",
                   Object(R"("components": [{"type": "Water", "scaleX": 1e-9}])"), LoadScene,
                   "Board.Water.scaleX", "at least"},
        AssetFault{"WaterOfAMillionColumns", "Scenes/bad.json",
                   Object(R"("components": [{"type": "RectTransform", "sizeDelta": [100000, 3]},)"
                          R"( {"type": "Water", "scaleX": 0.1}])"),
                   LoadScene, "Board.Water.scaleX", "columns"},
        AssetFault{"WaterLineColourHuge", "Scenes/bad.json",
                   Object(R"("components": [{"type": "Water", "colorLine": [1, 1, 1e30, 1]}])"),
                   LoadScene, "Board.Water.colorLine", "must lie between"},
        AssetFault{"LinePositionHuge", "Scenes/bad.json",
                   Object(R"("components": [{"type": "LineRenderer",)"
                          R"( "positions": [[0, 0], [1e30, 0]]}])"),
                   LoadScene, "Board.LineRenderer.positions[1]", "must lie between"},
        AssetFault{"LineCapOfBillionsOfVertices", "Scenes/bad.json",
                   Object(R"("components": [{"type": "LineRenderer",)"
                          R"( "numCapVertices": 2147483647}])"),
                   LoadScene, "Board.LineRenderer.numCapVertices", "must be from 0 to"},
        AssetFault{"NestedTenThousandDeep", "Scenes/bad.json", Nested(10000), LoadScene, "",
                   "nested deeper than"},
        AssetFault{"PoolOfABillion", "Settings/PoolSettings.json",
                   R"({"itemsToPool": [{"objectToPool": "Prefabs/Items/Item",)"
                   R"( "amountToPool": 1000000000}]})",
                   [] { PoolerScriptable::Load(); }, "itemsToPool[0].amountToPool",
                   "must be from 0 to"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
