/*
 * Keeps which features are unlocked in the saved record and mirrors each status in an observable
 * property that the interface can follow. Unlocking goes through StoreActive, which never
 * overwrites an existing entry, and the stored status is then published with SetProperty.
 * SetupData rebuilds the properties after a start or a replaced record, then replays the campaign
 * unlocks for the highest open chapter, so that a record lacking an unlock catches up.
 */
#include "meta/progression/features_api.h"

#include <algorithm>

#include "meta/notification/noti_system.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/progression_links.h"

namespace Game::RetentionLayer::Features {
namespace {

using Noti = Notification::NotiSystem;

// SetupData gives each type listed here an Inactive property, so a feature absent from the record
// still has a status to show.
constexpr Type kAllTypes[] = {Type::UnlockEquipment,      Type::UnlockTalent,     Type::UnlockAdventure,
                              Type::UnlockSevenDaysQuest, Type::UnlockShop,       Type::UnlockChapterPack,
                              Type::UnlockPrivilegeCard,  Type::UnlockIdleReward, Type::UnlockAlchemist};

// An absent entry and a Claimed one both count as not active.
bool IsActive(const Data& data, Type type) {
    const auto it = data.features.find(type);
    return it != data.features.end() && it->second == Status::Active;
}

}  // namespace

void API::Initialize() {
    InitializeRecord();
    SetupData();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
    SetupData();
}

void API::Dispose() {
    if (finishedFeature_) finishedFeature_->Clear();
    finishedFeature_.reset();
    auto& map = Noti::Features::FeatureProperties();
    // Entries may be null, since indexing the map creates an empty one.
    for (auto& [type, property] : map)
        if (property) property->Dispose();
    map.clear();
}

void API::SetupData() {
    auto& map = Noti::Features::FeatureProperties();
    for (const Type type : kAllTypes) map[type] = std::make_shared<Noti::StatusProperty>(Status::Inactive);
    const auto& data = Record(kName);
    // Runs after the defaults, so the recorded statuses replace Inactive.
    for (const auto& [type, status] : data.features) SetProperty(type, status);
    finishedFeature_ = std::make_shared<platform::Event<Type>>();
    if (IsActive(data, Type::UnlockSevenDaysQuest))
        ProgressionLinks::Call(ProgressionLinks::startSevenDaysQuest);
    if (IsActive(data, Type::UnlockIdleReward)) ProgressionLinks::Call(ProgressionLinks::startIdleRewards);
    // From chapter 3 on this can call the two start links a second time, so they have to bear
    // repeated calls.
    OnCampaignUnlocked(Campaigns::API::GetHighestUnlockedCampaignChapter());
}

bool API::IsHasMechanic(Type type) {
    return IsActive(Record(kName), type);
}

// emplace leaves an existing entry alone: a Claimed feature stays Claimed, and the result is then
// false.
bool API::StoreActive(Data& data, Type type) {
    return data.features.emplace(type, Status::Active).second;
}

void API::ActiveFeature(Type type) {
    auto& data = Record(kName);
    StoreActive(data, type);
    Slot::Save();
    // Publishes what is stored, not Active, so a Claimed feature is not shown as active again.
    SetProperty(type, data.features[type]);
}

void API::ActiveFeatures(const std::vector<Type>& types) {
    auto& data = Record(kName);
    for (const Type type : types) {
        StoreActive(data, type);
        SetProperty(type, data.features[type]);
    }
    // One save for the whole list, where calling ActiveFeature for each would save every time.
    Slot::Save();
}

// The steps add up: chapter 2 brings the chapter pack and the alchemist, 3 adds the seven days
// quest and the idle reward, 4 and above the privilege card. A jump straight to 5 therefore
// unlocks all of them.
void API::OnCampaignUnlocked(int32_t chapterId) {
    if (chapterId < 2) return;
    ActiveFeature(Type::UnlockChapterPack);
    ActiveFeature(Type::UnlockAlchemist);
    if (chapterId == 2) return;
    ActiveFeature(Type::UnlockSevenDaysQuest);
    // Not always true after the line above: a quest already Claimed stays so and must not be
    // started again.
    if (IsHasMechanic(Type::UnlockSevenDaysQuest))
        ProgressionLinks::Call(ProgressionLinks::startSevenDaysQuest);
    ActiveFeature(Type::UnlockIdleReward);
    if (IsHasMechanic(Type::UnlockIdleReward)) ProgressionLinks::Call(ProgressionLinks::startIdleRewards);
    if (chapterId >= 4) ActiveFeature(Type::UnlockPrivilegeCard);
}

void API::OnFinishedCampaign(int32_t) {
    // Any finished campaign unlocks the talents; the check spares a save on every later one.
    if (!IsHasMechanic(Type::UnlockTalent)) ActiveFeature(Type::UnlockTalent);
}

void API::FinishSevenDaysQuests() {
    auto& data = Record(kName);
    const auto it = data.features.find(Type::UnlockSevenDaysQuest);
    if (it == data.features.end()) return;
    it->second = Status::Claimed;
    Slot::Save();
    SetProperty(Type::UnlockSevenDaysQuest, Status::Claimed);
    // Raised last, so listeners already find Claimed in both the record and the property.
    FinishedFeature().Invoke(Type::UnlockSevenDaysQuest);
}

bool API::IsDisplayedFeature(Type type) {
    const auto& cache = Record(kName).cacheFeatures;
    return std::find(cache.begin(), cache.end(), type) != cache.end();
}

void API::DisplayFeature(Type type) {
    Record(kName).cacheFeatures.push_back(type);
    Slot::Save();
}

platform::Subscription API::WhenActive(Type type, std::function<void()> onActive) {
    auto& map = Noti::Features::FeatureProperties();
    auto& property = map[type];
    // Lets a caller subscribe to a type that has no property yet.
    if (!property) property = std::make_shared<Noti::StatusProperty>(Status::Inactive);
    return property->Subscribe([onActive = std::move(onActive)](const Status& status) {
        // Changes to Inactive or Claimed are passed over, and so is an empty callback.
        if (status == Status::Active && onActive) onActive();
    });
}

platform::Event<Type>& API::FinishedFeature() {
    // Created on demand, so the event can also be used before SetupData or after Dispose.
    if (!finishedFeature_) finishedFeature_ = std::make_shared<platform::Event<Type>>();
    return *finishedFeature_;
}

void API::SetProperty(Type type, Status status) {
    auto& property = Noti::Features::FeatureProperties()[type];
    // An existing property is updated in place, which keeps its subscribers; only a missing one is
    // created.
    if (property)
        property->SetValue(status);
    else
        property = std::make_shared<Noti::StatusProperty>(status);
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    Dispose();
    Slot::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::Features
