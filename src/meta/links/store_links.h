#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/tables/meta/iap_config.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer {

// The purchases' and adverts' calls into the online client, the accounts and the privilege-card
// screens, built later. Each owner fills its member when it starts; an empty member means that
// feature is not there, and the caller does as each line says.
struct StoreLinks {
    // Whether the device is online, as last probed. Empty: online.
    inline static std::function<bool()> isConnectedToInternet;
    // The message popup with a "Confirm" button; the task ends when it is closed. Empty: an
    // error line "<title>: <text>".
    inline static std::function<platform::Task<>(std::string title, std::string text,
                                                 platform::CancellationToken)>
        showMessageAsync;
    // The account's purchase count of a product under its limit type. Empty: 0.
    inline static std::function<int32_t(Config::IAPLimitType, const std::string& productKey)> getIAPCount;
    // Adds one to that count and saves the account record. Empty: nothing is counted.
    inline static std::function<void(Config::IAPLimitType, const std::string& productKey)> increaseIAP;
    // Queues a backup of the player's data for a purchase and starts sending it. Empty: none.
    inline static std::function<platform::Task<>(std::string transactionId)> queueBackupDataAsync;
    // Removes that count and saves the account record (a timed card's lapse). Empty: the count
    // stays, said on an error line.
    inline static std::function<void(Config::IAPLimitType, const std::string& productKey)> clearIAP;
    // Whether a privilege card can still be bought. Empty: it can.
    inline static std::function<bool(const std::string& productKey)> isProductAvailable;
    // Buys a privilege card. Empty: the purchase facade's Buy when the card is available, else the
    // toast "Out of Stock!".
    inline static std::function<void(const std::string& productKey)> buyCard;

    static bool IsConnectedToInternet() { return !isConnectedToInternet || isConnectedToInternet(); }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        isConnectedToInternet = nullptr;
        showMessageAsync = nullptr;
        getIAPCount = nullptr;
        increaseIAP = nullptr;
        clearIAP = nullptr;
        queueBackupDataAsync = nullptr;
        isProductAvailable = nullptr;
        buyCard = nullptr;
    }
#endif
};

}  // namespace Game::RetentionLayer
