#pragma once
// The lucky spinner's spins and its advertisement wait.
#include <string>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class Spinner {
  public:
    static constexpr const char* ClassName = "Spinner";

    int FreeSpinAdsViewed = 0;
    int FreeSpinCounter = 1;   ///< spins available
    std::string LastTimeSpin;  ///< date-time of the last spin paid by an ad, or ""
    bool CanViewAdsToGetFreeSpin = true;

    void Spin();
    void ViewAds();
    void ResetAdsState();
    void ResetDataOnNewDay();

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
