#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/localization/format_argument.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Core {

// The core library's localisation facade: a text by table and key, with a missing or empty text
// turned into a visible marker (or an error carrying it). The game's screens use LocalizeUtility.
class GLocalizer {
public:
    GLocalizer() = delete;

    static std::string Get(const std::string& table, const std::string& key,
                           std::span<const platform::FormatArgument> arguments = {});
    static Result<std::string> GetSafe(const std::string& table, const std::string& key,
                                       std::span<const platform::FormatArgument> arguments = {});
    // Checked once a frame in the update phase until the lookup is done; the token ends the wait.
    static platform::Task<std::string> GetAsync(std::string table, std::string key,
                                                platform::CancellationToken token = {},
                                                std::vector<platform::FormatArgument> arguments = {});
    static platform::Task<Result<std::string>> GetSafeAsync(
        std::string table, std::string key, platform::CancellationToken token = {},
        std::vector<platform::FormatArgument> arguments = {});

    // Resets the localisation settings' state, initialises the store, then preloads its tables.
    static platform::Task<> InitializeAsync();

    // A raw lookup's text, or the marker for a miss or an empty text.
    static std::string Take(const std::optional<std::string>& result, const std::string& table,
                            const std::string& key);
    static Result<std::string> ToLocalizeResult(const std::optional<std::string>& result,
                                                const std::string& table, const std::string& key);
    // "[Err] Missing `table#key`"
    static std::string MissingMarker(const std::string& table, const std::string& key);

private:
    static platform::Task<std::optional<std::string>> LookUpAsync(
        std::string table, std::string key, platform::CancellationToken token,
        std::vector<platform::FormatArgument> arguments);
};

}  // namespace Quendar::Core
