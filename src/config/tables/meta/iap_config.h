#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"
#include "platform/enums/enum.h"

namespace Game::Config {

// The store's kind of product.
enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
ENUM_NAMES(ProductType, Consumable, NonConsumable, Subscription)

// The purchase counter that a product's maxStack is held against.
enum class IAPLimitType : uint8_t { Account = 0, LimitedEvent = 1 };
ENUM_NAMES(IAPLimitType, Account, LimitedEvent)

// One purchasable product, keyed by its key in the game.
struct IAPRecord {
    int32_t id = 0;
    std::string dataKey;
    std::string productId;
    std::string productIdIos;  // the second store's identifier; never matched
    ProductType productType = ProductType::Consumable;
    bool isRestoreable = false;
    int32_t maxStack = 0;
    std::string defaultPrice;  // shown when the store has no price
    std::vector<Resource> economies;
    IAPLimitType iapLimitType = IAPLimitType::Account;

    const std::string& ProductID() const { return productId; }
    const std::string& KeyToSearch() const { return dataKey; }
};
RECORD_FIELDS(IAPRecord, FIELD(id), FIELD(dataKey), FIELD(productId), FIELD(productIdIos), FIELD(productType),
              FIELD(isRestoreable), FIELD(maxStack), FIELD(defaultPrice),
              FIELD_WITH(economies, Configurations::Converter::ResourceListCsvConverter), FIELD(iapLimitType))

class IAPConfig final : public DataTableConfig<std::string, IAPRecord> {
public:
    using IAPLimitType = Game::Config::IAPLimitType;

    // The first record in table order whose productId equals `productId` ignoring case (ASCII);
    // null when none does.
    const Record* GetRecordWithProductId(std::string_view productId) const {
        for (const auto& record : Records().Values())
            if (platform::detail::EqualsIgnoreCase(record.productId, productId)) return &record;
        return nullptr;
    }
};

}  // namespace Game::Config
