#pragma once
// The wait on a watch-ad button. While the next rewarded ad must wait for the interval since the
// last reward, the button rests, its "AdsWaiting" ring empties as the wait runs out and its
// "Description" reads "The next ads after: m:ss"; once today's rewarded ads are used up it reads
// "Full Ads today!". The policy values are taken when the button is enabled.
//
// When an ad may be watched the button belongs to its offer again: the offer's own line (or
// "Watch ads to claim") and the offer's own say on whether it takes a tap. While it waits the
// line moves right of the ring in a smaller size; a button laid out without a "Description"
// gets one, shown in place of the button's face only while it waits.
#include <chrono>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shared/Clock.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Core::AdsManager {

class AdsWaitingEffect : public engine::Component {
  public:
    enum class State { Ready, Waiting, Full };

    /// The line shown while an ad may be watched.
    void SetReadyText(const std::string& text);
    /// Whether the offer takes a tap (its own allowance left); the wait can only hold it back.
    void SetOfferOpen(bool open);

    State state() const { return state_; }
    engine::Image* waitImage() const { return wait_; }
    engine::Text* description() const { return description_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    /// Reads the policy record as it is now.
    void TakeSnapshot();
    /// State, ring, text and tap for this moment.
    void Refresh();
    void ShowState(State state);
    void ShowRemaining(std::int64_t remainingMs);
    void ApplyInteractable();
    /// Where the line sits and how large it is.
    struct LineLayout {
        engine::Vector2 position, size;
        int fontSize = 0;
    };
    void Place(const LineLayout& layout);

    engine::Button* button_ = nullptr;
    engine::Image* wait_ = nullptr;
    engine::Text* description_ = nullptr;
    /// The button's own face, hidden while the effect's own description covers it.
    std::vector<engine::GameObject*> face_;
    bool ownDescription_ = false;
    LineLayout readyLayout_, waitLayout_;
    std::string readyText_ = "Watch ads to claim";
    bool offerOpen_ = true;

    // The snapshot.
    bool policy_ = false;
    Storage::Clock::TimePoint lastReward_{};
    bool rewardedLongAgo_ = true;
    std::int64_t delayMs_ = 0;
    int maxPerDay_ = 0;
    int shownToday_ = 0;

    State state_ = State::Ready;
    bool shown_ = false;
    std::int64_t shownSeconds_ = -1;
};

}  // namespace Core::AdsManager
