/*
 * Drives the quest engine through the account features themselves instead of hand-made events:
 * gained experience, an equipped weapon and an unlocked talent must each reach the quest that
 * watches them. The fixture puts the quest table in place, wires the runtime and registers three
 * quests whose records the test owns. Each feature call runs synchronously into the engine, which
 * updates those records, shows toasts and raises events, so the results can be checked straight
 * after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "meta/quests/quest_systems_api.h"
#include "meta/runtime/runtime_api.h"
#include "meta/talents/talents_api.h"
#include "meta/testing/meta_start_fixture.h"
#include "meta/testing/quest_bindings.h"
#include "run/mode/ports/toast_notification.h"

namespace Game::RetentionLayer::QuestSystems {
namespace {

// The meta features' real quest events, on the shipped quest, hero and wallet tables.
class QuestSendersTest : public Testing::MetaStartFixture {
protected:
    void SetUp() override {
        MetaStartFixture::SetUp();
        std::ifstream in(std::string(CLAWRUN_SOURCE_DIR) + "/data/Configuration/Quests/Quest.csv");
        std::stringstream text;
        text << in.rdbuf();
        auto table = std::make_shared<Config::QuestConfig>();
        table->serializerType = decltype(table->serializerType)::Csv;
        table->Import(text.str());
        // The copy keeps the other tables and swaps only the quest table. It must be installed
        // before a record is created, because creation looks up the quest's row.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->Quests.Config = table;
        Config::Loader::Install(set);
        ToastNotification::Install(toast);
        Api::RuntimeApi::Initialize();
        Api::RunPortAdapters::Install();
        records.reserve(3);  // the live quests point into it
        for (const int32_t id : {10, 13, 16}) records.push_back(API::CreateNewQuestData(0, id));
        // No provider is given, so the checks rest on records, toasts and events, not on saves.
        for (auto& record : records) API::Register(Quest::Create(record, nullptr));
        changed = API::ChangedQuest().Subscribe([this](const std::shared_ptr<Quest>& q) {
            events.push_back("changed " + std::to_string(q->QuestData().id));
        });
    }
    void TearDown() override {
        changed.Dispose();
        API::ResetForTesting();
        ToastNotification::ResetForTesting();
        MetaStartFixture::TearDown();
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& shown : toast->shown) texts.push_back(shown.Description);
        return texts;
    }

    Testing::QuestBindings bindings;
    std::shared_ptr<RecordingToastNotification> toast = std::make_shared<RecordingToastNotification>();
    std::vector<QuestDataRecord> records;
    std::vector<std::string> events;
    platform::Subscription changed;
};

TEST_F(QuestSendersTest, LevelEquipmentAndTalentEventsAdvanceTheirQuests) {
    Inventories::AddResource(Resource::Exp(ExperienceType::Account, 152));  // account level 3
    // Completion retires the quest from the engine, but the status remains readable in the test's
    // own record.
    EXPECT_EQ(records[0].status, Status::Unclaimed);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Reach account level 3"});

    using Equipments = Progressions::Equipments::API;
    const auto weapon = Equipments::Create(103, EquipmentRarity::Common);
    Equipments::Add(weapon);
    ASSERT_FALSE(Equipments::Equip(0, weapon.guid).IsErr());  // power 1100 of 1200
    // 1100 is short of the goal of 1200, so the quest stays Inactive and is reported as changed,
    // not completed.
    EXPECT_EQ(records[1].status, Status::Inactive);
    EXPECT_NE(std::find(events.begin(), events.end(), "changed 13"), events.end());

    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 500));
    ASSERT_FALSE(Talents::API::UnlockTalent(TalentType::Core, 1).IsErr());
    EXPECT_EQ(records[2].status, Status::Unclaimed);
    // The whole list is compared, so this also shows that quest 13 raised no toast and quest 10
    // raised only one.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Reach account level 3", "Unlock talents: 1"}));
}

}  // namespace
}  // namespace Game::RetentionLayer::QuestSystems
