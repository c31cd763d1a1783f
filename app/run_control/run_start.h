#pragma once

// The "&Logging" command of the main window: checks the settings for conflicts, opens the
// ports, starts the instrument and the GPS reader, reserves the GPS track and shows the logging
// window in the Monitor state.

#include <string_view>

#include "platform/ui/window.h"

namespace zel {

struct AppState;

enum class RunStartOutcome {
    Started,        // the logging window is shown
    Refused,        // a message was shown; nothing of the run remains
    ProgramEnding,  // the uptime or memory check closed the main window
};

RunStartOutcome start_logging_run(AppState& app, platform::Window main_window);

// The EM family's part of a run start: its survey mode, its Manual samples and the channels and
// readings per station that the modes choose.
void start_em_family_run(AppState& app);

inline constexpr std::string_view kSerialPortCaption = "Serial Port";
inline constexpr std::string_view kNothingEnabledText = "Instrument Disabled and GPS Disabled";
inline constexpr std::string_view kNothingEnabledCaption = "Not Possible to Get Anything";
inline constexpr std::string_view kSamePortInstrumentGpsText = "Same Port Assigned for Instrument and GPS";
inline constexpr std::string_view kSamePortMarkerGpsText = "Same Port Assigned for Ext. Marker and GPS";
inline constexpr std::string_view kSamePortMarkerOutputText = "Same Port Assigned for Ext. Marker and Output";
inline constexpr std::string_view kSamePortGpsOutputText = "Same Port Assigned for GPS and Output";
inline constexpr std::string_view kSamePortInstrumentOutputText = "Same Port Assigned for Instrument and Output";
inline constexpr std::string_view kHandshakeFailedText = "Instrument OFF or Disconnected";
inline constexpr std::string_view kHandshakeFailedCaption = "Connection";
inline constexpr std::string_view kGpsPortFailedText = "Cannot open GPS port";
inline constexpr std::string_view kOutputPortFailedText = "Cannot open Output port";
inline constexpr std::string_view kMarkerPortFailedText = "Cannot open Ext.Marker port";
inline constexpr std::string_view kUptimeStopCaption = "STOP";
// A build whose instrument readers are not part of the program yet says so instead of starting.
inline constexpr std::string_view kReaderNotBuiltText = "This instrument cannot be read by this version.";
inline constexpr std::string_view kReaderNotBuiltCaption = "Logging";
// The ICE31's frames can be decoded, but how a run reads them is not known to this logger.
inline constexpr std::string_view kIce31NoRunText =
    "The ICE31 cannot be logged: how it sends its readings is not known to this logger.\r\n"
    "Disable the instrument in Logger Setup to log GPS only.";

}  // namespace zel
