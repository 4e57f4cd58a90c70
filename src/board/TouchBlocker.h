#pragma once
// The drag lock: while it is set no chain can be drawn. Setting it lets go by itself once the
// board has settled again.
#include "engine/Component.h"
#include "engine/Event.h"

class TouchBlocker : public engine::Component {
  public:
    /// Raised when the lock lets go by itself.
    static engine::Event<> OnUnblocked;

    bool blocked() const { return dragBlocker; }
    /// Setting it to true starts the release: 1 s, then until the board has settled.
    void SetBlocked(bool value);

    bool dragBlocker = false;

  private:
    engine::Routine ReleaseWhenSettled();
};
