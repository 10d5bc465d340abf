/*
 * Checks the route table mostly end to end: a table is filled over a small enumeration, the
 * requests it builds go through HttpClient to a loopback server, and the assertions read what that
 * server recorded. Received joins the two sides by sending one request and handing back its
 * record. A table route has to be added before it is indexed, and the tests register the matching
 * path on the server before sending. The last test sends nothing and covers routes and addresses
 * that raise.
 */
#include "online/api_route.h"

#include <gtest/gtest.h>

#include "online/net/network_status.h"
#include "online/testing/loopback_server.h"
#include "online/testing/online_fixture.h"
#include "platform/net/http_client.h"

namespace Quendar::Online {
namespace {

// The values run from 0 to 15, so the largest named one gives the table 16 slots.
enum class TestRoute : int32_t { R0, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15 };
ENUM_NAMES(TestRoute, R0, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15)
enum class GroupRoute : int32_t { Me };
ENUM_NAMES(GroupRoute, Me)

using platform::net::HttpMethod;
using Testing::LoopbackServer;
using Testing::ReceivedRequest;
using Testing::Reply;

// gtest builds a new fixture object for each test, so routes and recorded requests on the server
// do not carry over.
class ApiRouteTest : public Testing::OnlineFixture {
protected:
    void SetUp() override {
        // This override replaces the base version, so the base has to be called by hand.
        OnlineFixture::SetUp();
        NetworkStatus::ResetForTesting();
        server_.Route("GET", "/", [](const ReceivedRequest&) { return Reply{}; });
    }

    // What the server received for `request`.
    ReceivedRequest Received(const platform::net::HttpRequestPtr& request) {
        // Counted before sending, so the check below shows that exactly one request arrived: with
        // 3 on record it expects 4.
        const size_t before = server_.RequestCount();
        auto task = platform::net::HttpClient::SendAsync(request);
        Run(task);
        task.MarkObserved();
        const auto all = server_.Requests();
        EXPECT_EQ(all.size(), before + 1);
        // EXPECT_EQ does not end the function on failure, so an empty record still needs a value
        // to return; back() must not be called on it.
        return all.empty() ? ReceivedRequest{} : all.back();
    }

    LoopbackServer server_;
};

TEST_F(ApiRouteTest, BuildsRequestsAsTheServerReceivesThem) {
    const std::string root = server_.BaseUrl() + "/api";
    ApiRoute<TestRoute> table(root);
    EXPECT_EQ(ApiRoute<TestRoute>::kSlots, 16u);
    // R4 is added twice, and the later add overwrites both address and method: GET "second"
    // replaces DELETE "first". The slash cases differ: "/save/check-conflict" loses its leading
    // slash, "//double" keeps one of its two, and "" leaves the root with a trailing "/".
    table.Get(TestRoute::R0, "login")
        .Post(TestRoute::R1, "/save/check-conflict")
        .Patch(TestRoute::R2, "//double")
        .Put(TestRoute::R3, "")
        .Delete(TestRoute::R4, "first")
        .Get(TestRoute::R4, "second")  // the second add wins
        .Get(TestRoute::R15, "last")
        .WithHeaders("User-Agent", "one")
        .WithHeaders("X-Client-Id", "clawrun-local")
        .WithHeaders("User-Agent", "two");
    // "/api/first" is left out because no request should be built for it any more.
    for (const auto& [path, match] :
         std::vector<std::pair<std::string, std::string>>{{"/api/login", "GET"},
                                                          {"/api/save/check-conflict", "POST"},
                                                          {"/api//double", "PATCH"},
                                                          {"/api/", "PUT"},
                                                          {"/api/second", "GET"},
                                                          {"/api/last", "GET"}})
        server_.Route(match, path, [](const ReceivedRequest&) { return Reply{}; });

    // url is the address as built, while query is what the server decodes from it: "x=a%20b" stays
    // encoded in the first and becomes "a b" in the second.
    const struct {
        platform::net::HttpRequestPtr request;
        std::string method, path, url;
        std::map<std::string, std::string> query;
    } cases[] = {
        {table[TestRoute::R0], "GET", "/api/login", root + "/login", {}},
        {table[TestRoute::R1], "POST", "/api/save/check-conflict", root + "/save/check-conflict", {}},
        {table[TestRoute::R2], "PATCH", "/api//double", root + "//double", {}},
        {table[TestRoute::R3], "PUT", "/api/", root + "/", {}},
        {table[TestRoute::R4], "GET", "/api/second", root + "/second", {}},
        {table.ToRequest(TestRoute::R0, ""), "GET", "/api/login", root + "/login", {}},
        {table.ToRequest(TestRoute::R0, "update_time=5&x=a%20b"),
         "GET",
         "/api/login",
         root + "/login?update_time=5&x=a%20b",
         {{"update_time", "5"}, {"x", "a b"}}},
        {table.ToRequest(TestRoute::R15, "a=1"), "GET", "/api/last", root + "/last?a=1", {{"a", "1"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->GetUri().ToString(), c.url);
        const ReceivedRequest got = Received(c.request);
        EXPECT_EQ(got.Method, c.method) << c.url;
        EXPECT_EQ(got.Path, c.path) << c.url;
        EXPECT_EQ(got.Query, c.query) << c.url;
        EXPECT_EQ(got.Headers.Get("User-Agent"), "two") << c.url;
        EXPECT_EQ(got.Headers.Get("X-Client-Id"), "clawrun-local") << c.url;
    }

    // A header set on a built request replaces the table's for that request only.
    auto own = table[TestRoute::R0];
    own->SetHeader("User-Agent", "mine");
    EXPECT_EQ(Received(own).Headers.Get("User-Agent"), "mine");
    EXPECT_EQ(Received(table[TestRoute::R0]).Headers.Get("User-Agent"), "two");
    // Table headers keep the order they were first added in.
    const auto built = table[TestRoute::R0];
    const auto& entries = built->Headers().Entries();
    // Ends the test on a wrong size, since the lines below index unchecked. Three WithHeaders
    // calls leave two entries because the second User-Agent reuses the first one's place.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "User-Agent");
    EXPECT_EQ(entries[1].first, "X-Client-Id");
}

TEST_F(ApiRouteTest, GroupsCopyTheHeadersOfTheirMoment) {
    ApiRoute<TestRoute> bare(server_.BaseUrl());
    auto bareGroup = bare.Group<GroupRoute>("account");
    // With no headers on the parent, Group never calls WithHeaders, so the group's map stays
    // unset.
    EXPECT_FALSE(bareGroup.HasHeaders());

    ApiRoute<TestRoute> table(server_.BaseUrl());
    table.WithHeaders("X-Before", "1");
    auto group = table.Group<GroupRoute>("/account");  // the group path is taken as given
    table.WithHeaders("X-After", "2");
    // Group copies no routes, so the group needs its own before it can be indexed.
    group.Get(GroupRoute::Me, "me");
    // Unlike AddRoute, Group drops no leading slash: "/account" joined with "/" gives "//account".
    EXPECT_EQ(group.Root(), server_.BaseUrl() + "//account");
    server_.Route("GET", "//account/me", [](const ReceivedRequest&) { return Reply{}; });
    const ReceivedRequest got = Received(group[GroupRoute::Me]);
    EXPECT_EQ(got.Headers.Get("X-Before"), "1");
    EXPECT_FALSE(got.Headers.Get("X-After"));
}

TEST_F(ApiRouteTest, BadRoutesRaiseNamingTableAndRoute) {
    ApiRoute<TestRoute> table("https://game.clawrun.invalid/api");
    // The text is checked, so the exception is caught by hand. R3 is inside the range, but its
    // slot holds no address.
    try {
        (void)table[TestRoute::R3];
        FAIL() << "a route never added was built";
    } catch (const Core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("R3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("TestRoute"), std::string::npos) << e.what();
    }
    // The valid range is 0 to 15: 16 is one past the last slot, and -1 fails the sign test before
    // it could become a huge unsigned index.
    EXPECT_THROW((void)table[static_cast<TestRoute>(16)], Core::Exception);
    EXPECT_THROW((void)table[static_cast<TestRoute>(-1)], Core::Exception);
    // The constructor stores the root unparsed, so a bad one shows only when the first route is
    // added.
    ApiRoute<TestRoute> broken("no root");
    EXPECT_THROW(broken.Get(TestRoute::R0, "login"), platform::net::UriFormatError);
    EXPECT_FALSE(broken.Url(TestRoute::R0));
    EXPECT_THROW(table.Get(TestRoute::R1, "a b"), platform::net::UriFormatError);
    EXPECT_FALSE(table.Url(TestRoute::R1));
}

}  // namespace
}  // namespace Quendar::Online
