/*
 * Fetches localised texts from the process-wide store and hands them back directly, through a
 * callback, as a task or straight into a label. The immediate form with arguments and the callback
 * form with arguments share one rule: when smart formatting fails, the raw text is filled by the
 * plain composite format. The awaitable forms do not use that rule and end with the error. Apart
 * from these lookups, a process-wide cache keeps the latest text of registered live references,
 * and setting a persistent variable refreshes the cached texts that read it.
 */
#include "kit/localization/localize_utility.h"

#include <map>
#include <utility>

#include "platform/console.h"
#include "platform/event.h"
#include "platform/localization/localization_store.h"
#include "platform/localization/localized_string.h"
#include "platform/ui/text.h"

namespace Game {

std::string LocalizeUtility::GetLocalizeString(std::string_view table, std::string_view entryTable) {
    return platform::LocalizationStore::Main().GetLocalizedString(std::string(table),
                                                                  std::string(entryTable));
}

std::string LocalizeUtility::GetLocalizeString(std::string_view table, std::string_view entryTable,
                                               std::span<const platform::FormatArgument> param) {
    const std::string tableName(table), key(entryTable);
    auto& store = platform::LocalizationStore::Main();
    // The lambdas capture locals by reference, which holds because FormatWithFallback calls them
    // before it returns. The second one fetches the text without arguments and runs only after a
    // format failure.
    return FormatWithFallback([&] { return store.GetLocalizedString(tableName, key, param); },
                              [&] { return store.GetLocalizedString(tableName, key); }, param);
}

std::string LocalizeUtility::FormatWithFallback(const std::function<std::string()>& formatted,
                                                const std::function<std::string()>& raw,
                                                std::span<const platform::FormatArgument> param) {
    try {
        return formatted();
    } catch (const platform::FormatError&) {
        // An exception raised here is outside the try block, so it goes on to the caller.
        return platform::CompositeFormat(raw(), param);
    }
}

namespace {

// The type behind an exception_ptr can only be found by throwing it again. Null means that the
// operation did not fail and gives false.
bool IsFormatError(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const platform::FormatError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The cache of live references: process-wide, only ever added to.
struct CacheState {
    // Latest delivered text by key; a key has no entry until its reference delivers for the first
    // time.
    std::map<std::string, std::string> CacheString;
    // Decides whether a key counts as registered, and its shared pointers keep the references
    // alive after the caller lets go of them.
    std::map<std::string, std::shared_ptr<platform::LocalizedString>> CacheStringRef;
    // Declared last and therefore destroyed first, before the references that the subscriptions
    // came from.
    std::vector<platform::Subscription> subscriptions;
};
// Built on first use, so registering works even from another file's static initialiser.
CacheState& Cache() {
    static CacheState state;
    return state;
}

}  // namespace

// A format error can show up at two moments: while starting, when the table is already loaded, or
// on completion, when it loaded later. Both lead to the same fallback text.
void LocalizeUtility::GetLocalizeString(std::string_view table, std::string_view entryTable,
                                        Callback callback, std::vector<platform::FormatArgument> param) {
    const std::string tableName(table), key(entryTable);
    platform::LocalizedStringOperation operation;
    try {
        // The arguments are copied into the call because either fallback may still need them
        // afterwards.
        operation = platform::LocalizationStore::Main().GetLocalizedStringAsync(tableName, key, param);
    } catch (const platform::FormatError&) {
        // Three arguments select the immediate overload, which tries the smart format once more
        // and then fills the raw text. If that fails as well, the FormatError reaches the caller.
        const std::string text = GetLocalizeString(tableName, key, param);
        if (callback) callback(text);
        return;
    }
    // The completion may run frames later, when the caller's views are gone, so it owns the
    // strings, the arguments and the callback.
    operation.Completed([callback = std::move(callback), tableName, key,
                         param = std::move(param)](const platform::LocalizedStringOperation& done) {
        if (!callback) return;
        // A table that loaded later fails its format here, out of the caller's reach: the
        // same fallback as when starting, rather than an escaped error in the frame loop.
        if (IsFormatError(done.Error())) {
            callback(GetLocalizeString(tableName, key, param));
            return;
        }
        callback(done.Result());
    });
}

void LocalizeUtility::GetLocalizeStringAsync(std::string_view table, std::string_view entryTable,
                                             Callback callback) {
    auto operation = platform::LocalizationStore::Main().GetLocalizedStringAsync(std::string(table),
                                                                                 std::string(entryTable));
    operation.Completed([callback = std::move(callback)](const platform::LocalizedStringOperation& done) {
        if (callback) callback(done.Result());
    });
}

platform::Task<std::string> LocalizeUtility::GetLocalizeStringAsync(
    std::string_view table, std::string_view entryTable, platform::CancellationToken cancellationToken) {
    return GetLocalizeStringAsync(table, entryTable, std::move(cancellationToken), {});
}

// Not a coroutine: the views are turned into strings before it returns, so the caller's buffers
// need not outlive the call.
platform::Task<std::string> LocalizeUtility::GetLocalizeStringAsync(
    std::string_view table, std::string_view entryTable, platform::CancellationToken cancellationToken,
    std::vector<platform::FormatArgument> values) {
    platform::LocalizedStringOperation operation;
    try {
        operation = platform::LocalizationStore::Main().GetLocalizedStringAsync(
            std::string(table), std::string(entryTable), std::move(values));
    } catch (...) {
        // An error while starting becomes a faulted task, so the caller meets it at the await,
        // like one that comes later, and not at the call itself.
        return platform::FromException<std::string>(std::current_exception());
    }
    return operation.ToTask(std::move(cancellationToken));
}

void LocalizeUtility::SetLocalizeText(platform::Text& target, std::string_view table,
                                      std::string_view entryTable) {
    GetLocalizeStringAsync(table, entryTable, [&target](const std::string& text) { target.SetText(text); });
}

void LocalizeUtility::SetLocalizeText(platform::Text& target, std::string_view table,
                                      std::string_view entryTable,
                                      std::vector<platform::FormatArgument> param) {
    // Goes through the callback form with arguments, so a label filled this way gets the
    // plain-format fallback, which SetLocalizeTextAsync does not have.
    GetLocalizeString(
        table, entryTable, [&target](const std::string& text) { target.SetText(text); }, std::move(param));
}

platform::Task<> LocalizeUtility::SetLocalizeTextAsync(platform::Text& target, std::string_view table,
                                                       std::string_view entryTable,
                                                       platform::CancellationToken cancellationToken) {
    // The views are used up before the coroutine suspends, since the call copies them into
    // strings; only the label is needed after the wait.
    std::string text = co_await GetLocalizeStringAsync(table, entryTable, std::move(cancellationToken));
    target.SetText(std::move(text));
}

platform::Task<> LocalizeUtility::SetLocalizeTextAsync(platform::Text& target, std::string_view table,
                                                       std::string_view entryTable,
                                                       platform::CancellationToken cancellationToken,
                                                       std::vector<platform::FormatArgument> param) {
    std::string text =
        co_await GetLocalizeStringAsync(table, entryTable, std::move(cancellationToken), std::move(param));
    target.SetText(std::move(text));
}

void LocalizeUtility::RegisteringCacheRef(const std::string& key,
                                          std::shared_ptr<platform::LocalizedString> cacheRef) {
    auto& cache = Cache();
    // The duplicate test comes before the null test: a null reference under a taken key is still
    // logged, while one under a new key is dropped and leaves the key free.
    if (cache.CacheStringRef.contains(key)) {
        platform::Console::Error(key + " already exist");
        return;
    }
    if (!cacheRef) return;
    cache.CacheStringRef.emplace(key, cacheRef);
    // The callback keeps its own copy of the key and finds the cache anew on each delivery,
    // overwriting the previous text: "3 gold" becomes "12 gold".
    cache.subscriptions.push_back(
        cacheRef->Subscribe([key](const std::string& text) { Cache().CacheString[key] = text; }));
}

std::string LocalizeUtility::GetCacheLocalizeString(const std::string& key) {
    auto& cache = Cache();
    // Registration is tested apart from delivery, so that an unknown key and a text still on its
    // way give different results.
    if (!cache.CacheStringRef.contains(key)) return key + " doest exist";
    auto it = cache.CacheString.find(key);
    return it == cache.CacheString.end() ? std::string() : it->second;
}

std::string LocalizeUtility::GetFormatedCacheLocalizeString(const std::string& key,
                                                            std::span<const platform::FormatArgument> param) {
    auto& cache = Cache();
    if (!cache.CacheStringRef.contains(key)) return key + " doest exist";
    auto it = cache.CacheString.find(key);
    // The arguments are applied on each read and the stored text stays as delivered. A FormatError
    // from here goes to the caller.
    return it == cache.CacheString.end() ? std::string() : platform::CompositeFormat(it->second, param);
}

void LocalizeUtility::UpdateLocalizeValue(int32_t value, const std::string& keySource,
                                          const std::string& key) {
    // With an entry "{score.gold} gold", setting score.gold to 12 makes its live reference deliver
    // "12 gold", which the cache then holds.
    platform::LocalizationStore::Main().Variables().Set(keySource, key, platform::FormatArgument(value));
}

void LocalizeUtility::UpdateLocalizeValue(const std::string& value, const std::string& keySource,
                                          const std::string& key) {
    // A variable may change its type: after the number 12, the string "many" under the same name
    // gives "many gold".
    platform::LocalizationStore::Main().Variables().Set(keySource, key, platform::FormatArgument(value));
}

}  // namespace Game
