#pragma once
// Command identifiers. They are also the keys of the command texts (commandText() in
// command_tables.cpp), so the numbers are those of the string table, not arbitrary.

namespace quelda::cmd {

// File.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileRecent = 57616;
inline constexpr int kAppExit = 57665;
inline constexpr int kImportSgf = 32802;
inline constexpr int kExportSgf = 32812;

// Edit: the menu exists, nothing handles it.
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;

// Play.
inline constexpr int kPassToEight = 32774;
inline constexpr int kPass = 32785;
inline constexpr int kConditionalChange = 32820;
inline constexpr int kRightClickRemoval = 32792;
inline constexpr int kCount = 32823;
// The chosen opponent plays the side to move once: the program's own, after the settings'.
inline constexpr int kOpponentMove = 32845;

// Record navigation.
inline constexpr int kBackOne = 32776;
inline constexpr int kForwardOne = 32778;
inline constexpr int kToStart = 32780;
inline constexpr int kToEnd = 32782;
inline constexpr int kBackTen = 32798;
inline constexpr int kForwardTen = 32799;

// Settings.
inline constexpr int kBoard19 = 32817;
inline constexpr int kBoard13 = 32818;
inline constexpr int kBoard9 = 32819;
inline constexpr int kSwitchPlayMode = 32808;
inline constexpr int kHoloSwitch = 32822;
inline constexpr int kMysticPattern = 32821;
// The opponent of machine mode and its time per move: the program's own, after the others.
inline constexpr int kOpponentGnuGo = 32840;
inline constexpr int kOpponentBuiltin = 32841;
inline constexpr int kThinkOneSecond = 32842;
inline constexpr int kThinkThreeSeconds = 32843;
inline constexpr int kThinkTenSeconds = 32844;

// View.
inline constexpr int kNumbersAll = 32790;
inline constexpr int kNumberLastMove = 32791;
inline constexpr int kNumbersLastTen = 32787;
inline constexpr int kNumbersOff = 32801;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

// Help.
inline constexpr int kHelpDocument = 32804;
inline constexpr int kAppAbout = 57664;

} // namespace quelda::cmd
