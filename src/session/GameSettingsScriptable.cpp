/*
 * Moves the settings between their JSON asset and memory. Load reads the asset through Serialize
 * and returns a filled copy, and ToJson writes the fields back out under the same names for
 * consumers to pick from. The two name lists are kept by hand, so a new field belongs in both.
 */
#include "session/GameSettingsScriptable.h"

#include "engine/Resources.h"

using namespace engine;

GameSettingsScriptable GameSettingsScriptable::Load(const std::string& resourcePath) {
    const nlohmann::json& json = Resources::LoadJson(resourcePath);
    std::string file = Resources::PathOf(resourcePath).string();
    // Checked before any field is read, so a list or a bare value at the top is reported with the
    // file's path.
    if (!json.is_object()) throw AssetError(file, "", "the settings asset is a JSON object");
    GameSettingsScriptable settings;
    Fields f(json, file, "", true);
    settings.Serialize(f);
    f.Finish();
    return settings;
}

nlohmann::json GameSettingsScriptable::ToJson() const {
    // Started as an explicit array so that an empty product list is written as [] and not as null.
    nlohmann::json gems = nlohmann::json::array();
    for (const GemProduct& g : gemsProducts)
        gems.push_back(g.ToJson());
    nlohmann::json boosts = nlohmann::json::array();
    for (const BoostProduct& b : boostProducts)
        boosts.push_back(b.ToJson());
    // The keys are what consumers match their own fields against, so renaming one here cuts off
    // its namesakes. The colour goes out as four numbers in the order r, g, b, a.
    return {{"CapOfLife", CapOfLife},
            {"TotalTimeForRestLifeHours", TotalTimeForRestLifeHours},
            {"TotalTimeForRestLifeMin", TotalTimeForRestLifeMin},
            {"TotalTimeForRestLifeSec", TotalTimeForRestLifeSec},
            {"FirstGems", FirstGems},
            {"rewardedGems", rewardedGems},
            {"losingLifeEveryGame", losingLifeEveryGame},
            {"CostIfRefill", CostIfRefill},
            {"FailedCost", FailedCost},
            {"ExtraFailedMoves", ExtraFailedMoves},
            {"maxFlowersPreWin", maxFlowersPreWin},
            {"levelColor", {levelColor.r, levelColor.g, levelColor.b, levelColor.a}},
            {"gemsProducts", gems},
            {"boostProducts", boosts},
            {"ShowRateEvery", ShowRateEvery},
            {"RateURL", RateURL},
            {"RateURLIOS", RateURLIOS}};
}
