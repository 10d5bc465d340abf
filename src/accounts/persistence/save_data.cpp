/*
 * Gathers the live records into one snapshot and writes it as a single JSON text. FromSavedData
 * only shares the records, while the counters and the time are fixed at that moment; ToJson
 * serializes the records later, so a record changed in between goes out changed. The player
 * records are written by walking the PlayerMembers table, which decides their names and order.
 */
#include "accounts/persistence/save_data.h"

#include <utility>

#include "accounts/persistence/player_members.h"
#include "meta/time/timer.h"
#include "platform/json/type_registry.h"

namespace Game::Accounts {
namespace {

// Quotes and escapes the text. Bytes that are not UTF-8 are replaced, where the default handler
// would throw.
std::string JsonString(const std::string& text) {
    return platform::json::Json(text).dump(-1, ' ', false, platform::json::Json::error_handler_t::replace);
}

}  // namespace

std::string CountersText(const std::map<std::string, int32_t>& counters) {
    // Starts as an object, not as the default null, so that no counters give "{}".
    platform::json::Json object = platform::json::Json::object();
    for (const auto& [key, count] : counters) object[key] = count;
    // A key that is not UTF-8 is repaired rather than failing the whole snapshot.
    return object.dump(-1, ' ', false, platform::json::Json::error_handler_t::replace);
}

SaveData SaveData::FromSavedData(
    const std::shared_ptr<AccountRecord>& accounts, std::shared_ptr<RunRecord> runData,
    std::shared_ptr<ChapterPacksRecord> chapterPack, std::shared_ptr<StaminaRecord> stamina,
    std::shared_ptr<InventoryRecord> inventory, std::shared_ptr<FeatureFlagsRecord> featureFlags,
    std::shared_ptr<GachaRecord> gacha, std::shared_ptr<PrivilegeCardRecord> privilegeCard,
    std::shared_ptr<ClassesRecord> classData, std::shared_ptr<EquipmentsRecord> equipment,
    std::shared_ptr<CampaignsRecord> campaigns, std::shared_ptr<IdlesRecord> idleData,
    std::shared_ptr<ProgressionsRecord> progression, std::shared_ptr<RotatingChestsRecord> rotatingChest,
    std::shared_ptr<SevenQuestsRecord> sevenQuests, std::shared_ptr<ShopsRecord> shops,
    std::shared_ptr<TimersRecord> timers, std::shared_ptr<TutorialsRecord> tutorials,
    std::shared_ptr<DataCollectionsRecord> userDataCollection, std::shared_ptr<MailsRecord> mails) {
    SaveData save;
    // Without an account the id stays absent and the counters keep their default "{}".
    if (accounts) {
        save.UserId = accounts->id;
        save.IapData = CountersText(accounts->iapCounter);
    }
    save.InventoryData = std::move(inventory);
    auto& player = save.PlayerData;
    player.CampaignRun = std::move(runData);
    player.ChapterPacks = std::move(chapterPack);
    player.StaminaData = std::move(stamina);
    player.FeatureFlags = std::move(featureFlags);
    player.Gacha = std::move(gacha);
    player.PrivilegeCard = std::move(privilegeCard);
    player.ClassProgressions = std::move(classData);
    player.Equipments = std::move(equipment);
    player.Campaigns = std::move(campaigns);
    player.Idles = std::move(idleData);
    player.Progressions = std::move(progression);
    player.RotatingChests = std::move(rotatingChest);
    player.SevenQuests = std::move(sevenQuests);
    player.Shops = std::move(shops);
    player.Timers = std::move(timers);
    player.Tutorials = std::move(tutorials);
    player.DataCollections = std::move(userDataCollection);
    player.Mails = std::move(mails);
    save.UpdateTime = RetentionLayer::Timers::Timer::Instance().Now();
    return save;
}

std::string SaveData::ToJson(const Quendar::Core::IDataConverter& converter) const {
    // Each record goes in as the text its store keeps, so the server's copy and the device's
    // rows are the same documents.
    std::string out = "{";
    // Takes a value that is already JSON and adds it as it is, so plain strings must pass through
    // JsonString first. A comma is due once out holds more than the opening brace.
    auto member = [&out](const char* name, const std::string& json) {
        if (out.size() > 1) out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += json;
    };
    if (UserId) member("user_id", JsonString(*UserId));
    // The counters are encoded twice: {"a":1} goes out as the string "{\"a\":1}".
    member("iap", JsonString(IapData));
    if (InventoryData) member("inventory", converter.Serialize(InventoryData));
    std::string player = "{";
    for (const PlayerMember& row : PlayerMembers()) {
        const auto text = row.text(PlayerData, converter);
        if (!text) continue;
        // Looks at what has been written and not at the row's position, so skipped records leave
        // no stray comma.
        if (player.size() > 1) player += ',';
        player += '"';
        player += row.name;
        player += "\":";
        player += *text;
    }
    player += '}';
    // Written even when every record is absent, as "player":{}.
    member("player", player);
    member("update_time", JsonString(UpdateTime.ToString()));
    out += '}';
    return out;
}

}  // namespace Game::Accounts
