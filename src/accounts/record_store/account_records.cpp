/*
 * Gives a fresh account record its starting sync time; other fields stay untouched.
 */
#include "accounts/record_store/account_records.h"

#include "meta/time/timer.h"

namespace Game::RetentionLayer::Accounts {

void Data::SetDefaultValue() {
    lastSyncTime = Timers::Timer::Instance().Now();
}

}  // namespace Game::RetentionLayer::Accounts
