#pragma once
// A body of water in the playfield: balls inside it float (a buoyancy area on the physics layer
// "Water"), its surface is drawn as a gently moving wave clipped to the board, and a potion
// raises it.
//
// The water's extent is the RectTransform on its object (world units; a pivot at the bottom
// keeps the bottom in place while the water rises). It is drawn as one column per `scaleX` of
// width, each as high as the water: a body column on the drawing layer "Water" and a surface-line
// column on "Level", both shown only inside the board's mask. Column corners are given in the
// column's own 100 x 100 pixels; the surface rests at 95 of them.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "specials/SpriteVerticles.h"

namespace engine {
class BoxCollider2D;
class BuoyancyEffector2D;
class RectTransform;
}  // namespace engine

class Water : public engine::Component {
  public:
    /// Pixels of a column's side; corner values are in these.
    static constexpr float kColumnPixels = 100.0f;
    /// Where the surface rests, in column pixels.
    static constexpr float kSurfacePixels = 95.0f;
    /// The buoyancy surface lies this far below the top of the rectangle.
    static constexpr float kSurfaceDepth = 0.5f;
    /// A rising water lets the balls come alive this far below its top.
    static constexpr float kFillThresholdDepth = 5.0f;
    /// What a rectangle without height is given.
    static constexpr float kMinHeight = 0.01f;
    /// The narrowest column, and the most columns one water draws.
    static constexpr float kMinColumnWidth = 0.01f;
    static constexpr int kMaxColumns = 4096;

    engine::RectTransform* rectTransfrorm = nullptr;
    engine::Color color{0.0f, 0.5f, 1.0f, 0.5f};
    engine::Color colorLine{1.0f, 1.0f, 1.0f, 0.5f};
    /// Number of columns, recomputed when the water starts.
    int edgecount = 10;
    /// Width of one column in world units.
    float scaleX = 1.0f;
    /// The wave's height is divided by this.
    float vol = 1.0f;
    /// y of the bottom corners recorded in `globalvertices`.
    float bottom = 0.0f;
    float height = 0.0f;
    float heightX100 = 0.0f, heightX150 = 0.0f;
    float _15DivideHeight = 0.0f;
    float _1000DivideVol = 1000.0f;
    /// Per column edge (edgecount + 1 entries): x of the edges, then the current wave offsets of
    /// the body and of the surface line.
    std::vector<float> xpositions, ypositions, ypositionsLine;
    std::vector<SpriteVerticles> spriteVerticles, spriteLines;
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    engine::Vector3 rectV[4];
    engine::BoxCollider2D* boxcollider = nullptr;
    engine::BuoyancyEffector2D* buoyancyEffector2D = nullptr;
    /// Seconds between wave updates.
    float interval = 0.18f;
    float timer = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void Serialize(engine::Fields& f) override;

    /// Raises the water by `volume` world units, one unit per second (fills add up).
    void FillLevel(float volume);

    /// Builds the columns for a texture `w` pixels wide and lays them out.
    void SpawnWaterSprite(float w);
    /// Fits the columns, the buoyancy area and its trigger to the rectangle's current size.
    void Relayout();
    /// The wave update of one physics step of `step` seconds.
    void UpdateWave(float step);

  private:
    SpriteVerticles CreateSprite(engine::Color tint, int i, const char* name, const char* layer);
    /// Writes the corners of every column from the current wave offsets.
    void ApplyCorners();
    static void SetCorners(SpriteVerticles& column, engine::Vector2 c0, engine::Vector2 c1,
                           engine::Vector2 c2, engine::Vector2 c3);
    engine::Routine WaveRoutine();
    engine::Routine FillRoutine(float volume);

    engine::Vector2 laidOutSize_{-1.0f, -1.0f};
    float textureWidth_ = kColumnPixels;
    std::string file_;  ///< the asset it was read from, for the errors that come later
};
