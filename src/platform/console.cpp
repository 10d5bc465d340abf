/*
 * Routes each console entry to the innermost live ConsoleCapture, if there is one, and then to a
 * colored stderr logger unless that capture turns the echo off. Write is the single path; the
 * other logging functions only choose a level for it. Captures form a stack through g_capture and
 * previous_, guarded by g_captureMutex, while each capture guards its own entries with a second
 * mutex. Write takes the two locks in that order.
 */
#include "platform/console.h"

#include <cstdlib>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/console_notice.h"
#include "platform/exception.h"

namespace platform {
namespace {

std::mutex g_captureMutex;
ConsoleCapture* g_capture = nullptr;

spdlog::logger& ConsoleLogger() {
    // Built on first use and kept for the process, so the level chosen here stays fixed.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("console", sink);
        l->set_pattern("%^[%l]%$ %v");
        l->set_level(Console::ShowsDebug() ? spdlog::level::trace : spdlog::level::info);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(ConsoleLevel level) {
    switch (level) {
        case ConsoleLevel::Log:
            // Debug lies below the default info level, so a plain Log entry reaches stderr only
            // when the logger was opened to trace.
            return spdlog::level::debug;
        case ConsoleLevel::Warning:
            return spdlog::level::warn;
        case ConsoleLevel::Error:
            return spdlog::level::err;
        case ConsoleLevel::Exception:
            return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

namespace {
// Set while Info writes: its entry is echoed at the default level.
thread_local bool t_notice = false;
}  // namespace

void Console::Write(ConsoleLevel level, std::string_view text) {
    bool echo = true;
    {
        // Held across Add because the destructor takes the same lock: a capture cannot go away
        // while an entry is being added to it. Logging happens after the release, so slow output
        // does not block the captures.
        std::lock_guard lock(g_captureMutex);
        if (g_capture) {
            g_capture->Add(level, text);
            echo = g_capture->echo_;
        }
    }
    // The text is passed as an argument of "{}", so braces in it are printed and not read as
    // format fields.
    if (echo) ConsoleLogger().log(t_notice ? spdlog::level::info : ToSpdlog(level), "{}", text);
}

void Console::Log(std::string_view text) {
    Write(ConsoleLevel::Log, text);
}

void Console::Info(std::string_view text) {
    t_notice = true;
    Write(ConsoleLevel::Log, text);
    t_notice = false;
}

bool Console::ShowsDebug() {
    static const bool debug = [] {
        const char* value = std::getenv("CLAWRUN_LOG");
        return value && std::string_view(value) == "debug";
    }();
    return debug;
}
void Console::Warning(std::string_view text) {
    Write(ConsoleLevel::Warning, text);
}
void Console::Error(std::string_view text) {
    Write(ConsoleLevel::Error, text);
}
void Console::Exception(std::string_view text) {
    Write(ConsoleLevel::Exception, text);
}
void Console::Exception(const std::exception_ptr& error) {
    Write(ConsoleLevel::Exception, DescribeException(error));
}

ConsoleCapture::ConsoleCapture(bool echo) : echo_(echo) {
    std::lock_guard lock(g_captureMutex);
    // Captures must end in the reverse order of their start, since the destructor puts back the
    // pointer saved here.
    previous_ = g_capture;
    g_capture = this;
}

ConsoleCapture::~ConsoleCapture() {
    std::lock_guard lock(g_captureMutex);
    g_capture = previous_;
}

void ConsoleCapture::Add(ConsoleLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

std::vector<ConsoleEntry> ConsoleCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> ConsoleCapture::Texts(ConsoleLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

size_t ConsoleCapture::Count(ConsoleLevel level) const {
    // Texts takes the lock itself; locking here as well would deadlock, as std::mutex is not
    // recursive.
    return Texts(level).size();
}

bool ConsoleCapture::Contains(ConsoleLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform
