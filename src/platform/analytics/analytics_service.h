#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One parameter of an analytics event: a text, a floating-point number or an integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The analytics service: takes an event and its parameters, in order. Delivery is its own
// business; it never fails into the game.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;

    // The process-wide service; with none installed, events are dropped.
    static void Install(std::shared_ptr<IAnalyticsService> service) { installed_ = std::move(service); }
    static IAnalyticsService* Installed() noexcept { return installed_.get(); }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        installed_.reset();
    }
#endif

private:
    inline static std::shared_ptr<IAnalyticsService> installed_;
};

// Appends each event as one JSON line ({"name", "parameters" in order, "time" in UTC}) to
// "analytics.jsonl" in `folder`. A file past 1 MiB is renamed "analytics.1.jsonl" (replacing
// the older one) before the next line. A failed write is a console warning.
class JsonLinesAnalyticsService final : public IAnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    explicit JsonLinesAnalyticsService(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    std::filesystem::path folder_;
};

// Keeps every event (tests).
class RecordingAnalyticsService final : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({std::string(name), parameters});
    }
};

}  // namespace platform
