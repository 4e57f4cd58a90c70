/*
 * Counts finish events from a list of curve waits and is done when the count reaches the list's
 * size. An empty list is done at once.
 */
#include "utility/WaitCurves.h"

namespace Utility {

WaitCurves::WaitCurves(std::vector<std::shared_ptr<CurveYield>> waits)
    : actionList_(std::move(waits)) {
    for (auto& w : actionList_) {
        // One that is over already (started without an owner, say) raises nothing more.
        if (!w->keepWaiting()) ++finished_;
        // The handler captures this object, so it must be unsubscribed before the object dies.
        tokens_.push_back(w->OnFinished.Subscribe([this] { ++finished_; }));
    }
}

WaitCurves::~WaitCurves() {
    Unsubscribe();
}

bool WaitCurves::keepWaiting() const {
    bool waiting = finished_ < static_cast<int>(actionList_.size());
    if (!waiting) Unsubscribe();
    return waiting;
}

// Token i belongs to wait i. Clearing the tokens makes a repeated call do nothing.
void WaitCurves::Unsubscribe() const {
    for (size_t i = 0; i < tokens_.size(); ++i)
        actionList_[i]->OnFinished.Unsubscribe(tokens_[i]);
    tokens_.clear();
}

engine::Routine WaitCurves::Run() {
    for (auto& w : actionList_)
        co_await engine::WaitForShared(w);
}

}  // namespace Utility
