/*
 * Exercises the gzip converter through a record's own JSON reading and writing rather than by
 * calling it directly. A small record carries one text and one byte list through the converter,
 * next to a plain number that shows whether the rest of the record survives a failure. The cases
 * cover round trips, tokens of the wrong kind and data that inflates too far. The settings decide
 * how a failed member ends: Defaults lets the exception out, Persisted logs it and reads on.
 */
#include "core/json/gzip_converter.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/json/json.h"

namespace Quendar::Core::Testing {

struct Backup {
    int32_t version = 1;
    std::string gameData;
    std::vector<uint8_t> blob;
};
RECORD_FIELDS(Backup, FIELD(version), FIELD_WITH(gameData, GZipConverter), FIELD_WITH(blob, GZipConverter))

namespace {

using platform::json::JsonSettings;

TEST(GZipConverter, RoundTripsThroughAJsonString) {
    static_assert(GZipConverter::CanConvert<std::string>() &&
                  GZipConverter::CanConvert<std::vector<uint8_t>>());
    static_assert(!GZipConverter::CanConvert<int>());

    // Covers the empty text, multi-byte UTF-8 and a long run that compresses well.
    const std::string texts[] = {
        "",
        "{\"gold\":12,\"name\":\"\xC3\x86r\xC3\xB8\"}",
        // Dice and dragon emoji (four-byte UTF-8) and CJK.
        "\xF0\x9F\x8E\xB2 \xF0\x9F\x90\x89 \xE6\xBC\xA2\xE5\xAD\x97",
        std::string(20000, 'z'),
    };
    for (const auto& settings : {JsonSettings::Persisted(), JsonSettings::Defaults()}) {
        for (const auto& text : texts) {
            Backup in;
            in.version = 7;
            in.gameData = text;
            // Includes a zero byte and bytes that are not valid UTF-8 on their own, which the
            // Base64 form must carry unchanged.
            in.blob = {0, 1, 0xFF, 0x80};
            const std::string json = platform::json::ToJson(in, settings);

            // Looks at the stored form as well, since a round trip alone would also pass if both
            // directions skipped the compression.
            const auto tree = platform::json::ParseText(json, true);
            ASSERT_TRUE(tree["gameData"].is_string()) << json;
            EXPECT_EQ(GzipHelper::Decompress(std::string_view(tree["gameData"].get<std::string>())), text);
            ASSERT_TRUE(tree["blob"].is_string()) << json;

            // Starts with version 1 and empty members, so the values compared below must come from
            // the JSON.
            Backup out;
            ASSERT_TRUE(platform::json::FromJson(json, out, settings));
            EXPECT_EQ(out.version, 7);
            EXPECT_EQ(out.gameData, text);
            EXPECT_EQ(out.blob, in.blob);
        }
    }
}

TEST(GZipConverter, RefusesTokensThatAreNotStrings) {
    const char* const cases[][2] = {
        {R"({"gameData":null})", "Type std.string is not supported for GZip conversion."},
        {R"({"gameData":12})", "Type std.string is not supported for GZip conversion."},
        {R"({"blob":["AA=="]})", "Type std.vector<uint8_t> is not supported for GZip conversion."},
    };
    for (const auto& [json, message] : cases) {
        Backup out;
        try {
            // Has to throw; returning normally reaches the failure on the next line.
            platform::json::FromJson(json, out, JsonSettings::Defaults());
            ADD_FAILURE() << json;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::NotSupported) << json;
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(GZipConverter, AnInflateBombIsStoppedAtTheCap) {
    // 65 members of 1 MiB of zeros each: about 65 KB of gzip that would inflate past the cap.
    const auto member = GzipHelper::Compress(std::string(std::size_t{1} << 20, '\0'));
    // Gzip members may follow one another in a single stream and their outputs are joined, so
    // repeating one compressed block 65 times stands for 65 MiB without ever building that text
    // here.
    std::vector<uint8_t> bomb;
    for (int i = 0; i < 65; ++i) bomb.insert(bomb.end(), member.begin(), member.end());
    const std::string json = "{\"version\":3,\"gameData\":\"" + GzipHelper::ToBase64(bomb) + "\"}";

    const std::string limit = "The gzip data inflates beyond the limit of " +
                              std::to_string(GzipHelper::MaxInflatedBytes) + " bytes";
    Backup out;
    try {
        platform::json::FromJson(json, out, JsonSettings::Defaults());
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.what(), limit);
    }

    // A persisted record logs the member and keeps the rest.
    platform::ConsoleCapture capture;
    Backup recovered;
    // A marker value: the converter throws before it assigns, so the member must still hold this
    // afterwards instead of being emptied.
    recovered.gameData = "before";
    // The read as a whole still reports success, so the captured error is what reveals the lost
    // member.
    EXPECT_TRUE(platform::json::FromJson(json, recovered, JsonSettings::Persisted()));
    EXPECT_EQ(recovered.version, 3);
    EXPECT_EQ(recovered.gameData, "before");
    EXPECT_EQ(
        capture.Texts(platform::ConsoleLevel::Error),
        std::vector<std::string>{"Error when convert Quendar.Core.Testing.Backup field: gameData\n" + limit});
}

}  // namespace
}  // namespace Quendar::Core::Testing
