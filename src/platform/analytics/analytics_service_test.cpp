/*
 * Writes events through the analytics service and reads the files back, with a temporary folder
 * for each test. One test checks the shape of the JSON lines, the other what happens when the
 * current file is already full. Neither looks at the service's state, so the file names and the
 * text format are the contract they hold.
 */
#include "platform/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/testing/temp_folder.h"

namespace platform {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, EachEventIsOneLineWithItsParametersInOrderAndTheTime) {
    testing::TempFolder folder;
    JsonLinesAnalyticsService service(folder.Path() / "home");
    service.LogEvent("open_gacha", {{"gacha_type", std::string("standard")}, {"open_times", int64_t{10}}});
    service.LogEvent("level_start", {{"level_name", std::string("Campaign_0")}, {"cp", 12.5}});
    const auto lines = Lines(folder.Path() / "home" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Compared as raw text, because parsing into nlohmann::json would sort the keys and hide the
    // written order.
    EXPECT_EQ(
        lines[0].rfind(
            R"({"name":"open_gacha","parameters":{"gacha_type":"standard","open_times":10},"time":")", 0),
        0u)
        << lines[0];
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["parameters"]["cp"], 12.5);
    const std::string time = second["time"];
    // The form YYYY-MM-DDThh:mm:ssZ is 20 characters long.
    EXPECT_EQ(time.size(), 20u);
    EXPECT_EQ(time.back(), 'Z');
}

TEST(JsonLinesAnalytics, AFullFileMovesAsideReplacingTheOlderOne) {
    testing::TempFolder folder;
    const auto current = folder.Path() / "analytics.jsonl";
    const auto older = folder.Path() / "analytics.1.jsonl";
    std::ofstream(older) << "oldest\n";
    // With the newline this is kMaxBytes + 1 bytes, so the first event already finds a full file.
    std::ofstream(current) << std::string(JsonLinesAnalyticsService::kMaxBytes, 'x') << "\n";
    JsonLinesAnalyticsService service(folder.Path());
    service.LogEvent("open_gacha", {});
    EXPECT_EQ(std::filesystem::file_size(older), JsonLinesAnalyticsService::kMaxBytes + 1);
    ASSERT_EQ(Lines(current).size(), 1u);
    EXPECT_NE(Lines(current)[0].find(R"("parameters":{})"), std::string::npos);
}

}  // namespace
}  // namespace platform
