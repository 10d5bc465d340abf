/*
 * Decides which log messages pass and sends them to the console. A CategoryLogger asks LogFilter
 * with its category text, which is compared with the configured flags; errors skip that
 * comparison. The configuration is read lazily from a file and kept in one mutex-guarded state,
 * until a new path or a test reset drops it.
 */
#include "core/logging/log_manager.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/json/record_json.h"

namespace Quendar::Core {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path path = LogManager::kDefaultConfigurationPath;
    std::optional<LogConfiguration> config;
};

State& GetState() {
    static State state;
    return state;
}

LogConfiguration ReadConfiguration(const std::filesystem::path& path) {
    LogConfiguration config;
    std::ifstream in(path, std::ios::binary);
    if (!in) return config;
    std::stringstream text;
    text << in.rdbuf();
    // Read into a second object, so a failed read cannot leave a half-filled configuration; the
    // caller then gets the defaults.
    LogConfiguration read;
    if (platform::json::FromJson(text.str(), read, platform::json::JsonSettings::Persisted())) config = read;
    return config;
}

}  // namespace

const LogConfiguration& LogManager::Config() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    // The file is read while the mutex is held, so concurrent first callers cause one read. The
    // mutex is not recursive: nothing called from here may come back to Config().
    if (!state.config) state.config = ReadConfiguration(state.path);
    return *state.config;
}

CategoryLogger& LogManager::Logger() {
    static CategoryLogger global("Global");
    return global;
}

std::shared_ptr<CategoryLogger> LogManager::GetLogger(LogCategory categoryName) {
    return std::make_shared<CategoryLogger>(platform::EnumName(categoryName));
}

bool LogManager::LogFilter(std::optional<std::string_view> category, LogLevel level) {
    // Comes first, so errors pass even without a category and without loading the configuration.
    if (level == LogLevel::Error || level == LogLevel::Critical) return true;
    if (!category) return false;
    if (*category == "Global") return true;
    auto parsed = platform::EnumTryParse<LogCategory>(*category);
    if (!parsed) return false;
    // Keeps the requested bits that are not enabled, and passes when none are left. With only
    // Battle (2) enabled, 2 & ~2 is 0 and passes, while Battle with AnimationClip, 6 & ~2, leaves
    // 4 and is dropped.
    return (*parsed & ~Config().LogEnable) == LogCategory::None;
}

void LogManager::SetConfigurationPath(std::filesystem::path path) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.path = std::move(path);
    // Dropping the cached configuration makes the next Config() call read from the new path.
    state.config.reset();
}

#ifndef CLAWRUN_RELEASE
void LogManager::SetConfigForTesting(LogConfiguration config) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.config = config;
}
#endif

#ifndef CLAWRUN_RELEASE
void LogManager::ResetForTesting() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.path = kDefaultConfigurationPath;
    state.config.reset();
}
#endif

bool CategoryLogger::IsEnabled(LogLevel level) const {
    // Relies on the order of the LogLevel members: Trace and Debug lie below Information and are
    // refused before the filter is asked.
    return level >= LogLevel::Information && LogManager::LogFilter(category_, level);
}

void CategoryLogger::Log(LogLevel level, std::string_view message) const {
    if (!IsEnabled(level)) return;
    switch (level) {
        case LogLevel::Warning:
            platform::Console::Warning(message);
            break;
        case LogLevel::Error:
        case LogLevel::Critical:
            platform::Console::Error(message);
            break;
        default:
            platform::Console::Log(message);
            break;
    }
}

void CategoryLogger::Log(LogLevel level, std::string_view message, const std::exception_ptr& error) const {
    if (!IsEnabled(level)) return;
    if (!error) {
        Log(level, message);
        return;
    }
    std::string text(message);
    if (!text.empty()) text += "\n";
    text += platform::DescribeException(error);
    // With an exception the level only decides whether the message passes; even a Warning becomes
    // an exception entry.
    platform::Console::Exception(text);
}

}  // namespace Quendar::Core
