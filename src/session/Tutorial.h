#pragma once
// The tutorial overlay: picture pages under "CanvasGlobal", one visible at a time. On the map it
// is a help book paged with two arrows; in a level that names a tutorial page it opens on that
// page with an OK button, and play begins when it is closed. When the scene gives no pages, the
// overlay lays out the game's own.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

class Tutorial : public engine::Component {
  public:
    /// The last overlay created.
    static inline Tutorial* THIS = nullptr;

    std::vector<engine::Ref<engine::GameObject>> obj;
    engine::Ref<engine::GameObject> LeftButton, RightButton, OkButton;
    int i = 0;

    /// Shows the page of the current level's tutorial number (1 is the first page); a number
    /// past the last page shows the last page.
    void ShowInGameTutorial();
    /// Shows the page of tutorial `number` (1 is the first page), clamped to the pages there are.
    void ShowTutorialPage(int number);
    void Next();
    void Back();
    void First();
    void Last();
    /// The page in view.
    int visiblePage() const;
    int pageCount() const { return static_cast<int>(obj.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Build();
    void ShowOnly(int page);
};
