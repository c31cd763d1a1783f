/*
 * Opens the GPS serial port from the stored line settings, and shows a message box when the port
 * cannot be opened.
 */
#include "gps/gps_monitor/gps_port.h"

#include "core/program_state.h"
#include "platform/ui/dialogs/message_box.h"
#include "serial/port/port_config.h"

namespace zel {

bool open_gps_port(ProgramState& app, platform::Window owner) {
    const Settings& s = app.settings;
    const LinePortSettings line{s.gps_baud_index, s.gps_data_bits, s.gps_parity, s.gps_stop_bits};
    const auto number = port_number(PortRole::Gps, s.gps_port);
    // When port_number gives no number, the open is skipped and the failure message is shown.
    if (number && app.ports.open(PortRole::Gps, *number, app.port_overrides, gps_port_config(line))) return true;
    // The text comes from the port set's failure_text for the GPS role, built on
    // kGpsPortFailedText; the function then answers false.
    platform::message_box(owner, app.ports.failure_text(PortRole::Gps, kGpsPortFailedText), kSerialPortCaption, platform::MessageButtons::Ok,
                          platform::MessageIcon::None);
    return false;
}

}  // namespace zel
