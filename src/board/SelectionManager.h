#pragma once
// Turns the player's finger into a chain of linked balls and, on release, hands a chain of three
// or more to the session for popping.
//
// A touch on a selectable ball dims the board and lights the group of touching balls of its
// colour (wild balls included); only those can join. Every group ball on the segment from the
// touch-down point to 0.7 units ahead of the finger joins; the chain never shrinks while the
// finger is down. The chain ball under the finger is the last dragged one.
#include <memory>
#include <vector>

#include "board/DraggedChain.h"
#include "board/LineManager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class Camera;
struct Touch;
struct RaycastHit2D;
}  // namespace engine

class Camera2DFollow;
class IColorableComponent;
class IDestroyableComponent;
class IExplodable;
class IHighlightableComponent;
class TouchBlocker;
class TouchCounter;

class SelectionManager : public engine::Component {
  public:
    static engine::Event<> OnSelectionStarted;
    static engine::Event<> OnSelectionEnded;

    /// The segment reaches this far ahead of the finger, in world units.
    static constexpr float kLookAhead = 0.7f;
    /// A finger this far from the last dragged ball drops the chain.
    static constexpr float kAbandonDistance = 10.0f;
    /// The badge floats this high above the touched ball.
    static constexpr float kBadgeHeight = 3.5f;
    /// Balls the selection lists hold without growing.
    static constexpr size_t kListCapacity = 256;

    engine::Vector2 startPosTouch, currentPos, directionTouch;
    bool touchBegin = false;
    bool touchMouseBegin = false;
    engine::Vector3 startPosMouse;
    engine::Vector2 inputPos, directPos;
    engine::Camera* _camera = nullptr;
    Camera2DFollow* camera2dFollow = nullptr;

    std::vector<IHighlightableComponent*> highlightedList;
    std::vector<IHighlightableComponent*> preSelectedList;
    std::vector<IExplodable*> specialItems;
    std::vector<IHighlightableComponent*> specialHighlighed;
    /// The released chain's live items (kept between moves).
    std::vector<IHighlightableComponent*> released_;
    std::unique_ptr<LineManager> lineManager;
    engine::Ref<TouchCounter> touch_counter;
    TouchBlocker* touchBlocker = nullptr;
    /// Colour of the current chain; -1 while a chain begun on a wild ball has none yet.
    int selectedColor = 0;

    SelectionManager();
    ~SelectionManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    bool GetTouchPosition(engine::Vector2& currentPos, engine::Vector2& directionTouch,
                          engine::Vector2& startPosTouch);
    bool HandleTouch(engine::Vector2& currentPos, engine::Vector2& directionTouch,
                     engine::Vector2& startPosTouch, const engine::Touch& touch);
    void OnStartSelection(engine::Vector2 position);
    void FillPreSelectedList(IColorableComponent* item);
    void OnNewSelected(IHighlightableComponent* h);
    void OnAnyItemSelected(IHighlightableComponent* h);
    void OnEndSelection();
    void ClearSelection();
    /// Applies an active hammer at a tap; true when it struck.
    bool RunHammer(engine::Vector2 position);
    /// The chain being dragged, and the last released one until its pop sequence has it.
    DraggedChain& chain() { return chain_; }
    const DraggedChain& chain() const { return chain_; }

    /// The selection step of one frame (runs while the session is Playing).
    void SelectionStep();

  private:
    /// One ball on the selection segment or under the finger: it joins the chain, or takes the
    /// last-dragged mark when the finger is on it.
    void ConsiderItem(IHighlightableComponent* h);
    engine::Vector2 ScreenToWorld(engine::Vector2 screen) const;
    bool Visible(engine::Vector2 world) const;
    /// The selectable ball whose collider on layer "Item" contains `world`, or null.
    IHighlightableComponent* ItemAt(engine::Vector2 world) const;
    void PlayConnectHaptic();
    bool HammerActive() const;
    void StrikeWithHammer(IHighlightableComponent* h);
    std::vector<engine::RaycastHit2D> hits_;  ///< reused by the per-frame line cast
    /// Reused by the blast preview and the release, so that dragging allocates nothing.
    std::vector<IHighlightableComponent*> undimScratch_, blastScratch_, oneScratch_,
        releasedScratch_;
    DraggedChain chain_;
};
