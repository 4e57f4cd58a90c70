#pragma once
// Bursts of simple particles (a pop's spray): emitted at the object's position in random
// directions, falling under gravity, growing or shrinking over their life and fading out. The
// particles live in a fixed pool; a burst into a full pool reuses the oldest ones.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class ParticleBurst : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;  ///< null: small flat squares
    Color color = Color::white();
    float speedMin = 1.0f, speedMax = 3.0f;        ///< world units per second
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  ///< seconds
    Vector2 gravity{0, -9.8f};                     ///< world units per second²
    float startSize = 0.25f, endSize = 0.05f;      ///< world units
    bool fade = true;
    int maxParticles = 64;

    /// Emits `count` particles at the object's position.
    void Emit(int count);
    /// Emits with a colour for this burst only.
    void Emit(int count, Color burstColor);
    int aliveCount() const;
    void Clear();

    void Awake() override;
    void Update() override;
    Bounds bounds() const override;
    void Collect(DrawListBuilder& builder) override;
    /// Fields: "sprite", "color", "speedMin", "speedMax", "lifetimeMin", "lifetimeMax",
    /// "gravity", "startSize", "endSize", "fade", "maxParticles" and the renderer's.
    void Serialize(Fields& f) override;

  private:
    struct Particle {
        Vector2 pos, vel;
        float age = 0, life = 0;
        Color color;
    };
    float NextUnit();
    std::vector<Particle> pool_;
    size_t next_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
    Vector2 lo_, hi_;
};

}  // namespace engine
