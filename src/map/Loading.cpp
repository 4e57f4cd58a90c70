/*
 * Holds the start-up screen until the data manager reports its load, then runs a timed ring and
 * changes scene. Awake makes sure there is a ring to fill, building the layout if needed, and
 * Start registers LoadScenne as the after-load callback or calls it directly when there is no data
 * manager. The ring measures time, not loading progress, since the fill begins after the data is
 * in.
 */
#include "map/Loading.h"

#include "ads/AdsManager.h"
#include "economy/storage/DataManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(Loading)

void Loading::Awake() {
    // The ring stands for the whole layout: if it exists nothing is built. The lookup that follows
    // is the same for a supplied and a built screen, so Build must keep these object names.
    if (!gameObject()->Find("LoadingCircle/Progress")) Build();
    if (GameObject* g = gameObject()->Find("LoadingCircle/Progress"))
        loadingProgress = g->GetComponent<Image>();
}

void Loading::Build() {
    // A root that already has a rect keeps its own anchors; a new one is stretched over its
    // parent.
    if (!GetComponent<RectTransform>()) {
        auto* rt = gameObject()->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    GameObject* back = UiBuilder::Stretch(gameObject(), "Background")->gameObject();
    auto* backImage = back->AddComponent<Image>();
    backImage->SetSprite(Sprite::Load("Sprites/loading_background"));
    backImage->raycastTarget = false;
    UiBuilder::Label(gameObject(), "Title", {0.5f, 0.5f}, {0, 560}, {1000, 240}, 180, "Pondlet");
    UiBuilder::Label(gameObject(), "Tagline", {0.5f, 0.5f}, {0, 400}, {1000, 100}, 54,
                     "Link the balls, free the diamonds");
    GameObject* circle =
        UiBuilder::Rect(gameObject(), "LoadingCircle", {0.5f, 0.5f}, {0, -80}, {460, 460})
            ->gameObject();
    UiBuilder::Picture(circle, "Track", "Sprites/loading_ring_track", {0.5f, 0.5f}, {0, 0},
                       {460, 460});
    Image* progress = UiBuilder::Picture(circle, "Progress", "Sprites/loading_ring", {0.5f, 0.5f},
                                         {0, 0}, {460, 460});
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Radial360;
    progress->fillOrigin = 2;
    // Starts empty because LoadScenne animates from the current fill up to 1.
    progress->SetFillAmount(0.0f);
    UiBuilder::Picture(circle, "Avatar", "Sprites/avatar", {0.5f, 0.5f}, {0, 0}, {250, 250});
    UiBuilder::Label(gameObject(), "Hint", {0.5f, 0.5f}, {0, -520}, {960, 120}, 56, "Loading...");
}

void Loading::Start() {
    // Replaces whatever loadingDuration held, so the static minimumSeconds is the value to change,
    // and before Start runs.
    loadingDuration = minimumSeconds;
    if (auto* data = Core::Storage::DataManager::Instance) {
        // The callback may run after this screen is destroyed; the Ref then tests false and the
        // call is dropped.
        Ref<Loading> self(this);
        data->AddAfterLoadDataCallbacks([self] {
            if (self) self->LoadScenne();
        });
    } else {
        LoadScenne();
    }
}

void Loading::LoadScenne() {
    // A second call would start another tween and load the scene twice.
    if (requested_) return;
    requested_ = true;
    Core::AdsManager::AdsManager::SetEventLog("start_loading");
    // With no ring to fill or no time to fill it in, the scene opens at once.
    if (!loadingProgress || loadingDuration <= 0.0f) {
        SceneManager::LoadScene(sceneToLoad);
        return;
    }
    Image* fill = loadingProgress;
    Tweens::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
               1.0f, loadingDuration)
        .SetEase(Ease::Linear)
        .SetTarget(gameObject())
        .OnComplete([] { SceneManager::LoadScene(sceneToLoad); });
}
