#pragma once
// The level loader of a level scene, on the object that carries the board outline (an edge
// collider, in the object's own space). It registers the level, loads its asset, turns the
// outline into the board's fill and clip polygon, and scans the walls for the centre path the
// play camera rides.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "session/GameSettingsScriptable.h"
#include "session/LevelScriptable.h"

class LevelSettings : public engine::Component {
  public:
    /// The registered loader of the current level scene; cleared when it is destroyed.
    static LevelSettings* Instance;

    /// Prefix of the fill and mask object made for a sorting layer ("WaterMask Level").
    static constexpr const char* MaskObjectPrefix = "WaterMask ";

    /// The loaded level asset, or none.
    std::optional<::LevelScriptable> LevelScriptable;
    /// The level number LevelScriptable came from (0 before any load).
    int loadedLevel = 0;
    GameSettingsScriptable gameSetting;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// num != 0 loads "Levels/level" + num; 0 loads "Levels/" + the active scene's name. A
    /// missing or malformed asset leaves LevelScriptable empty and is kept in loadError().
    void LoadLevel(int num);
    /// Why the last LoadLevel found no asset (names the file and the field).
    const engine::AssetError& loadError() const { return loadError_; }

    /// Builds (or reuses) "WaterMask " + layer: the board fill in the settings' levelColor, drawn
    /// on the outline art's sorting layer and order, and a mask that clips what draws inside
    /// masks (the water, the stripe beams) to the board polygon. Returns that object.
    engine::GameObject* CreateBorderMask(const std::string& layer, bool enableSprite,
                                         bool enableMaks);
    /// The board's centre path, bottom to top, one point every 5 units of height.
    std::vector<engine::Vector2> GetPathCollider() const;
    /// Horizontal scan of the walls every 0.1 units of height: returns the left hits and puts
    /// the right ones in `right`; rows where either side misses are skipped.
    std::vector<engine::Vector2> GetBorders(std::vector<engine::Vector2>& right) const;
    /// Bounding rectangle of `points` carried by the reference's position and scale.
    static engine::Rect GetRectVertices(const std::vector<engine::Vector2>& points,
                                        const engine::Transform& reference);
    /// Outline points to world space, with extra points every 1000 units on longer segments.
    /// The last point is not added: the polygon closes on its own.
    std::vector<engine::Vector2> AddMorePoints(const std::vector<engine::Vector2>& v) const;
    /// Sets the fill and mask geometry of `maskObject` to the triangulated polygon.
    void UpdateSprite(const std::vector<engine::Vector2>& points, engine::GameObject& maskObject);

    /// The outline's points in the object's own space, closed (the last equals the first).
    std::vector<engine::Vector2> OutlinePoints() const;
    /// The path rule over scanned rows: each point's x eases from the previous row's midpoint
    /// (0 before the first) while the row is below y = 1; every 50th row is kept.
    static std::vector<engine::Vector2> PathFromBorders(const std::vector<engine::Vector2>& left,
                                                        const std::vector<engine::Vector2>& right);

  private:
    void SwitchOffOutlineArt();
    engine::AssetError loadError_{"", "", "no level loaded"};
};
