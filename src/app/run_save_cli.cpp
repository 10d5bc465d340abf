/*
 * Prints a fresh run record as JSON, or reads a saved one and reports whether it can be resumed. A
 * command struct is filled from the command line, the tables are loaded, and the command's kind
 * picks the work. Records and reports go to stdout, while reasons a command could not do its work
 * go to stderr. Errors met while reading gather in one process-wide list, filled by a callback and
 * printed afterwards, so it has to be emptied before each read.
 */
#include "app/run_save_cli.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/game_start.h"
#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "core/json/json_convert_data.h"
#include "platform/frame_loop.h"
#include "platform/storage/save_data_store.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/run_class_provider.h"

namespace clawrun {
namespace {

// The class as the class table has it; nothing of the meta game is needed for a printed record.
class TableClassProvider final : public Game::IRunClassProvider {
public:
    explicit TableClassProvider(const Game::Config::ClassRecord& record) : record_(record) {}
    Game::RunClass SelectedClass() const override {
        return {record_.id, record_.itemCategories, record_.perkCategories, record_.recipeIndices};
    }

private:
    // Held by value, so the provider stays valid after the table lookup it was built from is gone.
    Game::Config::ClassRecord record_;
};

int NewRunSave(const RunSaveCommand& command) {
    const auto classes = Game::Config::Loader::Class::Config();
    if (!classes) {
        std::cerr << "clawrun: no class table is loaded\n";
        return 1;
    }
    // An error and an empty value are both treated as an unknown class; past this check the record
    // can be dereferenced.
    const auto record = classes->Get(command.classId);
    if (record.IsErr() || !record.Value) {
        std::cerr << "clawrun: there is no class " << command.classId << "\n";
        return 1;
    }
    // The provider is in place only while the defaults are filled in, so nothing later in the
    // process sees this stand-alone class choice.
    Game::IRunClassProvider::Install(std::make_shared<TableClassProvider>(*record.Value));
    Game::BaseGameplayModeData run;
    // The defaults go in before the seed: whatever they leave in randomState is then replaced by
    // the seeded streams, and the other order could lose the seed.
    run.SetDefaultValue();
    Game::IRunClassProvider::Uninstall();
    // The streams of the seed asked for, as a new run drawing that seed would have them.
    run.randomState = Game::RandomState::WithSeed(command.seed);
    std::cout << Game::EntityRecords::WriteRunRecord(run, Quendar::Core::JsonConvertData::Settings()) << "\n";
    // Buffered output can fail as late as the flush, on a full disk for instance. Testing the
    // stream without flushing first could answer 0 for a record that was cut short.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "clawrun: the new run save could not be written to the output\n";
        return 1;
    }
    return 0;
}

// Member errors of the record being read, kept to be listed; "$ref" ones are references that
// point at no entity of the record.
struct Collected {
    std::string path;
    std::string message;
    bool reference = false;
};
// A plain function is used as the error callback and carries no state of its own, so the list
// lives here, where both the callback and the report can reach it.
std::vector<Collected>& Errors() {
    static std::vector<Collected> errors;
    return errors;
}
// Copies the strings because the list is read after the callback has returned. An error without a
// path is listed under its member name instead.
void Collect(const platform::json::MemberError& error) {
    Errors().push_back({std::string(error.path.empty() ? error.member : error.path),
                        std::string(error.message), error.objectType == "$ref"});
}

// Goes from the cheapest check to the dearest: file text, version, empty record, then the full
// read. It answers 0 only when the run can be resumed, so a record that reads well but fails the
// resume rule still gives 1.
int ReadRunSave(const RunSaveCommand& command) {
    std::string text;
    if (auto why = ReadSaveFileText(command.file, text)) {
        std::cerr << "clawrun: " << *why << "\n";
        return 1;
    }

    const auto version = Game::BaseGameplayModeApi::CheckVersionOf(text);
    if (version.IsErr()) {
        std::cout << "version: unreadable (" << version.Message.value_or("") << ")\nresumable: no\n";
        return 1;
    }
    if (!version.Value) {
        std::cout << "version: not " << Game::BaseGameplayModeApi::VERSION << "\nresumable: no\n";
        return 1;
    }
    // The match is exact: zero bytes or the four characters null mean no run, while null followed
    // by a newline goes on to the full read.
    if (text.empty() || text == "null") {
        std::cout << "version: none (no run is saved)\nresumable: no\n";
        return 1;
    }

    // A local copy of the settings, so the callback set on it applies to this read alone.
    platform::json::JsonSettings settings = Quendar::Core::JsonConvertData::Settings();
    settings.onMemberError = &Collect;
    Errors().clear();
    Game::BaseGameplayModeData run;
    platform::json::ReadReport report;
    // A failed read does not return here. The report below is still printed from whatever the run
    // holds, and the failure becomes the reason on the last line.
    const bool read = Game::EntityRecords::ReadRunRecord(text, run, settings, &report);

    // Splits the one list into two counts. With five errors, two of them "$ref", the report says 3
    // member errors and 2 unresolved references.
    size_t references = 0;
    for (const auto& e : Errors()) references += e.reference ? 1 : 0;
    std::cout << "version: " << run.Version() << "\n";
    std::cout << "stage: " << run.stage << ", chapter: " << run.chapterId
              << ", playing: " << (run.isPlaying ? "yes" : "no") << "\n";
    if (run.player) {
        std::cout << "items: " << run.player->Inventory().Count() << "\n";
        std::cout << "passives: " << run.player->Passives().size() << "\n";
    }
    std::cout << "dialogue states: " << run.dialogueStates.size() << "\n";
    if (run.stageEventData) {
        std::cout << "selected events: " << run.stageEventData->selectedStageEvents.size()
                  << ", current event: " << (run.stageEventData->currentStageEventData ? "yes" : "no")
                  << "\n";
    }
    if (run.combatData) {
        size_t enemies = 0;
        // Formation places can be null, so only the filled ones count: three places with one empty
        // print as 2 enemies.
        for (const auto& enemy : run.combatData->enemyFormation.entities) enemies += enemy ? 1 : 0;
        std::cout << "battle: enemies " << enemies << ", hand " << run.combatData->hand.size() << "\n";
    } else {
        std::cout << "battle: none\n";
    }
    std::cout << "member errors: " << (Errors().size() - references) << "\n";
    for (const auto& e : Errors())
        if (!e.reference) std::cout << "  " << e.path << ": " << e.message << "\n";
    std::cout << "unresolved references: " << references << "\n";
    for (const auto& e : Errors())
        if (e.reference) std::cout << "  " << e.path << ": " << e.message << "\n";
    (void)report;
    // Member errors are skipped and the run goes on; the game's own rule says what cannot be.
    const auto why = read ? Game::BaseGameplayModeApi::WhyNotResumable(run)
                          : std::optional<std::string>("The saved run could not be read");
    std::cout << "resumable: " << (why ? "no (" + *why + ")" : std::string("yes")) << "\n";
    return why ? 1 : 0;
}

}  // namespace

// Replaces the content of `text` once the file is open; when a reason is returned, `text` may hold
// partial or oversized data and is not to be used.
std::optional<std::string> ReadSaveFileText(const std::string& path, std::string& text) {
    // A device or a pipe never ends (or ends anywhere), and a save never passes the store's limit.
    struct stat info {};
    // The file type is checked before opening, because opening a pipe that has no writer would
    // block. stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) return "cannot open " + path + ": " + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return path + " is not a regular file";
    constexpr size_t kLimit = platform::ISaveDataStore::kMaxRecordBytes;
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot open " + path;
    // One byte more than the limit is asked for, so a file of exactly the limit can be told from a
    // longer one without reading the rest of it.
    text.assign(kLimit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case here.
    // Only the bad bit means a real read error.
    if (file.bad()) return "cannot read " + path;
    text.resize(static_cast<size_t>(file.gcount()));
    // The shift turns bytes into whole MiB for the message: 4194304 bytes would print as 4.
    if (text.size() > kLimit)
        return path + " is over the record limit of " + std::to_string(kLimit >> 20) + " MiB";
    return std::nullopt;
}

RunSaveCommand ReadNewRunSave(const Game::App::CommandLine& line) {
    RunSaveCommand command;
    command.kind = RunSaveCommand::Kind::NewRunSave;
    command.seed = static_cast<uint32_t>(line.Whole("--seed", command.seed));
    command.classId = static_cast<int32_t>(line.Whole("--class", command.classId));
    return command;
}

RunSaveCommand ReadReadRunSave(const Game::App::CommandLine& line) {
    RunSaveCommand command;
    command.kind = RunSaveCommand::Kind::ReadRunSave;
    command.file = line.Text("--read-run-save");
    return command;
}

// The quit path runs even when the tables fail to load, and the exit code is settled before it, so
// quitting cannot change the answer.
int RunRunSaveMode(const RunSaveCommand& command) {
    Game::App::PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    const int code = Game::App::LoadTables(loop, false) ? RunRunSaveCommand(command) : 1;
    loop.RunQuitPath();
    return code;
}

int RunRunSaveCommand(const RunSaveCommand& command) {
    switch (command.kind) {
        case RunSaveCommand::Kind::NewRunSave:
            return NewRunSave(command);
        case RunSaveCommand::Kind::ReadRunSave:
            return ReadRunSave(command);
        case RunSaveCommand::Kind::None:
            break;
    }
    return 0;
}

}  // namespace clawrun
