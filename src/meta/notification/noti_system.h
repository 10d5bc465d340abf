#pragma once

#include <cstdint>
#include <memory>

#include "config/types/privilege_type.h"
#include "config/values/resource.h"
#include "config/values/status.h"
#include "meta/notification/observable_key.h"
#include "platform/collections/ordered_map.h"
#include "platform/reactive_property.h"

namespace Game::RetentionLayer::Notification {

// The red dots and live counters the meta features publish for the home screens. The single
// values exist after Initialize (reading one before raises the invalid-operation error naming
// it); the four maps exist from the start, empty. Main thread only.
class NotiSystem {
public:
    using Flag = platform::ReactiveProperty<bool>;
    using FlagPtr = std::shared_ptr<Flag>;
    using Counter = platform::ReactiveProperty<int32_t>;
    using CostProperty = platform::ReactiveProperty<Resource>;
    using StatusProperty = platform::ReactiveProperty<Status>;

    NotiSystem() = delete;

    // New flags (false), new talent costs (the free resource); the maps are emptied without
    // disposing what they held, so old subscribers simply hear nothing more.
    static void Initialize();
    // Disposes every value (completing its subscribers) and empties the maps; harmless twice.
    static void Dispose();
    static void Reset();

    struct EnergyRecharge {
        static Flag& HasDailyPackProperty();
        static Flag& HasAdsPackProperty();
    };
    struct Idles {
        static Flag& TimerFinishProperty();
        static Flag& HasQuickClaimEnergy();
        static Flag& HasQuickClaimAds();
    };
    struct Campaigns {
        static Flag& HasClaimedMileStonesProperty();
    };
    struct PrivilegeCards {
        static Flag& HasDailyRewardsProperty();
    };
    struct Inventories {
        using Map = platform::OrderedMap<Economy::Inventories::ObservableKey, std::shared_ptr<Counter>>;
        static Map& ObservableResources() { return observableResources_; }
        static Flag& HasNotiProperty();

    private:
        friend class NotiSystem;
        inline static Map observableResources_;
    };
    struct Classes {
        using Map = platform::OrderedMap<int32_t, FlagPtr>;
        static Flag& HasClassLevelUpProperty();
        static Map& ObservableLevelUpClasses() { return observableLevelUpClasses_; }

    private:
        friend class NotiSystem;
        inline static Map observableLevelUpClasses_;
    };
    // A Resource compares by kind only, so SetValue keeps (and tells nobody of) a new cost of the
    // same kind: a writer sets these with SetValueAndForceNotify.
    struct Talents {
        static CostProperty& LatestCoreTalentCostProperty();
        static CostProperty& LatestPerkTalentCostProperty();
    };
    struct SevenDaysQuests {
        static Flag& HasUnclaimedQuestProperty();
        static Flag& HasRewardProperty();
    };
    struct Quests {
        using Map = platform::OrderedMap<int32_t, std::shared_ptr<StatusProperty>>;
        static Map& QuestStatuses() { return questStatuses_; }

    private:
        friend class NotiSystem;
        inline static Map questStatuses_;
    };
    struct Features {
        using Map = platform::OrderedMap<FeaturesType, std::shared_ptr<StatusProperty>>;
        static Map& FeatureProperties() { return featureProperties_; }

    private:
        friend class NotiSystem;
        inline static Map featureProperties_;
    };

#ifndef CLAWRUN_RELEASE
    // Back to the process start: no single values, empty maps (tests).
    static void ResetForTesting();
#endif
};

}  // namespace Game::RetentionLayer::Notification
