// The keys of the preference store. They are a stored format and never change.
#pragma once

namespace core::PlayerPrefsNames {

inline constexpr auto PlayerLobbyChoice = "PLC";  // 1 Bingo, 2 cards
inline constexpr auto RoomNumber = "RoomNo";
inline constexpr auto RoundNumber = "RN";  // from 1
inline constexpr auto BetMultiplier = "BM";
inline constexpr auto PausedTime = "PT";  // when the focus was last lost
inline constexpr auto OpenStore = "OS";
inline constexpr auto OpenInfoPopup = "OIP";  // the room whose popup the next lobby opens
inline constexpr auto OpenInsufficientBalance = "OIB";

inline constexpr auto IsMuteSound = "IMS";
inline constexpr auto IsGeoDataSaved = "IGDS";
inline constexpr auto IsConversionDataSaved = "ICDS";
inline constexpr auto IsSuggestionsOn = "ISO";
inline constexpr auto IsUserCreated = "IUC";
inline constexpr auto IsPlayAgain = "IPA";
inline constexpr auto IsFailedToLoadGame = "IFTLG";  // the previous start got stuck

inline constexpr auto DailyBonusTime = "DBT";  // when it is due, UTC
inline constexpr auto DailyCollectedTime = "DCT";
inline constexpr auto DailyBonusAmount = "DBA";
inline constexpr auto DailyBonusStreak = "DBS";
inline constexpr auto NextBonusAmount = "NBA";

inline constexpr auto FacebookUserId = "FBUI";
inline constexpr auto FacebookToken = "FBT";  // protected
inline constexpr auto OpenSpecificProduct = "OSP";
inline constexpr auto LastHeartbeat = "LHB";
inline constexpr auto SessionWinStreak = "SWS";
inline constexpr auto RateUsGamesCooldown = "RUGC";
inline constexpr auto RateUsDaysCooldown = "RUDC";
inline constexpr auto RateUsLastSeen = "RULS";
inline constexpr auto LeaderBoardRefreshTime = "LRT";
inline constexpr auto LeaderBoardData = "LD";
inline constexpr auto InviteCode = "IC";
inline constexpr auto IsSentRealUserEvent = "ISRUE";
inline constexpr auto DynamicAssets = "DA";  // followed by a set's type
inline constexpr auto LeaderBoardFacebookAssets = "LFA";
inline constexpr auto UtcCreateTime = "UCT";
inline constexpr auto LastRetentionCallDay = "LRCD";
inline constexpr auto PersonalOffer = "PO";  // a prefix
inline constexpr auto IsSeenDetonatorTutorial = "ISDT";
inline constexpr auto PresentsTotalBonus = "PTB";
inline constexpr auto ProcessingUserPurchase = "PUP";
inline constexpr auto LastSceneName = "LSN";       // where Blast returns to
inline constexpr auto PlayerLevelPercent = "PLP";  // when the game began
inline constexpr auto PokerGamesPlayed = "PGP";

inline constexpr auto BlastSessionNumber = "BSN";
inline constexpr auto BlastPlayerLevel = "BPL";
inline constexpr auto BlastCurrentEarnings = "BCE";
inline constexpr auto BlastStepsCount = "BSC";
inline constexpr auto BlastCurrentBoard = "BCB";
inline constexpr auto BlastCurrentBoardPrizes = "BCBP";
inline constexpr auto BlastCurrentBoardOpenedBoxes = "BCBOB";
inline constexpr auto BlastIsReady = "BIR";
inline constexpr auto BlastExtraTurns = "BET";
inline constexpr auto BlastCurrentBoardImages = "BCBI";
inline constexpr auto BlastExpirationDate = "BED";
inline constexpr auto BlastIsSeenQuickTutorial = "BISQT";
inline constexpr auto BlastIsSeenProgressBarTutorial = "BISPBT";
inline constexpr auto BlastPromotionName = "BPN";
inline constexpr auto BlastIsCameFromBlastScene = "BICFBC";

inline constexpr auto BingoIsSeenLobbyTutorial = "BISLT";
inline constexpr auto BingoIsCompletedTutorial = "BICT";
inline constexpr auto RoomAlbumCards = "RAC";  // followed by the room number
inline constexpr auto RoomAlbumPrize = "RAP";  // followed by the room number
inline constexpr auto BingoIsSorted = "BG";
inline constexpr auto BingoGamesPlayed = "BGP";
inline constexpr auto LastWatchedRewardedAds = "LWRA";  // a PersistantQueue

// Reserved: nothing reads or writes these.
inline constexpr auto Score = "Score";
inline constexpr auto XP = "XP";
inline constexpr auto VIP_Points = "VIP_Points";
inline constexpr auto RefToken = "RT";
inline constexpr auto SeenGameTutorial = "SGT";
inline constexpr auto GeoData = "GD";
inline constexpr auto RoomIntroHeard = "RIH";
inline constexpr auto SuperBonusMultiplier = "SBM";

}  // namespace core::PlayerPrefsNames
