#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "accounts/record_store/runtime_database.h"
#include "app/gallery/pages.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "kit/audio/g_audio.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/progression/features_api.h"
#include "meta/runtime/register_bindings.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/talents/talents_api.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_missions.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_layout_readers.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_popup.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_rewards.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tween/tween_manager.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace SevenDayScreens {

namespace Screens = Frontend::UI::Popup::SevenDays;
namespace Event = RetentionLayer::SevenDaysQuestSystems;
using Game::Status;
constexpr const char* kAddress = "layouts/popups/seven_day_quest_popup";

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// A fresh player in memory with the event started; the store is never written to disk (and never
// destroyed: at exit it would flush through tables already gone).
void StartEvent() {
    static platform::MemorySaveDataStore& store = *new platform::MemorySaveDataStore();
    static platform::SaveQueue& queue = *new platform::SaveQueue(store);
    if (!Config::Loader::Equipments::EquipmentConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    static platform::NullSoundManager sound;
    if (!GameSystem::Audio::AudioShortcut::IsInitialized())
        GameSystem::Audio::AudioShortcut::Initialize(sound);
    Accounts::RuntimeDatabase::Initialize(queue);
    Api::RunPortAdapters::InstallStandIns();
    // The missions' texts and progress come from their quest conditions.
    using Quendar::Core::TypeBinder::Binded;
    if (!Binded<IQuest>::IsInitialized()) {
        RetentionLayer::RegisterBindings();
        Binded<IQuest>::Init(std::make_shared<Config::QuestBinder>());
        Binded<IQuestProgression>::Init(std::make_shared<Config::QuestProgressionBinder>());
        Binded<IQuestLocalize>::Init(std::make_shared<Config::QuestLocalizeBinder>());
    }
    Api::RuntimeApi::Initialize();
    // The combat-power missions read the hero's three features through the run's ports.
    using namespace GameSystem;
    namespace Retention = RetentionLayer;
    if (!Port<IEquipmentsApi>::IsInstalled())
        Port<IEquipmentsApi>::Install(
            std::make_shared<Retention::Progressions::Equipments::EquipmentsPort>());
    if (!Port<ITalentsApi>::IsInstalled())
        Port<ITalentsApi>::Install(std::make_shared<Retention::Talents::TalentsPort>());
    if (!Port<IClassesApi>::IsInstalled())
        Port<IClassesApi>::Install(std::make_shared<Retention::Progressions::Classes::ClassesPort>());
    RetentionLayer::Features::API::ActiveFeature(RetentionLayer::FeaturesType::UnlockSevenDaysQuest);
    Event::API::Instance().Initialize();
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Screens::RegisterSevenDayQuestLayoutReaders();
}

Event::Data& Record() {
    return *Event::API::Slot::Get();
}

// The popup in `column` of `of`, set up and shown as the controller does, its motions run out.
Screens::SevenDayQuestPopup* Open(platform::GameObject* root, int column, int of) {
    platform::GameObject* at = PageColumn(root, column, of, "Moment", "gallery/seven_day_quest");
    auto* popup =
        platform::LayoutLoader::Instantiate(kAddress, at)->GetComponent<Screens::SevenDayQuestPopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    Steps(2);
    auto setup = popup->SetupAsync(nullptr, {});
    Steps(2);
    auto shown = popup->ShowAsync({});
    Steps(60);
    return popup;
}

// Motions run out, and the countdown held at a fixed time left so the page reads the same on
// every run (the event ends at a day's turn, whatever the hour it was drawn at).
void Settle(Screens::SevenDayQuestPopup* popup) {
    Steps(60);
    platform::TweenManager::Main().KillAll(true);
    popup->timerCountdown->StopTime();
    popup->timerCountdown->UpdateTime(std::chrono::hours(24 * 14 + 9) + std::chrono::minutes(30));
    Steps(1);
}

// Three days open; the first mixes an unclaimed, a claimed and an active mission. Left: that day;
// right: a locked day chosen.
platform::GameObject* BuildMissions() {
    StartEvent();
    for (size_t i = 0; i < 3 && i < Record().questStacks.size(); ++i)
        Record().questStacks[i].status = Status::Active;
    auto& first = Record().questStacks[0].quests;
    if (first.size() >= 3) {
        first[0].status = Status::Unclaimed;
        first[0].progress = 20;
        first[1].status = Status::Claimed;
        first[2].status = Status::Active;
    }
    platform::GameObject* root = PageCanvas("SevenDayMissionsPage", "#3A4A5CFF", 2160);
    Screens::SevenDayQuestPopup* open = Open(root, 0, 2);
    open->containerDays->OnDayChanged(0, open->containerDays->days[0]);
    Settle(open);
    Screens::SevenDayQuestPopup* locked = Open(root, 1, 2);
    // As a tap on day 7 (the button's own click sound left out).
    locked->containerDays->OnDayChanged(6, locked->containerDays->days[6]);
    Settle(locked);
    return root;
}

// The reward track at 100 XP: premium locked, then unlocked as a purchase on the tab shows it.
platform::GameObject* BuildRewards() {
    StartEvent();
    Event::API::Instance().AddXp(100 - Event::API::Instance().GetXp());
    platform::GameObject* root = PageCanvas("SevenDayRewardsPage", "#3A4A5CFF", 2160);
    // The unlocked moment first: the purchase's class-wide notice reaches every locked cell
    // listening then, so the locked moment is built after it.
    Screens::SevenDayQuestPopup* unlocked = Open(root, 1, 2);
    unlocked->containerToggles->ToggleOf(Screens::ToggleType::Rewards)->SetOn(true, true);
    Steps(30);
    unlocked->operations()->Rewards().UnlockPremium();
    unlocked->UpdateUIWhenPurchasePremium(true);
    Settle(unlocked);
    Screens::SevenDayQuestPopup* locked = Open(root, 0, 2);
    locked->containerToggles->ToggleOf(Screens::ToggleType::Rewards)->SetOn(true, true);
    Settle(locked);
    return root;
}

}  // namespace SevenDayScreens

std::vector<GalleryPage> SevenDayQuestPages() {
    return {
        {"seven_day_missions", 1080, 1080, SevenDayScreens::BuildMissions},
        {"seven_day_rewards", 1080, 1080, SevenDayScreens::BuildRewards},
    };
}

}  // namespace Game::App::Gallery
