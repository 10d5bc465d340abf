// The whole snapshot of a fixed player, byte for byte against the committed text, so that any
// change to what leaves the device shows up as a reviewable difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/persistence/player_members.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/persistence/testing/persistence_fixture.h"
#include "accounts/record_store/account_records.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "meta/progression/progression_links.h"
#include "meta/testing/quest_bindings.h"
#include "platform/assets/file_asset_store.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/random_state.h"
#include "run/register_bindings.h"
#include "stage_events/headless/new_run_record.h"

namespace Game::Accounts {
namespace {

namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;
using RetentionLayer::Accounts::Slot;

const fs::path kGolden =
    fs::path(CLAWRUN_SOURCE_DIR) / "src/accounts/persistence/testdata/snapshot_golden.json";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SnapshotGoldenTest : public Testing::PersistenceFixture {
protected:
    // The fifteen-day event's quests need their logic registered to be in its record.
    RetentionLayer::Testing::QuestBindings bindings_;

    void SetUp() override {
        // The run is built over the shipped tables; the fixture's own tables go on top of them.
        const platform::FileAssetStore assets(platform::FileAssetStore::FindDefaultRoot());
        Config::Loader::Install(Config::Loader::BuildSet(assets));
        PersistenceFixture::SetUp();
        // The idle rewards seed their stream from the time since the start: fixed here.
        RandomState::SetClockForTesting([] { return 12345; });
        // A new player's run of class 1 on a fixed seed, built before the meta start-up puts the
        // game's own ports in place; its starting spell needs the spells' logic registered.
        namespace Headless = Gameplay::StageEvents::Headless;
        Gameplay::RegisterBindings();
        Quendar::Core::TypeBinder::Binded<ISpellLogic>::Init(std::make_shared<Config::SpellLogicBinder>());
        Headless::InstallNewPlayerMetaServices(1);
        GuidProvider::Restart();
        const auto run = Headless::NewRunRecord({1, 7, 0, 0});
        Headless::ResetNewPlayerMetaServices();
        Start();
        // The idle rewards and the fifteen-day event start once unlocked: started here, so that
        // every record is in the snapshot.
        RetentionLayer::ProgressionLinks::startIdleRewards();
        RetentionLayer::ProgressionLinks::startSevenDaysQuest();
        BaseGameplayModeApi::SetData(run);
        auto& account = *Slot::Get();
        account.iapCounter = {{"Account_pack_chap_000", 2}, {"LimitedEvent_battle_pass_7d_event", 1}};
        account.email = "player@example.com";
        account.displayName = "Claw Hero";
        Slot::Save();
    }
    void TearDown() override {
        PersistenceFixture::TearDown();
        RandomState::SetClockForTesting(nullptr);
        Quendar::Core::TypeBinder::Binded<ISpellLogic>::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<ISpellLogic>::ResetForTesting();
    }
};

TEST_F(SnapshotGoldenTest, TheSnapshotOfAFixedPlayerIsTheCommittedText) {
    const std::string text = SaveOperations::GetSerializedSaveData();
    const Ordered snapshot = Ordered::parse(text);
    std::vector<std::string> members;
    for (const auto& [key, value] : snapshot["player"].items()) members.push_back(key);
    std::vector<std::string> all;
    for (const PlayerMember& row : PlayerMembers()) all.push_back(row.name);
    EXPECT_EQ(members, all) << "every player record is in the snapshot";

    for (const char* secret : {"player@example.com", "Claw Hero"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    const std::string golden = ReadAll(kGolden);
    ASSERT_FALSE(golden.empty()) << "no golden text at " << kGolden.string();
    if (text != golden) {
        // Beside the test binary, never in the source tree: copy it over the golden once reviewed.
        const fs::path actual =
            fs::read_symlink("/proc/self/exe").parent_path() / "snapshot_golden.actual.json";
        std::ofstream(actual, std::ios::binary) << text;
        ADD_FAILURE() << "The snapshot differs from " << kGolden.string() << "; the actual text is in "
                      << actual.string();
    }
}

}  // namespace
}  // namespace Game::Accounts
