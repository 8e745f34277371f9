#pragma once
// The login mode's messages: the numbers of CLoginMode::SendMsg, through
// which the log-in, server and character windows ask the login mode to act.
// A space of its own: the game mode's messages (game/mode_messages.h) give
// some of these numbers other meanings. This list only names the numbers, so
// it needs nothing and the windows, which send them, may include it.
namespace login_msg {

enum LoginModeMessage : int {
    kButton = 0,             // a: the pressed button's id
    kLostConnection = 1,
    kQuit = 2,               // the base mode ends the program
    kCharacterInSlot = 8,    // a: the slot; answers its character record
    kMenuChoice = 24,        // a: the chosen menu entry
    kBackToLogin = 28,
    kLastCharacter = 259,    // answers the last character record, or null
    kToAccountServer = 10000,
    kServerChosen = 10003,   // a: the server's row
    kCreateCharacter = 10005,
    kBack = 10006,
    kPassword = 10007,       // a: the text
    kAccount = 10008,        // a: the text
    kCopyCharacterToSession = 10009,
    kDisconnectToLogin = 10011,
    kExtraText = 10012,      // a: the text
    kExtraTextOut = 10013,   // answers the text
    kMakeCharNameOut = 10014,
    kMakeCharName = 10015,   // a: the name
    kMakeCharParamsOut = 10016,
    kMakeCharParams = 10017, // a: the parameters
    kBackToList = 10018,     // b: 164 (the close button) quits
    kConnectionChosen = 10019,
    kBillingText = 10020,    // a: a std::string to fill
    kTimeout = 10021,
    kSubConnectionChosen = 10022,
    kNothing = 10025,
    kReplayList = 10026,
    kReplayChosen = 10027,
    kMapChosen = 10028,
};

} // namespace login_msg
