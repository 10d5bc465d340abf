// The battle's development console commands. A shipping build has none of them.
#ifndef CLAWRUN_RELEASE

#include <charconv>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/combat_state.h"
#include "combat_world/combat_world.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "platform/debug_console/debug_console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/triggers.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/guid_provider.h"
#include "run/entities/passive_tables.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/passive_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::ClawMachineOperations;
using Gameplay::Operations::PassiveOperations;
using platform::Task;
using Quendar::Core::TypeBinder::Binded;

// The item an enemy intent drops with a lasting effect, and the rounds that intent gives it.
constexpr int32_t kLastingItemId = 1018;
constexpr int32_t kLastingItemRounds = 4;
constexpr const char* kDebugPassiveKey = "debug";

// Takes the text only when all of it is one decimal int32: "-2" gives -2, while "", "x", "3 " and
// a number too large for int32 throw a Format exception.
int32_t ReadInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars succeeds on "3x" and leaves stop at the 'x', so comparing stop with end is what
    // refuses trailing characters.
    if (text.empty() || error != std::errc() || stop != end)
        platform::Throw(platform::ExceptionKind::Format,
                        "Input string was not in a correct format: '" + std::string(text) + "'");
    return value;
}

// Returns at least one part, so a caller may read parts[0] without a check; "1011~" gives "1011"
// and "". The parts are views into the text and are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The defaults stand for the parts left out: "1011" alone means one item of rank 0.
struct DropEntry {
    Id id;
    int32_t rank = 0;
    int32_t quantity = 1;
};

// "id-rank~quantity"; rank and quantity may be left out.
DropEntry ParseDropEntry(std::string_view text) {
    // The quantity is cut off first, then the rank: "1011-2~3" becomes "1011-2" and "3", then
    // "1011" and "2". Parts beyond the second of either split are ignored.
    const auto parts = Split(text, '~');
    const auto head = Split(parts[0], '-');
    DropEntry entry;
    entry.id = Id::Parse(head[0]);
    if (head.size() > 1) entry.rank = ReadInt(head[1]);
    // The default holds only when the '~' itself is missing; "1011~" has an empty second part, on
    // which ReadInt throws.
    if (parts.size() > 1) entry.quantity = ReadInt(parts[1]);
    return entry;
}

// The ids an "all" command walks, in table order.
std::vector<int32_t> TableIds(PassiveType type) {
    // Any other type has no ids to walk, so an "all" command on it still opens and finishes its
    // scope but changes no passive.
    if (type != PassiveType::Buff && type != PassiveType::Debuff && type != PassiveType::Passive) return {};
    const auto table = PassiveTables::TableOf(type);
    if (!table) return {};
    std::vector<int32_t> ids;
    for (int32_t id : table->Records().Keys()) ids.push_back(id);
    return ids;
}

// True only when the record names a logic and that name is bound to a real object. The object
// found is dropped again, as only its existence matters here.
bool HasPassiveLogic(const Config::PassiveRecord& record) {
    std::shared_ptr<IPassiveLogic> logic;
    return !record.logic.empty() && Binded<IPassiveLogic>::TryGet(record.logic, logic) && logic;
}

// Skips an unknown id or a record without bound logic silently, so walking a whole table does not
// stop at the first such entry. The remove commands do not pass through this filter.
void AddIfBound(BaseGameplayModeData& data, PassiveType type, int32_t id, int32_t stack,
                const EventContext& context) {
    const auto record = PassiveOperations::GetPassiveConfig(type, id);
    if (!record || !HasPassiveLogic(*record)) return;
    PassiveOperations::Add(data, AddingPassiveRequest(type, id, stack, kDebugPassiveKey), context);
}

int32_t I32(const platform::ConsoleArgs& args, size_t index) {
    return static_cast<int32_t>(args.Int(index));
}

// Joins verb and type name with a dash: "add" with the Buff type gives "add-Buff".
std::string ScopeName(std::string_view verb, PassiveType type) {
    return std::string(verb) + "-" + std::string(platform::EnumName(type));
}

}  // namespace

// The shared ending of the drop and passive commands, which must have opened their scope before
// calling it. The scope is resolved while it is still current, then dropped; the clips played are
// those of the scope current after that. Reset comes last, since it clears the stack they are read
// from.
Task<> CombatState::FinishDebugScopeAsync() {
    auto& scope = *_data.triggerScope;
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();
    // A copy, so the move below hands over this local list and not the one the scope holds.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips));
    scope.Reset();
}

// A null result covers both a type that has no enemy target and a place without an enemy. The
// callers return on it before they open a scope, so nothing needs undoing.
std::shared_ptr<Entity> CombatState::PassiveCommandTarget(PassiveType type, int32_t positionIndex) const {
    if (type == PassiveType::Curse || type == PassiveType::Perk) return nullptr;
    std::shared_ptr<Entity> enemy;
    if (!TryFindEntity(EntityType::Enemy, positionIndex, enemy)) return nullptr;
    return enemy;
}

Task<> CombatState::DEBUG_DropItem(std::string text, EntityType sourceType) {
    std::shared_ptr<Entity> source = _data.player;
    // Any side but Player gets a newly made enemy that is not added to the formation; it serves
    // only as the source of the drop.
    if (sourceType != EntityType::Player)
        source = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(DEFAULT_ENEMY));
    const EventContext context(EventType::Debugging, source, nullptr);
    auto& scope = *_data.triggerScope;
    // Opened before the text is parsed, so a bad text and a failed drop both end in the same
    // handler below.
    scope.New("cheat-item-drop", context);
    ItemList dropped;
    try {
        const DropEntry entry = ParseDropEntry(text);
        dropped = ClawMachineOperations::DropItemToPool(_data, entry.id, entry.rank, entry.quantity, context);
    } catch (...) {
        // Nothing of a failed drop may linger: neither its scope nor its queued event.
        scope.Reset();
        // Passed on after the reset, so the caller still learns the reason.
        throw;
    }
    // Done before the scope is resolved, so whatever resolving triggers already sees the lasting
    // rounds. Null items and items without temporary data are left alone.
    for (const auto& item : dropped)
        if (item && item->configId.MainId() == kLastingItemId && item->temporaryData)
            item->temporaryData->lastingRound = kLastingItemRounds;
    co_await FinishDebugScopeAsync();
}

// Gives each key its own scope and resolves it before the next key starts, so a later intent acts
// on what the earlier ones left. Playback waits until all keys are done and happens once.
Task<> CombatState::DEBUG_ExecuteIntent(std::vector<std::string> keys, EntityType side,
                                        int32_t positionIndex) {
    auto& scope = *_data.triggerScope;
    for (const auto& key : keys) {
        std::shared_ptr<IIntent> intent;
        // An unbound key ends the command at that point: with 101, 999, 102 only 101 is carried
        // out, its effects stay and no clips are played.
        if (!Binded<IIntent>::TryGet(key, intent) || !intent) co_return;
        std::shared_ptr<Entity> entity;
        // Looked up again for each key, because an earlier intent may have changed which entities
        // there are.
        if (!TryFindEntity(side, positionIndex, entity)) co_return;
        EventContext context(EventType::Debugging, entity, nullptr);
        scope.New("cheat-execute-intent", context);
        intent->Execute(_data, context);
        BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
        scope.DropCurrentScope();
    }
    // By now each intent's scope has been dropped, so this reads the scope that encloses them all.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips));
    scope.Reset();
}

// Works in a fixed order: the result is stored first, so the controller's hook can read it, and
// the hook is awaited to its end before the trigger is sent.
Task<> CombatState::DEBUG_WinBattle() {
    // The next line dereferences combatData, so a missing battle is reported as an exception
    // instead.
    if (!_data.combatData) platform::Throw(platform::ExceptionKind::InvalidOperation, "No battle is running");
    _data.combatData->battleResult = BattleResult(BattleResultOutcome::Win, _data.stage);
    // The local pointer shares ownership and keeps the controller alive across the await, even if
    // the data lets go of it meanwhile. Having no controller is allowed, and the win then goes
    // straight to the trigger.
    if (auto controller = _data.combatController) co_await controller->OnCombatOverAsync(_data, true, {});
    // Last, because the trigger may take the machine out of this state; no member is touched after
    // it.
    co_await SendTriggerAsync(Triggers::Combats::Win);
}

// The player is the source and the enemy the target of each passive added.
Task<> CombatState::DEBUG_AddPassiveAll(PassiveType type, int32_t stack, int32_t positionIndex) {
    const auto enemy = PassiveCommandTarget(type, positionIndex);
    if (!enemy) co_return;
    // The empty context means the scope brings no event of its own when it is resolved; the real
    // context goes only to the single additions.
    _data.triggerScope->New(ScopeName("add", type), EventContext::Empty);
    const EventContext context(EventType::StageEventTriggered, _data.player, enemy);
    for (int32_t id : TableIds(type)) AddIfBound(_data, type, id, stack, context);
    co_await FinishDebugScopeAsync();
}

// Unlike the other passive commands, this one opens the scope with the StageEventTriggered context
// itself, so resolving it offers that event to the passives. The enemy is both source and target.
Task<> CombatState::DEBUG_AddPassive(PassiveType type, int32_t id, int32_t stack, int32_t positionIndex) {
    const auto enemy = PassiveCommandTarget(type, positionIndex);
    if (!enemy) co_return;
    const EventContext context(EventType::StageEventTriggered, enemy, enemy);
    _data.triggerScope->New(ScopeName("add", type), context);
    // An id that is unknown or unbound adds nothing, yet the scope is still resolved and finished.
    AddIfBound(_data, type, id, stack, context);
    co_await FinishDebugScopeAsync();
}

Task<> CombatState::DEBUG_RemovePassiveAll(PassiveType type, int32_t stack, int32_t positionIndex) {
    const auto enemy = PassiveCommandTarget(type, positionIndex);
    if (!enemy) co_return;
    _data.triggerScope->New(ScopeName("remove", type), EventContext::Empty);
    const EventContext context(EventType::StageEventTriggered, _data.player, enemy);
    // Asks for every id of the table, whether or not the enemy has that passive or its logic is
    // bound.
    for (int32_t id : TableIds(type)) PassiveOperations::Remove(_data, type, id, stack, context);
    co_await FinishDebugScopeAsync();
}

Task<> CombatState::DEBUG_RemovePassive(PassiveType type, int32_t id, int32_t stack, int32_t positionIndex) {
    const auto enemy = PassiveCommandTarget(type, positionIndex);
    if (!enemy) co_return;
    _data.triggerScope->New(ScopeName("remove", type), EventContext::Empty);
    const EventContext context(EventType::StageEventTriggered, _data.player, enemy);
    PassiveOperations::Remove(_data, type, id, stack, context);
    co_await FinishDebugScopeAsync();
}

// The bodies capture nothing: a coroutine lambda keeps its captures in the lambda object, not in
// the coroutine frame, and that object may be gone when the body resumes. The arguments come by
// value and live in the frame; the battle comes as a reference.
void CombatState::RegisterConsoleCommands() {
    using platform::ConsoleArgs;
    using platform::ConsoleCommandMode;
    using platform::ConsoleParam;
    using platform::DebugConsole;
    using Text = Task<std::string>;
    const auto awaited = ConsoleCommandMode::Awaited;
    auto add = [](std::string_view name, std::string description, std::vector<ConsoleParam> params,
                  ConsoleCommandMode mode, DebugConsole::Body<CombatState> body) {
        // Makes a repeated call harmless to the commands already there. The check needs the full
        // name, such as "battle.win", while Register takes prefix and name apart.
        if (DebugConsole::HasCommand(std::string(kConsolePrefix) + std::string(name))) return;
        DebugConsole::Register<CombatState>(kConsolePrefix, name, std::move(description), std::move(params),
                                            mode, std::move(body));
    };
    auto side = [](std::string name) {
        return ConsoleParam::Enum<EntityType>(std::move(name), "EntityType");
    };
    auto passiveType = [] { return ConsoleParam::Enum<PassiveType>("type", "PassiveType"); };

    // The indices a body reads with follow the order of its parameter list, here 0 for the item
    // and 1 for the source side. Changing one means changing the other.
    add("item.drop", "drops items into the claw machine: 1011-2~3 is three items 1011 of rank 2",
        {ConsoleParam::Text("item"), side("sourceType")}, awaited, [](CombatState& s, ConsoleArgs a) -> Text {
            co_await s.DEBUG_DropItem(a.Text(0), a.Enum<EntityType>(1));
            co_return "";
        });
    add("intent.execute", "the entity at that place carries out the intents in order",
        {ConsoleParam::Array("keys"), side("side"), ConsoleParam::Int("positionIndex")}, awaited,
        [](CombatState& s, ConsoleArgs a) -> Text {
            co_await s.DEBUG_ExecuteIntent(a.Texts(0), a.Enum<EntityType>(1), I32(a, 2));
            co_return "";
        });
    // Started: winning leaves the battle, and the console need not wait for the rewards.
    add("win", "wins the battle at once", {}, ConsoleCommandMode::Started,
        [](CombatState& s, ConsoleArgs) -> Text {
            co_await s.DEBUG_WinBattle();
            co_return "";
        });
    add("passive.add-all", "gives an enemy every buff, debuff or general passive of the table",
        {passiveType(), ConsoleParam::Int("stack"), ConsoleParam::Int("positionIndex")}, awaited,
        [](CombatState& s, ConsoleArgs a) -> Text {
            co_await s.DEBUG_AddPassiveAll(a.Enum<PassiveType>(0), I32(a, 1), I32(a, 2));
            co_return "";
        });
    add("passive.add", "gives an enemy one passive",
        {passiveType(), ConsoleParam::Int("id"), ConsoleParam::Int("stack"),
         ConsoleParam::Int("positionIndex")},
        awaited, [](CombatState& s, ConsoleArgs a) -> Text {
            co_await s.DEBUG_AddPassive(a.Enum<PassiveType>(0), I32(a, 1), I32(a, 2), I32(a, 3));
            co_return "";
        });
    add("passive.remove-all", "takes stacks of every passive of the table from an enemy",
        {passiveType(), ConsoleParam::Int("stack"), ConsoleParam::Int("positionIndex")}, awaited,
        [](CombatState& s, ConsoleArgs a) -> Text {
            co_await s.DEBUG_RemovePassiveAll(a.Enum<PassiveType>(0), I32(a, 1), I32(a, 2));
            co_return "";
        });
    add("passive.remove", "takes stacks of one passive from an enemy",
        {passiveType(), ConsoleParam::Int("id"), ConsoleParam::Int("stack"),
         ConsoleParam::Int("positionIndex")},
        awaited, [](CombatState& s, ConsoleArgs a) -> Text {
            co_await s.DEBUG_RemovePassive(a.Enum<PassiveType>(0), I32(a, 1), I32(a, 2), I32(a, 3));
            co_return "";
        });
}

}  // namespace Game::Combat

#endif  // CLAWRUN_RELEASE
