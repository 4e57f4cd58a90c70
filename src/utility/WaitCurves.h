#pragma once
// Waits for a whole set of curve waits to finish.
#include <memory>
#include <vector>

#include "utility/CurveYield.h"

namespace Utility {

class WaitCurves : public engine::YieldInstruction {
  public:
    explicit WaitCurves(std::vector<std::shared_ptr<CurveYield>> waits);
    ~WaitCurves() override;
    WaitCurves(const WaitCurves&) = delete;
    WaitCurves& operator=(const WaitCurves&) = delete;

    /// Keeps waiting until every listed wait has raised OnFinished (or had finished before it was
    /// listed); then lets go of them.
    bool keepWaiting() const override;
    /// The routine form: awaits the listed waits one after another.
    engine::Routine Run();

    const std::vector<std::shared_ptr<CurveYield>>& actionList() const { return actionList_; }
    int finished() const { return finished_; }

  private:
    void Unsubscribe() const;
    std::vector<std::shared_ptr<CurveYield>> actionList_;
    mutable std::vector<engine::EventToken> tokens_;
    int finished_ = 0;
};

}  // namespace Utility
