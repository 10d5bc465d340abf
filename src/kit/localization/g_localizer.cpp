/*
 * Looks up a text by table and key in the process-wide localisation store and turns a missing or
 * empty one into a marker. The immediate and the awaitable forms end in the same two helpers, one
 * giving the marker as the text and the other as an error, so a miss is judged alike in both. The
 * awaitable forms share one coroutine, which polls the store's operation once a frame and raises
 * its failure before any text is judged.
 */
#include "kit/localization/g_localizer.h"

#include "platform/localization/localization_store.h"
#include "platform/tasks/frame_stream.h"

namespace Quendar::Core {

std::string GLocalizer::MissingMarker(const std::string& table, const std::string& key) {
    return "[Err] Missing `" + table + "#" + key + "`";
}

std::string GLocalizer::Take(const std::optional<std::string>& result, const std::string& table,
                             const std::string& key) {
    if (result && !result->empty()) return *result;
    return MissingMarker(table, key);
}

Result<std::string> GLocalizer::ToLocalizeResult(const std::optional<std::string>& result,
                                                 const std::string& table, const std::string& key) {
    if (result && !result->empty()) return Result<std::string>::Ok(*result);
    return Result<std::string>::Err(MissingMarker(table, key));
}

std::string GLocalizer::Get(const std::string& table, const std::string& key,
                            std::span<const platform::FormatArgument> arguments) {
    return Take(platform::LocalizationStore::Main().GetRaw(table, key, arguments), table, key);
}

Result<std::string> GLocalizer::GetSafe(const std::string& table, const std::string& key,
                                        std::span<const platform::FormatArgument> arguments) {
    return ToLocalizeResult(platform::LocalizationStore::Main().GetRaw(table, key, arguments), table, key);
}

// Table and key come by value so that the coroutine owns them while it waits; references could
// dangle once the caller's statement has ended.
platform::Task<std::optional<std::string>> GLocalizer::LookUpAsync(
    std::string table, std::string key, platform::CancellationToken token,
    std::vector<platform::FormatArgument> arguments) {
    auto operation =
        platform::LocalizationStore::Main().GetLocalizedStringAsync(table, key, std::move(arguments));
    // With the table loaded the operation is done at once: no frame is waited for, and the token
    // is not looked at.
    if (!operation.IsDone()) {
        auto frames = platform::FrameStream::EveryFrame(platform::FramePhase::Update);
        while (!operation.IsDone()) {
            auto next = frames.Next(token);
            co_await next;
        }
    }
    // A failed lookup leaves as an exception in GetSafeAsync too; its Err stands only for a
    // missing or empty text.
    if (operation.Error()) std::rethrow_exception(operation.Error());
    co_return operation.Raw();
}

platform::Task<std::string> GLocalizer::GetAsync(std::string table, std::string key,
                                                 platform::CancellationToken token,
                                                 std::vector<platform::FormatArgument> arguments) {
    // Table and key are copied, not moved, because the marker needs them after the wait.
    auto lookup = LookUpAsync(table, key, std::move(token), std::move(arguments));
    auto raw = co_await lookup;
    co_return Take(raw, table, key);
}

platform::Task<Result<std::string>> GLocalizer::GetSafeAsync(
    std::string table, std::string key, platform::CancellationToken token,
    std::vector<platform::FormatArgument> arguments) {
    auto lookup = LookUpAsync(table, key, std::move(token), std::move(arguments));
    auto raw = co_await lookup;
    co_return ToLocalizeResult(raw, table, key);
}

platform::Task<> GLocalizer::InitializeAsync() {
    // The store's initialisation re-reads its settings (culture and fallbacks) from scratch, then
    // the tables of the culture chain are preloaded.
    auto initialize = platform::LocalizationStore::Main().InitializeAsync();
    co_await initialize;
}

}  // namespace Quendar::Core
