#pragma once
// The autoplay bot: plays the level through the same touch path a player's finger takes. It
// waits for the board to settle, picks a chain among the visible linkable groups (longer first,
// then nearer the diamonds, and what the specials in it would blast), drags along it and lets
// go.
#include <string>
#include <vector>

#include "app/BotBoosters.h"
#include "app/BotRewards.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class IHighlightableComponent;

class AutoPlayer : public engine::Component {
  public:
    /// One level played in a campaign, as the player would see it on the result menu.
    struct CampaignEntry {
        int level = 0;
        bool won = false;
        int stars = 0;
        int score = 0;
        int hearts = 0;        ///< hearts after the level
        int boostersUsed = 0;  ///< boosters spent on the level (its pre-level ones included)
    };

    /// Levels to pass from the loading screen on (a lost level is replayed while hearts last);
    /// 0 plays the one level the run opened.
    int campaignLevels = 0;
    /// Frames a menu stays in view before the bot taps it (its opening motion is over by then).
    static constexpr int kMenuFrames = 30;
    /// Frames the win menu shows before "next" (its stars and count-up have run).
    static constexpr int kWinMenuFrames = 150;
    /// Frames on the map before the bot taps a level (the avatar's walk is over).
    static constexpr int kMapFrames = 90;

    const std::vector<CampaignEntry>& campaign() const { return campaign_; }
    /// The campaign has passed its levels, or ran out of hearts.
    bool campaignDone() const { return campaignDone_; }

    /// Frames to wait once the board has settled before the next move.
    static constexpr int kCalmFrames = 10;
    /// The longest the bot waits for the settle signal after a move.
    static constexpr int kMaxWaitFrames = 300;
    /// The finger this bot uses.
    static constexpr int kFinger = 7;
    /// Balls in a drag, and chains in a level, that the bot's lists hold without growing.
    static constexpr size_t kPlanCapacity = 256;

    /// The out-of-moves offer: buy moves when the coins allow and at most this many diamonds
    /// are missing, at most kMaxPurchases times a level; otherwise give up.
    static constexpr int kNearlyWon = 2;
    static constexpr int kMaxPurchases = 2;
    /// Frames the offer stays on screen before the bot answers it.
    static constexpr int kOfferFrames = 30;

    struct OfferChoice {
        int diamondsLeft;
        double coins;
        std::string choice;  ///< "buy" or "give up"
    };
    const std::vector<OfferChoice>& offers() const { return offers_; }
    /// The daily rewards claimed and the free spins spent on the map.
    const BotRewards& rewards() const { return rewards_; }

    /// Lengths of the chains popped, in order.
    const std::vector<int>& chains() const { return chains_; }
    int movesUsed() const { return static_cast<int>(chains_.size()); }
    /// Special items that fired while the bot played (chain reactions included).
    int specialsFired() const { return specialsFired_; }
    /// The score when the end bonus began (-1 before): what play earned, blasts included.
    int scoreBeforeBonus() const { return scoreBeforeBonus_; }
    /// Boosters spent while the bot played.
    int boostersUsed() const { return boosters_.boostersUsed(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The chain the bot would drag now, in drag order (empty when none has three balls): the
    /// group worth most, counting each ball, each obstacle its pops would knock, the balls that
    /// hold a diamond up and what its specials would blast from where the chain ends. A group
    /// with a special may be walked so that it ends on the special.
    static std::vector<IHighlightableComponent*> ChooseChain();
    /// The same into `chain`, allocating nothing once the bot's lists have grown to the board.
    static void ChooseChain(std::vector<IHighlightableComponent*>& chain);
    /// What the specials of `chain` would clear beyond the chain itself, fired from its end.
    static float BlastValue(const std::vector<IHighlightableComponent*>& chain);

    /// What a chain is worth beyond its length.
    static constexpr float kKnockValue = 6.0f;
    static constexpr float kUnderValue = 1.5f;
    static constexpr float kUnderCap = 4.0f;
    /// How close in x a ball must be to a diamond to hold it up.
    static constexpr float kUnderWidth = 0.9f;
    /// Each ball a special's blast would take beyond the chain.
    static constexpr float kBlastValue = 1.0f;

  private:
    /// Taps the menus and the map as a player would; true while it is busy with them.
    bool DriveScreens();
    /// Presses at a screen point now and lifts the finger on the next frame.
    void Tap(engine::Vector2 screen);
    /// Taps the button at `path` under "CanvasGlobal" once its menu has been in view long enough.
    bool TapButton(const std::string& menu, const std::string& button, int afterFrames);
    void Record(bool won);

    std::vector<CampaignEntry> campaign_;
    bool campaignDone_ = false;
    bool recorded_ = false;
    bool tapPending_ = false;
    engine::Vector2 tapAt_{};
    std::string menuInView_;
    int menuFrames_ = 0;
    std::string sceneInView_;
    int sceneFrames_ = 0;
    static float TargetValue(const std::vector<IHighlightableComponent*>& group,
                             const std::vector<engine::Vector2>& diamonds);
    void RecordRelease();
    /// Taps buy or close on the offer on top, by the rule above.
    void AnswerOffer(const std::string& menu);
    std::vector<OfferChoice> offers_;
    BotRewards rewards_;
    std::vector<engine::Vector2> plan_;  ///< screen points still to visit
    std::vector<engine::Vector2> centres_;
    std::vector<IHighlightableComponent*> chosen_;
    size_t step_ = 0;
    bool dragging_ = false;
    int calm_ = 0;
    int lastMoveID_ = 0;
    std::vector<int> chains_;
    /// The game says the board has settled (its own rule, bounded in time) after each move.
    bool settled_ = true;
    int sinceRelease_ = 0;
    int specialsFired_ = 0;
    int scoreBeforeBonus_ = -1;
    engine::EventToken endedToken_ = 0, nextMoveToken_ = 0, firedToken_ = 0;
    BotBoosters boosters_;
    /// This campaign lost the level before.
    bool LostBefore() const;
};
