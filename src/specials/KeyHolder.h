#pragma once
// A ball-like bubble that carries a key. Hit by an explosion or a popped neighbour, it lets the
// key go (the key flies to a lock) and is removed. The play camera follows key holders once no
// diamond or box is left.
#include <functional>

#include "board/ICameraTarget.h"
#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"

class KeyHolder : public engine::Component,
                  public IHittable,
                  public ISpecial,
                  public ICameraTarget {
  public:
    /// The key carried: set in the scene (a child), or taken from the "key" pool when it starts.
    engine::Ref<engine::GameObject> key;

    void Start() override;
    void Serialize(engine::Fields& f) override;

    /// Starts the key, lets it go (it keeps its place in the world) and completes the hit; a
    /// holder without a key just completes it.
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;

    int CameraTargetRank() const override { return KeyHolderRank; }
};
