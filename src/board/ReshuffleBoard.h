#pragma once
// A board without a possible chain: the player is offered the hammer when one can be had,
// otherwise the visible balls are reshuffled — three touching ones take one colour, every other
// visible ball a new one, each shrinking and growing back — and "no more matches" shows.
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

class IColorableComponent;

namespace engine {
class Collider2D;
}

class ReshuffleBoard {
  public:
    /// What the check asks of the session that runs it.
    class Session {
      public:
        virtual ~Session() = default;
        /// Only a level being played is checked.
        virtual bool IsPlaying() const = 0;
        /// Offers the hammer when the player can get one; true when it was offered, and the
        /// board then stays as it is.
        virtual bool OfferHammer() = 0;
        /// The session holds still while the board is reshuffled, with the no-match clip.
        virtual void EnterRegen() = 0;
        /// The reshuffle is over; a later state (a pause, a loss) is not undone.
        virtual void LeaveRegen() = 0;
    };

    /// Where the no-match message sits under "LevelUI".
    static constexpr const char* NoMoreMatchesPath = "Canvas/NoMoreMatches";
    /// How long the no-match message stays on screen.
    static constexpr float kNoMoreMatchesSeconds = 1.5f;
    /// How long a reshuffle holds the session in RegenLevel.
    static constexpr float kRegenSeconds = 1.0f;

    explicit ReshuffleBoard(Session& session);

    /// The no-match check: the hammer offer, or the reshuffle and its message for kRegenSeconds.
    engine::Routine NoMatchesCor();
    /// Gives a run of three touching visible balls one colour and every other visible ball a
    /// new one; each shrinks and grows back. Changes nothing when no such run exists.
    void ReColorItems();
    /// A run of up to three different touching visible balls, each next one of the previous
    /// one's colour (or wild) where possible: from the first start in `loopItems` that gives
    /// three; otherwise the run of the last start.
    std::vector<IColorableComponent*> GetItemsWillChangeSpecificColor(
        const std::vector<IColorableComponent*>& loopItems,
        const std::vector<IColorableComponent*>& visibleItems);
    /// The colour component of every collider on layer "Item" overlapping the circle, in the
    /// order of the physics query; null for a collider without one.
    std::vector<IColorableComponent*> GetItemsAround(engine::Vector2 pos, float r);

  private:
    /// Switches the no-match message on; it pops in and hides itself again.
    static void ShowNoMoreMatches();

    /// GetItemsWillChangeSpecificColor into `run`; GetItemsAround into `out`.
    void CollectRun(const std::vector<IColorableComponent*>& loopItems,
                    const std::vector<IColorableComponent*>& visibleItems,
                    std::vector<IColorableComponent*>& run);
    void CollectAround(engine::Vector2 pos, float r, std::vector<IColorableComponent*>& out);

    Session& session_;
    std::vector<engine::Collider2D*> aroundScratch_;
    std::vector<IColorableComponent*> visible_, hittable_, trio_, around_;
};
