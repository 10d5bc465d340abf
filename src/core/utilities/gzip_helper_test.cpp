/*
 * Exercises the gzip helper through its public functions: round trips, Base64 vectors, damaged
 * input, the inflate cap and the task forms. Most inputs are built with Compress and then cut,
 * altered or repeated, so no binary fixtures are needed. The failure cases also pin down which
 * exception kind is raised and whether it comes from the call or from the task.
 */
#include "core/utilities/gzip_helper.h"

#include <gtest/gtest.h>

namespace Quendar::Core {
namespace {

// The span borrows v, so a temporary passed in is usable only within the same full expression, as
// in the nested calls below.
std::span<const uint8_t> Bytes(const std::vector<uint8_t>& v) {
    return v;
}

TEST(GzipHelper, RoundTrips) {
    // The 100000-character text is larger than the 64 KiB chunk, so Inflate has to go round its
    // loop more than once.
    const std::string texts[] = {
        "", "hello", std::string(100000, 'x'),
        "{\"name\":\"Ærø\",\"emoji\":\"\xF0\x9F\x8E\xB2\xF0\x9F\x90\x89\",\"cjk\":"
        "\"\xE6\xBC\xA2\xE5\xAD\x97\"}",  // outside the BMP too
    };
    for (const auto& s : texts) {
        const std::string packed = GzipHelper::CompressToString(s);
        EXPECT_FALSE(packed.empty());  // even the empty text is a whole gzip member
        EXPECT_EQ(GzipHelper::Decompress(packed), s);
        EXPECT_EQ(GzipHelper::Decompress(Bytes(GzipHelper::Compress(s))), s);
    }
    const std::vector<uint8_t> binary{0, 1, 2, 255, 254, 0};
    EXPECT_EQ(GzipHelper::DecompressBuffer(Bytes(GzipHelper::Compress(std::span<const uint8_t>(binary)))),
              binary);
    // A gzip member starts with the magic bytes 1f 8b.
    const auto member = GzipHelper::Compress("abc");
    EXPECT_EQ(member[0], 0x1f);
    EXPECT_EQ(member[1], 0x8b);
}

TEST(GzipHelper, EmptyInputsAndBase64) {
    EXPECT_EQ(GzipHelper::Decompress(std::string_view()), "");
    EXPECT_EQ(GzipHelper::Decompress(std::span<const uint8_t>()), "");
    EXPECT_TRUE(GzipHelper::DecompressBuffer(std::span<const uint8_t>()).empty());

    // Lengths 0 to 6 cover endings with no, one and two padding characters.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        const std::string p(plain);
        const std::vector<uint8_t> bytes(p.begin(), p.end());
        EXPECT_EQ(GzipHelper::ToBase64(bytes), encoded);
        EXPECT_EQ(GzipHelper::FromBase64(encoded), bytes);
    }
    // "Z!==" has a valid length and fails on the character '!'; the other three fail because their
    // length is not a multiple of 4.
    for (const char* bad : {"Zg=", "Z!==", "Zg===", "Zm9v\x01"}) {
        try {
            GzipHelper::Decompress(std::string_view(bad));
            ADD_FAILURE() << bad;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::Format) << bad;
        }
    }
}

TEST(GzipHelper, CorruptOrCutDataFails) {
    auto member = GzipHelper::Compress(std::string(5000, 'q') + "tail");
    auto cut = member;
    // Half a member lacks at least its eight-byte trailer, so the stream can never reach its end.
    cut.resize(cut.size() / 2);
    EXPECT_THROW(GzipHelper::Decompress(Bytes(cut)), platform::Exception);
    const std::vector<uint8_t> notGzip{'h', 'e', 'l', 'l', 'o'};
    EXPECT_THROW(GzipHelper::Decompress(Bytes(notGzip)), platform::Exception);

    // A trailer that claims four gigabytes is not believed (and fails the length check).
    auto lying = member;
    // The last four bytes of a gzip member store its uncompressed length, here really 5004.
    for (size_t i = lying.size() - 4; i < lying.size(); ++i) lying[i] = 0xFF;
    EXPECT_THROW(GzipHelper::DecompressBuffer(Bytes(lying), true), platform::Exception);

    // Malformed UTF-8 in the data becomes the replacement character.
    const std::vector<uint8_t> broken{'a', 0xFF, 'b', 0xE2, 0x82};
    // 0xFF cannot start a sequence, and E2 82 lacks its third byte, so each yields a single
    // replacement character.
    EXPECT_EQ(GzipHelper::Decompress(Bytes(GzipHelper::Compress(std::span<const uint8_t>(broken)))),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(GzipHelper, BombIsRefusedAtTheCap) {
    // Concatenated members of one mebibyte of zeros each: 65 of them inflate past 64 MiB.
    const auto one = GzipHelper::Compress(std::string(1024 * 1024, '\0'));
    // The first 64 members reach the cap exactly, which is allowed; output from the 65th crosses
    // it.
    std::vector<uint8_t> bomb;
    for (int i = 0; i < 65; ++i) bomb.insert(bomb.end(), one.begin(), one.end());
    ASSERT_LT(bomb.size(), 100000u);
    try {
        GzipHelper::DecompressBuffer(Bytes(bomb));
        FAIL() << "the bomb was inflated";
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("limit of 67108864 bytes"), std::string::npos) << e.what();
    }
    // Just under the cap is fine.
    std::vector<uint8_t> two(one.begin(), one.end());
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(GzipHelper::Inflate(Bytes(two), 2 * 1024 * 1024).size(), 2u * 1024 * 1024);
    // The cap is inclusive: two members fit in exactly 2 MiB and fail with one byte less.
    EXPECT_THROW(GzipHelper::Inflate(Bytes(two), 2 * 1024 * 1024 - 1), platform::Exception);
}

TEST(GzipHelper, AsyncFormsCompleteOrFault) {
    // The packed string dies with this statement, which is fine because its Base64 is decoded
    // during the call.
    auto done = GzipHelper::DecompressAsync(std::string_view(GzipHelper::CompressToString("later")));
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(done.Result(), "later");
    EXPECT_EQ(GzipHelper::DecompressAsync(std::string_view()).Result(), "");

    auto faulted = GzipHelper::DecompressAsync(std::vector<uint8_t>{1, 2, 3});
    EXPECT_TRUE(faulted.IsFaulted());
    // "%%%%" has a valid length but no valid character, and the text overload decodes outside the
    // coroutine, so the exception reaches the caller directly.
    EXPECT_THROW((void)GzipHelper::DecompressAsync(std::string_view("%%%%")),
                 platform::Exception);  // before any task
}

}  // namespace
}  // namespace Quendar::Core
