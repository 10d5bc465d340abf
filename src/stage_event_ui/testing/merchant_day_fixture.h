/*
 * Builds the whole world a merchant test needs and takes it down again. OpenMerchantDay opens the
 * popup root, installs recording services, fills the item-usage, event and feature registries and
 * makes the run; EnterStore then drives the merchant on that run until its choice has been picked.
 * The registries and service ports are shared by the whole process, so TearDown has to clear each
 * one or the next test would start with leftovers. The currency helpers and Membership read
 * through the run and work only after OpenMerchantDay.
 */
#pragma once

// A merchant day on a new run of the shipped tables, its store opened through the real popup
// controller: the set-up of the merchant's and the upgrade store's tests.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/tables/battle/item_config.h"
#include "platform/frame_loop.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/player_entity.h"
#include "run/item_usage.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event_state_data.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"
#include "stage_events/contract/recording_stage_event_executer.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/events/merchant.h"
#include "stage_events/headless/new_run_record.h"

namespace Game::StageEventPopups::Testing {

class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

class MerchantDayFixture : public StageEventPopupFixture {
protected:
    void OpenMerchantDay(std::vector<Navigation::Popup::PopupIndex> indices) {
        using namespace Quendar::Core::TypeBinder;
        // Comes first because it loads the shipped tables, which the item loop below reads.
        OpenRoot(std::move(indices));
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        ads = std::make_shared<GameSystem::RecordingAdsService>();
        GameSystem::Port<GameSystem::IAdsService>::Install(ads);
        // Every shipped item has a usage that does nothing: the merchant offers only items with one.
        std::set<std::string> usages;
        // Several items may share a trigger action. The set's insert reports whether the name is
        // new, so each name is registered once, and items with an empty one are skipped.
        for (const auto& [id, item] : Config::Loader::ItemConfig()->Records())
            if (!item.triggerAction.empty() && usages.insert(item.triggerAction).second)
                Binder<IItemUsage>::Register<NoUsage>(item.triggerAction);
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
        Gameplay::StageEvents::Headless::InstallNewPlayerMetaServices(1);
        GuidProvider::Restart();
        // Made after the meta services are installed and the guid provider is restarted.
        run = Gameplay::StageEvents::Headless::NewRunRecord({1, 7, 0, 4});
        Gameplay::StageEvents::RegisterStageEvent<StageEvents::Merchant>();
        Binder<IFeature>::Register<StageEvents::Merchant::GoldMemberShip>(
            StageEvents::Merchant::GoldMemberShip::KEY);
        // Binded is initialised after the merchant and its membership feature have been registered
        // with their binders.
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
        Binded<IFeature>::Init(std::make_shared<Config::FeatureBinder>());
        merchant = std::dynamic_pointer_cast<StageEvents::Merchant>(Binded<IStageEvent>::Get("Merchant"));
        // A failed ASSERT returns from this helper alone, not from the test that called it.
        ASSERT_NE(merchant, nullptr);
        // Made once the merchant is registered, so the run holds its membership record.
        run->stageEventData = std::make_shared<StageEventStateData>();
        ASSERT_NE(StageEvents::Merchant::GoldMemberShip::Record(*run), nullptr);
        SetCoins(300);
    }
    void TearDown() override {
        using namespace Quendar::Core::TypeBinder;
        // The fixture lets go of its merchant before the registries are reset, and the base
        // TearDown runs last because it closes the popup root and drops the tables.
        merchant.reset();
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        Binded<IFeature>::ResetForTesting();
        Binder<IFeature>::ResetForTesting();
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
        GameSystem::Port<GameSystem::IAdsService>::ResetForTesting();
        ToastNotification::ResetForTesting();
        Gameplay::StageEvents::Headless::ResetNewPlayerMetaServices();
        GuidProvider::Restart();
        StageEventPopupFixture::TearDown();
    }

    // Enters the day (its offers drawn) and picks the store.
    void EnterStore() {
        merchant->Inject(*run, executer, world);
        auto enter = merchant->EnterAsync(nullptr, {});
        // 0.1 s is 20 frames of 0.005 s, within which entering has to finish.
        Run(0.1);
        ASSERT_TRUE(enter.IsCompleted());
        // The task is kept without asserting that it has completed; the 200 frames that follow
        // give the store time to open.
        store = merchant->SelectAsync({Gameplay::StageEvents::ChoiceIndex(0)}, {});
        Run(1.0);
    }
    void SetCoins(int32_t amount) {
        auto& inventory = run->player->Inventory();
        // The inventory is changed by a difference: to reach 300 from 120 it adds 180, and from
        // 500 it adds -200.
        inventory.AddCurrency(CurrencyType::Coin, amount - inventory.GetCurrencyAmount(CurrencyType::Coin));
    }
    void SetGems(int32_t amount) {
        auto& inventory = run->player->Inventory();
        inventory.AddCurrency(CurrencyType::PerkGem,
                              amount - inventory.GetCurrencyAmount(CurrencyType::PerkGem));
    }
    int32_t Coins() const { return run->player->Inventory().GetCurrencyAmount(CurrencyType::Coin); }
    // The dereference relies on OpenMerchantDay having asserted that the record exists.
    StageEventFeatureData& Membership() { return *StageEvents::Merchant::GoldMemberShip::Record(*run); }

    std::shared_ptr<BaseGameplayModeData> run;
    Gameplay::StageEvents::RecordingStageEventExecuter executer;
    RecordingCombatWorld world;
    std::shared_ptr<StageEvents::Merchant> merchant;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<GameSystem::RecordingAdsService> ads;
    // Declared last, so it is destroyed before the run, world and executer it was started with.
    platform::Task<> store;
};

}  // namespace Game::StageEventPopups::Testing
