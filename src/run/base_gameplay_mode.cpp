/*
 * Builds, saves, reads back and vets the record of a run. A new run is filled by SetDefaultValue;
 * a stored one comes in through JsonTraits::Read, which ends in AfterRead once the entity
 * references are resolved. BaseGameplayModeApi wraps the slot that holds the current record and
 * keeps its own handle on the storage, so that a refused text can be set aside. The version check
 * and WhyNotResumable together decide whether a stored run may go on. The id counter ties the
 * parts together: it is copied from GuidProvider on saving and raised above the saved serials on
 * reading.
 */
#include "run/base_gameplay_mode.h"

#include <algorithm>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "core/data/store_data_storage_impl.h"
#include "core/json/json_convert_data.h"
#include "core/logging/log_manager.h"
#include "run/combat_model/combat_state_data_json.h"
#include "run/entities/entity_json.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/run_class_provider.h"

namespace Game {
namespace {

// Starts out null, and is returned by reference so that Bind and Unbind can assign it. SetAside
// needs the storage itself, which is why it is held here besides being handed to the slot.
std::shared_ptr<Quendar::Core::IDataStorage<BaseGameplayModeData>>& BoundStorage() {
    static std::shared_ptr<Quendar::Core::IDataStorage<BaseGameplayModeData>> storage;
    return storage;
}

// The part of an id that counts up: a value of 3 * MAX_GID + 7 gives 7. This is the number the
// saved counter is compared with.
int32_t SerialOf(EntityId guid) {
    return static_cast<int32_t>(guid.value % GuidProvider::MAX_GID);
}

// Null entities are skipped, and the value can go up but not down, so the lists may be visited in
// any order.
void RaiseTo(int32_t& highest, const Entity* entity) {
    if (entity) highest = std::max(highest, SerialOf(entity->guid));
}

template <class E>
void RaiseTo(int32_t& highest, const std::vector<std::shared_ptr<E>>& list) {
    for (const auto& e : list) RaiseTo(highest, e.get());
}

}  // namespace

BaseGameplayModeData::BaseGameplayModeData()
    : BaseGameplayModeData(std::make_shared<AnimationClipFactory>()) {}

// Leaves player and combatData null. The stage event data starts in its ForReading form, to be
// filled by a reader or replaced by SetDefaultValue.
BaseGameplayModeData::BaseGameplayModeData(std::shared_ptr<IAnimationClipFactory> factory)
    : stageEventData(std::make_shared<StageEventStateData>(StageEventStateData::ForReading{})),
      enemyAdditionalStats(std::make_shared<StatManager>()),
      triggerScope(std::make_unique<Scope<TriggerScope>>()),
      animationClipFactory_(std::move(factory)) {}

// Draws ids for the player and the initial items, so the counter is taken last. Current health is
// copied from MaxHealth after the items are added and so matches the maximum as it stands then.
// isPlaying, chapterId, stage and combatData are not touched here: they keep the values they had
// before the call.
void BaseGameplayModeData::SetDefaultValue() {
    // Checked before anything is changed, so a missing provider leaves the record as it was.
    const auto& provider = IRunClassProvider::Current();
    if (!provider)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "No run class provider is installed.");
    const RunClass cls = provider->SelectedClass();

    player = std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(cls.classId),
                                            cls.itemCategories, cls.perkCategories, cls.recipeIndices);
    StatManager& stats = player->StatManager();
    // One context serves every stat set below, with the player as its source; it therefore has to
    // be made after the player.
    const EventContext ctx(EventType::None, player, nullptr);
    auto set = [&](StatType type, float amount) { stats.SetStat({type, amount, ctx}); };
    set(StatType::ItemInPoolCapacity, 20);
    set(StatType::NeutralItemInPoolCapacity, 15);
    set(StatType::ItemDropInPoolEachTurnQuantity, 30);

    // Without a class table, or without a row for this class, the run starts with no initial items
    // instead of failing.
    if (const auto classes = Config::Loader::Class::Config()) {
        if (auto record = classes->Get(cls.classId); !record.IsErr()) {
            for (const Id& itemId : record.Value->initialItems) {
                auto item = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), itemId,
                                                         player->guid, 0);
                (void)player->Inventory().AddItem(std::move(item));
            }
        }
    }
    player->Inventory().AddCurrency(CurrencyType::Coin, 50);
    player->Inventory().AddCurrency(CurrencyType::PerkGem, 1);
    player->Inventory().AddCurrency(CurrencyType::CraftGem, 2);

    set(StatType::CurrentHealth, stats.GetStatValue(StatType::MaxHealth));
    set(StatType::CriticalDamage, 0.5f);
    set(StatType::AdditionalDamageTakenPercentage, 1);
    set(StatType::NormalClawSize, 1);
    set(StatType::CriticalChance, 0.05f);
    set(StatType::BattleWinCoinInterest, 0);
    set(StatType::UpgradeItemSuccessRate, 0);
    set(StatType::SkipItemRewardCoin, 0);
    set(StatType::ItemRewardAmount, 2);
    set(StatType::PerkRewardAmount, 2);
    // Every stat type gets an entry, zero where nothing set it.
    for (int32_t i = 0; i <= static_cast<int32_t>(StatType::PerkRewardAmount); ++i) {
        // The loop ends at PerkRewardAmount, so a stat type placed after it in the enum gets no
        // entry here.
        const auto type = static_cast<StatType>(i);
        float value = 0;
        // A non-zero value is left alone: CriticalDamage, set to 0.5 above, stays 0.5.
        if (!stats.TryGetStatValue(type, value) || value == 0) set(type, 0);
    }
    std::shared_ptr<Spell> spell;
    player->SpellManager().TryAddSpellToSlot(2, 2, spell);

    randomState = RandomState::New();
    bonusPlayerData = BonusPlayerData();
    stageEventData = std::make_shared<StageEventStateData>();
    blacksmithData = BlacksmithData();
    campfire = CampfireData();
    merchant = MerchantData();
    dialogueStates.clear();
    triggerScope = std::make_unique<Scope<TriggerScope>>();
    enemyAdditionalStats = std::make_shared<StatManager>();
    alchemistData = AlchemistData();
    // Read after the player and the items have drawn their ids, so the counter covers them.
    currentGuid = GuidProvider::CurrentGuid();
}

// With saving off nothing happens at all: the dialogue is not appended and the counter is not
// refreshed.
void BaseGameplayModeData::Save() {
    if (!isEnableSave) return;
    if (stageEventData && stageEventData->currentStageEventData) {
        const auto& day = stageEventData->currentStageEventData->dialogueStates;
        // Copied, not moved: the current event keeps its own list.
        dialogueStates.insert(dialogueStates.end(), day.begin(), day.end());
    }
    currentGuid = GuidProvider::CurrentGuid();
    // The slot writes the record it holds, so these changes reach the storage when this object is
    // that record.
    BaseGameplayModeApi::Slot::Save();
}

// Needs resolved references, because it walks the entity lists to find the highest serial in use.
// It raises the counter in the record and does not touch GuidProvider.
void BaseGameplayModeData::AfterRead() {
    triggerScope = std::make_unique<Scope<TriggerScope>>();
    // A factory given to the constructor survives the read.
    if (!animationClipFactory_) animationClipFactory_ = std::make_shared<AnimationClipFactory>();
    isEnableSave = true;
    // A deck read back has no stream: it draws from a copy of the run's, never advancing it.
    // A record without streams gets none made here: it is not resumable, and stays as read.
    if (combatData && combatData->deck) {
        // Looked up with find because operator[] would insert an empty entry for a missing stream,
        // changing the stream count that WhyNotResumable tests.
        auto stream = randomState.randoms.find(RandomType::DrawingCard);
        combatData->deck->SetRandom(stream != randomState.randoms.end() && stream->second
                                        ? stream->second->value
                                        : platform::RandomStream(0));
    }

    // Gathers the highest serial over the player, the inventory, the fallen, the hand, the enemy
    // formation and the three deck piles. A holder of entities added to the record has to be added
    // here too, or its ids could be handed out again.
    int32_t highest = 0;
    if (player) {
        RaiseTo(highest, player.get());
        RaiseTo(highest, player->Inventory().Items());
    }
    if (combatData) {
        RaiseTo(highest, combatData->deadEntities);
        RaiseTo(highest, combatData->hand);
        RaiseTo(highest, combatData->enemyFormation.entities);
        if (combatData->deck) {
            RaiseTo(highest, combatData->deck->DrawPile());
            RaiseTo(highest, combatData->deck->DiscardPile());
            RaiseTo(highest, combatData->deck->ConsumedPile());
        }
    }
    // New ids must never repeat saved ones. A counter the reader refused (-1, already named)
    // takes the highest saved id without a second word.
    if (currentGuid < 0) currentGuid = highest;
    // With a saved counter of 12 and a highest serial of 15 this warns and continues from 15. A
    // refused counter of -1 has just been set to 15, so the test fails and no warning is logged.
    if (currentGuid < highest) {
        Quendar::Core::LogManager::Logger().Log(Quendar::Core::LogLevel::Warning,
                                                "The saved id counter " + std::to_string(currentGuid) +
                                                    " is below the saved entity serial " +
                                                    std::to_string(highest) + "; raised to it");
        currentGuid = highest;
    }
}

// The handle is copied before the argument is moved on, and it stays bound even when Initialize
// answers false.
bool BaseGameplayModeApi::Bind(std::shared_ptr<Quendar::Core::IDataStorage<Data>> storage) {
    BoundStorage() = storage;
    return Slot::Initialize(std::move(storage));
}

namespace {
// One source for the whole process, returned by reference so that Unbind can replace it.
platform::CancellationTokenSource& UnbindSource() {
    static platform::CancellationTokenSource source;
    return source;
}
}  // namespace

platform::CancellationToken BaseGameplayModeApi::UnbindToken() {
    return UnbindSource().Token();
}

// Cancels first, so work holding a token is told to stop before the slot is emptied.
void BaseGameplayModeApi::Unbind() {
    UnbindSource().Cancel();
    // A cancelled source stays cancelled; without a new one, tokens asked for after this would be
    // cancelled from the start.
    UnbindSource() = platform::CancellationTokenSource();
    BoundStorage().reset();
    Slot::Dispose();
    Slot::SetDirty(false);
}

void BaseGameplayModeApi::SetData(std::shared_ptr<Data> run) {
    if (run)
        Slot::CreateNew(std::move(run));
    else
        Slot::CreateNew(std::shared_ptr<Data>());
    // Goes to the slot directly and not through Data::Save: no dialogue is appended, and
    // currentGuid is written as the record has it.
    Slot::Save();
}

// Has three outcomes. With VERSION at 4, {"Version": 4} gives Ok(true), {"Version": 3} gives
// Ok(false), and {}, [] or broken text give an error. Callers have to look at both the error and
// the value.
Quendar::Core::Result<bool> BaseGameplayModeApi::CheckVersionOf(const std::string& text) {
    using R = Quendar::Core::Result<bool>;
    // Nothing stored counts as acceptable, since there is no run to refuse.
    if (text.empty() || text == "null") return R::Ok(true);
    platform::json::Json root;
    try {
        root = platform::json::ParseText(text, false);
    } catch (const std::exception& e) {
        // Unreadable text is an answer, not a failure of every later start.
        return R::Err(std::string(e.what()));
    }
    if (!root.is_object()) return R::Err(std::string("The saved data is not a JSON object"));
    auto it = root.find("Version");
    if (it == root.end()) return R::Err(std::string("Version not found in saved data"));
    try {
        int32_t version = 0;
        platform::json::ReadContext ctx(Quendar::Core::JsonConvertData::Settings());
        // A version that cannot be read as an integer throws here and becomes an error below.
        platform::json::ReadValue(*it, version, ctx);
        return R::Ok(version == VERSION);
    } catch (const std::exception& e) {
        return R::Err(std::string(e.what()));
    }
}

// Works in two stages: first the version in the raw text, then, when that passes, the loaded
// record itself. The raw text goes first so that a record of another version is turned away before
// this check loads it.
Quendar::Core::Result<bool> BaseGameplayModeApi::CheckVersion() {
    auto raw = Slot::GetRaw();
    // A storage that cannot be read is reported without setting anything aside, as there is no
    // text to judge.
    if (raw.IsErr()) return Quendar::Core::Result<bool>::Err(raw.Message);
    auto result = CheckVersionOf(raw.Value);
    // Both an unreadable text and a readable one of another version are refused, but the caller
    // gets the result unchanged: an error for the first, Ok(false) for the second.
    const bool refused = result.IsErr() || !result.Value;
    if (refused) {
        SetAside(result.IsErr() ? "was refused by the version check (" + result.Message.value_or("") + ")"
                                : std::string("was refused by the version check"));
        return result;
    }
    if (raw.Value.empty() || raw.Value == "null") return result;
    // A record of this version may still hold nothing to play on. A storage failing for a moment
    // is left to IsInGameMode, which keeps the record.
    try {
        Slot::Reload();
    } catch (const std::exception&) {
        return result;
    }
    const auto run = Slot::Get();
    // A record that is not being played has nothing to resume, so its missing parts do not matter.
    if (!run || !run->isPlaying) return result;
    if (auto why = WhyNotResumable(*run)) {
        SetAside("cannot be resumed (" + *why + ")");
        return Quendar::Core::Result<bool>::Err(*why);
    }
    return result;
}

// Gives the first reason found, in the order player, chapter, random streams.
std::optional<std::string> BaseGameplayModeApi::WhyNotResumable(const Data& run) {
    if (!run.player) return std::string("The saved run has no player");
    // Without a loaded chapter table the chapter cannot be judged, and the check is skipped.
    if (const auto chapters = Config::Loader::Campaigns::ChapterConfig()) {
        const auto chapter = chapters->Get(run.chapterId);
        if (chapter.IsErr() || !chapter.Value)
            return "The saved run's chapter " + std::to_string(run.chapterId) + " has no row";
    }
    // The count has to match exactly: a record with one stream missing is refused just like one
    // with none.
    const auto& streams = run.randomState.randoms;
    if (streams.size() != static_cast<size_t>(Quendar::RandomGenerators::kRandomTypeCount))
        return std::string("The saved run has no random state");
    // A xorshift stream at 0 stays at 0: every later draw would be the same.
    for (const auto& [type, stream] : streams)
        if (!stream || stream->value.state == 0)
            return "The saved run's random stream " + std::string(Quendar::RandomGenerators::ToString(type)) +
                   " is at state 0";
    return std::nullopt;
}

// Does nothing while no storage is bound, which is the case before Bind and after Unbind.
void BaseGameplayModeApi::SetAside(const std::string& reason) {
    if (BoundStorage()) BoundStorage()->Quarantine(reason);
}

// The friend through which the reader sets the private version_; the public interface lets it be
// read only.
struct BaseGameplayModeDataJson {
    static int32_t& Version(BaseGameplayModeData& d) { return d.version_; }
};

}  // namespace Game

namespace platform::json {

using namespace Game::EntityRecords;

// A member that is null leaves its key out instead of writing null. A new field has to be added
// here, to the member list in Read and to the reads below that list.
void JsonTraits<Game::BaseGameplayModeData>::Write(JsonWriter& w, const Game::BaseGameplayModeData& d,
                                                   WriteContext& ctx) {
    // Opened when no outer writer has a scope; otherwise the record shares the outer one. The
    // optional keeps the scope alive until the whole record is written.
    std::optional<WriteIdentities<Game::Entity>::Scope> identities;
    if (!WriteIdentities<Game::Entity>::Current()) identities.emplace();
    Game::EntityRecords::RegisterTypes();
    w.BeginObject();
    w.Key("Version");
    // The record's own version, which Read may have replaced, and not the constant.
    w.Int(d.Version());
    w.Key("isPlaying");
    w.Bool(d.isPlaying);
    w.Key("chapterId");
    w.Int(d.chapterId);
    w.Key("stage");
    w.Int(d.stage);
    if (d.player) {
        w.Key("player");
        WriteValue(w, d.player, ctx);
    }
    w.Key("currentGuid");
    w.Int(d.currentGuid);
    w.Key("randomState");
    WriteValue(w, d.randomState, ctx);
    w.Key("bonusPlayerData");
    WriteValue(w, d.bonusPlayerData, ctx);
    if (d.stageEventData) {
        w.Key("stageEventData");
        WriteValue(w, *d.stageEventData, ctx);
    }
    w.Key("blacksmithData");
    WriteValue(w, d.blacksmithData, ctx);
    w.Key("campfire");
    WriteValue(w, d.campfire, ctx);
    w.Key("merchant");
    WriteValue(w, d.merchant, ctx);
    w.Key("dialogueStates");
    WriteValue(w, d.dialogueStates, ctx);
    if (d.enemyAdditionalStats) {
        w.Key("enemyAdditionalStats");
        WriteValue(w, *d.enemyAdditionalStats, ctx);
    }
    w.Key("alchemistData");
    WriteValue(w, d.alchemistData, ctx);
    if (d.combatData) {
        w.Key("combatData");
        WriteValue(w, *d.combatData, ctx);
    }
    w.EndObject();
}

// The order of reads matters: chapterId comes before stage, whose upper limit depends on the
// chapter. AfterRead comes last, once the references are resolved.
void JsonTraits<Game::BaseGameplayModeData>::Read(const Json& j, Game::BaseGameplayModeData& d,
                                                  ReadContext& ctx) {
    constexpr std::string_view type = "BaseGameplayModeData";
    // References are resolved within the record, whoever reads it.
    std::optional<Identities::Scope> identities;
    if (!Identities::Current()) identities.emplace();
    Game::EntityRecords::RegisterTypes();
    ExpectObject(j, type, ctx);
    // Holds the same sixteen keys that Write can produce.
    CheckMembers(j, type,
                 {"Version", "isPlaying", "chapterId", "stage", "player", "currentGuid", "randomState",
                  "bonusPlayerData", "stageEventData", "blacksmithData", "campfire", "merchant",
                  "dialogueStates", "enemyAdditionalStats", "alchemistData", "combatData"},
                 ctx);
    ReadPlain(j, "Version", type, ctx, Game::BaseGameplayModeDataJson::Version(d));
    ReadPlain(j, "isPlaying", type, ctx, d.isPlaying);
    ReadPlain(j, "chapterId", type, ctx, d.chapterId);
    if (const auto chapters = Game::Config::Loader::Campaigns::ChapterConfig()) {
        const auto chapter = chapters->Get(d.chapterId);
        if (chapter.IsErr() || !chapter.Value) {
            // Kept as it is: the run cannot be resumed without its chapter (WhyNotResumable).
            ctx.path.push_back({"chapterId"});
            ctx.ReportMemberError(type, "chapterId",
                                  "Chapter " + std::to_string(d.chapterId) + " has no row.");
            ctx.path.pop_back();
        }
    }
    ReadMember(j, "stage", type, ctx, [&](const Json& v) {
        // Read into a local and assigned after the range checks. For a chapter of 10 days, -1 to
        // 11 pass while -2 and 12 are refused; without a row for the chapter, the lower limit
        // alone applies.
        int32_t stage = -1;
        ReadValue(v, stage, ctx);
        // -1 before the first day; a won run stands one past its chapter's last day.
        if (stage < -1) FailRead(ctx, "Stage " + std::to_string(stage) + " is below the first day.");
        if (const auto chapters = Game::Config::Loader::Campaigns::ChapterConfig()) {
            const auto chapter = chapters->Get(d.chapterId);
            if (!chapter.IsErr() && chapter.Value && stage > chapter.Value->timespan + 1)
                FailRead(ctx, "Stage " + std::to_string(stage) + " is beyond the " +
                                  std::to_string(chapter.Value->timespan) + " days of chapter " +
                                  std::to_string(d.chapterId) + ".");
        }
        d.stage = stage;
    });
    ReadMember(j, "player", type, ctx, [&](const Json& v) { ReadValue(v, d.player, ctx); });
    ReadPlain(j, "currentGuid", type, ctx, d.currentGuid);
    // Serials wrap at MAX_GID: a counter outside 0..MAX_GID-1 would hand out ids the save holds.
    if (d.currentGuid < 0 || d.currentGuid >= Game::GuidProvider::MAX_GID) {
        // The path is extended for the report and restored afterwards, so later errors are not
        // placed under currentGuid.
        ctx.path.push_back({"currentGuid"});
        ctx.ReportMemberError(type, "currentGuid",
                              "Id counter " + std::to_string(d.currentGuid) + " is not below " +
                                  std::to_string(Game::GuidProvider::MAX_GID) +
                                  " or is below 0; the highest saved id is kept.");
        ctx.path.pop_back();
        // Tells AfterRead to take the highest saved serial without logging a second message.
        d.currentGuid = -1;
    }
    ReadMember(j, "randomState", type, ctx, [&](const Json& v) { ReadValue(v, d.randomState, ctx); });
    ReadPlain(j, "bonusPlayerData", type, ctx, d.bonusPlayerData);
    ReadMember(j, "stageEventData", type, ctx, [&](const Json& v) {
        // Filled first and put into the record afterwards. Moving the shared pointer does not move
        // the object, so addresses taken inside it during the read remain valid.
        auto loop = std::make_shared<Game::StageEventStateData>(Game::StageEventStateData::ForReading{});
        ReadValue(v, *loop, ctx);
        d.stageEventData = std::move(loop);
    });
    ReadPlain(j, "blacksmithData", type, ctx, d.blacksmithData);
    ReadPlain(j, "campfire", type, ctx, d.campfire);
    ReadPlain(j, "merchant", type, ctx, d.merchant);
    ReadPlain(j, "dialogueStates", type, ctx, d.dialogueStates);
    ReadMember(j, "enemyAdditionalStats", type, ctx, [&](const Json& v) {
        auto stats = std::make_shared<Game::StatManager>();
        ReadValue(v, *stats, ctx);
        d.enemyAdditionalStats = std::move(stats);
    });
    ReadPlain(j, "alchemistData", type, ctx, d.alchemistData);
    ReadMember(j, "combatData", type, ctx, [&](const Json& v) {
        auto battle = std::make_shared<Game::CombatStateData>();
        ReadValue(v, *battle, ctx);
        d.combatData = std::move(battle);
    });
    // Holds a value when this call opened the scope, and this call then has to resolve the
    // references itself. In the other case AfterRead is queued with a reference to d, so d must
    // stay in place until the outer reader has resolved.
    if (identities) {
        identities->Table().Resolve(ctx);
        d.AfterRead();
    } else {
        // An outer reader resolves the references; the record is finished after them, and after
        // the board masks, which were queued before this step.
        Identities::Current()->AfterResolve(1, [&d] { d.AfterRead(); });
    }
}

// The specialisation is declared in the header, so callers that include it get this reader and not
// the general template.
template <>
bool FromJson<Game::BaseGameplayModeData>(std::string_view text, Game::BaseGameplayModeData& out,
                                          const JsonSettings& settings, ReadReport* report) {
    return Game::EntityRecords::ReadRunRecord(text, out, settings, report);
}

}  // namespace platform::json

// The run record's storage, compiled once here (see store_data_storage_impl.h).
template class Quendar::Core::StoreDataStorage<Game::BaseGameplayModeData>;
