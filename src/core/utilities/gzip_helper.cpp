/*
 * Compresses bytes to gzip with zlib and inflates them back under a size cap, with Base64 and
 * UTF-8 repair on either side. Text coming in passes through FromBase64, then Inflate, then
 * ToValidUtf8; text going out passes through Compress, then ToBase64. The synchronous and task
 * forms share this one path, so the cap in Inflate covers them all. Bad Base64 raises a Format
 * exception, while bad or oversized gzip data raises an IO one, which lets a caller tell the two
 * stages apart.
 */
#include "core/utilities/gzip_helper.h"

#include <zlib.h>

#include <array>
#include <string>

#include "platform/exception.h"

namespace Quendar::Core {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

[[noreturn]] void DataError(const std::string& what) {
    throw platform::Exception("The gzip data is invalid: " + what, platform::ExceptionKind::IO);
}

// Owns one zlib inflate stream, so inflateEnd runs on every way out of Inflate, including its
// throws.
class Inflater {
public:
    Inflater() {
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so it checks
        // the CRC and length itself.
        if (inflateInit2(&zs_, 16 + MAX_WBITS) != Z_OK) DataError("the decompressor could not start");
    }
    ~Inflater() { inflateEnd(&zs_); }
    // zlib's internal state belongs to one z_stream, and a copy would release it twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream* operator->() { return &zs_; }
    z_stream* get() { return &zs_; }

private:
    // Zeroed before the constructor body runs: inflateInit2 reads the allocator and input fields,
    // and null allocators select zlib's defaults.
    z_stream zs_{};
};

class Deflater {
public:
    Deflater() {
        if (deflateInit2(&zs_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw platform::Exception("The compressor could not start", platform::ExceptionKind::IO);
    }
    ~Deflater() { deflateEnd(&zs_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream* get() { return &zs_; }

private:
    z_stream zs_{};
};

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 to 63, or -1 for any other character. '=' counts as invalid here, which is how
// FromBase64 refuses padding in the middle of the text.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void Base64Error() {
    throw platform::Exception(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
        "padding "
        "characters, or an illegal character among the padding characters.",
        platform::ExceptionKind::Format);
}

}  // namespace

std::vector<uint8_t> GzipHelper::Compress(std::span<const uint8_t> bytes) {
    Deflater d;
    z_stream* zs = d.get();
    // deflateBound estimates the worst case for this stream, so one deflate call normally finishes
    // and the loop below is a fallback.
    std::vector<uint8_t> out(deflateBound(zs, static_cast<uLong>(bytes.size())) + 32);
    zs->next_in = const_cast<Bytef*>(bytes.data());
    zs->avail_in = static_cast<uInt>(bytes.size());
    zs->next_out = out.data();
    zs->avail_out = static_cast<uInt>(out.size());
    int rc;
    // With Z_FINISH, Z_OK means the output filled up before the end. The buffer then doubles, and
    // next_out is set again because resize may move the storage.
    while ((rc = deflate(zs, Z_FINISH)) == Z_OK) {
        const std::size_t used = out.size() - zs->avail_out;
        out.resize(out.size() * 2);
        zs->next_out = out.data() + used;
        zs->avail_out = static_cast<uInt>(out.size() - used);
    }
    if (rc != Z_STREAM_END) throw platform::Exception("Compression failed", platform::ExceptionKind::IO);
    out.resize(out.size() - zs->avail_out);
    return out;
}

std::vector<uint8_t> GzipHelper::Compress(std::string_view str) {
    return Compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(str.data()), str.size()));
}

std::string GzipHelper::CompressToString(std::string_view str) {
    return ToBase64(Compress(str));
}
std::string GzipHelper::CompressToString(std::span<const uint8_t> bytes) {
    return ToBase64(Compress(bytes));
}

std::vector<uint8_t> GzipHelper::Inflate(std::span<const uint8_t> compressed, std::size_t maxBytes) {
    std::vector<uint8_t> out;
    if (compressed.empty()) return out;
    Inflater inf;
    inf->next_in = const_cast<Bytef*>(compressed.data());
    inf->avail_in = static_cast<uInt>(compressed.size());
    std::array<uint8_t, kChunk> chunk{};
    for (;;) {
        inf->next_out = chunk.data();
        inf->avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(inf.get(), Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - inf->avail_out;
        // Checked before the append, so out never grows past maxBytes and at most one chunk is
        // inflated in excess. A total of exactly maxBytes passes.
        if (out.size() + produced > maxBytes)
            throw platform::Exception(
                "The gzip data inflates beyond the limit of " + std::to_string(maxBytes) + " bytes",
                platform::ExceptionKind::IO);
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
        // Z_STREAM_END comes only after the member's trailer matched. Input left over must be
        // another whole member, whose output is appended under the same cap; trailing bytes that
        // are not gzip fail.
        if (rc == Z_STREAM_END) {
            if (inf->avail_in == 0) return out;
            // Another member follows.
            if (inflateReset(inf.get()) != Z_OK) DataError("the decompressor could not restart");
            continue;
        }
        if (rc == Z_OK) continue;
        // Z_BUF_ERROR means no progress was possible. With no input left the member was cut short,
        // and without this exit the loop would never end.
        if (rc == Z_BUF_ERROR && inf->avail_in == 0) DataError("unexpected end of data");
        if (rc == Z_BUF_ERROR) continue;
        DataError(inf->msg ? inf->msg : "corrupt data");
    }
}

std::vector<uint8_t> GzipHelper::DecompressBuffer(std::span<const uint8_t> compressed, bool) {
    return Inflate(compressed, MaxInflatedBytes);
}

std::string GzipHelper::Decompress(std::span<const uint8_t> compressed, bool isTightBuffer) {
    if (compressed.empty()) return {};
    return ToValidUtf8(DecompressBuffer(compressed, isTightBuffer));
}

std::string GzipHelper::Decompress(std::string_view byteString, bool isTightBuffer) {
    if (byteString.empty()) return {};
    // The decoded vector is a temporary that lives until this full expression ends, so the span
    // stays valid during the call.
    return Decompress(std::span<const uint8_t>(FromBase64(byteString)), isTightBuffer);
}

// The vector is taken by value so that the coroutine owns its bytes; exceptions thrown in the body
// end up in the task.
platform::Task<std::string> GzipHelper::DecompressAsync(std::vector<uint8_t> compressed, bool isTightBuffer) {
    co_return Decompress(std::span<const uint8_t>(compressed), isTightBuffer);
}

// Not a coroutine: the view is fully decoded before the call returns, so it need not outlive it.
platform::Task<std::string> GzipHelper::DecompressAsync(std::string_view byteString, bool isTightBuffer) {
    if (byteString.empty()) return platform::FromResult(std::string());
    return DecompressAsync(FromBase64(byteString), isTightBuffer);
}

std::string GzipHelper::ToBase64(std::span<const uint8_t> bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // "foo" packs to 0x666F6F, which splits into 25, 38, 61 and 47, giving "Zm9v".
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint32_t{bytes[i]} << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<uint8_t> GzipHelper::FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // Whitespace is already gone, so line breaks in the text do not affect this length test.
    if (clean.size() % 4 != 0) Base64Error();
    std::size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) Base64Error();
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        const int s = Sextet(clean[i]);
        if (s < 0) Base64Error();
        acc = (acc << 6) | static_cast<uint32_t>(s);
        bits += 6;
        // acc holds only bits not yet written, at most 12 of them. For "Zg==", 25 then 32 give
        // 1632 with 12 bits; 1632 >> 4 is 102, 'f', and the four bits left at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

std::string GzipHelper::ToValidUtf8(std::span<const uint8_t> bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        int len = 0;
        uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;  // no overlong forms
            if (b == 0xED) hi = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
        }
        // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a sequence, so each is replaced alone.
        if (len == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // Take the longest valid prefix; a broken sequence becomes one replacement character.
        std::size_t k = 1;
        for (; k < static_cast<std::size_t>(len) && i + k < bytes.size(); ++k) {
            const uint8_t c = bytes[i + k];
            // Only the second byte has a range that depends on the lead byte; later ones take any
            // continuation byte.
            const uint8_t min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
            if (c < min || c > max) break;
        }
        if (k == static_cast<std::size_t>(len)) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), k);
        } else {
            out += kReplacement;
        }
        // k is at least 1, so the loop always advances. The byte that broke a sequence is not
        // consumed but examined afresh: E2 82 41 gives one U+FFFD and then 'A'.
        i += k;
    }
    return out;
}

}  // namespace Quendar::Core
