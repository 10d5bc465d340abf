#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/days_config.h"
#include "config/tables/meta/quest_config.h"
#include "config/tables/meta/rewards_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/progression/features_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/seven_days/seven_day_quest_popup.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/testing/hero_fixture.h"
#include "meta/testing/offers_fixture.h"
#include "meta/testing/quest_bindings.h"

namespace Game::RetentionLayer::Testing {

// The quest table and the event's day and track tables into the current set (the shipped ones
// when a text is empty).
inline void InstallSevenDaysTables(std::string days = {}, std::string track = {}) {
    if (days.empty()) days = ShippedTableText("Configuration/Quests/SevenDays/DaysConfig");
    if (track.empty()) track = ShippedTableText("Configuration/Quests/SevenDays/RewardsConfig");
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->Quests.Config = CsvTable<Config::QuestConfig>(ShippedTableText("Configuration/Quests/Quest"));
    set->Quests.SevenDays.DaysConfig = CsvTable<Config::DaysConfig>(days);
    set->Quests.SevenDays.RewardsConfig = CsvTable<Config::RewardsConfig>(track);
    Config::Loader::Install(set);
}

// The offers fixture with the quest engine, the event's tables and its record on the same store,
// the event's feature unlocked and the event popup's recording stand-in loaded (not shown).
class SevenDaysFixture : public OffersFixture {
protected:
    using Event = SevenDaysQuestSystems::API;
    using Popup = SevenDaysQuestSystems::RecordingSevenDayQuestPopup;

    void SetUp() override {
        OffersFixture::SetUp();
        InstallSevenDaysTables();
        // The combat-power quests read the hero's highest power.
        InstallHeroTables();
        BindHeroRecords(*queue);
        InstallHeroPorts();
        StartHero();
        StartClockAndMail();
        QuestSystems::API::Initialize();
        BindEvent();
        Features::API::Initialize();
        Features::API::ActiveFeature(FeaturesType::UnlockSevenDaysQuest);
        popup = std::make_shared<Popup>();
        popups->views[GameSystem::PopupIndex::SevenDayQuest] = popup;
    }
    void TearDown() override {
        popup->Hide();
        popup.reset();
        Event::ResetForTesting();
        QuestSystems::API::ResetForTesting();
        UninstallHeroPorts();
        ResetHeroRecords();
        OffersFixture::TearDown();
    }
    void BindEvent() {
        Event::Slot::ResetForTesting();
        Event::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<SevenDaysQuestSystems::Data>>(
                "SevenDaysQuestData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }
    // As a new start of the game finds the store: the live quests, the clock and the event gone.
    void RestartGame() {
        Event::ResetForTesting();
        QuestSystems::API::ResetForTesting();
        Noti::Initialize();
        Restart();
        BindHeroRecords(*queue);
        StartHero();
        StartClockAndMail();
        QuestSystems::API::Initialize();
        BindEvent();
        Features::API::Initialize();
    }
    static void StartClockAndMail() {
        Timers::Initialize();
        Mails::API::Initialize();
    }
    static void StartHero() {
        Talents::API::Initialize();
        Progressions::Classes::API::Initialize();
        Progressions::Equipments::API::Initialize();
    }
    static Event& EventApi() { return Event::Instance(); }
    static SevenDaysQuestSystems::Data& Record() { return *Event::Slot::Get(); }
    // The meta clock's ticks, a second at a time, with the device clock moving along.
    void Run(Quendar::Core::TickSpan span) {
        using namespace std::chrono_literals;
        for (auto left = span; left > Quendar::Core::TickSpan::zero(); left -= 1s) {
            device.Advance(1s);
            Timer::Instance().Tick(1s);
        }
    }
    void RunUntil(Quendar::Core::DateTime time) { Run(time - Timer::Instance().Now()); }
    // The days open, by their number (1 for the first).
    std::vector<int> OpenDays() const {
        std::vector<int> open;
        const auto& stacks = Event::Slot::Get()->questStacks;
        for (size_t i = 0; i < stacks.size(); ++i)
            if (stacks[i].status == Status::Active) open.push_back(static_cast<int>(i) + 1);
        return open;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& shown : toasts->shown) texts.push_back(shown.Description);
        return texts;
    }
    int32_t Diamonds() const { return Inventories::GetResource(ResourceType::Currency, Id(1)); }

    QuestBindings bindings;
    std::shared_ptr<Popup> popup;
};

}  // namespace Game::RetentionLayer::Testing
