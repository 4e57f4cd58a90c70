/*
 * Draws a rectangle of water as a row of polygon columns and keeps a buoyancy area fitted to it.
 * Start builds the columns with SpawnWaterSprite, then finds the physics parts and lays everything
 * out again. From then on two paths share the columns: wave updates change the offsets in
 * ypositions and ypositionsLine and rewrite the polygon corners, while a resized rectangle goes
 * through Relayout, which moves and scales the columns without touching their corners. Relayout
 * also derives the height factors that the next wave update uses.
 */
#include "specials/Water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <sstream>

#include "board/Camera2DFollow.h"
#include "board/ItemPhysicsManger.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelSettings.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Water)

namespace {

// Corner 0 top-left, 1 bottom-right, 2 top-right, 3 bottom-left.
const std::vector<int> kColumnTriangles{0, 1, 2, 1, 0, 3};

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

void Water::Serialize(Fields& f) {
    f("color", color)("colorLine", colorLine)("scaleX", scaleX)("vol", vol)("interval", interval);
    if (!(scaleX >= kMinColumnWidth))
        f.Fail("scaleX", "a column must be at least " + Number(kMinColumnWidth) + " wide");
    // Each column is two drawn objects: their number is bounded like any other count.
    if (const auto* rect = GetComponent<RectTransform>()) {
        // A width of 50 with scaleX 0.01 makes about 5000 columns, over the cap of 4096.
        const double columns = std::abs(rect->sizeDelta().x) / scaleX;
        if (columns > kMaxColumns)
            f.Fail("scaleX", "makes " + Number(static_cast<float>(columns)) +
                                 " columns of the water's width; at most " +
                                 std::to_string(kMaxColumns));
    }
    if (!(vol > 0.0f)) f.Fail("vol", "must be positive");
    if (interval < 0.0f) f.Fail("interval", "must not be negative");
    file_ = f.file();
}

void Water::Awake() {
    rectTransfrorm = GetComponent<RectTransform>();
}

void Water::OnEnable() {
    // This runs before Start has built the columns; UpdateWave does nothing until they exist.
    StartCoroutine(WaveRoutine());
}

void Water::Start() {
    if (!rectTransfrorm) {
        Debug::LogError("Water '" + gameObject()->name() +
                        "': needs a RectTransform for its extent");
        return;
    }
    // The water is drawn only inside the board.
    if (LevelSettings::Instance) LevelSettings::Instance->CreateBorderMask("Level", false, true);
    gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
    if (rectTransfrorm->rect().height <= 0.0f)
        rectTransfrorm->SetSizeWithCurrentAnchors(1, kMinHeight);
    SpawnWaterSprite(kColumnPixels);
    boxcollider = GetComponent<BoxCollider2D>();
    if (!boxcollider) boxcollider = gameObject()->AddComponent<BoxCollider2D>();
    buoyancyEffector2D = GetComponent<BuoyancyEffector2D>();
    if (!buoyancyEffector2D)
        Debug::LogWarning("Water '" + gameObject()->name() + "': no buoyancy area, nothing floats");
    // SpawnWaterSprite has already drawn with the default factor, which makes no difference
    // because all offsets were zero then.
    _1000DivideVol = 1000.0f / vol;
    // The layout inside SpawnWaterSprite ran before the collider and effector were looked up, so
    // they are fitted here.
    Relayout();
}

void Water::LateUpdate() {
    // Whoever resizes the rectangle, the columns and the buoyancy area follow.
    if (rectTransfrorm && !spriteVerticles.empty() &&
        !(rectTransfrorm->rect().size() == laidOutSize_))
        Relayout();
}

void Water::SpawnWaterSprite(float w) {
    rectTransfrorm->GetWorldCorners(rectV);
    const float left = rectV[0].x, right = rectV[3].x;
    // Stretched past its asset's width by its parents, the water keeps to the column cap.
    const float columns = (right - left) / scaleX;
    // The negation catches NaN as well. A water 8192 units wide at scaleX 1 would need 8192
    // columns; scaleX is widened to 2 instead.
    if (!(std::abs(columns) <= static_cast<float>(kMaxColumns))) {
        Debug::LogError(file_ + ": " + gameObject()->name() + ".Water.scaleX: makes " +
                        Number(columns) + " columns of the water's width; " +
                        std::to_string(kMaxColumns) + " are drawn");
        scaleX = std::abs(right - left) / static_cast<float>(kMaxColumns);
        if (!(scaleX >= kMinColumnWidth)) scaleX = kMinColumnWidth;
    }
    // One column more than the width holds: 10 units at scaleX 1 give 11 columns, and so 12 edges,
    // since column i reads edges i and i + 1.
    edgecount = std::clamp(Mathf::RoundToInt((right - left) / scaleX) + 1, 1, kMaxColumns + 1);
    Debug::Log("rectV[3].x: " + Number(right) + ",rectV[0].x:" + Number(left) +
               ",edgecount:" + std::to_string(edgecount));
    height = rectV[1].y - rectV[0].y;
    const auto edges = static_cast<size_t>(edgecount + 1);
    xpositions.assign(edges, 0.0f);
    // For now both arrays hold the world top, which CreateSprite records in globalvertices; they
    // become wave offsets when they are zeroed below.
    ypositions.assign(edges, rectV[1].y);
    ypositionsLine.assign(edges, rectV[1].y);
    for (size_t i = 0; i < edges; ++i)
        xpositions[i] = left + static_cast<float>(i) * w;
    textureWidth_ = w;

    for (auto* list : {&spriteLines, &spriteVerticles}) {
        for (SpriteVerticles& c : *list)
            GameObject::Destroy(c.gameObject);
        list->clear();
    }
    for (int i = 0; i < edgecount; ++i)
        spriteLines.push_back(CreateSprite(colorLine, i, "water_line", "Level"));
    for (int i = 0; i < edgecount; ++i)
        spriteVerticles.push_back(CreateSprite(color, i, "wave", "Water"));

    // A flat surface until the first wave update.
    std::fill(ypositions.begin(), ypositions.end(), 0.0f);
    std::fill(ypositionsLine.begin(), ypositionsLine.end(), 0.0f);
    Relayout();
    ApplyCorners();
}

SpriteVerticles Water::CreateSprite(Color tint, int i, const char* name, const char* layer) {
    const auto a = static_cast<size_t>(i), b = a + 1;
    SpriteVerticles column;
    // The order here is bottom-left, top-right, bottom-right, top-left, not the order of
    // kColumnTriangles; Relayout relies on entry 0 being a left corner.
    column.globalvertices = {Vector2{xpositions[a], bottom}, Vector2{xpositions[b], ypositions[b]},
                             Vector2{xpositions[b], bottom}, Vector2{xpositions[a], ypositions[a]}};
    GameObject* g = GameObject::Create(name, gameObject());
    g->transform().SetPosition({0, 0, 0});
    auto* r = g->AddComponent<PolygonRenderer>();
    r->SetColor(tint);
    r->SetSortingLayerName(layer);
    r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    column.sprite = r;
    column.gameObject = g;
    return column;
}

void Water::Relayout() {
    if (!rectTransfrorm) return;
    rectTransfrorm->GetWorldCorners(rectV);
    height = rectV[1].y - rectV[0].y;
    // The floor keeps the divisions here and in UpdateWave away from zero when the rectangle has
    // no height.
    const float h = std::max(height, kMinHeight);
    heightX100 = 100.0f * h;
    heightX150 = 150.0f * h;
    // A column's 100 pixels are scaled to the height, so a band of 15 / h pixels keeps its
    // thickness as the water rises: at height 3 it is 5 pixels, or 0.15 units.
    _15DivideHeight = 15.0f / h;
    const float left = rectV[0].x;
    const Vector3 centre{0.0f, rectV[0].y + height / 2.0f, 0.0f};
    for (size_t i = 0; i < spriteVerticles.size() && i < spriteLines.size(); ++i) {
        const float x = left + (spriteVerticles[i].globalvertices[0].x / textureWidth_) * scaleX;
        for (SpriteVerticles* c : {&spriteVerticles[i], &spriteLines[i]}) {
            c->gameObject->transform().SetLocalScale({scaleX, height, 1.0f});
            c->gameObject->transform().SetPosition({x, centre.y, 0.0f});
        }
    }
    const Rect local = rectTransfrorm->rect();
    if (buoyancyEffector2D && boxcollider) {
        buoyancyEffector2D->surfaceLevel = local.yMax() - kSurfaceDepth;
        boxcollider->SetOffset(local.center());
        boxcollider->SetSize(local.size());
        boxcollider->SetIsTrigger(true);
    }
    laidOutSize_ = local.size();
}

void Water::SetCorners(SpriteVerticles& column, Vector2 c0, Vector2 c1, Vector2 c2, Vector2 c3) {
    column.vertices = {c0, c1, c2, c3};
    // Pixels to the column's own space: 100 pixels a side, pivot in the middle.
    auto local = [](Vector2 p) {
        // Pixel 0 becomes -0.5, the resting surface at 95 becomes 0.45 and pixel 100 becomes 0.5.
        return Vector2{p.x / kColumnPixels - 0.5f, p.y / kColumnPixels - 0.5f};
    };
    const std::array<Vector2, 4> corners{local(c0), local(c1), local(c2), local(c3)};
    column.sprite->SetPolygon(std::span<const Vector2>(corners),
                              std::span<const int>(kColumnTriangles));
}

void Water::ApplyCorners() {
    const float k = _1000DivideVol;
    const float band = _15DivideHeight;
    auto pixels = [k](float offset) {
        // Crests are cut off at the column's top: at height 1 and vol 1 an offset of 0.01 asks for
        // 95 + 10 pixels and gets 100.
        return Mathf::Clamp(kSurfacePixels + offset * k, 0.0f, kColumnPixels);
    };
    for (size_t i = 0; i < spriteLines.size(); ++i) {
        const float l0 = pixels(ypositionsLine[i]), l1 = pixels(ypositionsLine[i + 1]);
        // In very low water the band is deeper than the column: its lower edge stops at 0.
        SetCorners(spriteLines[i], {0, l0}, {kColumnPixels, std::max(0.0f, l1 - band)},
                   {kColumnPixels, l1}, {0, std::max(0.0f, l0 - band)});
    }
    for (size_t i = 0; i < spriteVerticles.size(); ++i) {
        const float b0 = pixels(ypositions[i]), b1 = pixels(ypositions[i + 1]);
        SetCorners(spriteVerticles[i], {0, b0}, {kColumnPixels, 0}, {kColumnPixels, b1}, {0, 0});
    }
}

void Water::UpdateWave(float step) {
    if (spriteVerticles.empty()) return;
    timer += step;
    // With steps of 0.05 and an interval of 0.18 the fourth step updates the wave; the surplus is
    // dropped, not carried over.
    if (timer < interval) return;
    timer = 0.0f;
    const auto t = static_cast<float>(Time::time);
    for (size_t i = 0; i < ypositions.size(); ++i) {
        const auto e = static_cast<float>(i);
        // Each edge is one radian ahead of the one before it, so a full wave spans about 6.3
        // columns and travels left over time. Dividing by the height keeps the swing in world
        // units the same as the water deepens, about 0.1 / vol.
        ypositions[i] = std::sin(t + e) / heightX100;
        ypositionsLine[i] = std::sin(2.0f * t + e) / heightX150;
    }
    ApplyCorners();
}

Routine Water::WaveRoutine() {
    for (;;) {
        co_await NextPhysicsStep();
        UpdateWave(Time::deltaTime);
    }
}

void Water::FillLevel(float volume) {
    StartCoroutine(FillRoutine(volume));
}

Routine Water::FillRoutine(float volume) {
    if (!rectTransfrorm) co_return;
    rectTransfrorm->GetWorldCorners(rectV);
    // The reference point below the latest action follows the rising water.
    const float top = rectV[1].y - kFillThresholdDepth;
    const float current = ItemPhysicsManger::LowerDinamicTreshold().y;
    // With the water's top at 8 the limit is 3: a current value of 5 becomes 3 when direction is
    // positive and stays 5 otherwise. It is taken once, from the height before this fill.
    const float y = Camera2DFollow::direction > 0 ? std::min(current, top) : std::max(current, top);
    ItemPhysicsManger::SetLowerDinamicTreshold({0.0f, y});
    float filled = 0.0f;
    // Time is counted as height, in whole frames: a volume of 1 at 0.3 s a frame ends after four
    // frames at 1.2. A volume of zero or less raises nothing.
    while (filled < volume) {
        filled += Time::deltaTime;
        rectTransfrorm->SetSizeWithCurrentAnchors(1,
                                                  rectTransfrorm->rect().height + Time::deltaTime);
        Relayout();
        co_await EndOfFrame();
    }
}
