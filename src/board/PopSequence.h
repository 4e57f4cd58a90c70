#pragma once
// The pop sequence of one released chain: a striped bonus ball for six or more, the specials
// caught in the chain firing first, a hit on every ball in chain order, the score (the balls'
// sum times the chain's length), a praise word, the settle wait and then the end of the move.
//
// A chain may be released while the previous one still pops, and the selection empties its
// lists right after a release: each release is copied into a queue and popped from its copy.
#include <vector>

#include "board/DraggedChain.h"
#include "board/StripeKind.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class PopSequence {
  public:
    /// What the sequence asks of the session that runs it.
    class Session {
      public:
        virtual ~Session() = default;
        /// The chain being dragged, or null where there is no selection.
        virtual DraggedChain* draggedChain() = 0;
        /// Adds a popped move's score.
        virtual void AddScore(int total) = 0;
        /// Shows a popped move's score where its last ball was.
        virtual void ShowScore(int total, engine::Vector3 at) = 0;
        /// Praise words show only while the level is played.
        virtual bool ShowsPraise() const = 0;
        /// The move's balls are gone: the next chain may be drawn.
        virtual void ReleaseTouches() = 0;
        /// The board has settled after the move.
        virtual void EndMove() = 0;
    };

    /// Chain lengths from which the three praise words show.
    static constexpr int kPraiseCombo[3] = {6, 9, 12};

    /// `praiseWords` are the session's three praise objects; both outlive the sequence.
    PopSequence(Session& session, const std::vector<engine::Ref<engine::GameObject>>& praiseWords);

    /// Takes the released chain: its balls leave `chain`, its specials and last dragged ball are
    /// copied. The badge's kind is used unless the chain is long enough for a cross or a star.
    void Queue(DraggedChain& chain, StripeKind badgeKind);
    /// Pops the oldest queued release.
    engine::Routine Run();

    /// Hits every gathered special from `pos`, effects on, pulling the balls above.
    static void FireGathered(const DraggedChain::Members& gathered, engine::Vector2 pos);
    /// Stripe kind of a chain's bonus ball: cross from 9, star from 12, else the badge's kind.
    static StripeKind BonusStripeKind(int chainSize, StripeKind badgeKind);

  private:
    struct Move {
        struct Entry {
            engine::Ref<IDestroyableComponent> item;
            int poolGeneration = 0;
        };
        std::vector<Entry> chain;
        DraggedChain::Members gathered;
        engine::Ref<IColorableComponent> lastDragged;
        StripeKind stripeKind = StripeKind::Row;
    };

    void ShowPraise(int combo);

    Session& session_;
    const std::vector<engine::Ref<engine::GameObject>>& praiseWords_;
    /// Releases the lists below hold without growing (a player outpaces the pops by a few).
    static constexpr size_t kMovesAtOnce = 8;
    static constexpr size_t kChainRoom = 256;
    /// Released chains not yet popped, oldest first (a handful at most: a plain list).
    std::vector<Move> pending_;
    /// Moves popped, kept with their lists' room for the next releases.
    std::vector<Move> spare_;
};
