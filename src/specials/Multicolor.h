#pragma once
// The multicolor: a colour bomb that, when hit, strikes every visible item of the last chain's
// colour in turn, one lightning bolt and 0.1 s each, and is removed once all are struck.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "shared/IPoolable.h"
#include "specials/HitTarget.h"

class Multicolor : public engine::Component, public IHittable, public ISpecial, public IPoolable {
  public:
    /// The bolt: taken from the pool under this tag when it has one, else made from the template.
    std::string LightningPrefab = "Prefabs/Effects/lightning";
    static constexpr const char* kLightningTag = "lightning";
    static constexpr float kStrikeGap = 0.1f;
    bool destroyed = false;

    void Awake() override;
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;
    /// Room for `n` visible items, so that a strike on a full board grows no list.
    void ReserveLists(std::size_t n);

    /// Strikes the visible items of the selection's current colour (the last chain's).
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    void OnGetFromPool(engine::Vector2 pos) override;
    engine::Routine DestroyItems(engine::Vector2 pos, int color, std::function<void()> callback);
    void CreateLightning(engine::Vector2 pos1, engine::Vector2 pos2);

    /// The colour the selection holds now: the last chain's (0 before any chain).
    static int SelectionColor();

  private:
    /// The visible item `t` may still be struck as a `color` target.
    bool Candidate(const HitTarget& t, int color) const;
    std::vector<HitTarget> visible_;
    std::vector<IColorableComponent*> visibleScratch_;
};
