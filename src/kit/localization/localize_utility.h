#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/composite_format.h"
#include "platform/localization/format_argument.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class LocalizedString;
class Text;
}  // namespace platform

namespace Game {

// The game's one access to localised text by table and entry key, in the selected culture with
// its fallbacks; a miss gives the store's missing text. Callback forms call back inside the call
// when the table is loaded, else once when it has loaded; a null callback is allowed.
class LocalizeUtility {
public:
    LocalizeUtility() = delete;

    static constexpr const char* RETENTION_UI = "RetentionUILocalize";
    static constexpr const char* LOGIN_UI = "LoginUILocalize";
    static constexpr const char* STAGE_EVENT = "StageEventLocalize";
    static constexpr const char* ITEM_REWARD = "ItemDescriptionLocalize";
    static constexpr const char* PERK_REWARD = "PerkCurseDesLocalize";
    static constexpr const char* KEYWORD = "KeywordLocalize";
    static constexpr const char* GENERAL = "General";
    static constexpr const char* INTENT = "IntentLocalize";
    static constexpr const char* CLASS = "ClassLocalize";
    static constexpr const char* QUESTS = "QuestsLocalize";
    static constexpr const char* EQUIPMENT = "EquipmentLocalize";
    static constexpr const char* CHARACTER = "CharacterLocalize";
    static constexpr const char* TUTORIAL = "TutorialLocalize";

    static std::string GetLocalizeString(std::string_view table, std::string_view entryTable);
    // Smart formatting with `param`; when that raises FormatError the raw text is filled with the
    // plain composite format instead (whose own FormatError is not caught).
    static std::string GetLocalizeString(std::string_view table, std::string_view entryTable,
                                         std::span<const platform::FormatArgument> param);

    using Callback = std::function<void(const std::string&)>;

    // With arguments: a format error when starting calls back at once with the fallback text.
    static void GetLocalizeString(std::string_view table, std::string_view entryTable, Callback callback,
                                  std::vector<platform::FormatArgument> param);
    static void GetLocalizeStringAsync(std::string_view table, std::string_view entryTable,
                                       Callback callback);
    // Awaitable forms; a cancelled token ends them with OperationCanceled.
    static platform::Task<std::string> GetLocalizeStringAsync(std::string_view table,
                                                              std::string_view entryTable,
                                                              platform::CancellationToken cancellationToken);
    static platform::Task<std::string> GetLocalizeStringAsync(std::string_view table,
                                                              std::string_view entryTable,
                                                              platform::CancellationToken cancellationToken,
                                                              std::vector<platform::FormatArgument> values);

    // Write the text unchanged into the label; the awaitable forms only after the lookup succeeded,
    // so a failed or cancelled one leaves the label's text as it was. The label must outlive the
    // lookup.
    static void SetLocalizeText(platform::Text& target, std::string_view table, std::string_view entryTable);
    static void SetLocalizeText(platform::Text& target, std::string_view table, std::string_view entryTable,
                                std::vector<platform::FormatArgument> param);
    static platform::Task<> SetLocalizeTextAsync(platform::Text& target, std::string_view table,
                                                 std::string_view entryTable,
                                                 platform::CancellationToken cancellationToken);
    static platform::Task<> SetLocalizeTextAsync(platform::Text& target, std::string_view table,
                                                 std::string_view entryTable,
                                                 platform::CancellationToken cancellationToken,
                                                 std::vector<platform::FormatArgument> param);

    // A keyed cache of live references, kept for the whole run: the first registration of a key
    // wins (a second logs "{key} already exist"); the cache follows the reference's deliveries.
    static void RegisteringCacheRef(const std::string& key,
                                    std::shared_ptr<platform::LocalizedString> cacheRef);
    // An unregistered key gives the key + " doest exist"; a registered key not delivered yet "".
    static std::string GetCacheLocalizeString(const std::string& key);
    static std::string GetFormatedCacheLocalizeString(const std::string& key,
                                                      std::span<const platform::FormatArgument> param);

    // Sets the persistent variable `keySource`.`key`; texts reading it are told.
    static void UpdateLocalizeValue(int32_t value, const std::string& keySource, const std::string& key);
    static void UpdateLocalizeValue(const std::string& value, const std::string& keySource,
                                    const std::string& key);

    // The fallback rule on its own: `formatted` first, and on a FormatError the composite format of
    // `raw()` with `param`.
    static std::string FormatWithFallback(const std::function<std::string()>& formatted,
                                          const std::function<std::string()>& raw,
                                          std::span<const platform::FormatArgument> param);
};

}  // namespace Game
