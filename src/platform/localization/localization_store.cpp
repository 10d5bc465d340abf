/*
 * Finds a text by culture, table and key, and fills its placeholders. Initialize turns the
 * settings into chain_, and each lookup walks that chain through TableOf, which loads a table on
 * first use and keeps the result in tables_. Faults in table files are collected in problems_ and
 * written to the console instead of reaching the caller, while format errors do reach it. A lookup
 * for a table that is not loaded can be put off to the next frame, where the same GetRaw runs.
 */
#include "platform/localization/localization_store.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/localization/smart_format.h"
#include "platform/tasks/scheduler.h"

namespace platform {
namespace {

// Reads one table; a fault is returned as its text and the table is then empty.
std::optional<std::string> ParseTable(const std::string& text, const std::string& file,
                                      std::unordered_map<std::string, std::string>& entries) {
    std::optional<std::string> fault;
    std::vector<std::set<std::string>> keys;
    // The parsed document keeps one value per key, so a repeat can only be seen while parsing. The
    // callback holds one set of keys per open object and returns true throughout, because false
    // would make the parser drop the value. For {"a": "1", "b": "2", "a": "3"} the third key event
    // fails to insert "a" and becomes the fault.
    auto check = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (fault) return true;
        if (event == E::object_start) {
            keys.emplace_back();
            if (depth > 0) fault = file + ": the entry before this object is not a text";
        } else if (event == E::object_end) {
            if (!keys.empty()) keys.pop_back();
        } else if (event == E::array_start && depth > 0) {
            fault = file + ": an entry is a list, not a text";
        } else if (event == E::key && !keys.empty()) {
            const std::string key = parsed.get<std::string>();
            if (!keys.back().insert(key).second) fault = file + ": the key \"" + key + "\" is repeated";
        }
        return true;
    };
    nlohmann::json doc = nlohmann::json::parse(text, check, false);
    if (fault) return fault;
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": not an object of texts";
    for (auto& [key, value] : doc.items()) {
        // Entries before this one are already stored, so a fault here leaves the map partly
        // filled; LoadTable clears it.
        if (!value.is_string()) return file + ": the key \"" + key + "\" is not a text";
        entries.emplace(key, value.get<std::string>());
    }
    return std::nullopt;
}

bool HasVariablePlaceholder(const std::string& text) {
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
        if (at + 1 < text.size() &&
            (std::isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '_'))
            return true;
    return false;
}

// Indexed placeholders as written, variables filled.
std::string FormatWithoutArguments(const std::string& text, const PersistentVariables& variables,
                                   std::vector<std::string>* used) {
    if (!HasVariablePlaceholder(text)) return text;
    std::string out;
    size_t from = 0;
    // `from` marks the first character not yet copied. With run.day at 2, "Day {run.day} of {0}"
    // becomes "Day 2 of {0}".
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', from)) {
        const size_t close = text.find('}', at);
        if (close == std::string::npos) break;
        out += text.substr(from, at - from);
        const std::string placeholder = text.substr(at, close - at + 1);
        // For "{{x}}" the piece taken is "{{x}", whose second brace keeps it out of SmartFormat;
        // the last "}" follows as plain text, so the escape stays as written.
        const bool isVariable = at + 1 < text.size() &&
                                !std::isdigit(static_cast<unsigned char>(text[at + 1])) &&
                                text[at + 1] != '{';
        out += isVariable ? SmartFormat(placeholder, {}, &variables, used) : placeholder;
        from = close + 1;
    }
    return out + text.substr(from);
}

}  // namespace

LocalizationStore::LocalizationStore(FrameLoop& loop)
    : loop_(&loop), files_(&loop.Service<FileAssetStore>()) {}

// With no loop given, loop_ stays null and CompleteNextFrame uses FrameLoop::Main(). The file
// store is held by pointer and must outlive this object.
LocalizationStore::LocalizationStore(const FileAssetStore& files) : files_(&files) {}

LocalizationStore& LocalizationStore::Main() {
    return FrameLoop::Main().Service<LocalizationStore>();
}

Task<> LocalizationStore::InitializeAsync() {
    Initialize();
    PreloadAllTables();
    co_return;
}

void LocalizationStore::Initialize() {
    fallbacks_.clear();
    std::string culture = kDefaultCulture;
    if (files_->Locate(kSettingsPath)) {
        const DataAsset settings = files_->Read(kSettingsPath);
        nlohmann::json doc = nlohmann::json::parse(settings.text, nullptr, false);
        // The types are checked first because value() throws when "culture" holds something other
        // than a string. Text that failed to parse is not an object, so it also ends in the else
        // branch and the default culture.
        if (doc.is_object() && (!doc.contains("culture") || doc["culture"].is_string()) &&
            (!doc.contains("fallbacks") || doc["fallbacks"].is_object())) {
            culture = doc.value("culture", std::string(kDefaultCulture));
            const nlohmann::json fallbacks =
                doc.contains("fallbacks") ? doc["fallbacks"] : nlohmann::json::object();
            for (auto& [from, list] : fallbacks.items()) {
                if (!list.is_array()) continue;
                for (auto& to : list)
                    if (to.is_string()) fallbacks_[from].push_back(to.get<std::string>());
            }
        } else {
            problems_.push_back(settings.file.string() + ": not a localisation settings object");
            Console::Error("Localization: " + problems_.back() + "; using \"" + kDefaultCulture + "\"");
        }
    }
    // culture_ may already equal the new culture (it starts as "en"), and SetCulture would then
    // return before building chain_ from the new fallbacks. Emptying it also tells SetCulture that
    // this is the first culture, so CultureChanged is not raised.
    culture_.clear();
    SetCulture(culture);
}

void LocalizationStore::PreloadAllTables() {
    for (const auto& culture : chain_)
        for (const auto& table : TableNames(culture)) TableOf(culture, table);
}

void LocalizationStore::SetCulture(const std::string& culture) {
    if (culture == culture_) return;
    const bool first = culture_.empty();
    culture_ = culture;
    chain_ = {culture};
    // Only the direct fallbacks are taken; those of a fallback are not followed. A list of "en",
    // "en-GB", "en" for en-GB gives the chain en-GB, en.
    if (auto it = fallbacks_.find(culture); it != fallbacks_.end())
        for (const auto& to : it->second)
            if (std::find(chain_.begin(), chain_.end(), to) == chain_.end()) chain_.push_back(to);
    // Raised last, so handlers that look up a text already get the new chain.
    if (!first) CultureChanged.Invoke();
}

std::vector<std::string> LocalizationStore::TableNames(const std::string& culture) const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing folder gives an empty walk, not an exception. Directory order
    // is unspecified, hence the sort.
    for (const auto& item : std::filesystem::directory_iterator(files_->Root() / kFolder / culture, ec))
        if (item.path().extension() == ".json") names.push_back(item.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LocalizationStore::CultureFolders() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(files_->Root() / kFolder, ec))
        if (item.is_directory(ec)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LocalizationStore::CheckAllTables(const FileAssetStore& files) {
    LocalizationStore store(files);
    ConsoleCapture quiet;  // the faults come back as the list
    try {
        store.Initialize();
        for (const auto& culture : store.CultureFolders())
            for (const auto& table : store.TableNames(culture)) store.TableOf(culture, table);
    } catch (const Exception& e) {
        // The folder itself cannot be read (a link out of the data folder, say): one fault.
        store.problems_.push_back(std::string(kFolder) + ": " + e.what());
    }
    return store.problems_;
}

// A culture without the file counts as loaded once it has been tried, because LoadTable leaves an
// empty entry for it.
bool LocalizationStore::IsTableLoaded(const std::string& table) const {
    return std::all_of(chain_.begin(), chain_.end(), [&](const std::string& culture) {
        return tables_.count({culture, table}) > 0;
    });
}

const LocalizationStore::Entries& LocalizationStore::TableOf(const std::string& culture,
                                                             const std::string& table) {
    auto it = tables_.find({culture, table});
    // The second find cannot miss: LoadTable creates the entry before it reads. A map keeps
    // references to its elements valid when others are added, so the returned one survives later
    // loads.
    if (it == tables_.end()) {
        LoadTable(culture, table);
        it = tables_.find({culture, table});
    }
    return it->second;
}

void LocalizationStore::LoadTable(const std::string& culture, const std::string& table) {
    // Created first so that each early return below leaves an empty table, and the file is not
    // tried again on the next lookup.
    Entries& entries = tables_[{culture, table}];
    const std::string path = std::string(kFolder) + "/" + culture + "/" + table;
    // A culture may lack a table: its fallbacks answer.
    std::optional<std::filesystem::path> file;
    try {
        file = files_->Locate(path);
    } catch (const Exception& e) {
        problems_.push_back(path + ": " + e.what());
        Console::Error("Localization: " + problems_.back());
        return;
    }
    if (!file) return;
    try {
        const DataAsset asset = files_->Read(path);
        if (auto fault = ParseTable(asset.text, asset.file.string(), entries)) {
            entries.clear();
            problems_.push_back(*fault);
            Console::Error("Localization: " + *fault + "; the table " + culture + "/" + table + " is empty");
        }
    } catch (const Exception& e) {
        problems_.push_back(path + ": " + e.what());
        Console::Error("Localization: " + problems_.back());
    }
}

std::optional<std::string> LocalizationStore::GetRaw(const std::string& table, const std::string& key,
                                                     std::span<const FormatArgument> arguments,
                                                     std::vector<std::string>* usedVariables) {
    for (const auto& culture : chain_) {
        const Entries& entries = TableOf(culture, table);
        auto it = entries.find(key);
        if (it == entries.end()) continue;
        if (arguments.empty()) return FormatWithoutArguments(it->second, variables_, usedVariables);
        return SmartFormat(it->second, arguments, &variables_, usedVariables);
    }
    return std::nullopt;
}

std::string LocalizationStore::GetLocalizedString(const std::string& table, const std::string& key,
                                                  std::span<const FormatArgument> arguments) {
    auto text = GetRaw(table, key, arguments);
    return text ? *text : MissingText(table, key);
}

LocalizedStringOperation LocalizationStore::GetLocalizedStringAsync(const std::string& table,
                                                                    const std::string& key,
                                                                    std::vector<FormatArgument> arguments) {
    LocalizedStringOperation operation;
    // GetRaw runs in the caller here, so a FormatError leaves this call; on the delayed path it is
    // stored in the operation.
    if (IsTableLoaded(table)) {
        auto raw = GetRaw(table, key, arguments);
        std::string display = raw ? *raw : MissingText(table, key);
        operation.Complete(std::move(raw), std::move(display));
        return operation;
    }
    CompleteNextFrame(operation, table, key, std::move(arguments)).Forget();
    return operation;
}

// Parameters are taken by value because the coroutine goes on after its caller has returned, when
// references could dangle.
Task<> LocalizationStore::CompleteNextFrame(LocalizedStringOperation operation, std::string table,
                                            std::string key, std::vector<FormatArgument> arguments) {
    auto& scheduler = (loop_ ? *loop_ : FrameLoop::Main()).GetScheduler();
    try {
        co_await scheduler.NextFrame(scheduler.LoopEndToken());
        auto raw = GetRaw(table, key, arguments);
        std::string display = raw ? *raw : MissingText(table, key);
        operation.Complete(std::move(raw), std::move(display));
    } catch (...) {
        // Nobody awaits this task, so whatever is thrown, by the wait or by the formatting, must
        // end in the operation or its waiters would not hear of it.
        operation.Fail(std::current_exception());
    }
}

std::string LocalizationStore::MissingText(const std::string& table, const std::string& key) {
    return "[Err] Missing `" + table + "#" + key + "`";
}

}  // namespace platform
