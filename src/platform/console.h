#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine console: every diagnostic of the game ends here, as one of four kinds of entry.
enum class ConsoleLevel { Log, Warning, Error, Exception };

struct ConsoleEntry {
    ConsoleLevel level;
    std::string text;
    bool operator==(const ConsoleEntry&) const = default;
};

namespace Console {
void Log(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Exception(const std::exception_ptr& error);
void Exception(std::string_view text);
void Write(ConsoleLevel level, std::string_view text);
}  // namespace Console

// Captures console entries for the lifetime of the object (tests assert the exact texts).
// Entries still go to stderr unless `echo` is false. Thread-safe; captures nest.
class ConsoleCapture {
public:
    explicit ConsoleCapture(bool echo = false);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<ConsoleEntry> Entries() const;
    std::vector<std::string> Texts(ConsoleLevel level) const;
    size_t Count(ConsoleLevel level) const;
    bool Contains(ConsoleLevel level, std::string_view text) const;
    void Clear();

private:
    friend void Console::Write(ConsoleLevel, std::string_view);
    void Add(ConsoleLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<ConsoleEntry> entries_;
    bool echo_;
    ConsoleCapture* previous_;
};

}  // namespace platform
