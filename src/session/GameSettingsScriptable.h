#pragma once
// The global settings asset ("Settings/GameSettingsScriptable"): economy and tuning values.
//
// Consumers take these values by name: each one that has a field called like a field here gets
// this asset's value when it wakes (see ToJson), and ignores the rest.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/Math.h"
#include "session/BoostProduct.h"
#include "session/GemProduct.h"

class GameSettingsScriptable {
  public:
    static constexpr const char* DefaultPath = "Settings/GameSettingsScriptable";

    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0.0f;
    float TotalTimeForRestLifeMin = 15.0f;
    float TotalTimeForRestLifeSec = 60.0f;
    int FirstGems = 20;
    int rewardedGems = 5;
    bool losingLifeEveryGame = false;
    int CostIfRefill = 12;
    int FailedCost = 0;
    int ExtraFailedMoves = 5;
    int maxFlowersPreWin = 5;
    engine::Color levelColor = engine::Color::clear();  ///< fill colour of the board
    std::vector<GemProduct> gemsProducts;
    std::vector<BoostProduct> boostProducts;
    int ShowRateEvery = 0;
    std::string RateURL;
    std::string RateURLIOS;

    /// Reads the asset. Throws engine::AssetError naming the file and the field when it is
    /// missing or malformed.
    static GameSettingsScriptable Load(const std::string& resourcePath = DefaultPath);

    /// Every field by its name, the form in which consumers copy the namesakes they have.
    nlohmann::json ToJson() const;

    void Serialize(engine::Fields& f) {
        f("CapOfLife", CapOfLife)("TotalTimeForRestLifeHours", TotalTimeForRestLifeHours)(
            "TotalTimeForRestLifeMin", TotalTimeForRestLifeMin)(
            "TotalTimeForRestLifeSec", TotalTimeForRestLifeSec)("FirstGems", FirstGems)(
            "rewardedGems", rewardedGems)("losingLifeEveryGame", losingLifeEveryGame)(
            "CostIfRefill", CostIfRefill)("FailedCost", FailedCost)(
            "ExtraFailedMoves", ExtraFailedMoves)("maxFlowersPreWin", maxFlowersPreWin)(
            "levelColor", levelColor)("gemsProducts", gemsProducts)("boostProducts", boostProducts)(
            "ShowRateEvery", ShowRateEvery)("RateURL", RateURL)("RateURLIOS", RateURLIOS);
    }
};
