#include "meta/runtime/run_port_adapters.h"

#include <chrono>
#include <memory>

#include "kit/addresses/resource_utils.h"
#include "meta/adverts/ads_service.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/mailbox/mails_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/progression/analytics_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta/progression/tutorials_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/talents/talents_api.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Api {
namespace {
using Inventories = RetentionLayer::Economy::Inventories::API;

// Until the app-wide toast lands, toasts go to the console.
class ConsoleToastNotification final : public IToastNotification {
public:
    void Show(const State& state) override { platform::Console::Log("toast: " + state.Description); }
};
}  // namespace

bool InventoriesWallet::CanAfford(const Resource& resource) const {
    return Inventories::CanAfford(resource);
}

void InventoriesWallet::Spend(const Resource& resource) {
    Inventories::Spend(resource);
}

void InventoriesPort::AddResource(const Resource& resource) {
    Inventories::AddResource(resource);
}

GameSystem::LevelInfo ExperiencesPort::GetLevelInfo(
    int32_t currentExp, const std::vector<std::pair<int32_t, int32_t>>& levels) const {
    return RetentionLayer::Experiences::API::GetLevelInfo(currentExp, levels);
}

bool TutorialsPort::IsFinishTutorial(RetentionLayer::TutorialsType type) const {
    return RetentionLayer::Tutorials::API::IsFinishTutorial(type);
}

bool FeaturesPort::IsHasMechanic(RetentionLayer::FeaturesType type) const {
    return RetentionLayer::Features::API::IsHasMechanic(type);
}

void SharedTimerPort::RegisterListener(const std::string& key, double seconds,
                                       std::function<void()> onFinish) {
    const auto span =
        std::chrono::duration_cast<RetentionLayer::Timers::TickSpan>(std::chrono::duration<double>(seconds));
    (void)RetentionLayer::Timers::Timer::Instance().RegisterListener(key, {span, std::move(onFinish)});
}

void SharedTimerPort::UnregisterListener(const std::string& key) {
    RetentionLayer::Timers::Timer::Instance().UnregisterListener(key);
}

void TutorialsPort::FinishTutorial(RetentionLayer::TutorialsType type) {
    RetentionLayer::Tutorials::API::FinishTutorial(type);
}

void RunAnalyticsPort::CampaignRunCompeted(const BaseGameplayModeData& data) {
    RetentionLayer::Analytics::API::CampaignRunCompeted(data);
}

void RunPortAdapters::InstallStandIns() {
    using GameSystem::Port;
    if (!Port<GameSystem::IHomeSettingOperations>::IsInstalled())
        Port<GameSystem::IHomeSettingOperations>::Install(
            std::make_shared<GameSystem::RecordingHomeSettingOperations>());
    if (!Port<GameSystem::IPrivilegeCardsApi>::IsInstalled())
        Port<GameSystem::IPrivilegeCardsApi>::Install(
            std::make_shared<RetentionLayer::PrivilegeCards::PrivilegeCardsPort>());
    // The grants and purchases mail into the mailbox on the save file (a mode or test that
    // installed its own port keeps it).
    if (!RetentionLayer::Mails::Links::IsInstalled())
        RetentionLayer::Mails::Links::Install(std::make_shared<RetentionLayer::Mails::MailboxLinks>());
    if (!Port<GameSystem::IPopupController>::IsInstalled())
        Port<GameSystem::IPopupController>::Install(std::make_shared<GameSystem::RecordingPopupController>());
    if (!Port<GameSystem::ITutorialsController>::IsInstalled())
        Port<GameSystem::ITutorialsController>::Install(
            std::make_shared<GameSystem::RecordingTutorialsController>());
    // The quest engine takes the features' quest trigger before any of them can send an event.
    RetentionLayer::QuestSystems::API::Initialize();
    // The idle rewards start late, from the feature unlocks and the tutorials, so their links
    // are in place before the start-up runs.
    RetentionLayer::ProgressionLinks::startIdleRewards = &RetentionLayer::Idles::API::Initialize;
    // The fifteen-day event starts from the feature unlocks too; a test that counts its starts
    // keeps its own link.
    if (!RetentionLayer::ProgressionLinks::startSevenDaysQuest)
        RetentionLayer::ProgressionLinks::startSevenDaysQuest = [] {
            // The start-up starts it before Install: its combat-power quests read the hero's
            // highest power through the run's equipment port at their registration.
            using EquipmentsPort = RetentionLayer::Progressions::Equipments::EquipmentsPort;
            if (!GameSystem::Port<GameSystem::IEquipmentsApi>::IsInstalled())
                GameSystem::Port<GameSystem::IEquipmentsApi>::Install(std::make_shared<EquipmentsPort>());
            RetentionLayer::SevenDaysQuestSystems::API::Instance().Initialize();
        };
    RetentionLayer::ProgressionLinks::unlockIdleReward = [](int32_t chapterId) {
        (void)RetentionLayer::Idles::API::UnlockReward(chapterId);
    };
    // Tests keep this stand-in; the start-up's Install puts the game's advert service in its place.
    if (!Port<GameSystem::IAdsService>::IsInstalled())
        Port<GameSystem::IAdsService>::Install(std::make_shared<GameSystem::RecordingAdsService>());
    if (!ToastNotification::IsInstalled())
        ToastNotification::Install(std::make_shared<ConsoleToastNotification>());
}

void RunPortAdapters::Install() {
    Wallet::Install(std::make_shared<InventoriesWallet>());
    GameSystem::Port<GameSystem::IInventoriesApi>::Install(std::make_shared<InventoriesPort>());
    GameSystem::Port<GameSystem::IExperiencesApi>::Install(std::make_shared<ExperiencesPort>());
    GameSystem::Port<GameSystem::ITutorialsApi>::Install(std::make_shared<TutorialsPort>());
    GameSystem::Port<GameSystem::IFeaturesApi>::Install(std::make_shared<FeaturesPort>());
    GameSystem::Port<GameSystem::ISharedTimerApi>::Install(std::make_shared<SharedTimerPort>());
    GameSystem::Port<GameSystem::IResourceOperations>::Install(
        std::make_shared<RetentionLayer::Economy::GResources::Operations::RunResourceOperations>());
    ResourceUtils::Economy::SetRarityRule(
        &RetentionLayer::Economy::GResources::Operations::ResourceOperations::GetRarity);
    Game::Analytics::API::Install(std::make_shared<RunAnalyticsPort>());
    // The day loop's adverts through the game's watch-advert confirmation.
    GameSystem::Port<GameSystem::IAdsService>::Install(std::make_shared<Ads::AdsServicePort>());
    // The hero's equipment, talents and classes: the stat totals and the run's class read these.
    GameSystem::Port<GameSystem::IEquipmentsApi>::Install(
        std::make_shared<RetentionLayer::Progressions::Equipments::EquipmentsPort>());
    GameSystem::Port<GameSystem::ITalentsApi>::Install(
        std::make_shared<RetentionLayer::Talents::TalentsPort>());
    GameSystem::Port<GameSystem::IClassesApi>::Install(
        std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
}

}  // namespace Game::Api
