#pragma once

// The logging window's commands: what every command code does in every run state. The window's
// command handler (buttons, menu items and keys alike) decodes its message and calls here.

#include "app/commands/command_code.h"

namespace zel {

struct AppState;

inline constexpr const char* kNotAvailableYetText = "Not available yet in this version.";
inline constexpr const char* kNotAvailableYetCaption = "INFORMATION";

void run_logging_command(AppState& app, CommandCode code);

// Tells the operator that the command needs a part this version lacks, and hands the screen
// back as a closed dialog does.
void not_available_yet(AppState& app);

// The commands of the three run states' main button.
void create_file_command(AppState& app);
void go_command(AppState& app);
void pause_command(AppState& app);

// The EM61's gain: "H" high or "L" low, set in the instrument by its command.
void em61_gain_command(AppState& app, char letter);

// The EM38-MK2's calibration: started on the operator's Yes, taken back (the factors zeroed and
// recorded), and the speed bar, decimation and GPS reader given back when it ends.
void calibrate_em38mk2_command(AppState& app);
void remove_calibration_command(AppState& app);
void end_em38mk2_calibration(AppState& app);

// "&QLine" in Stand By, and "New &Line".
void quick_line_command(AppState& app);
void new_line_command(AppState& app);

// Writes the line block and a time record of the line now in force, as a new line starts.
void write_new_line_records(AppState& app);
// Writes the whole settings file from the settings in memory.
bool save_settings(AppState& app);

}  // namespace zel
