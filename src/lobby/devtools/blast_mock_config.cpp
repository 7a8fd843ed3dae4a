/*
 * Keeps a sample configuration as JSON text and turns it into a BlastConfig through ReadBlast. The
 * text is parsed anew on each call, and nothing is kept between calls.
 */
#include "lobby/devtools/blast_mock_config.h"

#include "core/config/config_parsers.h"

namespace lobby {
namespace {

// The tables have to fit each other when they are edited. Each level under "prizes" has four
// boards of five prizes, and "stops", "extraTurns" and "boxesPerBoard" have four entries too. The
// levels of "multipliers" start at 1 and go up in steps of 50 to 601, while "prizes" has only
// levels 1 and 51. Line breaks may fall only between tokens, where JSON ignores them; inside a
// quoted name they would make the text invalid.
constexpr std::string_view Sample = R"json(
{"blast":{"roomEarnings":[{"room":1,"min":5,"max":115,"odds":1},{"room":2,"min":10,"max":140,
"odds":0.11},{"room":3,"min":40,"max":420,"odds":0.12},{"room":4,"min":150,"max":1500,"odds":0.13},
{"room":5,"min":600,"max":5200,"odds":0.14},{"room":6,"min":2500,"max":17000,"odds":0.15},{"room":7,
"min":10000,"max":42000,"odds":0.16},{"room":8,"min":40000,"max":84700,"odds":0.17},{"room":100,
"min":40000,"max":84700,"odds":0.17},{"room":101,"min":40000,"max":84700,"odds":0.17},{"room":102,
"min":40000,"max":84700,"odds":0.17},{"room":103,"min":40000,"max":84700,"odds":0.17}],
"multipliers":[{"level":1,"pickDifficultyMultiplier":1,"prizeMultiplier":1},{"level":51,
"pickDifficultyMultiplier":10,"prizeMultiplier":1},{"level":101,"pickDifficultyMultiplier":15,
"prizeMultiplier":1.5},{"level":151,"pickDifficultyMultiplier":25,"prizeMultiplier":2.5},
{"level":201,"pickDifficultyMultiplier":40,"prizeMultiplier":4},{"level":251,
"pickDifficultyMultiplier":60,"prizeMultiplier":6},{"level":301,"pickDifficultyMultiplier":80,
"prizeMultiplier":8},{"level":351,"pickDifficultyMultiplier":120,"prizeMultiplier":12},{"level":401,
"pickDifficultyMultiplier":200,"prizeMultiplier":20},{"level":451,"pickDifficultyMultiplier":500,
"prizeMultiplier":50},{"level":501,"pickDifficultyMultiplier":1000,"prizeMultiplier":100},
{"level":551,"pickDifficultyMultiplier":1500,"prizeMultiplier":150},{"level":601,
"pickDifficultyMultiplier":2000,"prizeMultiplier":200}],"prizes":[{"level":1,"boards":[[50000,10000,
10000,5000,5000],[100000,20000,20000,10000,10000],[300000,60000,60000,30000,30000],[800000,160000,
160000,80000,80000]]},{"level":51,"boards":[[100000,20000,20000,10000,10000],[200000,40000,40000,
20000,20000],[600000,120000,120000,60000,60000],[1600000,320000,320000,160000,160000]]}],
"neededEarnings":[30,67,103,140,177,214,250,287,324,361,397,434,471,508,544,581,618,654,691,728,765,
801,838,875,912,948,985,1022,1058,1095,1132,1169,1205,1242,1279,1316,1352,1389,1426,1462,1499,1536,
1573,1609,1646,1683,1720,1756,1793,1830,1867,1903,1940,1977,2013,2050,2087,2124,2160,2197,2234,2271,
2307,2344,2381,2418,2454,2491,2528,2564,2601,2638,2675,2711,2748,2785,2822,2858,2895,2932,2968,3005,
3042,3079,3115,3152,3189,3226,3262,3299,3336,3372,3409,3446,3483,3519,3556,3593,3630,3666,3703,3740,
3777,3813,3850],"stops":[0,13,28,48],"extraTurns":[3,3,3,3],"boxesPerBoard":[27,32,40,50]}}
)json";

}  // namespace

// Only the object under "blast" is passed on, since ReadBlast takes the section and not the
// document around it. The compiler sees plain text, so a slip in the sample shows up only when
// this runs.
BlastConfig BlastMockConfig::GetMockData() { return ReadBlast(Json::Parse(Sample)["blast"]); }

}  // namespace lobby
