#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/localization/composite_format.h"
#include "platform/localization/format_argument.h"

namespace Game {

// The game's one access to localised text by table and entry key, in the selected culture with
// its fallbacks; a miss gives the store's missing text. (The callback, awaitable and set-text
// forms, the cache and the variables join this class with the widgets.)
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

    // The fallback rule on its own: `formatted` first, and on a FormatError the composite format of
    // `raw()` with `param`.
    static std::string FormatWithFallback(const std::function<std::string()>& formatted,
                                          const std::function<std::string()>& raw,
                                          std::span<const platform::FormatArgument> param);
};

}  // namespace Game
