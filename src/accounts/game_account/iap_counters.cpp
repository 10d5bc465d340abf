/*
 * Counts purchases in the account record, one counter for each pair of limit type and product key,
 * and saves the record after each change. Without a record reads answer 0 and changes do nothing.
 */
#include "accounts/game_account/accounts_api.h"
#include "platform/enums/enum.h"

namespace Game::RetentionLayer::Accounts {

std::string API::IAPKey(Config::IAPLimitType type, const std::string& productKey) {
    return platform::EnumName(type) + "_" + productKey;
}

int32_t API::GetIAPCount(Config::IAPLimitType type, const std::string& productKey) {
    const auto data = Slot::Get();
    if (!data) return 0;
    const auto found = data->iapCounter.find(IAPKey(type, productKey));
    return found == data->iapCounter.end() ? 0 : found->second;
}

void API::IncreaseIAP(Config::IAPLimitType type, const std::string& productKey) {
    auto data = Slot::Get();
    if (!data) return;
    // A key not seen before starts at 0, so the first purchase gives 1: two for Account and "pack"
    // leave "Account_pack" at 2.
    ++data->iapCounter[IAPKey(type, productKey)];
    SaveDataLocal();
}

void API::ClearIAP(Config::IAPLimitType type, const std::string& productId) {
    auto data = Slot::Get();
    if (!data) return;
    data->iapCounter.erase(IAPKey(type, productId));
    SaveDataLocal();
}

void API::OverrideData(const std::map<std::string, int32_t>& /*counters*/) {}

}  // namespace Game::RetentionLayer::Accounts
