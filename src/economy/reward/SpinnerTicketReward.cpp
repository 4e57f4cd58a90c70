/*
 * Reads the ticket count from the spinner's record on each call and keeps no copy.
 */
#include "economy/reward/SpinnerTicketReward.h"

#include "economy/currency/LoadedRecords.h"

namespace Core::Reward::Common {

double SpinnerTicketReward::Amount() const {
    Storage::DataManager* records = Currency::LoadedRecords();
    return records ? records->Spinner.FreeSpinCounter : 0.0;
}

}  // namespace Core::Reward::Common
