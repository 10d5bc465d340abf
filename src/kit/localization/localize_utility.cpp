#include "kit/localization/localize_utility.h"

#include "platform/localization/localization_store.h"

namespace Game {

std::string LocalizeUtility::GetLocalizeString(std::string_view table, std::string_view entryTable) {
    return platform::LocalizationStore::Main().GetLocalizedString(std::string(table),
                                                                  std::string(entryTable));
}

std::string LocalizeUtility::GetLocalizeString(std::string_view table, std::string_view entryTable,
                                               std::span<const platform::FormatArgument> param) {
    const std::string tableName(table), key(entryTable);
    auto& store = platform::LocalizationStore::Main();
    return FormatWithFallback([&] { return store.GetLocalizedString(tableName, key, param); },
                              [&] { return store.GetLocalizedString(tableName, key); }, param);
}

std::string LocalizeUtility::FormatWithFallback(const std::function<std::string()>& formatted,
                                                const std::function<std::string()>& raw,
                                                std::span<const platform::FormatArgument> param) {
    try {
        return formatted();
    } catch (const platform::FormatError&) {
        return platform::CompositeFormat(raw(), param);
    }
}

}  // namespace Game
