#pragma once
// The level's heads-up display, on the "LevelUI" object: the moves left ("Limit"), the score
// ("Score") and the diamonds still to collect ("TargetDiamonds"), big enough to read at a
// glance; the star bar under the star markers with the level number beside it; and the hidden
// message of a reshuffled board ("NoMoreMatches"). Elements with those
// names already under LevelUI are used as they are; the missing numbers are made in a top bar on
// the level's canvas, a missing message in the canvas's middle.
#include <string>

#include "engine/Component.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class TargetGUI;

class MinimalHud : public engine::Component {
  public:
    static constexpr const char* LimitName = "Limit";
    static constexpr const char* ScoreName = "Score";
    static constexpr const char* DiamondsName = "TargetDiamonds";
    /// The picture of the diamond target, where collected diamonds fly to.
    static constexpr const char* TargetIconName = "TargetIcon";
    /// The diamond target tile, with the picture, the count and the check.
    static constexpr const char* TargetTileName = "TargetTile";
    /// The message shown while a board without chains is reshuffled.
    static constexpr const char* NoMoreMatchesName = "NoMoreMatches";
    /// The level number ("LEVEL 3").
    static constexpr const char* LevelName = "Level";
    /// The button that opens the settings.
    static constexpr const char* SettingsButtonName = "BtnSettings";
    /// Where the star markers and the star bar sit under LevelUI.
    static constexpr const char* StarsPanelPath = "Canvas/SafeArea/Panel/Panel";

    /// Height of the top bar in reference pixels (1080 x 1920 portrait).
    float barHeight = 240.0f;

    void Awake() override;
    void LateUpdate() override;
    void Serialize(engine::Fields& f) override;

    engine::Text* limitText() const { return limit_; }
    engine::Text* scoreText() const { return score_; }
    engine::Text* diamondsText() const { return diamonds_; }

    /// Diamonds still to collect; never below 0.
    static int DiamondsLeft(int total, int collected);

  private:
    void Build();
    void BuildNoMoreMatches();
    void BuildStarBar(engine::GameObject* panel);
    void BuildSettingsButton(engine::GameObject* panel);
    /// The canvas under LevelUI; made when there is none.
    engine::Canvas* LevelCanvas();
    engine::Text* MakeText(engine::GameObject* parent, const std::string& name,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           int fontSize);
    /// Shows `value` when it changed; true when it changed after the first showing.
    static bool Show(engine::Text* text, int value, int& shown);
    static void Bump(engine::Text* text);

    engine::Text* limit_ = nullptr;
    engine::Text* score_ = nullptr;
    engine::Text* diamonds_ = nullptr;
    TargetGUI* tile_ = nullptr;
    engine::Text* limitLabel_ = nullptr;
    int shownScore_ = -1, shownDiamonds_ = -1;
    bool shownTimeLimit_ = false;
};
