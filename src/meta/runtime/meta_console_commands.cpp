/*
 * Four development commands that grant currency, account experience, equipment and class
 * experience through the inventories API; with CLAWRUN_RELEASE defined, only an empty function
 * remains. Each body is a plain function from parsed arguments to a reply string, which Add wraps
 * in a coroutine and registers under the "meta." prefix. The bodies read arguments by position, so
 * the indexes must match the order of the parameter list beside them. A refused argument throws
 * before anything is granted.
 */
#include "meta/runtime/meta_console_commands.h"

#ifndef CLAWRUN_RELEASE

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "config/types/equipment_types.h"
#include "config/types/meta_resource_kinds.h"
#include "config/values/resource.h"
#include "meta/economy/inventories_api.h"
#include "platform/debug_console/debug_console.h"
#include "platform/exception.h"

#endif

namespace Game::RetentionLayer::MetaConsole {

#ifndef CLAWRUN_RELEASE

namespace {

using platform::ConsoleArgs;
using platform::ConsoleParam;
using platform::DebugConsole;
using Inventories = Economy::Inventories::API;

// Empty because the commands keep no state of their own: it only gives the group a target type to
// register under, and the wrapper ignores the instance it receives.
struct MetaConsoleTarget {};

// A grant of a negative or zero amount is a typing slip, not a way to take things away.
int32_t Positive(const ConsoleArgs& args, size_t index, const char* what) {
    // Held in 64 bits so that the range check sees the number as typed: 3000000000 is refused
    // here, while narrowing first would have made it negative.
    const int64_t value = args.Int(index);
    if (value <= 0 || value > 1000000000)
        throw platform::Exception(
            std::string(what) + " must be between 1 and 1000000000, not " + std::to_string(value),
            platform::ExceptionKind::Argument);
    // The upper bound of 1000000000 lies below the int32_t maximum of 2147483647, so this cast
    // keeps the value.
    return static_cast<int32_t>(value);
}

void Add(std::string_view name, std::string description, std::vector<ConsoleParam> params,
         std::function<std::string(const ConsoleArgs&)> body) {
    // The lookup needs the full name, while Register takes the prefix and the name apart. A name
    // already present keeps its first body.
    if (DebugConsole::HasCommand(std::string("meta.") + std::string(name))) return;
    DebugConsole::Register<MetaConsoleTarget>(
        "meta.", name, std::move(description), std::move(params), platform::ConsoleCommandMode::Awaited,
        [body = std::move(body)](MetaConsoleTarget&, ConsoleArgs args) -> platform::Task<std::string> {
            // args is a by-value parameter and so lives in the coroutine frame, but body is
            // reached through the closure, which must outlive the task.
            co_return body(args);
        });
}

}  // namespace

void RegisterConsoleCommands() {
    // Static, like the handle, because the registration has to last beyond this call.
    static MetaConsoleTarget target;
    static DebugConsole::TargetHandle handle;
    Add("currency.add", "adds AMOUNT of currency TYPE to the wallet",
        {ConsoleParam::Enum<CurrencyType>("type", "CurrencyType"), ConsoleParam::Int("amount")},
        [](const ConsoleArgs& args) {
            const auto type = args.Enum<CurrencyType>(0);
            const Resource grant = Resource::Currency(type, Positive(args, 1, "amount"));
            Inventories::AddResource(grant);
            // Read back after the grant, so the reply shows the balance now held and not the
            // amount added.
            return platform::EnumName(type) + " " +
                   std::to_string(Inventories::GetResource(grant.type, grant.id));
        });
    Add("account.add-exp", "adds AMOUNT of account experience", {ConsoleParam::Int("amount")},
        [](const ConsoleArgs& args) {
            Inventories::AddResource(Resource::Exp(ExperienceType::Account, Positive(args, 0, "amount")));
            return std::string();
        });
    Add("equipment.add", "adds COUNT items of equipment CONFIGID at RARITY",
        {ConsoleParam::Int("configId"), ConsoleParam::Enum<EquipmentRarity>("rarity", "EquipmentRarity"),
         ConsoleParam::Int("count")},
        [](const ConsoleArgs& args) {
            const auto rarity = args.Enum<EquipmentRarity>(1);
            // None is a member of the enum, so it has to be turned away by hand.
            if (rarity == EquipmentRarity::None)
                throw platform::Exception("rarity must not be None", platform::ExceptionKind::Argument);
            const int32_t count = Positive(args, 2, "count");
            const auto configId = static_cast<int32_t>(args.Int(0));
            const auto table = Config::Loader::Equipments::EquipmentConfig();
            // A missing table gets the same answer as an unknown id, and the null test must come
            // first because Get is called through the table.
            if (!table || !table->Get(configId))
                throw platform::Exception("no equipment row " + std::to_string(configId),
                                          platform::ExceptionKind::Argument);
            Inventories::AddResource(Resource::Equipment(configId, rarity, count));
            return std::string();
        });
    Add("class.add-exp", "adds AMOUNT of experience to class CLASSID",
        {ConsoleParam::Int("classId"), ConsoleParam::Int("amount")}, [](const ConsoleArgs& args) {
            Inventories::AddResource(
                Resource::ClassExp(static_cast<int32_t>(args.Int(0)), Positive(args, 1, "amount")));
            return std::string();
        });
    // The guard also keeps a second call from assigning over the handle that holds the first
    // registration.
    if (!DebugConsole::HasTarget("meta.")) handle = DebugConsole::RegisterTarget("meta.", target);
}

#else

void RegisterConsoleCommands() {}

#endif

}  // namespace Game::RetentionLayer::MetaConsole
