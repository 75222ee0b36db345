/*
 * Pins down the conversions between 32-bit integers and decimal or hexadecimal text, and the
 * wording of the error for text that is no number. Accepted and rejected texts sit in two tables,
 * and each entry goes through both StrToInt and TryStrToInt, so the throwing and the optional form
 * cannot drift apart. WithFullStop is then checked on that same error wording.
 */
#include "IntConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using core::EConvertError;
using core::IntToStr;
using core::StrToInt;
using core::TryStrToInt;
using core::WithFullStop;

TEST(IntToStr, DecimalWithoutPaddingOrSeparators)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(10), "10");
    EXPECT_EQ(IntToStr(1234567), "1234567");
    // INT_MIN has no positive counterpart in 32 bits, so code that negates first and then prints
    // the digits would trip here.
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(INT_MAX), "2147483647");
}

TEST(StrToInt, AcceptsWholeNumbers)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Hexadecimal digits fill a 32-bit pattern, so $FFFFFFFF is -1 and a minus negates that to 1,
    // while -$80000000 stays INT_MIN. Decimal text must fit the signed range, however many zeros
    // lead it.
    const Case cases[] = {
        {"0", 0},
        {"2", 2},
        {" 3", 3},
        {"   -12", -12},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"+0000000000002147483647", INT_MAX},
        {"$A", 10},
        {"$a", 10},
        {"xFF", 255},
        {"XfF", 255},
        {"0x10", 16},
        {"0X7fffffff", INT_MAX},
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
        {"$000000000012345678", 0x12345678},
        {"-$A", -10},
        {"-$80000000", INT_MIN},
        {"-$FFFFFFFF", 1},
        {" +0x1", 1},
        {"+$A", 10},
        {"+x1f", 31},
        {"+X1F", 31},
        {"+0X1f", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
        EXPECT_EQ(TryStrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectsEverythingElseQuotingTheText)
{
    // These are std::string because one entry has a zero byte inside, which a plain C string would
    // end at.
    const std::string cases[] = {
        "",
        " ",
        "   ",
        "3 ",
        "+",
        "-",
        "- 3",
        "+-3",
        "$",
        "x",
        "0x",
        "-0X",
        "$G",
        "0x1g",
        "$123456789",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "4294967296",           // 2^32: would wrap to 0 in 32 bits
        "4294967306",           // would wrap to 10
        "18446744073709551616", // 2^64: would wrap to 0 in 64 bits
        "18446744073709551626", // would wrap to 10
        "-18446744073709551616",
        "1e3",
        "1.5",
        "1,000",
        "\t3",
        "3\n",
        "٣",                // a digit of another script
        "<b>x</b>",
        std::string("1\0" "2", 3),
        "Перенос",
        std::string(32767, '9'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(TryStrToInt(text), std::nullopt);
        try {
            const std::int32_t value = StrToInt(text);
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // texts still run.
            ADD_FAILURE() << "accepted as " << value;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "''" + text + "'' is not a valid integer value");
        }
    }
}

TEST(WithFullStop, EndsTheMessageWithOneFullStop)
{
    EXPECT_EQ(WithFullStop("''3 '' is not a valid integer value"), "''3 '' is not a valid integer value.");
    // The stop inside the quotes is not the last character, so one is still added.
    EXPECT_EQ(WithFullStop("''1.'' is not a valid integer value"), "''1.'' is not a valid integer value.");
    EXPECT_EQ(WithFullStop("Done."), "Done.");
    EXPECT_EQ(WithFullStop(""), ".");
}
