#pragma once
// Every selection visual of one item: the board dimming, the linkable-group light, the chain
// outline, the selected ring, the grow and shrink, the drawing layers and the hint pulse.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
class Sprite;
}  // namespace engine

class AnimationItem;
class OrderKeeper;
class IExplodable;
class IColorableComponent;
class IDestroyableComponent;
class ItemSound;

class IHighlightableComponent : public engine::Component {
  public:
    /// The item can be touched and linked; false on obstacles.
    bool selectable = true;
    /// Templates of the rotating selection ring and of the group light.
    std::string lightWheelPrefab, circleLightPrefab;
    engine::Ref<engine::GameObject> lightWheel, circleLightObject;
    AnimationItem* animation = nullptr;
    /// Sprite name of the outline.
    std::string selectionOutline;
    /// [0] chain / hint outline, [1] selected outline.
    std::vector<engine::Ref<engine::GameObject>> selectionOutlineObjects;
    std::vector<engine::Transform*> transforms;
    std::vector<engine::SpriteRenderer*> spriteRenderers;
    /// Drawing layer of each sprite drawer at creation.
    std::vector<int> layers;
    /// Lifts the item's sprites onto another layer and back (flights, pushes).
    std::unique_ptr<OrderKeeper> layerKeeper;

    IExplodable* iExplodable = nullptr;
    IColorableComponent* iColorableComponent = nullptr;
    IDestroyableComponent* iDestroyableComponent = nullptr;
    ItemSound* itemSound = nullptr;
    engine::Rigidbody2D* rigidbody = nullptr;

    bool selected = false;
    /// In the current chain (set by the link line).
    bool highlighted = false;
    int saveColor = 0;
    /// In the group the current chain may use.
    bool preSelected = false;
    /// The hint pulse is running.
    bool tip = false;

    static constexpr engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1.0f};

    IHighlightableComponent();
    ~IHighlightableComponent() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

    void SetSelected(bool set);
    void SetOutline(bool set);
    void SetLight(bool set);
    /// A wild ball takes the chain colour without changing its look.
    void SetFakeColor(int selectedColor);
    void SetTip();
    void ResetTip();
    /// Another chain started: the whole board dims.
    void OnBlurObject();
    /// The selection ended: back to the idle look.
    void OnClearSelection();
    void OnSelectionFinished();
    void OnDeselectionFinished();
    void CreateSelection();
    void CreateOutline();
    engine::GameObject* CreateOutline(int index);

    /// Tints every sprite drawer of the item.
    void SetTint(engine::Color c);
    /// Moves every sprite drawer to a drawing layer.
    void SetSortingLayer(const char* layerName);
    engine::Transform* visual() const;

    /// The items active and enabled now (between OnEnable and OnDisable), in the order they
    /// came on: what a scene search for them would find, without walking the scene.
    static const std::vector<IHighlightableComponent*>& Enabled();

  private:
    void ShowWheel(bool show);
    engine::GameObject* OutlineObject(size_t index) const;
    engine::Routine TipRoutine();
    engine::RoutineHandle tipRoutine_;
    engine::EventToken startedToken_ = 0, endedToken_ = 0;
    engine::TweenHandle wheelSpin_;
    engine::Registry<IHighlightableComponent>::Entry enabledEntry_;
};
