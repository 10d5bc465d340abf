// The run's development console commands. A shipping build has none of them.
#ifndef CLAWRUN_RELEASE

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/meta/class_config.h"
#include "platform/console.h"
#include "platform/debug_console/debug_console.h"
#include "platform/exception.h"
#include "platform/json/type_registry.h"
#include "run/combat_model/triggers.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/factories/battle_factory.h"
#include "run/factories/perk_reward_factory.h"
#include "run/item_usage.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/operations/currency_operations.h"
#include "run/operations/passive_operations.h"
#include "run/operations/spell_operations.h"
#include "run/operations/stat_operations.h"
#include "run/stage_event.h"

namespace Game {
namespace {

using Quendar::Core::TypeBinder::Binded;

// The context the debug commands act under: its type is Debugging and the hero fills both entity
// arguments, so whatever reads either entity from it finds the hero.
EventContext DebuggingEvent(const BaseGameplayModeData& data) {
    return EventContext(EventType::Debugging, data.player, data.player);
}

// "1019-0~1": id 1019, rank 0, one item; rank and count may be left out.
struct ItemEntry {
    Id id;
    int32_t rank = 0;
    int32_t count = 1;
};

// Reads the whole text or fails: "12" gives 12, while "12x" throws a Format error, because
// std::stoi stops after two characters and used (2) differs from the size (3). Leading spaces and
// a sign pass, since std::stoi accepts them.
int32_t ReadInt(std::string_view text) {
    // std::stoi needs a std::string, and a view cut from the middle of an entry has no terminator
    // of its own.
    const std::string copy(text);
    size_t used = 0;
    int32_t value = 0;
    try {
        value = std::stoi(copy, &used);
    } catch (...) {
        // Text without digits and numbers beyond the int range both end up here. Zero differs from
        // the size of any non-empty text, so they raise the same Format error as trailing
        // characters do.
        used = 0;
    }
    // Empty text needs its own test, because used and the size are then both 0 and would compare
    // as equal.
    if (copy.empty() || used != copy.size())
        platform::Throw(platform::ExceptionKind::Format,
                        "Input string was not in a correct format: '" + copy + "'");
    return value;
}

// Cuts at the tilde first and looks for the dash only in what precedes it. "1019-2~3" gives the
// head "1019-2" and count 3, then id 1019 and rank 2; "1020~2" has no dash and keeps rank 0. A
// tilde or dash with nothing behind it, as in "1019~", throws from ReadInt.
ItemEntry ParseItemEntry(std::string_view entry) {
    ItemEntry parsed;
    const size_t tilde = entry.find('~');
    // Without a tilde the position is npos, and substr(0, npos) is the whole entry, so that case
    // needs no branch. The dash below relies on the same rule.
    const std::string_view head = entry.substr(0, tilde);
    if (tilde != std::string_view::npos) parsed.count = ReadInt(entry.substr(tilde + 1));
    const size_t dash = head.find('-');
    parsed.id = Id::Parse(head.substr(0, dash));
    if (dash != std::string_view::npos) parsed.rank = ReadInt(head.substr(dash + 1));
    return parsed;
}

// Each copy is an entity of its own with a new guid, which is what lets DEBUG_ClearInventory
// remove them one by one. A count of zero or below adds nothing.
void AddItems(BaseGameplayModeData& data, const Id& id, int32_t rank, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        auto item =
            std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), id, data.player->guid, rank);
        (void)data.player->Inventory().AddItem(std::move(item));
    }
}

// True when at least one key of the record resolves in its registry: the usage key or, failing
// that, one of the passive keys. A key that is merely filled in is not enough, so an item whose
// only key is unregistered has no logic.
bool HasLogic(const Config::ItemRecord& record) {
    std::shared_ptr<IItemUsage> usage;
    if (!record.triggerAction.empty() && Binded<IItemUsage>::TryGet(record.triggerAction, usage) && usage)
        return true;
    for (const auto& key : record.passives) {
        std::shared_ptr<IPassiveLogic> logic;
        if (!key.empty() && Binded<IPassiveLogic>::TryGet(key, logic) && logic) return true;
    }
    return false;
}

// Builds the parameter from the generators' own names. It takes a name in any letter case or the
// index as plain decimal text: "2" matches index 2, "02" does not, because the text is compared
// with std::to_string. The loops rely on the enum running from 0 to kRandomTypeCount - 1 without
// gaps.
platform::ConsoleParam RandomTypeParam(std::string name) {
    using Quendar::RandomGenerators::kRandomTypeCount;
    platform::ConsoleParam param;
    param.name = std::move(name);
    param.kind = platform::ConsoleParamKind::Enum;
    param.typeName = "RandomType";
    for (int32_t i = 0; i < kRandomTypeCount; ++i)
        param.enumNames.emplace_back(Quendar::RandomGenerators::ToString(static_cast<RandomType>(i)));
    param.parseEnum = [](std::string_view text) -> std::optional<int64_t> {
        for (int32_t i = 0; i < kRandomTypeCount; ++i) {
            if (platform::detail::EqualsIgnoreCase(
                    Quendar::RandomGenerators::ToString(static_cast<RandomType>(i)), text) ||
                std::to_string(i) == text)
                return i;
        }
        return std::nullopt;
    };
    return param;
}

}  // namespace

// Reads whichever scope is current, so a caller that opened one must have dropped it first;
// otherwise its own scope would be played here in place of the root.
platform::Task<> BaseGameplayMode::PlayDebugClipsAsync() {
    auto& scope = *_data->triggerScope;
    // The clips are copied out and the copy is moved into the call, so the scope keeps its own
    // list until the reset.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips));
    // The reset waits for the playback to finish, so the stack is not cleared under clips that are
    // still playing.
    scope.Reset();
}

namespace {

// The record the event registered under the type's name makes; a missing key fails as the
// registry says.
std::shared_ptr<Gameplay::StageEvents::Data> CreateEventData(StageEventType type,
                                                             BaseGameplayModeData& data) {
    // The registry key is the enumerator's name, "Merchant" for StageEventType::Merchant, so the
    // name an event is registered under has to match it exactly.
    auto event = Binded<IStageEvent>::GetSafe(platform::EnumName(type));
    if (event.IsErr()) platform::Throw(platform::ExceptionKind::KeyNotFound, event.Message.value_or(""));
    // CreateData gets the run itself, not a copy, and may advance its random streams. A caller
    // that draws as well has to keep a fixed order around this call.
    auto created = event.Value->CreateData(data);
    if (!created) platform::Throw(platform::ExceptionKind::NullReference, "Value is null");
    return created;
}

// Inserts at the front, so of two inserts in a row the later one stands first. The event must not
// be null, which CreateEventData ensures. A run without a day-loop record throws before the event
// is marked.
void PutFirst(BaseGameplayModeData& data, std::shared_ptr<Gameplay::StageEvents::Data> event) {
    if (!data.stageEventData)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no day loop");
    event->isInserted = true;
    auto& selecting = data.stageEventData->selectingStageEvents;
    selecting.insert(selecting.begin(), std::move(event));
}

}  // namespace

// A plain function, not a coroutine: the insertion is done when it returns, and a failure is
// thrown by the call itself instead of being kept in the task.
platform::Task<> BaseGameplayMode::DEBUG_AddStageEventToNextDay(StageEventType eventType) {
    PutFirst(*_data, CreateEventData(eventType, *_data));
    return platform::CompletedTask();
}

platform::Task<> BaseGameplayMode::DEBUG_AddBattleToNextDay(int32_t battleId) {
    // The event draws what it draws first; the waves come after, from the same stream.
    auto created = CreateEventData(StageEventType::NormalBattle, *_data);
    const auto battles = Config::Loader::BattleConfig();
    if (!battles)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The battle table is not loaded");
    const Config::BattleRecord& battle = *battles->Get(battleId).Unwrap();
    // The drawn waves replace whatever indices the event put into its record. Insertion comes
    // last, so a missing table or an unknown battle id leaves the choice list as it was.
    created->specialIndices = Factories::BattleFactory::GetWaveIndices(
        battle, _data->randomState.Get(RandomType::EventContent).value);
    PutFirst(*_data, std::move(created));
    return platform::CompletedTask();
}

// An unknown id costs only its own entry: it is logged and the loop goes on. Malformed text throws
// out of ParseItemEntry instead and ends the loop, with the entries before it already added.
void BaseGameplayMode::DEBUG_AddItemToInventory(const std::vector<std::string>& indices) {
    const auto items = Config::Loader::ItemConfig();
    for (const auto& text : indices) {
        const ItemEntry entry = ParseItemEntry(text);
        // A missing table is turned into an error result of the same type, so both failures go
        // through the one logging branch below.
        auto record = items ? items->Get(entry.id)
                            : Quendar::Core::Result<const Config::ItemRecord*>::Err(
                                  std::string("The item table is not loaded"));
        if (record.IsErr()) {
            platform::Console::Error(record.Message.value_or(""));
            continue;
        }
        AddItems(*_data, entry.id, entry.rank, entry.count);
    }
}

void BaseGameplayMode::DEBUG_AddItemsToInventory(int32_t quantity) {
    const auto items = Config::Loader::ItemConfig();
    if (!items) return;
    // Stays None when the class table or the hero's record is absent. No item then passes the mask
    // test below, and nothing is added.
    Categories classCategories = Categories::None;
    if (const auto classes = Config::Loader::Class::Config()) {
        if (const auto* record = (*classes)[static_cast<int32_t>(_data->player->configId.MainId())])
            classCategories = record->itemCategories;
    }
    std::vector<const Config::ItemRecord*> chosen;
    for (const auto& [id, record] : items->Records()) {
        if (!HasLogic(record)) continue;
        // The categories are bit flags; sharing a single bit with the class is enough.
        if ((static_cast<int64_t>(record.categories) & static_cast<int64_t>(classCategories)) == 0) continue;
        chosen.push_back(&record);
    }
    // The higher rarity value goes first. The sort is stable, so items of equal rarity keep the
    // order of the table.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto* a, const auto* b) {
        return static_cast<int32_t>(a->rarity) > static_cast<int32_t>(b->rarity);
    });
    if (quantity < 1) return;
    // All copies of one item go in before the next item, each at rank 0: a quantity of 2 gives A,
    // A, B, B.
    for (const auto* record : chosen) AddItems(*_data, record->id, 0, quantity);
}

void BaseGameplayMode::DEBUG_ClearInventory() {
    auto& inventory = _data->player->Inventory();
    std::vector<EntityId> guids;
    // The guids are gathered first because removing an item changes the very list this loop walks.
    for (const auto& item : inventory.Items()) guids.push_back(item->guid);
    for (const auto guid : guids) inventory.RemoveItemWithGuid(guid);
}

platform::Task<> BaseGameplayMode::DEBUG_AddCurrency(CurrencyType currencyType, int32_t amount) {
    auto& scope = *_data->triggerScope;
    const EventContext context = DebuggingEvent(*_data);
    // The scope is opened before the operation so that what it records lands there, its actions
    // are triggered while it is still current, and it is dropped before PlayDebugClipsAsync, which
    // expects the root. The stat and perk commands keep the same order.
    scope.New("cheat-item-drop", context);
    // The amount is passed on with its sign, so a negative one takes currency away.
    Gameplay::Operations::CurrencyOperations::UpdateQuantity(
        *_data, {Resource::GameCurrency(currencyType, amount)}, context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, *_data);
    scope.DropCurrentScope();
    co_await PlayDebugClipsAsync();
}

platform::Task<> BaseGameplayMode::DEBUG_SetStatValue(StatType statType, float value) {
    auto& scope = *_data->triggerScope;
    const EventContext context = DebuggingEvent(*_data);
    scope.New("set-stat-value", context);
    Gameplay::Operations::StatOperations::Set(*_data, statType, value, context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, *_data);
    scope.DropCurrentScope();
    co_await PlayDebugClipsAsync();
}

// Gives each perk a scope of its own, so the actions one perk triggers have run before the next
// perk is added. The clips of all of them are played together, once, at the end.
platform::Task<> BaseGameplayMode::DEBUG_AddRandomPerk() {
    Factories::PerkRewardFactory factory(*_data);
    const std::vector<int32_t> ids = factory.GetRewardsByLevel(1, 3);
    auto& scope = *_data->triggerScope;
    const EventContext context = DebuggingEvent(*_data);
    for (const int32_t id : ids) {
        scope.New("add-" + platform::EnumName(PassiveType::Perk), context);
        const auto config = Gameplay::Operations::PassiveOperations::GetPassiveConfig(PassiveType::Perk, id);
        std::shared_ptr<IPassiveLogic> logic;
        // The lookup only checks that the perk can work; the logic found is not used here. The
        // config is tested first because the key is read from it.
        if (!config || !Binded<IPassiveLogic>::TryGet(config->logic, logic) || !logic) {
            // Close the scope just opened and play what the earlier perks recorded, so the
            // stack is not left open for the next rule.
            scope.DropCurrentScope();
            platform::Console::Error(
                fmt::format("Perk {} has no passive logic; the random perks stop there", id));
            co_await PlayDebugClipsAsync();
            co_return;
        }
        Gameplay::Operations::PassiveOperations::Add(
            *_data, AddingPassiveRequest(PassiveType::Perk, id, 1, ""), context);
        BaseGameplayModeData::TriggerAllActionInScope(scope, *_data);
        scope.DropCurrentScope();
    }
    co_await PlayDebugClipsAsync();
}

// A stat the hero does not hold is an ordinary answer here, not an error, so the command still
// succeeds.
std::string BaseGameplayMode::DEBUG_ShowStatValue(StatType statType) const {
    const auto& stats = _data->player->StatManager().Stats();
    const auto it = stats.find(statType);
    if (it == stats.end()) return fmt::format("Stat {} = Not Found", platform::EnumName(statType));
    Stat stat = it->second;  // its text form settles the value, so ask a copy
    return fmt::format("Stat {} = {}", platform::EnumName(statType), stat.ToString());
}

// The weights are stored under the type's name, not its number. A type without a list throws, so
// the command fails, unlike the stat query above.
std::string BaseGameplayMode::DEBUG_ShowRandomWeight(RandomType randomType) const {
    const std::string name(Quendar::RandomGenerators::ToString(randomType));
    const auto& weights = _data->randomState.weights;
    const auto it = weights.find(name);
    if (it == weights.end())
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "The given key '" + name + "' was not present in the dictionary.");
    return platform::json::Json(it->second).dump(4);
}

// Opens no scope itself; whatever the cast leaves in the current scope is what gets played.
platform::Task<> BaseGameplayMode::DEBUG_CastSpell(int32_t id) {
    Gameplay::Operations::SpellOperations::CastSpell(*_data, _data->player, id, DebuggingEvent(*_data));
    co_await PlayDebugClipsAsync();
}

platform::Task<> BaseGameplayMode::DEBUG_AddSpell(int32_t slot, int32_t id) {
    Gameplay::Operations::SpellOperations::AddSpell(*_data, _data->player, slot, id);
    co_await PlayDebugClipsAsync();
}

// Only the choice between winning and losing reaches the state machine: Abandon and Exception send
// the same trigger as Lose, and the requested outcome does not travel with it.
platform::Task<> BaseGameplayMode::DEBUG_CompleteRun(BattleResultOutcome result) {
    switch (result) {
        case BattleResultOutcome::Win:
            return SendTriggerAsync(Triggers::GameWin);
        case BattleResultOutcome::Lose:
        case BattleResultOutcome::Abandon:
        case BattleResultOutcome::Exception:
            return SendTriggerAsync(Triggers::GameLose);
    }
    // Reached by a number that is no enumerator, such as 7: the switch matches nothing and the run
    // simply goes on.
    return platform::CompletedTask();
}

void BaseGameplayMode::RegisterConsoleCommands() {
    using platform::ConsoleArgs;
    using platform::ConsoleCommandMode;
    using platform::ConsoleParam;
    using platform::DebugConsole;
    using Mode = BaseGameplayMode;
    using Text = platform::Task<std::string>;
    const auto awaited = ConsoleCommandMode::Awaited;
    const auto started = ConsoleCommandMode::Started;
    // Binds a body to the mode type, not to an instance: the console passes in the mode when the
    // command runs, so registering needs no mode alive.
    auto add = [](std::string_view name, std::string description, std::vector<ConsoleParam> params,
                  ConsoleCommandMode mode, DebugConsole::Body<Mode> body) {
        // The check uses the full prefixed name and makes a second registration call do nothing.
        if (DebugConsole::HasCommand(std::string(kConsolePrefix) + std::string(name))) return;
        DebugConsole::Register<Mode>(kConsolePrefix, name, std::move(description), std::move(params), mode,
                                     std::move(body));
    };
    // The bodies are coroutines. They take ConsoleArgs by value, so the arguments live in the
    // coroutine's frame across each co_await, and they capture nothing, because captures would
    // live in the lambda object instead. The mode is a reference and must outlive the body.
    add("stageevent.nextday.insert", "puts the event of that type first in the next day's choice",
        {ConsoleParam::Enum<StageEventType>("eventType", "StageEventType")}, awaited,
        [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_AddStageEventToNextDay(a.Enum<StageEventType>(0));
            co_return "";
        });
    add("battle.nextday.insert", "puts that battle first in the next day's choice",
        {ConsoleParam::Int("battleId")}, awaited, [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_AddBattleToNextDay(static_cast<int32_t>(a.Int(0)));
            co_return "";
        });
    add("save.disable", "the day loop's saves write nothing", {}, awaited, [](Mode& m, ConsoleArgs) -> Text {
        m.DEBUG_DisableSave();
        co_return "";
    });
    add("save.enable", "the day loop saves again", {}, awaited, [](Mode& m, ConsoleArgs) -> Text {
        m.DEBUG_EnableSave();
        co_return "";
    });
    // CommandsTest looks for this description word for word, including the space at its end, so
    // changing it means changing the test.
    add("player.inventory.add-item",
        "1019-0~1 ( 1019 for configId, 0 for rank, 1 for Number ), [1019-0~1, 1020~2] for 2 items ",
        {ConsoleParam::Array("indices")}, awaited, [](Mode& m, ConsoleArgs a) -> Text {
            m.DEBUG_AddItemToInventory(a.Texts(0));
            co_return "";
        });
    add("player.inventory.add-item.all", "adds every usable item of the hero's class, rarest first",
        {ConsoleParam::Int("quantity")}, awaited, [](Mode& m, ConsoleArgs a) -> Text {
            m.DEBUG_AddItemsToInventory(static_cast<int32_t>(a.Int(0)));
            co_return "";
        });
    add("player.inventory.clear-item", "removes every item of the inventory", {}, awaited,
        [](Mode& m, ConsoleArgs) -> Text {
            m.DEBUG_ClearInventory();
            co_return "";
        });
    add("player.inventory.currency.add", "adds to a currency of the hero",
        {ConsoleParam::Enum<CurrencyType>("currencyType", "CurrencyType"), ConsoleParam::Int("amount")},
        awaited, [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_AddCurrency(a.Enum<CurrencyType>(0), static_cast<int32_t>(a.Int(1)));
            co_return "";
        });
    add("player.stat.set-value", "sets a stat of the hero",
        {ConsoleParam::Enum<StatType>("statType", "StatType"), ConsoleParam::Float("value")}, awaited,
        [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_SetStatValue(a.Enum<StatType>(0), static_cast<float>(a.Float(1)));
            co_return "";
        });
    add("player.perk.add-random", "adds three random perks of level 1", {}, awaited,
        [](Mode& m, ConsoleArgs) -> Text {
            co_await m.DEBUG_AddRandomPerk();
            co_return "";
        });
    add("player.stat.stat.show", "shows a stat of the hero",
        {ConsoleParam::Enum<StatType>("statType", "StatType")}, awaited,
        [](Mode& m, ConsoleArgs a) -> Text { co_return m.DEBUG_ShowStatValue(a.Enum<StatType>(0)); });
    // The number that RandomTypeParam's parser returned comes back here as the enumerator.
    add("random.weight.show", "shows a weight list of the run", {RandomTypeParam("randomType")}, awaited,
        [](Mode& m, ConsoleArgs a) -> Text { co_return m.DEBUG_ShowRandomWeight(a.Enum<RandomType>(0)); });
    add("spell.cast", "casts a spell of the hero", {ConsoleParam::Int("id")}, started,
        [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_CastSpell(static_cast<int32_t>(a.Int(0)));
            co_return "";
        });
    add("spell.add", "puts a spell into a slot of the hero",
        {ConsoleParam::Int("slot"), ConsoleParam::Int("id")}, started, [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_AddSpell(static_cast<int32_t>(a.Int(0)), static_cast<int32_t>(a.Int(1)));
            co_return "";
        });
    add("run.complete", "ends the run: Win wins, Lose, Abandon and Exception lose",
        {ConsoleParam::Enum<BattleResultOutcome>("result", "BattleResultOutcome")}, started,
        [](Mode& m, ConsoleArgs a) -> Text {
            co_await m.DEBUG_CompleteRun(a.Enum<BattleResultOutcome>(0));
            co_return "";
        });
}

}  // namespace Game

#endif  // CLAWRUN_RELEASE
