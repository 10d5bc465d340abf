/*
 * Pins down when a Result counts as an error and how it converts to and from plain values. The
 * presence of a message decides, not its text, so the cases lean on empty texts, default-made
 * results and zeros. A value read by Unwrap either comes back or turns into an Exception carrying
 * the message. The tests share no state and can run in any order.
 */
#include "core/result.h"

#include <gtest/gtest.h>

namespace Quendar::Core {
namespace {

TEST(ResultTest, PresenceOfTheMessageDecidesErrors) {
    struct Case {
        Result<> r;
        bool isErr;
    };
    const Case cases[] = {
        {Result<>::Err(""), true}, {Result<>::Err(std::nullopt), false},   {Result<>::Ok(), false},
        {Result<>(), false},       {Result<>::Err("Cannot afford"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.IsErr(), c.isErr);
        EXPECT_EQ(static_cast<bool>(c.r), !c.isErr);
    }
    EXPECT_FALSE(Result<int>().IsErr());
    EXPECT_FALSE(MessageResp().IsErr());
    // Err without an argument stores an empty text rather than no text, which is what keeps it an
    // error.
    EXPECT_EQ(*Result<int>::Err().Message, "");
}

TEST(ResultTest, ErrValueKeepsTheValue) {
    auto r = Result<>::ErrValue(5);
    EXPECT_TRUE(r.IsErr());
    EXPECT_EQ(r.Value, 5);
}

TEST(ResultTest, ConversionRules) {
    // To T.
    EXPECT_THROW(
        {
            try {
                (void)Result<int>::Err("Cannot afford").Unwrap();
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "Cannot afford");
                // Rethrown after the text is checked, because EXPECT_THROW must see the exception
                // leave the block.
                throw;
            }
        },
        Exception);
    try {
        (void)Result<int>::Err("").Unwrap();
        // Reached when Unwrap returns normally; an empty message must throw too, with a fallback
        // text in its place.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Some thing wrong");
    }
    EXPECT_EQ(Result<int>::Ok(0).Unwrap(), 0);

    // From Result.
    Result<int> fromOk = Result<>::Ok();
    EXPECT_FALSE(fromOk.IsErr());
    EXPECT_EQ(fromOk.Value, 0);
    Result<int> fromErr = Result<>::Err("Cannot afford");
    EXPECT_EQ(fromErr.Message, "Cannot afford");

    // From T.
    Result<std::shared_ptr<int>> nullRef = std::shared_ptr<int>();
    EXPECT_EQ(nullRef.Message, "Value is null");
    Result<std::optional<int>> emptyOpt = std::optional<int>();
    EXPECT_EQ(emptyOpt.Message, "Value is null");
    // Zero and the empty string are values; of the sources tried here, the null pointer, the empty
    // optional and false become errors.
    Result<int> zero = 0;
    EXPECT_FALSE(zero.IsErr());
    Result<std::string> emptyText = std::string();
    EXPECT_FALSE(emptyText.IsErr());

    // From a truth value, by the factory or implicitly: false is never a number's zero.
    EXPECT_EQ(Result<int>::FromBool(false).Message, "Value is null");
    EXPECT_FALSE(Result<int>::FromBool(true).IsErr());
    static_assert(std::is_convertible_v<bool, Result<int>>);
    static_assert(std::is_convertible_v<bool, Result<float>>);
    Result<int> no = false;
    EXPECT_EQ(no.Message, "Value is null");
    EXPECT_EQ(no.Value, 0);
    // True marks success without becoming the number 1: the value stays 0.
    Result<float> yes = true;
    EXPECT_FALSE(yes.IsErr());
    EXPECT_EQ(yes.Value, 0.0f);
    Result<bool> heldFalse = false;  // a Result<bool> holds its truth value
    EXPECT_FALSE(heldFalse.IsErr());
}

TEST(ResultTest, MessageRespAndErrorObject) {
    auto m = Result<>::Err("x").ToMessageResp();
    EXPECT_EQ(m.Message, "x");
    EXPECT_TRUE(!m);
    auto e = Error<int>::New(3);
    EXPECT_TRUE(static_cast<bool>(e));
    EXPECT_FALSE(e->Message.has_value());
    // A null pointer stands for no error, whereas the object made above tests true even without a
    // message.
    std::shared_ptr<Error<int>> absent;
    EXPECT_FALSE(static_cast<bool>(absent));
}

}  // namespace
}  // namespace Quendar::Core
