#include "platform/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace talus::numbers;

namespace {

// Every case runs with the environment's locale in the C library, as under Qt; the suite runs
// once more under pt_BR.UTF-8, whose decimal comma printf and strtod would use.
class NumberTextTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { std::setlocale(LC_ALL, ""); }
    static void TearDownTestSuite() { std::setlocale(LC_ALL, "C"); }
};

struct Written
{
    std::string text;
    std::string expected;
};

TEST_F(NumberTextTest, WritesWithAPointWhateverTheLocale)
{
    const Written cases[] = {
        {shortest(329395.42), "329395.42"},
        {shortest(-0.1), "-0.1"},
        {shortest(1e20), "1e+20"},
        {shortest(0.0), "0"},
        {fixed(2689.58, 2), "2689.58"},
        {fixed(2.675, 2), "2.67"}, // the binary value is below the half cent, as printf says
        {fixed(-1.5, 0), "-2"},
        {scientific(329395.42, 14), "3.29395420000000e+05"},
        {scientific(1.5e-300, 2), "1.50e-300"},
        {general(0.1, 15), "0.1"},
        {general(1234567.0, 3), "1.23e+06"},
        {integer(7, 3), "007"},
        {integer(-42, 5), "-00042"},
        {integer(123456, 2), "123456"},
    };
    for (const Written& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST_F(NumberTextTest, ReadsOnlyWholeNumbersWithAPoint)
{
    EXPECT_EQ(toDouble("329395.42"), 329395.42);
    EXPECT_EQ(toDouble("+1.5e3"), 1500.0);
    EXPECT_EQ(toDouble("-.5"), -0.5);
    EXPECT_EQ(toDouble("7."), 7.0);
    for (const char* refused :
         {"", "+", "-", "1,5", "1.5 ", " 1.5", "1.5x", "inf", "nan", "0x10", "+-1", "1e", "1.2.3"})
        EXPECT_FALSE(toDouble(refused).has_value()) << refused;

    EXPECT_EQ(toInteger("-9223372036854775808"), -9223372036854775807LL - 1);
    EXPECT_EQ(toInteger("+42"), 42);
    for (const char* refused : {"", "9223372036854775808", "4.0", "1 ", "12a"})
        EXPECT_FALSE(toInteger(refused).has_value()) << refused;
    EXPECT_EQ(toUnsigned("18446744073709551615"), 18446744073709551615ULL);
    EXPECT_FALSE(toUnsigned("-1").has_value());
}

TEST_F(NumberTextTest, EveryDoubleReadsBackAsItself)
{
    for (const double value : {0.1, 1.0 / 3.0, 123456789.01, -98765432109.99, 5e-324, 1.7e308})
        EXPECT_EQ(toDouble(shortest(value)), value) << shortest(value);
}

// printf itself, the thread's and the process's: a scope switches the thread only, and only
// for as long as it lives.
TEST_F(NumberTextTest, CNumericScopeSwitchesTheCallingThreadOnly)
{
    char before[32];
    std::snprintf(before, sizeof before, "%.2f", 2689.58);
    {
        const CNumericLocale c;
        const CNumericLocale::Scope scope(c);
        char inside[32];
        std::snprintf(inside, sizeof inside, "%.2f", 2689.58);
        EXPECT_STREQ(inside, "2689.58");
    }
    char after[32];
    std::snprintf(after, sizeof after, "%.2f", 2689.58);
    EXPECT_STREQ(after, before);
}

TEST(NumberTextLocale, TheLocaleOfTheRunIsInstalled)
{
    // The suite's second run names a locale: it must exist, or the run proves nothing.
    const char* named = std::getenv("LC_ALL");
    if (!named || !*named)
        GTEST_SKIP() << "no locale named";
    EXPECT_NE(std::setlocale(LC_ALL, named), nullptr) << named << " is not installed";
    std::setlocale(LC_ALL, "C");
}

} // namespace
