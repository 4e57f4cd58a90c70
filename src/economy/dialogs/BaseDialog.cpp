/*
 * Carries one dialog through its showings. Awake finds or builds the panel; Show opens it or
 * queues the request; Open starts the growing motion; Hide runs the close callbacks and then
 * either opens the next showing or plays the closing motion. open_ holds from Open until Hide,
 * closing_ only while Hide runs callbacks, and either one makes a new showing wait. Scale tweens
 * target the panel, while the fade and the delayed switch-off target the dialog object, so both
 * targets must be killed before a new motion starts.
 */
#include "economy/dialogs/BaseDialog.h"

#include <utility>

#include "economy/config/SystemConfig.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(BaseDialog)

namespace {
constexpr Color kBackdrop{0.02f, 0.06f, 0.08f, 0.62f};
}

void BaseDialog::Awake() {
    content_ = gameObject()->Find("Image");
    // A panel supplied by the scene is used as it is; BuildContent runs only when there is none.
    if (!content_) Build();
    if (GameObject* g = gameObject()->Find("Image/BtnClose")) close_ = g->GetComponent<Button>();
    if (!close_) Debug::Log(gameObject()->name() + " has no close button");
    // A dialog first woken by its own showing stays open.
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
    if (!open_) gameObject()->SetActive(false);
}

void BaseDialog::Build() {
    if (!gameObject()->GetComponent<RectTransform>()) {
        auto* rt = gameObject()->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    // The backdrop takes every tap that misses the panel, so nothing behind reacts.
    GameObject* backdrop = UiBuilder::Stretch(gameObject(), "Backdrop")->gameObject();
    backdrop->AddComponent<Image>()->SetColor(kBackdrop);
    content_ =
        UiBuilder::Rect(gameObject(), "Image", {0.5f, 0.5f}, {0, 0}, PanelSize())->gameObject();
    auto* panel = content_->AddComponent<Image>();
    UiBuilder::Slice(panel, "Sprites/panel");
    BuildContent(content_);
}

void BaseDialog::BuildContent(GameObject* panel) {
    Button* close =
        MakeButton(panel, "BtnClose", "Sprites/button_grey", "", {1, 1}, {-70, -70}, {110, 110});
    UiBuilder::Picture(close->gameObject(), "Icon", "Sprites/icon_close", {0.5f, 0.5f}, {0, 0},
                       {80, 80});
}

Button* BaseDialog::MakeButton(GameObject* parent, const std::string& name,
                               const std::string& sprite, const std::string& label, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    GameObject* g = UiBuilder::Rect(parent, name, anchor, position, size)->gameObject();
    UiBuilder::Slice(g->AddComponent<Image>(), sprite);
    auto* button = g->AddComponent<Button>();
    // An empty label adds no text object, as for the close button, which gets an icon instead. The
    // font is 42 percent of the button's height: 110 high gives 46.
    if (!label.empty())
        UiBuilder::Label(g, "Text", {0.5f, 0.5f}, {0, 6}, {size.x - 40, size.y - 20},
                         static_cast<int>(size.y * 0.42f), label);
    return button;
}

void BaseDialog::Start() {
    if (close_) close_->onClick.Subscribe([this] { Hide(); });
}

void BaseDialog::Show(Callback onClose) {
    // closing_ matters because Hide clears open_ before it runs the callbacks. A Show from one of
    // them would otherwise open at once, and Hide would then carry on and close that new showing.
    if (open_ || closing_) {
        queue_.push_back(std::move(onClose));
        return;
    }
    Open(std::move(onClose));
}

void BaseDialog::Open(Callback onClose) {
    // Set before SetActive, because an Awake run by that activation hides the object again while
    // open_ is false.
    open_ = true;
    // Callbacks added while hidden are already in the list and run before this one. Empty ones are
    // left out, so Hide can call each entry unchecked.
    if (onClose) callbacks_.push_back(std::move(onClose));
    gameObject()->SetActive(true);
    if (!content_) return;  // Awake has not run: nothing to show yet
    // Dialogs also open over a paused game, so they move on real time. A dialog still closing
    // turns round at once.
    Tweens::Kill(gameObject());
    // Killing the tweens on the dialog object also cancels the switch-off that Hide delayed, which
    // would otherwise hide the reopened dialog.
    Tweens::Kill(content_);
    Transform& t = content_->transform();
    t.SetLocalScale(Vector3::one() * Config::SystemConfig::DialogOpenFromScale);
    Tweens::Scale(t, 1.0f, Config::SystemConfig::DialogOpenTime)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetTarget(content_);
    Fade(1.0f, Config::SystemConfig::DialogOpenTime * 0.6f);
    OnOpened();
}

void BaseDialog::Fade(float to, float seconds) {
    CanvasGroup* group = group_;
    if (!group) return;
    // Growing restarts from nothing even in mid-fade: at alpha 0.4 a fade to 1 starts again from
    // 0. At alpha 1 nothing is reset, so a queued showing can follow without a blink.
    if (to > group->alpha) group->alpha = 0.0f;
    Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
               seconds)
        .SetUpdate(true)
        .SetTarget(gameObject());
}

void BaseDialog::Hide() {
    if (!open_) return;
    open_ = false;
    // A callback may show this dialog again; that showing queues behind the ones waiting.
    closing_ = true;
    // Taken out of the member first, so a callback that calls AddOnCloseCallback adds to the next
    // showing and does not change the list being walked.
    std::vector<Callback> closing = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : closing)
        callback();
    closing_ = false;
    if (!queue_.empty()) {
        // The next showing opens straight away: the panel pops again for it.
        Callback next = std::move(queue_.front());
        queue_.pop_front();
        Open(std::move(next));
        return;
    }
    if (!content_) {
        gameObject()->SetActive(false);
        return;
    }
    // The panel shrinks back and fades, then the dialog goes.
    Tweens::Kill(content_);
    Tweens::Kill(gameObject());
    Tweens::Scale(content_->transform(), Config::SystemConfig::DialogOpenFromScale,
                  Config::SystemConfig::DialogCloseTime)
        .SetEase(Ease::InQuad)
        .SetUpdate(true)
        .SetTarget(content_);
    Fade(0.0f, Config::SystemConfig::DialogCloseTime);
    GameObject* self = gameObject();
    Tweens::DelayedCall(Config::SystemConfig::DialogCloseTime, [self] { self->SetActive(false); })
        .SetUpdate(true)
        .SetTarget(self);
}

void BaseDialog::AddOnCloseCallback(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
}

}  // namespace Core::Common
