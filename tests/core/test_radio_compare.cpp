// How the Verify window shows the two values of a difference: texts without
// the padding of their field, unless the padding is all that differs.
#include "link/RadioCompare.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {

struct ShownCase {
    const char* name;
    std::string file, radio;           // as the comparison gives them (JSON)
    std::string shownFile, shownRadio; // as the window shows them
};

class ShownValuesTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownValuesTest, ShowsWhatTheFieldHolds) {
    const ShownCase& c = GetParam();
    const auto [file, radio] = ShownValues({"Field", c.file, c.radio});
    EXPECT_EQ(file, c.shownFile);
    EXPECT_EQ(radio, c.shownRadio);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownValuesTest,
    ::testing::Values(
        ShownCase{"PaddedTexts", R"("\u0000   ")", R"("DEPOT NORTH\u0000    ")", R"("")",
                  R"("DEPOT NORTH")"},
        ShownCase{"TrailingBlanks", R"("437225  ")", R"("437250  ")", R"("437225")", R"("437250")"},
        // A NUL or control character inside the text stays visible.
        ShownCase{"InnerNul", R"("AB\u0000CD  ")", R"("ABCD")", R"("AB\u0000CD")", R"("ABCD")"},
        // Padding alone differs: both sides as stored, or they would look alike.
        ShownCase{"OnlyPaddingDiffers", R"("ABC\u0000    ")", R"("ABC     ")", R"("ABC\u0000    ")",
                  R"("ABC     ")"},
        ShownCase{"Numbers", "4", "7", "4", "7"},
        ShownCase{"MissingEntry", R"("0100  ")", "(none)", R"("0100")", "(none)"},
        // The model and band rows carry plain words, not JSON.
        ShownCase{"PlainWords", "T640A", "T640B", "T640A", "T640B"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
