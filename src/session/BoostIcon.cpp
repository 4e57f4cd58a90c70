/*
 * Runs a booster button according to its kind: a press ticks a pre-level choice in SaveBoost, arms
 * the hammer, sends off the extra-moves flight, or opens the shop when nothing is owned. The count
 * text is part of that logic, because BoostCount parses it back to decide whether the press may go
 * on; OnEnable therefore writes it before the button can be used. While enabled, the button
 * listens for boosters bought and spent, and the in-play kinds are registered with the
 * LevelManager, which later gets the button back as its activated booster.
 */
#include "session/BoostIcon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/TouchBlocker.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/shop/ShopDialog.h"
#include "economy/vibration/VibrationManager.h"
#include "economy/vibration/VibrationTypes.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "session/SaveBoost.h"
#include "session/UsingBoostExtraMoveEffect.h"
#include "shared/ObjectPooler.h"
#include "shared/SoundBase.h"
#include "specials/ExplosionWaveEffect.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Core::Inventory::InventoryManager;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(BoostIcon)

namespace {

constexpr Color kTick{0.17f, 0.71f, 0.45f, 1.0f};
constexpr Color kLocked{1, 1, 1, 0.3f};
constexpr Color kUnlocked{1, 1, 1, 1};

std::string KindName(BoostType t) {
    switch (t) {
        case BoostType::Flower:
            return "Flower";
        case BoostType::Multicolor:
            return "Multicolor";
        case BoostType::Spiral:
            return "Spiral";
        case BoostType::Moves:
            return "Moves";
        case BoostType::Hammer:
            return "Hammer";
        case BoostType::None:
            return "None";
    }
    // A value outside the enum ends up here and is named by its number, so a log line can still
    // tell it.
    return std::to_string(static_cast<int>(t));
}

void LogEvent(const std::string& name) {
    Core::AdsManager::AdsManager::SetEventLog(name);
}

}  // namespace

void BoostIcon::Serialize(Fields& f) {
    f("type", type)("hammerSprite", hammerSprite)("extraMoveEffectPrefab", extraMoveEffectPrefab)(
        "interval", interval);
}

std::string BoostIcon::PictureOf(BoostType t) {
    switch (t) {
        case BoostType::Flower:
            return "Sprites/flower";
        case BoostType::Multicolor:
            return "Sprites/bomb_color";
        case BoostType::Spiral:
            return "Sprites/bomb_spiral";
        case BoostType::Moves:
            return "Sprites/extra_moves";
        case BoostType::Hammer:
            return "Sprites/hammer";
        case BoostType::None:
            break;
    }
    return "";
}

Image* BoostIcon::MakePicture(GameObject* parent, const std::string& name, BoostType t,
                              Vector2 position, float size) {
    Image* base =
        UiBuilder::Picture(parent, name, PictureOf(t), {0.5f, 0.5f}, position, {size, size});
    std::vector<const char*> layers;
    if (t == BoostType::Multicolor)
        layers = {"Sprites/bomb_color_marks", "Sprites/bomb_color_gloss"};
    if (t == BoostType::Spiral) layers = {"Sprites/bomb_spiral_marks", "Sprites/bomb_spiral_gloss"};
    // Each layer is named after the last part of its path: "Sprites/bomb_color_marks" becomes
    // "bomb_color_marks". The layers are children of the sphere, so the highlight pulse scales
    // them with it.
    for (const std::string layer : layers)
        UiBuilder::Picture(base->gameObject(), layer.substr(layer.rfind('/') + 1), layer,
                           {0.5f, 0.5f}, {0, 0}, {size, size});
    return base;
}

GameObject* BoostIcon::Child(const char* path) const {
    return gameObject()->Find(path);
}

void BoostIcon::Awake() {
    // Has to come first, since the lookups below find the children that Build makes.
    if (!Child(kIndicator) || !Child(kPicture)) Build();
    if (GameObject* g = Child(kCount)) boostCount = g->GetComponent<Text>();
    if (GameObject* g = Child(kPicture)) picture_ = g->GetComponent<Image>();
    button_ = GetComponent<Button>();
    if (!button_) button_ = gameObject()->AddComponent<Button>();
    // Subscribed on waking rather than on each enable, so reopening a menu does not add a second
    // handler to the same press.
    button_->onClick.Subscribe([this] { ActivateBoost(); });
}

void BoostIcon::Build() {
    // A round slot with the booster's picture, a glow behind it for reminders, and a badge at
    // the lower right with the count (or the tick of a pre-level choice).
    GameObject* g = gameObject();
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = g->AddComponent<RectTransform>();
    const Vector2 size = rt->sizeDelta();
    // Everything is sized from the shorter side. A slot of 200 by 160 gives 160: the glow is 248
    // wide, the picture about 115 before its rest scale, and the badge about 70.
    const float s = std::min(size.x, size.y);
    const Vector2 centre{0.5f, 0.5f};
    Image* glow =
        UiBuilder::Picture(g, kHighlight, "Sprites/glow", centre, {0, 0}, {s * 1.55f, s * 1.55f});
    glow->SetColor({1.0f, 0.9f, 0.45f, 0.9f});
    glow->gameObject()->SetActive(false);
    if (!GetComponent<Image>()) {
        auto* back = g->AddComponent<Image>();
        back->SetSprite(Sprite::Load("Sprites/booster_slot"));
        back->preserveAspect = true;
    }
    MakePicture(g, kPicture, type, {0, 4}, s * 0.72f)
        ->transform()
        .SetLocalScale(Vector3::one() * kRestScale);
    Image* badge = UiBuilder::Picture(g, kIndicator, "Sprites/booster_count", {1, 0},
                                      {-s * 0.14f, s * 0.14f}, {s * 0.44f, s * 0.44f});
    Text* number = UiBuilder::Label(badge->gameObject(), "Count", centre, {0, 2},
                                    {s * 0.44f, s * 0.44f}, static_cast<int>(s * 0.25f), "0");
    Text* tick = UiBuilder::Label(number->gameObject(), "Check", centre, {0, 0},
                                  {s * 0.44f, s * 0.44f}, static_cast<int>(s * 0.3f), "\u2713");
    tick->SetColor(kTick);
    tick->outlineColor = Color::white();
    tick->gameObject()->SetActive(false);
}

void BoostIcon::OnEnable() {
    // Clears the tick before the list is consulted below. Check flips the flag, so it gives a
    // ticked button only when it starts from false.
    InitBoost();
    LevelManager* lm = LevelManager::Instance;
    if (gameObject()->name() != "GameManager" && lm && lm->gameStatus() == GameState::Map)
        if (GameObject* tick = Child(kCheck)) tick->SetActive(false);
    // The tick is the list's: a kind ticked before the menu was closed is still going to be
    // placed, so it shows ticked again.
    if (PreLevelKind(type) && SaveBoost::Contains(type)) Check();
    // A count of 0 is written as "0" here; Update turns it into "+" at one of its next checks.
    UpdateCount();
    boughtToken_ = InitScript::OnBoostBought.Subscribe([this](BoostType t) { OnBought(t); });
    spentToken_ = InitScript::OnBoostSpent.Subscribe([this](BoostType t) { OnSpent(t); });
    if (InPlayKind()) {
        // Drops a pulse left over from the last showing and puts the picture back to its rest
        // size.
        UnHighlight();
        LevelManager::RegisterInGameBoost(this);
    }
    if (type == BoostType::Hammer) LevelManager::RegisterHammerIcon(gameObject());
}

void BoostIcon::OnDisable() {
    // Changes made while the button is disabled go unheard, which does no harm because OnEnable
    // reads the count afresh.
    InitScript::OnBoostBought.Unsubscribe(boughtToken_);
    InitScript::OnBoostSpent.Unsubscribe(spentToken_);
    boughtToken_ = spentToken_ = 0;
    if (InPlayKind()) LevelManager::UnregisterInGameBoost(this);
}

void BoostIcon::Update() {
    timer += Time::deltaTime;
    if (timer < interval) return;
    timer = 0.0f;
    // A ticked button is left alone, as its count is hidden and its number is still needed to
    // untick it. "+" reads as 0 as well, so an empty booster gets the same text again at each
    // check.
    if (boostCount && !check && BoostCount() <= 0) ShowPlus(true);
}

void BoostIcon::Click() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
}

// The order of the tests matters. An armed booster is put away by a second press whatever the
// state or count; then come the state, the count and finally the kind.
void BoostIcon::ActivateBoost() {
    Click();
    if (type == BoostType::Hammer) LogEvent("btn_playing_hammer");
    if (type == BoostType::Moves) LogEvent("btn_playing_extramove");
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->ActivatedBoost() == this) {
        UnCheckBoost();
        return;
    }
    // Without a LevelManager the button acts as on the map, so pre-level boosters can still be
    // ticked.
    const GameState state = lm ? lm->gameStatus() : GameState::Map;
    if (state != GameState::Playing && state != GameState::Map) return;
    // The text is read even while the tick hides it: with "3" owned, a ticked booster still gets
    // past this test and can be unticked.
    if (BoostCount() <= 0) {
        // The second click of an empty booster, as the game has always played it.
        Click();
        OpenBoostShop(type);
        return;
    }
    if (PreLevelKind(type)) {
        // The list is changed before Check flips the flag, because this branch needs the old
        // value. Both must change together, since OnEnable restores the tick from the list.
        if (check)
            SaveBoost::Remove(type);
        else
            SaveBoost::Add(type);
        Check();
        return;
    }
    if (!InPlayKind() || !lm) return;
    // Pre-level kinds have already returned, so the touch lock holds back just the in-play
    // boosters.
    if (lm->touchBlocker && lm->touchBlocker->blocked()) return;
    // The hammer becomes the activated booster at once and waits for a tap; the extra moves do so
    // only when their flight lands.
    if (type == BoostType::Moves)
        UsingExtraMove();
    else
        lm->SetActivatedBoost(this);
}

void BoostIcon::Activate(IHighlightableComponent* item) {
    if (type == BoostType::Hammer) HammerExplode(item);
}

void BoostIcon::HammerExplode(IHighlightableComponent* item) {
    if (!item) return;
    const Vector3 pos = item->transform().position();
    // The targets are fixed now, before the hammer comes down. They are held as references that
    // can turn null, because an item may be gone by the time the blow lands.
    std::vector<Ref<IHighlightableComponent>> hitItems;
    for (Collider2D* c : Physics2D::OverlapCircleAll({pos.x, pos.y}, kHammerRadius)) {
        auto* h = c ? c->gameObject()->GetComponent<IHighlightableComponent>() : nullptr;
        if (!h) continue;
        // An item with several colliders in the circle is found once for each of them, but is
        // listed once.
        if (std::none_of(hitItems.begin(), hitItems.end(), [h](auto& r) { return r.get() == h; }))
            hitItems.emplace_back(h);
    }
    // The hammer comes down over the item, shrinking onto it.
    GameObject* hammer = GameObject::Create("Hammer");
    hammer->transform().SetPosition(pos + Vector3{0, -0.5f, 0});
    hammer->transform().SetLocalScale(Vector3::one() * kHammerStartScale);
    auto* sr = hammer->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Load(hammerSprite));
    sr->SetSortingLayerName("UI");
    Ref<GameObject> hammerRef(hammer);
    Ref<IHighlightableComponent> tapped(item);
    // The callback captures the references and the position but not the button, so the blow still
    // lands if the button goes away during the 0.2 seconds. InExpo leaves most of the shrinking
    // from 3.5 to 0.3 to the very end, which makes it look like a strike.
    Tweens::Scale(hammer->transform(), kHammerEndScale, kHammerTime)
        .SetEase(Ease::InExpo)
        .SetTarget(hammer)
        .OnComplete([hammerRef, tapped, hitItems, pos] {
            if (SoundBase::Instance)
                SoundBase::Instance->PlaySound(SoundBase::Instance->boostHammerHit);
            Core::Vibration::VibrationManager::RunHaptic(
                Core::Vibration::VibrationTypes::BoomExplore);
            static const std::string waveTag = "explosion_wave";
            // The wave is started before any hit is dealt, while the items it is given are still
            // in place. Without a pool, or with no object to be had from it, the hits below are
            // dealt all the same.
            if (ObjectPooler::Instance)
                if (GameObject* g = ObjectPooler::Instance->GetPooledObject(waveTag, true, false)) {
                    std::vector<IHighlightableComponent*> wave;
                    for (const auto& h : hitItems)
                        if (h) wave.push_back(h.get());
                    if (auto* effect = g->GetComponent<ExplosionWaveEffect>())
                        effect->StartExplosionRound(wave, pos);
                    else
                        g->SetActive(false);
                }
            if (hammerRef) GameObject::Destroy(hammerRef.get());
            // The tapped item is hit from the position it had when the blow began; the others are
            // hit from where they are now.
            if (tapped && tapped->iDestroyableComponent)
                tapped->iDestroyableComponent->Hit({pos.x, pos.y}, true, true);
            // The tapped item is among them: its second hit finds it destroyed and does nothing.
            for (const auto& h : hitItems)
                if (h && h->iDestroyableComponent)
                    h->iDestroyableComponent->Hit(h->transform().position(), true, true);
        });
}

void BoostIcon::UsingExtraMove() {
    // Set until the landing, so quick repeated presses cannot send several flights for one
    // booster.
    if (flight_) return;
    GameObject* g = extraMoveEffectPrefab.empty()
                        ? UsingBoostExtraMoveEffect::Make(gameObject())
                        : SceneManager::Instantiate(extraMoveEffectPrefab, gameObject());
    if (!g) return;
    auto* effect = g->GetComponent<UsingBoostExtraMoveEffect>();
    // A template without the effect component gets one, so the landing callback has something to
    // run it.
    if (!effect) effect = g->AddComponent<UsingBoostExtraMoveEffect>();
    flight_ = g;
    // The flight may outlast the button. If the button is gone at the landing, the callback does
    // nothing and the booster is not activated.
    Ref<BoostIcon> self(this);
    effect->Show([self] {
        if (!self) return;
        // Landed: the flight shrinks away from here on, and the next press flies anew.
        self->flight_ = nullptr;
        if (LevelManager::Instance) LevelManager::Instance->SetActivatedBoost(self.get());
    });
}

void BoostIcon::UnCheckBoost() {
    if (LevelManager::Instance) LevelManager::Instance->UnCheckBoost();
}

void BoostIcon::Check() {
    check = !check;
    if (GameObject* tick = Child(kCheck)) tick->SetActive(check);
    // The text component is switched off rather than its object: the tick is a child of that
    // object and would vanish with it.
    if (boostCount) boostCount->SetEnabled(!check);
}

// Resets only what the button shows. SaveBoost is not touched, so a choice made earlier survives
// and can be ticked again.
void BoostIcon::InitBoost() {
    if (GameObject* tick = Child(kCheck)) tick->SetActive(false);
    if (boostCount) boostCount->SetEnabled(true);
    check = false;
}

void BoostIcon::UpdateCount() {
    // The number is kept beside the text so that ShowPlus(false) can bring it back after a "+".
    count = GetCount();
    if (boostCount) boostCount->SetText(std::to_string(count));
}

int BoostIcon::GetCount() const {
    const int kind = static_cast<int>(type);
    // Relies on None coming after the real kinds in the enum. None and values out of range are
    // logged here, whereas CountOf returns 0 for them silently.
    if (kind < 0 || kind >= static_cast<int>(BoostType::None)) {
        Debug::Log("Not implement: " + KindName(type));
        return 0;
    }
    return CountOf(type);
}

int BoostIcon::CountOf(BoostType t) {
    auto* records = Core::Currency::LoadedRecords();
    if (!records) return 0;
    const auto& inv = records->UserInventory;
    switch (t) {
        case BoostType::Flower:
            return inv.FlowerBoosterCounter;
        case BoostType::Multicolor:
            return inv.MulticolorBoosterCounter;
        case BoostType::Spiral:
            return inv.SpiralBoosterCounter;
        case BoostType::Moves:
            return inv.MoreMoveItemCounter;
        case BoostType::Hammer:
            return inv.HammerItemCounter;
        case BoostType::None:
            break;
    }
    return 0;
}

// Reads the label, not the inventory: "3" gives 3, while "+", an empty text or a number too large
// for int gives 0. The plus sign is tested first because stoi would accept "+5" as 5.
int BoostIcon::BoostCount() const {
    if (!boostCount) return 0;
    const std::string& t = boostCount->text();
    if (t.find('+') != std::string::npos) return 0;
    try {
        return std::stoi(t);
    } catch (const std::exception&) {
        return 0;
    }
}

void BoostIcon::ShowPlus(bool show) {
    if (boostCount) boostCount->SetText(show ? "+" : std::to_string(count));
}

void BoostIcon::OpenBoostShop(BoostType t) {
    auto* shop = Core::Shop::ShopDialog::Find();
    if (!shop) {
        Debug::LogWarning("booster shop not opened: the scene has none");
        return;
    }
    shop->Show(InventoryManager::GetInventoryKeyByBoostType(t));
}

void BoostIcon::LockBoost() {
    SetUIBoost(kLocked, false);
}

void BoostIcon::UnLockBoost() {
    SetUIBoost(kUnlocked, true);
}

// LockBoost passes false: the picture fades to 0.3 alpha, presses are refused, the whole badge
// goes, tick included, and the tip appears. UnLockBoost reverses all four.
void BoostIcon::SetUIBoost(Color color, bool status) {
    if (picture_)
        for (Image* layer : picture_->gameObject()->GetComponentsInChildren<Image>(true))
            layer->SetColor(color);
    if (button_) button_->SetInteractable(status);
    if (GameObject* indicator = Child(kIndicator)) indicator->SetActive(status);
    if (GameObject* ui = GameObject::FindIncludingInactive("LevelUI"))
        if (GameObject* tip = ui->Find(kHammerToolTipPath)) tip->SetActive(!status);
}

// Asks for the glow's own switch, so the answer stays true while a parent panel is hidden.
bool BoostIcon::highlighted() const {
    GameObject* glow = Child(kHighlight);
    return glow && glow->activeSelf();
}

void BoostIcon::Highlight() {
    if (GameObject* glow = Child(kHighlight)) glow->SetActive(true);
    // A repeated call leaves the running pulse alone instead of starting a second tween on the
    // same scale.
    if (!picture_ || pulse_.IsActive()) return;
    Transform& t = picture_->transform();
    // The pulse starts from wherever the picture stands, so it is put at rest first. It then
    // swings between 0.9 and 1.08, 0.45 seconds each way, until UnHighlight kills it.
    t.SetLocalScale(Vector3::one() * kRestScale);
    pulse_ = Tweens::Scale(t, kPulseScale, kPulseTime)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetTarget(picture_->gameObject());
}

void BoostIcon::UnHighlight() {
    if (GameObject* glow = Child(kHighlight)) glow->SetActive(false);
    // Killed before the scale is reset; a live tween would overwrite the rest size on its next
    // step.
    pulse_.Kill();
    if (picture_) picture_->transform().SetLocalScale(Vector3::one() * kRestScale);
}

// The kind is ignored, as reading the count again is right for any of them. The records have to be
// updated before the event is raised, or the old number is shown; the same holds for OnSpent.
void BoostIcon::OnBought(BoostType) {
    UpdateCount();
}

void BoostIcon::OnSpent(BoostType) {
    UpdateCount();
}
