/*
 * Tracks available spins and the wait between ads, saving after each change. ViewAds grants a spin
 * and closes the ad offer, the next Spin then records its time, and ResetAdsState opens the offer
 * again. When the wait or the day is over is for the caller to decide.
 */
#include "economy/storage/Spinner.h"

#include "economy/storage/DataManager.h"
#include "shared/LocalDateTime.h"

namespace Core::Storage {

void Spinner::Spin() {
    FreeSpinCounter -= 1;
    // A closed ad offer means an ad was watched, so this spin starts the wait; the day's free spin
    // leaves the time unchanged.
    if (!CanViewAdsToGetFreeSpin) LastTimeSpin = LocalDateTime::Now().ToGeneralString();
    Save();
}

void Spinner::ViewAds() {
    FreeSpinAdsViewed += 1;
    FreeSpinCounter += 1;
    CanViewAdsToGetFreeSpin = false;
    Save();
}

void Spinner::ResetAdsState() {
    CanViewAdsToGetFreeSpin = true;
    Save();
}

void Spinner::ResetDataOnNewDay() {
    FreeSpinAdsViewed = 0;
    FreeSpinCounter = 1;
    CanViewAdsToGetFreeSpin = true;
    LastTimeSpin.clear();
    Save();
}

void Spinner::VisitFields(RecordFields& f) {
    // A stored count outside what a day can bring keeps the default.
    f.Field("FreeSpinAdsViewed", FreeSpinAdsViewed, {0, 100000});
    f.Field("FreeSpinCounter", FreeSpinCounter, {0, 1000});
    // DateField accepts empty text, so the cleared time of a new day survives a save and a load.
    f.DateField("LastTimeSpin", LastTimeSpin);
    f.Field("CanViewAdsToGetFreeSpin", CanViewAdsToGetFreeSpin);
}

void Spinner::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
