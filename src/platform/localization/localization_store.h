#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/localization/format_argument.h"
#include "platform/localization/localized_string_operation.h"
#include "platform/localization/persistent_variables.h"
#include "platform/tasks/task.h"

namespace platform {

class FrameLoop;
class FileAssetStore;

// The game's string tables: data/Localization/<culture>/<Table>.json (an object of key -> text),
// read through FileAssetStore; the culture and the cultures it falls back on come from
// data/Localization/LocalizationSettings.json ({"culture": "en", "fallbacks": {"en-GB": ["en"]}}).
// A lookup asks the culture first, then its fallbacks in order, and formats the text it finds
// with SmartFormat and the persistent variables. A table file that is not an object of texts, or
// repeats a key, is reported naming the file and the key and loads empty.
class LocalizationStore {
public:
    static constexpr const char* kFolder = "Localization";
    static constexpr const char* kSettingsPath = "Localization/LocalizationSettings";
    static constexpr const char* kDefaultCulture = "en";

    explicit LocalizationStore(FrameLoop& loop);
    explicit LocalizationStore(const FileAssetStore& files);
    static LocalizationStore& Main();

    // Reads the settings (a missing file leaves "en" without fallbacks) and loads every table of
    // the culture and its fallbacks; done inside the call.
    Task<> InitializeAsync();
    void Initialize();
    void PreloadAllTables();

    const std::string& Culture() const noexcept { return culture_; }
    // The culture, then its fallbacks.
    const std::vector<std::string>& Chain() const noexcept { return chain_; }
    // Raises CultureChanged when the culture is another one.
    void SetCulture(const std::string& culture);
    Event<> CultureChanged;

    PersistentVariables& Variables() noexcept { return variables_; }

    // Whether the table is loaded for every culture of the chain.
    bool IsTableLoaded(const std::string& table) const;
    // The entry's text formatted with `arguments`, or nothing when no culture of the chain has it.
    // Without arguments indexed placeholders stay as written. A bad format raises FormatError.
    // A table not loaded yet is loaded inside the call.
    std::optional<std::string> GetRaw(const std::string& table, const std::string& key,
                                      std::span<const FormatArgument> arguments = {},
                                      std::vector<std::string>* usedVariables = nullptr);
    // The same, with a miss shown as the missing-text marker.
    std::string GetLocalizedString(const std::string& table, const std::string& key,
                                   std::span<const FormatArgument> arguments = {});
    // Done inside the call when the table is loaded (a bad format then raises here); else the
    // table loads in the next frame and the operation completes then.
    LocalizedStringOperation GetLocalizedStringAsync(const std::string& table, const std::string& key,
                                                     std::vector<FormatArgument> arguments = {});

    // "[Err] Missing `Table#key`"
    static std::string MissingText(const std::string& table, const std::string& key);

    // Every fault found in the table files read so far, each naming its file (and key).
    const std::vector<std::string>& Problems() const noexcept { return problems_; }
    // Reads the settings and every table of every culture folder; gives every fault found.
    static std::vector<std::string> CheckAllTables(const FileAssetStore& files);
    // The cultures that have a folder, in name order.
    std::vector<std::string> CultureFolders() const;
    // The tables present for a culture (the file names without extension), in name order.
    std::vector<std::string> TableNames(const std::string& culture) const;

private:
    using Entries = std::unordered_map<std::string, std::string>;
    const Entries& TableOf(const std::string& culture, const std::string& table);
    void LoadTable(const std::string& culture, const std::string& table);
    Task<> CompleteNextFrame(LocalizedStringOperation operation, std::string table, std::string key,
                             std::vector<FormatArgument> arguments);

    FrameLoop* loop_ = nullptr;
    const FileAssetStore* files_ = nullptr;
    std::string culture_ = kDefaultCulture;
    std::vector<std::string> chain_{kDefaultCulture};
    std::map<std::string, std::vector<std::string>> fallbacks_;
    std::map<std::pair<std::string, std::string>, Entries> tables_;
    PersistentVariables variables_;
    std::vector<std::string> problems_;
};

}  // namespace platform
