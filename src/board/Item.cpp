#include "board/Item.h"

#include "board/IColorEditor.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/ISpecial.h"
#include "board/IStripeKind.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Item)

int Item::nextId_ = 0;
// Null until it is installed, so DestroyRoutine tests it first; without a launcher a flower item
// simply pops.
Item::FlowerLauncher Item::launchFlower = nullptr;

// After this hook runs, the next ball to wake gets id 1 again, since Awake increments before it
// assigns.
const engine::ResetHook Item::kResetIds{[] { nextId_ = 0; }};

namespace {
// How much a ball swells in the moment before it pops.
constexpr float kPopSwell = 1.2f;
constexpr float kPopDelay = 0.1f;

// The stripe roles of a new striped ball, read out at once; room made at start-up, as a long
// chain asks for them in play.
std::vector<IStripeKind*> gStripeKinds = [] {
    std::vector<IStripeKind*> made;
    made.reserve(8);
    return made;
}();

// The colour parts of a ball, read out at once (a new piece's in ChangeType, this ball's in
// SetColor), each with room made at start-up.
std::vector<IColorableComponent*> Reserved() {
    std::vector<IColorableComponent*> made;
    made.reserve(8);
    return made;
}
std::vector<IColorableComponent*> gMadeColours = Reserved();
std::vector<IColorableComponent*> gOwnColours = Reserved();
}  // namespace

// The ball's own sprite drawer wins over one on a child. The resting place of the visual is read
// here, before any tween can move it, because OnGetFromPool puts the visual back there.
void Item::Awake() {
    sprRenderer = GetComponent<SpriteRenderer>();
    if (!sprRenderer) sprRenderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (Transform* v = visual()) saveSpritePosition = v->localPosition();
    id = ++nextId_;
}

void Item::Serialize(Fields& f) {
    f("NextType", NextType)("CurrentType", CurrentType)("packageItems", packageItems)(
        "ChocoBombItems", ChocoBombItems)("bombItems", bombItems)("itemsAnimation", itemsAnimation)(
        "anim", anim)("timerTextPrefab", timerTextPrefab)("wickBurningPrefab", wickBurningPrefab)(
        "bombTimer", bombTimer);
}

Transform* Item::visual() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

// A caller sets NextType before switching the ball on, and the kind takes effect here once.
// Clearing NextType afterwards keeps a later enable from applying it again. A ball without a
// waiting kind keeps its CurrentType and starts as falling; a converted one is already in place
// and does not.
void Item::OnEnable() {
    item = this;
    gameObject()->SetName("Item " + std::to_string(id));
    Vector3 s = transform().localScale();
    xScale = s.x;
    yScale = s.y;
    falling = true;
    if (NextType != ItemsTypes::NONE) {
        ApplyKindSprite(NextType);
        if (NextType == ItemsTypes::BOMB) SetupBomb();
        CurrentType = NextType;
        debugType = CurrentType;
        NextType = ItemsTypes::NONE;
        falling = false;
    }
    if (CurrentType == ItemsTypes::INGREDIENT) AttachIngredientMarker();
}

void Item::AttachIngredientMarker() {
    const char* marker = "Prefabs/arrow_ingredients";
    if (!Resources::Exists(marker)) return;
    GameObject* g = SceneManager::Instantiate(marker, gameObject());
    g->transform().SetLocalPosition({0.66f, -0.53f, 0});
    g->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
}

// The colour is the index into the kind's list: colour 2 of a PACKAGE shows packageItems[2].
// CHOCOBOMB has one look for every colour, so it uses entry 0. Kinds without a list return early
// and keep their sprite, as does an empty name.
void Item::ApplyKindSprite(ItemsTypes kind) {
    const std::vector<std::string>* names = nullptr;
    int index = color();
    switch (kind) {
        case ItemsTypes::PACKAGE:
            names = &packageItems;
            break;
        case ItemsTypes::CHOCOBOMB:
            names = &ChocoBombItems;
            index = 0;
            break;
        case ItemsTypes::BOMB:
            names = &bombItems;
            break;
        case ItemsTypes::FLOWER:
            names = &itemsAnimation;
            break;
        default:
            return;
    }
    // A wild or out-of-range colour has no kind sprite: the ball keeps the one it has.
    if (!sprRenderer || index < 0 || index >= static_cast<int>(names->size())) return;
    const std::string& name = (*names)[static_cast<size_t>(index)];
    if (!name.empty()) sprRenderer->SetSprite(Sprite::Load(name));
}

// Each part is optional: a missing template leaves out the countdown text or the burning wick, and
// the bomb still gets its timer. The text is looked up on the first child of the timer object, not
// on the object itself.
void Item::SetupBomb() {
    if (!timerTextPrefab.empty() && Resources::Exists(timerTextPrefab)) {
        GameObject* t = SceneManager::Instantiate(timerTextPrefab, gameObject());
        t->transform().SetLocalPosition({1.5f, -0.8f, 0});
        t->transform().SetLocalScale({1, 1, 1});
        if (t->transform().childCount() > 0)
            timerText = t->transform().GetChild(0)->gameObject()->GetComponent<Text>();
    }
    // A positive value already on the ball wins; the level's value only fills in for zero or less.
    if (bombTimer <= 0 && LevelManager::Instance) bombTimer = LevelManager::Instance->bombTimer;
    if (!wickBurningPrefab.empty() && Resources::Exists(wickBurningPrefab)) {
        GameObject* w = SceneManager::Instantiate(wickBurningPrefab, gameObject());
        w->transform().SetLocalPosition({0.69f, 0.85f, 0});
        w->transform().SetLocalScale({0.2f, 0.2f, 0});
    }
}

GameObject* Item::ChangeType(const std::string& tagType, std::optional<StripeKind> stripedSubtype) {
    // A special ball is fired, never swapped for another piece (a chain may end on one).
    if (GetComponent<ISpecial>()) return nullptr;
    // Drawn for every kind, so that the run's random sequence does not depend on the kind.
    if (!stripedSubtype) stripedSubtype = static_cast<StripeKind>(Random::Range(0, 2));
    // No physics step may run while the old and the new ball overlap.
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    auto* collider = GetComponent<CircleCollider2D>();
    if (collider) collider->SetEnabled(false);
    GameObject* made = ObjectPooler::Instance
                           ? ObjectPooler::Instance->GetPooledObject(tagType, true, false)
                           : nullptr;
    if (!made) {
        // Nothing to turn into: the ball stays on the board as it was.
        Debug::LogError("ChangeType: the pool has no free object tagged " + tagType);
        if (collider) collider->SetEnabled(true);
        Physics2D::SetSimulationMode(SimulationMode2D::Update);
        return nullptr;
    }
    if (auto* p = made->GetComponent<IPoolableComponent>())
        p->SetupFromPool(transform().position());
    if (tagType == "striped") {
        made->GetComponents(gStripeKinds);
        for (auto* k : gStripeKinds)
            k->SetType(*stripedSubtype);
    } else {
        const int c = color();
        gMadeColours.clear();
        made->GetComponentsInChildren(gMadeColours, true);
        for (auto* col : gMadeColours)
            col->SetColor(c);
        Debug::Log("ChangeType SetColor");
    }
    Physics2D::SetSimulationMode(SimulationMode2D::Update);
    FinishedChangeType();
    return made;
}

// Uses up NextType even when it is NONE, so CurrentType is then NONE as well. That matters for a
// pooled ball, since OnEnable would otherwise leave it with the kind of its earlier use.
void Item::FinishedChangeType() {
    ApplyKindSprite(NextType);
    if (NextType == ItemsTypes::BOMB) SetupBomb();
    CurrentType = NextType;
    debugType = CurrentType;
    NextType = ItemsTypes::NONE;
    if (auto* d = GetComponent<IDestroyableComponent>()) d->DestroyAround(nullptr);
    gameObject()->SetActive(false);
}

void Item::Hit(Vector2 /*pos*/, std::function<void()> callback) {
    DestroyItem(false, "", false, false, std::move(callback));
}

void Item::DestroyItem(bool showScore, const std::string& /*anim_name*/, bool /*explEffect*/,
                       bool /*directly*/, std::function<void()> callback) {
    // Only a destruction that really starts marks the ball: a hit on a switched-off ball must
    // not leave it marked for the next time it is taken from the pool.
    if (destroying || !alive() || !gameObject()->activeInHierarchy()) return;
    destroying = true;
    StartCoroutine(DestroyRoutine(showScore, std::move(callback)));
}

// The order matters: the effects wait for the swell to end, and the callback runs last because it
// may finish off the ball.
Routine Item::DestroyRoutine(bool showScore, std::function<void()> callback) {
    if (Transform* v = visual()) {
        Vector3 s = v->localScale();
        // The tween is tied to the ball's object, so the Kill in OnGetFromPool stops a swell still
        // running when the ball is reused.
        Tweens::Scale(*v, Vector3{s.x * kPopSwell, s.y * kPopSwell, 0}, kPopDelay)
            .SetEase(Ease::OutQuad)
            .SetTarget(gameObject());
    }
    co_await WaitForSeconds(kPopDelay);
    if (CurrentType == ItemsTypes::FLOWER && launchFlower) launchFlower(transform().position());
    LevelManager* lm = LevelManager::Instance;
    if (lm && lm->limitType == LIMIT::TIME) {
        if (Transform* bonus = transform().Find("5sec")) {
            // The label leaves the ball, keeping its world position, so that it can go on rising
            // for a second after the ball is gone.
            bonus->SetParent(nullptr, true);
            GameObject* g = bonus->gameObject();
            Tweens::Move(*bonus, bonus->position() + Vector3{0, 1.5f, 0}, 1.0f)
                .SetEase(Ease::OutQuad)
                .SetTarget(g);
            // The weak reference covers the case where the label was destroyed during that second,
            // for example with its scene.
            Tweens::DelayedCall(1.0f, [ref = Ref<GameObject>(g)] {
                if (ref) GameObject::Destroy(ref.get());
            });
            // The label rises in any state, but the five seconds are added only while the level is
            // being played.
            if (lm->gameStatus() == GameState::Playing) lm->SetLimit(lm->Limit() + 5);
        }
    }
    if (showScore && lm) lm->PopupScore(lm->scoreForItem, transform().position());
    // If the ball was taken from the pool during the wait, the flag is already down and the old
    // callback is dropped. The flag is lowered before the call so that the callback sees a ball
    // that can be hit again.
    if (destroying) {
        destroying = false;
        if (callback) callback();
    }
}

// Undoes what a former use may have left: a raised flag, running tweens, a shifted visual, and the
// collider that ChangeType switched off.
void Item::OnGetFromPool(Vector2 /*pos*/) {
    destroying = false;
    Tweens::Kill(gameObject());
    if (Transform* v = visual()) v->SetLocalPosition(saveSpritePosition);
    if (auto* c = GetComponent<CircleCollider2D>()) c->SetEnabled(true);
}

// Reads only the component on the ball itself and gives 0 without one, whereas SetColor also
// reaches the children.
int Item::color() const {
    auto* c = GetComponent<IColorableComponent>();
    return c ? c->color : 0;
}

void Item::SetColor(int value) {
    Debug::Log("Item SetColor");
    gOwnColours.clear();
    gameObject()->GetComponentsInChildren(gOwnColours, true);
    for (auto* c : gOwnColours)
        c->SetColor(value);
}

void Item::SleepItem() {
    awaken = false;
    if (anim)
        if (auto* h = GetComponent<IHighlightableComponent>()) h->SetSelected(false);
}

void Item::SetAnimationDestroyingFinished() {
    if (LevelManager::Instance) LevelManager::Instance->MarkItemsHided();
    animationFinished = true;
}
