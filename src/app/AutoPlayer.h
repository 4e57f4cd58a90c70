#pragma once
// The autoplay bot: plays the level through the same touch path a player's finger takes. It
// waits for the board to settle, picks a chain among the visible linkable groups (longer first,
// then nearer the diamonds, and what the specials in it would blast), drags along it and lets
// go.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class IHighlightableComponent;

class AutoPlayer : public engine::Component {
  public:
    /// Frames to wait once the board has settled before the next move.
    static constexpr int kCalmFrames = 10;
    /// The longest the bot waits for the settle signal after a move.
    static constexpr int kMaxWaitFrames = 300;
    /// The finger this bot uses.
    static constexpr int kFinger = 7;

    /// Lengths of the chains popped, in order.
    const std::vector<int>& chains() const { return chains_; }
    int movesUsed() const { return static_cast<int>(chains_.size()); }
    /// Special items that fired while the bot played (chain reactions included).
    int specialsFired() const { return specialsFired_; }
    /// The score when the end bonus began (-1 before): what play earned, blasts included.
    int scoreBeforeBonus() const { return scoreBeforeBonus_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The chain the bot would drag now, in drag order (empty when none has three balls): the
    /// group worth most, counting each ball, each obstacle its pops would knock, the balls that
    /// hold a diamond up and what its specials would blast from where the chain ends. A group
    /// with a special may be walked so that it ends on the special.
    static std::vector<IHighlightableComponent*> ChooseChain();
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
    static float TargetValue(const std::vector<IHighlightableComponent*>& group,
                             const std::vector<engine::Vector2>& diamonds);
    void RecordRelease();
    std::vector<engine::Vector2> plan_;  ///< screen points still to visit
    std::vector<engine::Vector2> centres_;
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
};
