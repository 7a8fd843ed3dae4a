// The local debug log with its on-screen console, analytics events, and the texts of chip amounts.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

class MyLogger {
 public:
  static void Debug(std::string_view text);
  // Starts the console afresh.
  static void Init();
  static void Clear();
  static void SetOutput(const Ref<Text>& output);
  static bool IsDebugEnabled();
  static void SetDebugEnabled(bool isEnabled);
  // Shows an engine log line on the node "TB_GameInfo", when the scene has one.
  static void GlobalErrorHandler(const LogLine& line);

  // Sends nothing from a development build.
  static void VexelCustomEvent(std::string_view name, const Json& parameters = Json::Object());

  // 12,500 and 15K: a suffix only where nothing is lost.
  static std::string FormatNumK(double amount);
  static std::string FormatNum(double amount) { return FormatNumK(amount); }
  // 1,284,500
  static std::string FormatNumBalance(double amount);
  static std::string FormatNumLobbyBalance(double amount) { return FormatNumBalance(amount); }
  // 999,999 and 1.28M
  static std::string FormatNumBingoLobbyBalance(double amount);
  // 999,999, 12.35M and 250M
  static std::string FormatNumPrizePool(double amount);
  // 0.5K and 2.5M, unrounded.
  static std::string FormatNumBuyIn(double amount);
  // 500 and 2.5K
  static std::string FormatNumChipPrize(double amount);
  // 9,999, 12.35K and 123M
  static std::string FormatNumLeaderboard(double amount);
};

}  // namespace core
