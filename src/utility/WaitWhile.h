#pragma once
// A wait object that keeps waiting while a condition holds.
#include <functional>

#include "engine/Routine.h"

namespace Utility {

class WaitWhile : public engine::YieldInstruction {
  public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool keepWaiting() const override { return condition_ && condition_(); }

  private:
    std::function<bool()> condition_;
};

}  // namespace Utility
