// The codes by which the event bus knows its events.
#pragma once

namespace core {

// Content and stored preference keys rely on these texts. A comment marks an event raised with a payload.
struct eventNames {
  // Static constexpr members are implicitly inline, so the header can be included in many sources
  // without a separate definition. No two constants here share a text, and a new one must keep to
  // that: listeners register under the text, so a shared one would make two events one.
  static constexpr char LevelChanged[] = "LC";
  static constexpr char XPChanged[] = "XP";
  static constexpr char BalanceChanged[] = "BC";
  static constexpr char TierChanged[] = "TC";
  static constexpr char GiftsTimerTick[] = "GT";
  static constexpr char HourlyTimerTick[] = "HT";
  static constexpr char HourlyBonusReady[] = "HBR";
  static constexpr char HourlyBonusCollected[] = "HBC";
  // Raised by the poller after a reply it could parse, even one that brought no records, but not
  // after a failed one. A listener must be ready to find the queue empty.
  static constexpr char LongPollFinished[] = "LP";
  // The bank slot comes third here but last in `RobberPicked`, so the two payloads can't be read
  // alike.
  static constexpr char FinishedDragging[] = "FD";  // value, suit, bank slot, hand slot
  static constexpr char OpponentFinishedDragging[] = "OFD";
  // This event and the next, with `GameJoined`, `GameStarted` and `GameEnded`, set the shared
  // `GameStatus`, whatever it was before.
  static constexpr char MatchRequestWasMade[] = "MRWM";
  static constexpr char MatchWasMade[] = "MWM";
  // Raised for a tutorial too. The game's id must be in `GameStepsManager` first, because the
  // listener that starts the stream reads it at once.
  static constexpr char GameJoined[] = "GJ";
  static constexpr char GameStarted[] = "GS";
  static constexpr char GameEnded[] = "GE";
  static constexpr char WildoDrawn[] = "WD";
  static constexpr char RobberDrawn[] = "RD";
  static constexpr char WildoSelected[] = "WS";
  static constexpr char RobberSelected[] = "RS";
  static constexpr char WildoPicked[] = "WP";   // value, suit, slot taken from, position
  static constexpr char RobberPicked[] = "RP";  // value, suit, opponent's slot, player's slot, bank slot
  static constexpr char BombDrawn[] = "BD";
  static constexpr char FireballDrawn[] = "FBD";
  static constexpr char PresentDrawn[] = "PD";
  static constexpr char HandClosed[] = "HC";       // has a payload
  static constexpr char Err500[] = "Err500";       // message, details
  static constexpr char ErrInternal[] = "ErrInt";  // message, details
  static constexpr char ErrVersion[] = "ErrVersion";
  static constexpr char ErrConnection[] = "ErrCon";
  // Raised for a stream item that can't be read, with the error's text and the last good offset,
  // and for a failed action, where status and reply follow the message as two entries.
  static constexpr char ErrUnknown[] = "ErrUnknown";  // message, details
  static constexpr char ClientLog[] = "CL";           // message, details
  static constexpr char ConnectionIsBack[] = "CIB";
  static constexpr char PopupOpen[] = "PO";
  static constexpr char PopupClosed[] = "PC";
  static constexpr char CardClicked[] = "CC";  // the card node's name
  static constexpr char CardStolen[] = "CS";   // has a payload
  static constexpr char DoneLoadingAssets[] = "DLA";
  static constexpr char FinishedHidingOpennigPopup[] = "FHOP";
  static constexpr char InsufficientBalance[] = "IB";
  static constexpr char InsufficientBalancePopupClosed[] = "IBPC";
  // Raised without a payload when a tutorial's reply is neither a refusal nor names a game.
  static constexpr char Oops[] = "OOPS";
  static constexpr char PlayerTimerStart[] = "PTS";
  static constexpr char CardFinishedFlipping[] = "CFF";
  static constexpr char StartedDraggingCard[] = "SDC";
  static constexpr char OpenDailyBonusPopup[] = "ODBP";
  static constexpr char CloseDailyBonusPopup[] = "CDBP";
  static constexpr char DailyBonusReady[] = "DBR";
  static constexpr char DailyBonusCollected[] = "DBC";
  // The text doesn't follow the initials of the name, so go through the constant and don't build
  // the text from the name.
  static constexpr char RoundEndAnimationEnded[] = "DEAE";
  static constexpr char TutorialStartedDrag[] = "TSD";
  static constexpr char TutorialSkip[] = "TS";
  static constexpr char Restart[] = "Restart";
  static constexpr char UnderMaintenance[] = "UM";
  static constexpr char FirstWeekDailyBonusCollected[] = "FWDBC";
  static constexpr char MoveCardBackToStartPosition[] = "MCBTSP";
  static constexpr char RoomInfoPopupOpened[] = "RIPO";
  static constexpr char InviteBonusClosed[] = "IBC";
  static constexpr char AdminBonusClosed[] = "ABC";
  static constexpr char FinishedHidingWheelOfFortune[] = "FHWOF";
  static constexpr char RateUsClosed[] = "RUC";
  static constexpr char InappsFinished[] = "IF";
  static constexpr char SetPlayerTurn[] = "SPT";  // has a payload
  static constexpr char StraightOrBetter[] = "SOB";
  static constexpr char FinishedPresentAnimation[] = "FPA";
  static constexpr char CollectPresent[] = "CP";  // bonus
  static constexpr char GameMenuOpened[] = "GMO";
  static constexpr char GameMenuClosed[] = "GMC";
  static constexpr char PagingPopupClosed[] = "PPC";
  static constexpr char BingoGameFinishedSettingTable[] = "BGFST";
  static constexpr char BingoChestClosed[] = "BCC";
  static constexpr char BingoBoostActivated[] = "BBA";
  static constexpr char BingoBoostsCountChanged[] = "BBCC";
  static constexpr char BingoFinishedShowingNextRoomUnlocked[] = "BFSNRU";
  static constexpr char BingoNoUsefulBalls[] = "BNUB";
};

}  // namespace core
