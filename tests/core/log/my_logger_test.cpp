/*
 * Checks the chip formatters against a table that pairs each function with amounts and their
 * expected texts. The functions share no state, so the order of rows doesn't matter.
 */
#include "core/log/my_logger.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ChipAmounts, AreWrittenAsEachScreenWantsThem) {
  using Cases = std::vector<std::pair<double, std::string>>;
  // The formats differ in where they shorten: 12'500 stays "12,500" in the first but 2500 is
  // already "2.5K" as a buy-in. Halves go to the even digit, so 2.5 gives "2" and 3.5 gives "4".
  const std::vector<std::pair<std::string (*)(double), Cases>> formats = {
      {MyLogger::FormatNumK,
       {{9000, "9,000"},
        {12'500, "12,500"},
        {15'000, "15K"},
        {1'500'000, "1,500K"},
        {2e6, "2M"},
        {3e9, "3B"}}},
      {MyLogger::FormatNumBalance,
       {{0, "0"}, {2.5, "2"}, {3.5, "4"}, {-1200, "-1,200"}, {5e9, "5,000,000,000"}}},
      {MyLogger::FormatNumBingoLobbyBalance, {{999'999, "999,999"}, {1'284'500, "1.28M"}, {2.5e9, "2.5B"}}},
      {MyLogger::FormatNumPrizePool,
       {{999'999, "999,999"}, {12'345'678, "12.35M"}, {250'400'000, "250M"}, {1'234'567'890, "1.23B"}}},
      {MyLogger::FormatNumBuyIn, {{500, "0.5K"}, {2500, "2.5K"}, {1e6, "1M"}, {1.25e9, "1.25B"}}},
      {MyLogger::FormatNumChipPrize, {{999, "999"}, {1000, "1K"}}},
      {MyLogger::FormatNumLeaderboard,
       {{9999, "9,999"},
        {12'346, "12.35K"},
        {12'345, "12.34K"},
        {5'550'000, "5.55M"},
        {123'456'789, "123M"}}},
  };
  for (const auto& [format, cases] : formats) {
    for (const auto& [amount, text] : cases) EXPECT_EQ(format(amount), text);
  }
}

}  // namespace
}  // namespace core
