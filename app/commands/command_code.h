#pragma once

// Every input of the logging window (button, menu item, key) is reduced to one command code.
// Codes 0 to 3 name the buttons of the visible row, so their meaning depends on the run state.

namespace zel {

enum class CommandCode : int {
    MainAction = 0,    // "&File" in Monitor, "&Go" in Stand By, "Pause" in Logging
    SecondButton = 1,  // "Map&Scale" or "N&ull" in Monitor, "&QLine" in Stand By
    Exit = 2,
    Menu = 3,
    NewLine = 101,
    NewStation = 102,
    Comment = 103,
    ScaleMap = 104,
    ScaleProfile = 105,
    MapOptions = 106,
    ProfileOptions = 107,
    ToggleView = 108,
    Null = 109,
    ExternalFile = 110,
    AsciiFile = 111,
    HideMenu = 112,
    SpeedBar = 113,
    Em61GainHigh = 114,
    Em61GainLow = 115,
    GpsWarning = 116,
    Coordinates = 117,
    CalibrateEm38Mk2 = 126,
    RemoveCalibration = 127,
};

constexpr int code_number(CommandCode c) { return static_cast<int>(c); }

}  // namespace zel
