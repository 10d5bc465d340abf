/*
 * Builds the table that ties each player record of the snapshot to its JSON name and its load
 * steps, so that saving and both loads walk the same rows. Small templates, instantiated per
 * record type, hide that type behind plain function pointers: capture and text serve the way out,
 * read and overwrite the way back. A record that has been read travels as shared_ptr<void>, so it
 * may go only to the overwrite of its own row. The server order is a second view that points into
 * the same table.
 */
#include "accounts/persistence/player_members.h"

#include <array>
#include <utility>

#include "core/data/rune.h"
#include "core/exception.h"
#include "platform/json/type_registry.h"

namespace Game::Accounts {
namespace {

using Quendar::Core::IDataConverter;
namespace RL = RetentionLayer;

// The member is a template argument, so each instance is a plain function that fits the table. The
// snapshot shares the live record: a change made before it is written out still shows in it.
template <class T, std::shared_ptr<T> Saves::PlayerData::*kMember>
void Capture(Saves::PlayerData& into) {
    into.*kMember = Quendar::Core::Rune<T>::Get();
}

template <class T, std::shared_ptr<T> Saves::PlayerData::*kMember>
std::optional<std::string> Text(const Saves::PlayerData& from, const IDataConverter& converter) {
    const std::shared_ptr<T>& record = from.*kMember;
    // An absent record gives no text at all, which lets the snapshot leave the member out instead
    // of writing a null.
    if (!record) return std::nullopt;
    return converter.Serialize(record);
}

// A text that is not a JSON object would read as a default record, which the load would then
// save over the player's: refuse it instead.
template <class T>
std::shared_ptr<void> Read(std::string_view text, const IDataConverter& converter) {
    // With exceptions off, broken text comes back as a discarded value, so it and valid JSON of
    // the wrong kind, such as [] or null, raise the same Format exception. This parse only checks
    // the shape; the converter reads the text again.
    const auto json = platform::json::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw Quendar::Core::Exception("the text is not a JSON object", Quendar::Core::ExceptionKind::Format);
    auto result = converter.Deserialize<T>(text);
    if (result.IsErr())
        throw Quendar::Core::Exception(result.Message.value_or("unreadable"),
                                       Quendar::Core::ExceptionKind::Format);
    return std::make_shared<T>(std::move(result.Value));
}

// The cast back is unchecked and holds only for a record made by Read with the same T. A null
// record stays null and reaches the slot's own overwrite as such.
template <class T, void (*kOverwrite)(std::shared_ptr<T>)>
void Overwrite(const std::shared_ptr<void>& record) {
    kOverwrite(std::static_pointer_cast<T>(record));
}

// No run in the copy: the device's run goes, its stored row too.
void OverwriteRun(std::shared_ptr<RunRecord> run) {
    // The one row where a null record does not lead to a default one: a default run would look
    // like a run in progress.
    if (run)
        BaseGameplayModeApi::SetData(std::move(run));
    else
        BaseGameplayModeApi::Slot::Delete();
}

// Dispose takes an argument here, so a wrapper gives it the signature of the table's release.
void ReleaseRotatingChests() {
    RL::RotatingChestSystems::API::Dispose(false);
}
void ReleaseSevenQuests() {
    // The event starts only once its feature unlocks: nothing to release before.
    if (RL::SevenDaysQuestSystems::API::IsExist()) RL::SevenDaysQuestSystems::API::Instance().Dispose(false);
}
// OverwriteData is called on the instance, so a free function is needed to serve as the template
// argument.
void OverwriteSevenQuests(std::shared_ptr<SevenQuestsRecord> record) {
    RL::SevenDaysQuestSystems::API::Instance().OverwriteData(std::move(record));
}

// The member name is used for both Loads::PlayerData and Saves::PlayerData, so a record's field
// must be spelled alike in the two. T must be the type of the Saves field, or the row does not
// compile.
#define PLAYER_MEMBER(T, member, json, step, release, backup, overwrite)                              \
    PlayerMember {                                                                                    \
        json, step, &Loads::PlayerData::member, &Capture<T, &Saves::PlayerData::member>,              \
            &Text<T, &Saves::PlayerData::member>, &Read<T>, release, backup, &Overwrite<T, overwrite> \
    }

// The idle feature keeps no subscription of its own, so its release has nothing to do.
const std::array<PlayerMember, 18> kMembers = {
    PLAYER_MEMBER(RunRecord, CampaignRun, "campaign_run", "LoadCampaignRun", nullptr, false, &OverwriteRun),
    PLAYER_MEMBER(ChapterPacksRecord, ChapterPacks, "chapter_packs", "LoadChapterPack",
                  &RL::ChapterPacks::API::Dispose, false, &RL::ChapterPacks::API::OverwriteData),
    PLAYER_MEMBER(StaminaRecord, StaminaData, "stamina_data", "LoadEnergyRecharge", nullptr, false,
                  &RL::Stamina::API::OverwriteData),
    PLAYER_MEMBER(FeatureFlagsRecord, FeatureFlags, "feature_flags", "LoadFeatures",
                  &RL::Features::API::Dispose, false, &RL::Features::API::OverwriteData),
    PLAYER_MEMBER(GachaRecord, Gacha, "gacha", "LoadGacha", &RL::GachaSystems::API::Dispose, false,
                  &RL::GachaSystems::API::OverwriteData),
    PLAYER_MEMBER(PrivilegeCardRecord, PrivilegeCard, "privilege_card", "LoadPrivilegeCards",
                  &RL::PrivilegeCards::API::Dispose, false, &RL::PrivilegeCards::API::OverwriteData),
    PLAYER_MEMBER(ClassesRecord, ClassProgressions, "class_progressions", "LoadClasses", nullptr, false,
                  &RL::Progressions::Classes::API::OverwriteData),
    PLAYER_MEMBER(EquipmentsRecord, Equipments, "equipments", "LoadEquipments",
                  &RL::Progressions::Equipments::API::Dispose, true,
                  &RL::Progressions::Equipments::API::OverwriteData),
    PLAYER_MEMBER(CampaignsRecord, Campaigns, "campaigns", "LoadCampaigns", nullptr, false,
                  &RL::Campaigns::API::OverwriteData),
    PLAYER_MEMBER(IdlesRecord, Idles, "idles", "LoadIdles", nullptr, true, &RL::Idles::API::OverwriteData),
    PLAYER_MEMBER(ProgressionsRecord, Progressions, "progressions", "LoadProgressions", nullptr, false,
                  &RL::Progressions::Models::API::OverwriteData),
    PLAYER_MEMBER(RotatingChestsRecord, RotatingChests, "rotating_chests", "LoadRotatingChests",
                  &ReleaseRotatingChests, true, &RL::RotatingChestSystems::API::OverwriteData),
    PLAYER_MEMBER(SevenQuestsRecord, SevenQuests, "seven_day_quests", "LoadSevenQuests", &ReleaseSevenQuests,
                  true, &OverwriteSevenQuests),
    PLAYER_MEMBER(ShopsRecord, Shops, "shops", "LoadShops", &RL::Shops::API::Dispose, true,
                  &RL::Shops::API::OverwriteData),
    PLAYER_MEMBER(TimersRecord, Timers, "timers", "LoadTimers", nullptr, false,
                  &RL::Timers::API::OverwriteData),
    PLAYER_MEMBER(TutorialsRecord, Tutorials, "tutorials", "LoadTutorials", nullptr, false,
                  &RL::Tutorials::API::OverwriteData),
    PLAYER_MEMBER(DataCollectionsRecord, DataCollections, "data_collections", "LoadUserDataCollections",
                  nullptr, false, &RL::UserDataCollections::API::OverwriteData),
    PLAYER_MEMBER(MailsRecord, Mails, "mails", "LoadMails", &RL::Mails::API::Dispose, true,
                  &RL::Mails::API::OverwriteData),
};

#undef PLAYER_MEMBER

// The position of the feature flags row in kMembers, counted from 0 after the run, the chapter
// packs and the stamina. It must follow if a row is added or moved ahead of it, or another record
// would be loaded last.
constexpr size_t kFeatureFlags = 3;

std::array<const PlayerMember*, 18> MakeServerOrder() {
    std::array<const PlayerMember*, 18> order{};
    size_t next = 0;
    for (size_t i = 0; i < kMembers.size(); ++i)
        if (i != kFeatureFlags) order[next++] = &kMembers[i];
    // The loop has filled places 0 to 16, so next is 17, the last one. The result is rows 0, 1, 2,
    // 4 to 17, then 3.
    order[next] = &kMembers[kFeatureFlags];
    return order;
}

// Holds addresses inside kMembers, which lives as long as the program, so spans handed out stay
// valid.
const std::array<const PlayerMember*, 18> kServerOrder = MakeServerOrder();

}  // namespace

// The row order is also the order of the members in the snapshot's "player" object.
std::span<const PlayerMember> PlayerMembers() {
    return kMembers;
}

std::span<const PlayerMember* const> ServerLoadOrder() {
    return kServerOrder;
}

}  // namespace Game::Accounts
