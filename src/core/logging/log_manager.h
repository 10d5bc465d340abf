#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logging/log_category.h"
#include "core/logging/log_configuration.h"
#include "platform/json/type_name.h"

// The writing shortcuts exist in development builds only; a release build (CLAWRUN_RELEASE)
// drops every call to them, arguments included, through the QLOG_ macros.
#ifndef QUENDAR_DEV_LOGGING
#ifdef CLAWRUN_RELEASE
#define QUENDAR_DEV_LOGGING 0
#else
#define QUENDAR_DEV_LOGGING 1
#endif
#endif

namespace Quendar::Core {

enum class LogLevel { Trace, Debug, Information, Warning, Error, Critical };
ENUM_NAMES(LogLevel, Trace, Debug, Information, Warning, Error, Critical)

// A logger of one category. Messages pass the category filter of LogManager and reach the
// console: Information as a plain entry, Warning as a warning, Error and Critical as errors, and a
// message with an exception as an exception entry.
class CategoryLogger {
public:
    explicit CategoryLogger(std::string category) : category_(std::move(category)) {}
    const std::string& Category() const noexcept { return category_; }
    bool IsEnabled(LogLevel level) const;
    // The message is written as it stands (braces included).
    void Log(LogLevel level, std::string_view message) const;
    void Log(LogLevel level, std::string_view message, const std::exception_ptr& error) const;

private:
    std::string category_;
};

namespace detail {
template <class T>
std::string ObjectText(const T& obj) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(obj));
    } else if constexpr (std::is_enum_v<T>) {
        return platform::EnumName(obj);
    } else {
        std::ostringstream out;
        out << obj;
        return out.str();
    }
}
}  // namespace detail

class LogManager {
public:
    static constexpr const char* kDefaultConfigurationPath = "data/LogConfiguration.json";

    // Read on first use from the configuration file (see SetConfigurationPath); a missing file
    // leaves every category disabled.
    static const LogConfiguration& Config();
    // The global logger (category "Global").
    static CategoryLogger& Logger();
    static std::shared_ptr<CategoryLogger> GetLogger(LogCategory categoryName);
    template <class T>
    static std::shared_ptr<CategoryLogger> GetLogger() {
        return std::make_shared<CategoryLogger>(platform::json::TypeName<T>());
    }

    // Error and Critical always pass; otherwise "Global" passes, and a category text naming
    // LogCategory flags passes when every one of them is enabled in Config().
    static bool LogFilter(std::optional<std::string_view> category, LogLevel level);

    // Where the configuration is read from (before first use); relative paths are taken from the
    // working folder.
    static void SetConfigurationPath(std::filesystem::path path);
#ifndef CLAWRUN_RELEASE
    static void SetConfigForTesting(LogConfiguration config);
    static void ResetForTesting();
#endif

#if QUENDAR_DEV_LOGGING
    template <class T>
    static void Log(const T& obj, LogLevel level) {
        Logger().Log(level, detail::ObjectText(obj));
    }
    template <class T>
    static void Info(const T& obj) {
        Log(obj, LogLevel::Information);
    }
    template <class T>
    static void Warning(const T& obj) {
        Log(obj, LogLevel::Warning);
    }
    template <class T>
    static void Critical(const T& obj) {
        Log(obj, LogLevel::Critical);
    }
    template <class T>
    static void Info(const CategoryLogger& logger, const T& obj) {
        logger.Log(LogLevel::Information, detail::ObjectText(obj));
    }
    template <class T>
    static void Warning(const CategoryLogger& logger, const T& obj) {
        logger.Log(LogLevel::Warning, detail::ObjectText(obj));
    }
    template <class T>
    static void Critical(const CategoryLogger& logger, const T& obj) {
        logger.Log(LogLevel::Critical, detail::ObjectText(obj));
    }
#endif
};

}  // namespace Quendar::Core

#if QUENDAR_DEV_LOGGING
#define QLOG(obj, level) ::Quendar::Core::LogManager::Log(obj, level)
#define QLOG_INFO(...) ::Quendar::Core::LogManager::Info(__VA_ARGS__)
#define QLOG_WARNING(...) ::Quendar::Core::LogManager::Warning(__VA_ARGS__)
#define QLOG_CRITICAL(...) ::Quendar::Core::LogManager::Critical(__VA_ARGS__)
#else
#define QLOG(obj, level) ((void)0)
#define QLOG_INFO(...) ((void)0)
#define QLOG_WARNING(...) ((void)0)
#define QLOG_CRITICAL(...) ((void)0)
#endif
