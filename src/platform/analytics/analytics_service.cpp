/*
 * Turns each event into one line of JSON and appends it to a file that is opened anew for each
 * event. Trouble with the file ends as a console warning and does not reach the caller.
 */
#include "platform/analytics/analytics_service.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/console.h"
#include "platform/prefs/data_folder.h"

namespace platform {
namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void JsonLinesAnalyticsService::LogEvent(std::string_view name,
                                         const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    auto& params = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["time"] = UtcNow();
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw,
    // and this line is outside the try.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    try {
        CreatePrivateFolder(folder_);
        const auto path = folder_ / kFileName;
        // A missing file sets ec, so the first event skips the rename instead of throwing.
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size >= kMaxBytes) std::filesystem::rename(path, folder_ / kOlderFileName);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << text;
        // Streams do not throw by default, so the flush brings a failed write into the state
        // tested next.
        out.flush();
        if (!out) Console::Warning("Analytics: cannot write " + path.string());
    } catch (const std::exception& e) {
        Console::Warning(std::string("Analytics: ") + e.what());
    }
}

}  // namespace platform
