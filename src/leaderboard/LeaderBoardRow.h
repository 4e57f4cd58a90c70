#pragma once
// One row of a ranking: its bar, the highlight of the player's own row, the medal of the first
// three places, and the rank, name and score texts.
#include <string>

#include "engine/Component.h"
#include "leaderboard/LeaderBoardListUserData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Core::Leaderboard::Script::UI {

class LeaderBoardRow : public engine::Component {
  public:
    using User = Storage::LeaderBoardListUserData::User;

    /// A row laid out under `parent`, `size` in reference pixels, centred on `position` from
    /// its parent's top centre.
    static LeaderBoardRow* Create(engine::GameObject* parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size);

    /// Texts empty, rank shown, medal and highlight hidden, the plain bar.
    void Clear();
    void Fill(const User& user, bool highlighted);

    /// rank + 1 when the score is positive and the rank a place (0 up to 1e15), else "-".
    static std::string RankText(double rank, double score);
    /// `name`, or its first `max` characters and "..." when longer.
    static std::string ShortName(const std::string& name, int max);
    /// "Sprites/bar_top_N" for ranks 0-2, else "Sprites/bar_normal".
    static std::string BarSprite(double rank);
    /// "Sprites/medal_top_N" for ranks 0-2, else "".
    static std::string MedalSprite(double rank);

    engine::Image* background() const { return background_; }
    engine::Image* medal() const { return medal_; }
    engine::GameObject* highlight() const { return highlight_; }
    engine::Text* rank() const { return rank_; }
    engine::Text* username() const { return username_; }
    engine::Text* score() const { return score_; }

    void Awake() override;

  private:
    void Bind();
    void SetBar(const std::string& sprite);

    engine::Image* background_ = nullptr;
    engine::Image* medal_ = nullptr;
    engine::GameObject* highlight_ = nullptr;
    engine::Text* rank_ = nullptr;
    engine::Text* username_ = nullptr;
    engine::Text* score_ = nullptr;
    std::string bar_;
    bool bound_ = false;
};

}  // namespace Core::Leaderboard::Script::UI
