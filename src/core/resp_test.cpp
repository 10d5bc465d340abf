/*
 * Checks the response types' text, JSON form and success rule, then how TakeError turns a task's
 * outcome into a value. The response tests are plain value checks, while the TakeError test drives
 * the shared frame loop, which its fixture resets before and after.
 */
#include "core/resp.h"

#include <gtest/gtest.h>

#include "core/exception.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks.h"

namespace Quendar::Core {
namespace {

using RespI = Resp<int32_t>;
using RespS = Resp<int32_t, std::string>;

TEST(RespTest, ErrorResponse) {
    EXPECT_TRUE(ErrorResponse::None.IsNone());
    // The empty message still leaves the space that follows the bracket.
    EXPECT_EQ(ErrorResponse::None.ToString(), "[0] ");
    EXPECT_TRUE(ErrorResponse(0, "odd").IsNone());
    EXPECT_FALSE(ErrorResponse(7, "").IsNone());
    EXPECT_EQ(ErrorResponse(7, "Locked").ToString(), "[7] Locked");

    nlohmann::json j = ErrorResponse(7, "Locked");
    EXPECT_EQ(j.dump(), R"({"code":7,"message":"Locked"})");
    auto back = nlohmann::json::parse(R"({"code":3,"message":"x"})").get<ErrorResponse>();
    EXPECT_EQ(back.Code, 3);
    EXPECT_EQ(back.Message, "x");
}

TEST(RespTest, SuccessIsTheStatusCodeAlone) {
    struct Case {
        RespI resp;
        bool success;
    };
    // Only 200 and 304 pass, so 201 and 204 fail and Err(200) succeeds. The last row gives no
    // status code, which leaves it at 0.
    const Case cases[] = {
        {RespI::Ok(200), true},
        {RespI::Ok(304), true},
        {RespI::Ok(201), false},
        {RespI::Ok(204), false},
        {RespI::Ok(500), false},
        {RespI::Err(200), true},
        {RespI::Err(ErrorResponse(9, "bad")), false},
    };
    for (const auto& c : cases) EXPECT_EQ(RespHepler::IsSuccess(c.resp), c.success) << c.resp.RespCode;

    auto err = RespI::Err(ErrorResponse(9, "bad"));
    EXPECT_EQ(err.RespCode, 0);
    EXPECT_EQ(err.ToString(), "[9] bad");
}

TEST(RespTest, ValuedResponse) {
    auto ok = RespS::Ok(200, "body");
    EXPECT_TRUE(RespHepler::IsSuccess(ok));
    // The parts are the status, body, error code and error message; the last is empty, hence the
    // trailing space.
    EXPECT_EQ(ok.ToString(), "[200] body 0 ");
    std::string body = ok;
    EXPECT_EQ(body, "body");
    auto plain = ok.ToResp();
    EXPECT_EQ(plain.RespCode, 200);
    EXPECT_TRUE(plain.Error.IsNone());
    EXPECT_EQ(plain.Error.Message, "");

    auto failed = Resp<int32_t, int>::Err(503);
    int value = failed;  // no check: the default value
    EXPECT_EQ(value, 0);
    using RespN = Resp<int32_t, int>;
    EXPECT_EQ(RespN::Err(404, ErrorResponse(12, "Missing")).ToString(), "[404] 0 12 Missing");
}

class TakeErrorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
};

TEST_F(TakeErrorTest, CapturesValuesFailuresAndCancellation) {
    platform::ConsoleCapture capture;
    auto ok = RespHepler::TakeError(platform::FromResult(5));
    // The source task is already complete, so no frame step is needed before reading the result.
    ASSERT_TRUE(ok.IsCompleted());
    EXPECT_EQ(ok.Result().Value, 5);
    EXPECT_FALSE(ok.Result().Exception);

    platform::CancellationTokenSource cts;
    // The coroutine reaches cts through the lambda object's captures, so the lambda is kept in a
    // named local that outlives the suspended task.
    auto waiting = [&]() -> platform::Task<int> {
        co_await platform::Delay(10, cts.Token());
        co_return 1;
    };
    auto canceled = RespHepler::TakeError(waiting());
    // A step of 0.1 is far short of the delay of 10, so the task is still pending when it is
    // cancelled.
    platform::FrameLoop::Main().Step(0.1);
    EXPECT_FALSE(canceled.IsCompleted());
    cts.Cancel();
    // The outer task itself succeeds: the cancellation is carried in its result, next to a default
    // value of 0.
    ASSERT_TRUE(canceled.IsCompletedSuccessfully());
    EXPECT_TRUE(platform::IsCancellation(canceled.Result().Exception));
    EXPECT_EQ(canceled.Result().Value, 0);

    auto failing = []() -> platform::Task<int> {
        throw Exception("boom");
        // Never reached, but a co_return makes the lambda a coroutine, so the exception ends up in
        // the task instead of leaving the call.
        co_return 1;
    };
    auto failed = RespHepler::TakeError(failing());
    EXPECT_EQ(platform::DescribeException(failed.Result().Exception), "Exception: boom");
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 0u);  // captured, never reported
}

}  // namespace
}  // namespace Quendar::Core
