#include "app/quests_cli.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_progression_config.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quests/quest_systems_api.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "run/services/ports/logic.h"

namespace Game::App {
namespace {

using Quendar::Core::TypeBinder::Binded;
namespace Quests = RetentionLayer::QuestSystems;

void PrintQuests() {
    const auto table = Config::Loader::Quests::Config();
    for (const auto& [id, row] : table->Records()) {
        std::cout << "quest " << id << " ";
        const auto condition =
            std::dynamic_pointer_cast<Quests::QuestCondition>(Binded<IQuest>::Get(row.logic));
        const auto progression = condition ? condition->ProgressionLogic() : nullptr;
        const auto localize = condition ? condition->LocalizeLogic() : nullptr;
        if (!condition || !progression || !localize) {
            std::cout << row.logic << ": no quest condition of that key\n";
            continue;
        }
        const Quests::QuestDataRecord record = Quests::API::CreateNewQuestData(0, id);
        std::cout << condition->KeyLocalize() << " " << condition->ProgressionKey() << " "
                  << platform::EnumName(row.stackingType) << " goal " << fmt::format("{}", row.goal)
                  << ": counter " << fmt::format("{}", condition->GetDataCollectionProgress(row)) << " \""
                  << localize->Get(record, condition->KeyLocalize()) << "\"\n";
    }
}

// The class steps: claiming pays only through the resource logic; the others are shown.
void PrintClassSteps() {
    const auto steps = Config::Loader::Class::ProgressionConfig();
    for (const auto& [id, step] : steps->Records()) {
        const std::string& key = step.warrior.logic;
        std::shared_ptr<ILogic> logic;
        const bool bound = Binded<ILogic>::TryGet(key, logic);
        std::cout << "class step " << id << " level " << step.level << " "
                  << (key.empty() ? "(no logic)" : key) << ": "
                  << (!bound ? "no reward logic of that key"
                      : key == "reward_add-resource"
                          ? "claimable, " + std::to_string(step.warrior.parameters.resources.size()) +
                                " resource(s)"
                          : "shown, not claimed")
                  << "\n";
    }
}

}  // namespace

void ReadQuestsCommand(const CommandLine& line) {
    (void)line.Text("--device-time");
}

int RunQuestsCommand(const CommandLine& line) {
    ReadQuestsCommand(line);
    int exitCode = 0;
    auto saves = StartMetaCommand(line, exitCode);
    if (!saves) return exitCode;
    PrintQuests();
    PrintClassSteps();
    platform::FrameLoop::Main().RunQuitPath();
    return saves->FlushForQuit() ? 0 : 1;
}

}  // namespace Game::App
