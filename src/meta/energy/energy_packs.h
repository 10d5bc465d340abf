#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/data/i_data.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"

namespace Game::RetentionLayer::Stamina {

// Today's purchases of the energy recharge packs ("EnergyRechargeData").
struct Data : Quendar::Core::IData {
    std::map<int32_t, int32_t> resourcePackAmounts;  // pack id -> purchases today
    Quendar::Core::DateTime lastLoginDateTime = Quendar::Core::DateTime::MinValue;

    // The daily reset: the meta clock's now, and every pack of the table at 0.
    void RefreshDaily();
    void SetDefaultValue() override {
        Version = 1;
        RefreshDaily();
    }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(resourcePackAmounts), FIELD(lastLoginDateTime))

// The daily limits of the energy packs and the red dots of the free and the advert pack. The
// counts reset only when the feature starts on a later UTC day than the last reset.
class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Stamina.API";

    // The facade's start; a reset when the last one was on an earlier day (saved with the next
    // purchase); the free and advert pack ids (the last such row in table order); the red dots.
    static void Initialize();
    static void OverwriteData(std::shared_ptr<Data> data);

    // The table has the pack and today's count is below its daily limit.
    static bool CanBuyPack(int32_t id);
    // One more purchase today, saved. A pack added to the table since the last reset starts at 0.
    static void BuyPack(int32_t id);
    static int32_t GetUsedPackAmount(int32_t id);
    static void UpdateHasDailyPack();
    static void UpdateHasAdsPack();

    inline static int32_t FreePackId = 0;
    inline static int32_t AdsPackId = 0;

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        FreePackId = 0;
        AdsPackId = 0;
    }
#endif
};

}  // namespace Game::RetentionLayer::Stamina
