#pragma once
// The push wave of a blast, on the pooled "explosion_wave" object: the items beside a striped
// blast's lines, or in rings around a round blast, are shoved outwards and spring back, while the
// wave's own effects (a spreading ring, a spray) play at the fire point. The object switches
// itself off (back to the pool) 2 × duration after a wave started.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class IHighlightableComponent;

class ExplosionWaveEffect : public engine::Component {
  public:
    /// Templates of the wave's effects, made once as switched-off children.
    std::vector<std::string> effectsPrefabs;
    /// The effects shown at the fire point (the made templates and any listed children).
    std::vector<engine::Ref<engine::GameObject>> effects;
    int rows = 2;
    float force = 0.2f;
    float duration = 1.0f;
    float delayBetweenWaves = 0.1f;
    float attenuation = 0.1f;
    /// How far the ring effects grow while they fade.
    float effectGrowth = 4.0f;
    /// Particles sprayed by each effect that has a particle burst.
    int sparkCount = 24;
    /// The rings of the last round wave.
    std::vector<std::vector<engine::Transform*>> secondRow;
    /// The exploded items of the last round wave.
    std::vector<IHighlightableComponent*> items_;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

    /// The wave beside the lines of a striped blast of `itemType` fired at `pos`: every item of
    /// `animatedItems` is pushed away from the nearest line. Nothing happens without `items`.
    void StartExplosionStriped(const std::vector<IHighlightableComponent*>& items,
                               const std::vector<IHighlightableComponent*>& animatedItems,
                               engine::Vector3 pos, int itemType);
    /// The wave of a round blast at `pos`: `rows` rings of items around the blasted `items`, each
    /// ring pushed outwards a little later and a little less. Nothing happens without `items`.
    void StartExplosionRound(const std::vector<IHighlightableComponent*>& items,
                             engine::Vector3 pos);
    /// Transforms of the item colliders within `radius` of `pos` (into `out`, cleared first).
    void GetRow(engine::Vector3 pos, float radius, std::vector<engine::Transform*>& out);
    /// Room for `n` balls in each ring and list, so that a wave on a full board grows none.
    void ReserveLists(std::size_t n);
    /// Switches the wave off, back to the pool.
    void Hide();

  private:
    void ActivateEffects(engine::Vector3 pos);
    void HideEffects();
    /// Pushes `t` from its place to the world point `target`, `row` waves late.
    void Push(engine::Transform& t, engine::Vector3 target, int row);
    struct Look {
        engine::Vector3 scale;
        float alpha = 1.0f;
    };
    std::vector<Look> looks_;
    float shownFor_ = -1.0f;
    /// When the wave shown goes back to the pool, and the frame it was started in.
    double hideAt_ = 0;
    long shownFrame_ = 0;
    std::vector<engine::Collider2D*> scratch_;
};
