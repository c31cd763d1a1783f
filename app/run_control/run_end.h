#pragma once

// Leaving a logging run: asked by "E&xit", forced by the connection watchdog, and at the end of
// the program whatever ends it (the main window closed, the end of a script, a signal).

#include <string_view>

namespace zel {

struct AppState;

enum class LeaveKind {
    Asked,       // "Exit Logging?" first when a data file is open
    Forced,      // no question; with a data file the program then ends
    ProgramEnd,  // no question, no window work beyond what is harmless: the program is ending
};

// True when the run was left (the logging window hidden, the main window in front again); false
// when the operator chose to go on. Leaving when no run is active does nothing and answers true.
bool leave_run(AppState& app, LeaveKind kind);

// The closing records of a data file: how many GPS sentences and positions its run recorded.
void write_end_records(AppState& app);

inline constexpr std::string_view kConfirmExitText = "Exit Logging?";
inline constexpr std::string_view kConfirmExitCaption = "Confirm Exit";

}  // namespace zel
