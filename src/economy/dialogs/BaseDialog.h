#pragma once
// The frame of every pop-up: a dimmed backdrop, the panel "Image" that grows in from 0.8 with an
// ease-out-back over a quarter second (and shrinks back and fades when it closes), and the
// optional close button "Image/BtnClose". A dialog starts hidden.
//
// Each showing may bring a close callback; it runs exactly once, when that showing closes. A
// showing asked for while the dialog is open waits its turn and opens when the current one
// closes, so no showing is lost and no callback runs twice.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace Core::Common {

class BaseDialog : public engine::Component {
  public:
    using Callback = std::function<void()>;

    /// Opens the dialog, or queues this showing while it is open. `onClose` runs once, when this
    /// showing closes.
    void Show(Callback onClose = {});
    /// Runs the current showing's close callbacks in the order added, then opens the next queued
    /// showing at once, if any, or else hides the dialog (its object goes once the closing
    /// motion has played). Does nothing while hidden.
    virtual void Hide();
    /// Adds a close callback to the showing that is open (or to the next one while hidden).
    void AddOnCloseCallback(Callback callback);

    bool IsOpen() const { return open_; }
    /// Showings waiting for the current one to close.
    int QueuedShowings() const { return static_cast<int>(queue_.size()); }
    engine::GameObject* dialogContent() const { return content_; }
    engine::Button* btnClose() const { return close_; }

    void Awake() override;
    void Start() override;

  protected:
    /// Lays out the panel when the scene gives none; derived dialogs add their content to it.
    virtual void BuildContent(engine::GameObject* panel);
    /// Runs each time a showing opens, after the dialog is active.
    virtual void OnOpened() {}
    /// Size of the panel laid out in code, in reference pixels.
    virtual engine::Vector2 PanelSize() const { return {880, 900}; }
    /// Adds a pill button of `sprite` with a label under `parent`.
    static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      const std::string& sprite, const std::string& label,
                                      engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size);

  private:
    void Open(Callback onClose);
    /// Fades the whole dialog to `to` (from nothing when it grows).
    void Fade(float to, float seconds);
    void Build();

    engine::GameObject* content_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    std::vector<Callback> callbacks_;
    std::deque<Callback> queue_;
    bool open_ = false;
    bool closing_ = false;
};

}  // namespace Core::Common
