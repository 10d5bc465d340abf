/*
 * Checks the request building blocks without a network: form encoding and reading, header
 * replacement, address parsing, and the errno and reason phrase tables. Each test builds its own
 * values and shares nothing with the others.
 */
#include "platform/net/http_request.h"

#include <gtest/gtest.h>

#include "platform/net/http_errors.h"
#include "platform/net/uri.h"

namespace platform::net {
namespace {

TEST(FormBody, EncodesAllButTheUnreservedFewAndJoinsFieldsInOrder) {
    FormBody body;
    body.AddField("name", "Zed Q").AddField("x&y", "a=b/c~é").AddField("keep", "AZaz09-._*");
    // The '&' and '=' inside a field appear as %26 and %3D, apart from the raw separators; the two
    // UTF-8 bytes of é give %C3%A9, and the last value passes unchanged.
    EXPECT_EQ(body.Text(), "name=Zed+Q&x%26y=a%3Db%2Fc%7E%C3%A9&keep=AZaz09-._*");
    std::string contentType;
    body.Prepare([&](std::string_view n, std::string_view v) {
        if (n == "Content-Type") contentType = v;
    });
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    std::string out(static_cast<size_t>(body.Length()) + 2, '\0');
    const int first = body.Read(reinterpret_cast<uint8_t*>(out.data()), 0, 5);
    // Asks for 1000 bytes but must return only what is left after the first 5, so that both counts
    // add up to the length.
    const int rest = body.Read(reinterpret_cast<uint8_t*>(out.data()), first, 1000);
    EXPECT_EQ(first + rest, body.Length());
    EXPECT_EQ(out.substr(0, static_cast<size_t>(body.Length())), body.Text());
}

TEST(HttpHeaders, SetReplacesANameOfAnyCaseInPlace) {
    HttpHeaders headers;
    headers.Set("User-Agent", "a");
    headers.Set("Accept", "*/*");
    // Add does not look for an existing name, so the list now holds two such entries, which the
    // next Set must fold into one at the first position.
    headers.Add("user-agent", "dup");
    headers.Set("USER-AGENT", "b");
    ASSERT_EQ(headers.Entries().size(), 2u);
    EXPECT_EQ(headers.Entries()[0].first, "USER-AGENT");
    EXPECT_EQ(headers.Entries()[0].second, "b");
    EXPECT_EQ(headers.Get("user-agent"), "b");
    EXPECT_FALSE(headers.Get("Missing"));
}

TEST(Uri, AcceptsOnlyAbsoluteHttpAddresses) {
    const Uri uri = Uri::Parse("https://127.0.0.1:8650/api/login?x=1");
    EXPECT_EQ(uri.Scheme(), "https");
    EXPECT_EQ(uri.Host(), "127.0.0.1");
    EXPECT_EQ(uri.Port(), 8650);
    EXPECT_EQ(uri.Path(), "/api/login");
    EXPECT_EQ(uri.Query(), "x=1");
    EXPECT_EQ(uri.ToString(), "https://127.0.0.1:8650/api/login?x=1");
    // The brackets around an IPv6 literal are URI syntax and do not show up in Host().
    EXPECT_EQ(Uri::Parse("http://[::1]/").Host(), "::1");
    EXPECT_EQ(Uri::Parse("https://a.example//double").Path(), "//double");
    for (const char* bad :
         {"", "api/login", "/api", "ftp://host/x", "file:///etc/passwd", "http://", "https://a b/"})
        EXPECT_THROW(Uri::Parse(bad), UriFormatError) << bad;
    // Case is ignored and brackets are accepted, but another address of the 127 block does not
    // count as loopback.
    EXPECT_TRUE(IsLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(IsLoopbackHost("LocalHost"));
    EXPECT_TRUE(IsLoopbackHost("[::1]"));
    EXPECT_FALSE(IsLoopbackHost("127.0.0.2"));
}

TEST(SocketErrors, PosixErrnosTakeTheirWindowsSocketsNumbers) {
    // The last two rows are no socket errors: 0 and ENOENT must both give 0.
    const std::pair<int, int32_t> table[] = {
        {ENETDOWN, 10050},     {ENETUNREACH, 10051},
        {ENETRESET, 10052},    {ECONNABORTED, 10053},
        {ECONNRESET, 10054},   {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061}, {EHOSTUNREACH, 10065},
        {EADDRINUSE, 10048},   {0, 0},
        {ENOENT, 0},
    };
    for (const auto& [posix, windows] : table) EXPECT_EQ(WindowsSocketsError(posix), windows) << posix;
    EXPECT_STREQ(StandardReasonPhrase(503), "Service Unavailable");
    EXPECT_STREQ(StandardReasonPhrase(299), "");
}

}  // namespace
}  // namespace platform::net
