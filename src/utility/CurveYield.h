#pragma once
// An awaitable wait that other routines can wait for, and that tells subscribers when it ends.
#include "engine/Event.h"
#include "engine/Routine.h"

namespace Utility {

class CurveYield : public engine::YieldInstruction {
  public:
    /// True while the wait runs; a routine awaiting this object resumes once it turns false.
    bool stopWait = false;
    engine::Event<> OnFinished;

    bool keepWaiting() const override { return stopWait; }
    void Finished() { OnFinished.Invoke(); }
};

}  // namespace Utility
