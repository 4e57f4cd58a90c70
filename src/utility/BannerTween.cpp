#include "utility/BannerTween.h"

#include "engine/Tween.h"

using namespace engine;

namespace Utility {

void BannerTween::PopInThenHide(GameObject* g, float fromScale, float growTime, float hideAt) {
    Tweens::Kill(g);
    g->SetActive(true);
    Transform& t = g->transform();
    t.SetLocalScale({fromScale, fromScale, 1});
    Tweens::Scale(t, 1.0f, growTime).SetEase(Ease::OutBack).SetTarget(g);
    Tweens::Scale(t, 0.0f, kPopOutTime)
        .SetEase(Ease::InBack)
        .SetDelay(hideAt)
        .SetTarget(g)
        // A tween tied to its object dies with it, so the plain pointer is safe here; it also
        // fits the callback without a heap block (a praise word shows on every long chain).
        .OnComplete([g] {
            g->SetActive(false);
            g->transform().SetLocalScale({1, 1, 1});
        });
}

}  // namespace Utility
