#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "config/types/privilege_type.h"
#include "config/values/status.h"
#include "core/data/i_data.h"
#include "meta/feature_facade.h"
#include "platform/event.h"

namespace Game::RetentionLayer::Features {

using Type = RetentionLayer::FeaturesType;

// Which meta features are open ("FeatureFlagsData"). A missing type is locked.
struct Data : Quendar::Core::IData {
    std::map<Type, Status> features;
    // The types whose opening was presented; a type may appear more than once.
    std::vector<Type> cacheFeatures;
    Data() { Version = 2; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(features), FIELD(cacheFeatures))

class API : public Game::Api::FeatureFacade<Data, 2> {
public:
    static constexpr const char* kName = "Features.API";

    // The record, then SetupData.
    static void Initialize();
    static void OverwriteData(std::shared_ptr<Data> data);
    // The finished-feature stream and every status property released; the map emptied.
    static void Dispose();

    // Only Active: a Claimed or missing type is closed.
    static bool IsHasMechanic(Type type);
    static bool TryInitializeFeature(Type type) { return IsHasMechanic(type); }
    // Active when the type has no status yet (an existing one, Claimed too, stays), saved.
    static void ActiveFeature(Type type);
    static void ActiveFeatures(const std::vector<Type>& types);
    // What the highest unlocked chapter opens.
    static void OnCampaignUnlocked(int32_t chapterId);
    // After a campaign run won or lost.
    static void OnFinishedCampaign(int32_t campaignId);
    static void FinishSevenDaysQuests();
    static bool IsDisplayedFeature(Type type);
    static void DisplayFeature(Type type);

    // The type's status, filtered to Active: at once when already open, else at the opening.
    [[nodiscard]] static platform::Subscription WhenActive(Type type, std::function<void()> onActive);
    // Tells when a feature has ended (only the fifteen-day event does). Replaced by each SetupData.
    static platform::Event<Type>& FinishedFeature();

    static void SetupData();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static void SetProperty(Type type, Status status);
    static bool StoreActive(Data& data, Type type);
    inline static std::shared_ptr<platform::Event<Type>> finishedFeature_;
};

}  // namespace Game::RetentionLayer::Features
