#pragma once
// The level session's side of the board's two sequences: it runs the pop sequence of every
// released chain and the no-match check, and answers what they ask of the session (the score,
// the state, the drag lock, the hammer on offer, the end of a move).
#include <vector>

#include "board/PopSequence.h"
#include "board/ReshuffleBoard.h"
#include "engine/Object.h"

class LevelManager;

namespace engine {
class GameObject;
}

class BoardSession : private PopSequence::Session, private ReshuffleBoard::Session {
  public:
    /// `session` owns this and outlives it; its praise words are read when a move pops.
    explicit BoardSession(LevelManager& session);

    PopSequence& popSequence() { return popSequence_; }
    ReshuffleBoard& reshuffle() { return reshuffle_; }
    /// The chain being dragged, or null where there is no selection.
    DraggedChain* draggedChain() override;
    const DraggedChain* draggedChain() const;

    /// The in-play hammer button, registered by the booster panel (null takes it away).
    static void RegisterHammerIcon(engine::GameObject* icon);

  private:
    void AddScore(int total) override;
    void ShowScore(int total, engine::Vector3 at) override;
    bool ShowsPraise() const override;
    void ReleaseTouches() override;
    void EndMove() override;
    bool IsPlaying() const override;
    bool OfferHammer() override;
    void EnterRegen() override;
    void LeaveRegen() override;
    /// The level shows a hammer button and the player has a hammer, the coins for one or a
    /// rewarded ad to earn one.
    bool HammerOnOffer() const;
    /// A rewarded advertisement can be shown now.
    static bool RewardedAdAvailable();

    LevelManager& session_;
    PopSequence popSequence_;
    ReshuffleBoard reshuffle_;
    static engine::Ref<engine::GameObject> hammerIcon_;
};
