#include "app/run_control/run_start.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "app/commands/run_mode_actions.h"
#include "app/run_control/instrument_start.h"
#include "app/startup/main_window.h"
#include "app/startup/start_screen.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/run_machinery.h"
#include "core/ports/port_name.h"
#include "gps/nmea/nmea_reader.h"
#include "map/map_view/track_capacity.h"
#include "platform/power/power_status.h"
#include "platform/ui/dialogs/message_box.h"
#include "serial/port/port_config.h"

namespace zel {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::Window;

void tell(Window owner, std::string_view text, std::string_view caption, MessageIcon icon = MessageIcon::None) {
    platform::message_box(owner, text, caption, MessageButtons::Ok, icon);
}

bool is_em_family(const BuildConfig& build) { return type_number(build.type) >= 0; }

// The counters and values every run starts from.
void reset_run_values(AppState& app) {
    const platform::Tick now = app.clock.tick();
    app.counters.reset_for_run();
    app.derived.current_station = app.settings.start_station;
    app.run.reset_for_run(now);
    app.ferex.reset_for_run();
    app.gps.reset_for_run();
    start_fix_run(app.fix, app.settings.gps_y_offset);
    start_map_run(app);
    app.control.run_ended = false;
    // A marker asked for in an earlier run does not mark this one's first readings.
    app.flags.marker_request.store(0);
    if (app.build.type == InstrumentType::G823) lay_out_g823_fields(app.display.view, app.screen, app.settings.sensors);
    // An EM61-MK2 in use reports itself ready (its normalisation) before File and Menu work; a
    // MineLab F3 needs no such wait.
    if (app.build.type == InstrumentType::Em61Mk2) {
        LoggingView& v = app.display.view;
        const bool ready = app.settings.instrument_enabled != 1 || is_minelab_f3(app.build, app.settings.em61mk2_type);
        for (const std::size_t button : {0u, 3u})
            ready ? v.monitor_row[button].enable() : v.monitor_row[button].disable();
        v.monitor_row[1].disable();
    }
    if (is_em_family(app.build)) start_em_family_run(app);
}

std::optional<int> instrument_port_number(const AppState& app) {
    return port_number(PortRole::Instrument, app.settings.instrument_port);
}
std::optional<int> gps_port_number(const AppState& app) { return port_number(PortRole::Gps, app.settings.gps_port); }

// The port a role would use, when that role is in use at all.
std::optional<int> port_in_use(const AppState& app, PortRole role) {
    const Settings& s = app.settings;
    switch (role) {
    case PortRole::Instrument: return s.instrument_enabled == 1 ? instrument_port_number(app) : std::nullopt;
    case PortRole::Gps: return s.gps_enabled == 1 ? gps_port_number(app) : std::nullopt;
    case PortRole::Output: return s.output_enabled == 1 ? port_number(PortRole::Output, s.output_port) : std::nullopt;
    case PortRole::ExternalMarker: return port_number(PortRole::ExternalMarker, s.marker_port);
    }
    return std::nullopt;
}

// The EM38-MK2's extra ports may not share a port with another role, checked in this order.
// The instrument and the GPS receiver are checked afterwards for every type.
struct PortPair {
    PortRole first;
    PortRole second;
    std::string_view text;
};
constexpr PortPair kEm38Mk2PortPairs[] = {
    {PortRole::ExternalMarker, PortRole::Gps, kSamePortMarkerGpsText},
    {PortRole::ExternalMarker, PortRole::Output, kSamePortMarkerOutputText},
    {PortRole::Gps, PortRole::Output, kSamePortGpsOutputText},
    {PortRole::Instrument, PortRole::Output, kSamePortInstrumentOutputText},
};

std::optional<std::string_view> em38mk2_port_conflict(const AppState& app) {
    if (app.build.type != InstrumentType::Em38Mk2) return std::nullopt;
    for (const PortPair& pair : kEm38Mk2PortPairs) {
        const auto first = port_in_use(app, pair.first);
        if (first && first == port_in_use(app, pair.second)) return pair.text;
    }
    return std::nullopt;
}

// The instrument and the GPS receiver cannot share a port.
bool ports_conflict(const AppState& app) {
    if (app.settings.instrument_enabled != 1 || app.settings.gps_enabled != 1) return false;
    const auto instrument = instrument_port_number(app);
    return instrument && instrument == gps_port_number(app);
}

// A start given up at the instrument leaves no port open: the output port opened before it
// would otherwise stay taken and refuse the next start.
void give_up_instrument(AppState& app) {
    app.ports.close(PortRole::Instrument);
    app.ports.close(PortRole::ExternalMarker);
    app.ports.close(PortRole::Output);
    app.run_status.active = false;
}

// The instrument side of the start. False when it was given up; the operator has been told.
bool start_instrument_side(AppState& app, Window main) {
    if (!open_instrument_port(app)) {
        // Only type 5, which has no name, fails without a word.
        if (auto text = open_port_failure_text(app.build, app.settings.em61mk2_type))
            tell(main, app.ports.failure_text(PortRole::Instrument, *text), kSerialPortCaption);
        give_up_instrument(app);
        main.invalidate();
        return false;
    }
    const InstrumentStart started = start_instrument(app);
    if (started != InstrumentStart::Started) {
        give_up_instrument(app);
        if (started == InstrumentStart::HandshakeFailed)
            tell(main, kHandshakeFailedText, kHandshakeFailedCaption);
        else if (started == InstrumentStart::MarkerPortFailed)
            tell(main, app.ports.failure_text(PortRole::ExternalMarker, kMarkerPortFailedText), kSerialPortCaption);
        else
            tell(main, kReaderNotBuiltText, kReaderNotBuiltCaption, MessageIcon::Information);
        main.invalidate();
        return false;
    }
    return true;
}

void show_logging_window(AppState& app) {
    app.control.logging_window_shown = true;
    // Above the main window's buttons, which were created after it: drawing outside a paint
    // (the map, the profile's steps) is withheld wherever another window lies over it.
    app.display.view.logging.raise();
    app.display.view.logging.show();
    app.display.view.logging.focus();
}

enum class TrackReserved { Yes, NoMemory };

// The track is reserved once and kept until the run ends.
TrackReserved reserve_track(AppState& app, Window main) {
    if (app.map.track.allocated()) return TrackReserved::Yes;
    const std::uint64_t free_bytes = platform::free_memory_bytes(app.control.meminfo_file).value_or(0);
    const std::optional<TrackCapacity> capacity = track_capacity(free_bytes);
    if (!capacity) {
        tell(main, kNoMemoryText, kNoMemoryCaption, MessageIcon::Exclamation);
        return TrackReserved::NoMemory;
    }
    if (capacity->reductions > 0)
        tell(main, track_warning_text(*capacity), kTrackWarningCaption, MessageIcon::Exclamation);
    TrackArrays& t = app.map.track;
    const auto length = static_cast<std::size_t>(capacity->length);
    t.capacity = *capacity;
    t.x_pixels.assign(length, 0);
    t.y_pixels.assign(length, 0);
    app.fix.saved.reserve(capacity->positions);
    return TrackReserved::Yes;
}

// A GPS port that does not open leaves the run going without GPS.
void start_gps(AppState& app, Window main) {
    const auto number = gps_port_number(app);
    const LinePortSettings line{app.settings.gps_baud_index, app.settings.gps_data_bits, app.settings.gps_parity,
                                app.settings.gps_stop_bits};
    if (!number || !app.ports.open(PortRole::Gps, *number, app.port_overrides, gps_port_config(line))) {
        tell(main, app.ports.failure_text(PortRole::Gps, kGpsPortFailedText), kSerialPortCaption);
        return;
    }
    const GpsReader kind = app.settings.gps_sentence_type > 7 ? GpsReader::TotalStation : GpsReader::Nmea;
    app.control.gps_reader =
        RunPart<GpsReaderThread>(new GpsReaderThread(app.run, app.gps, app.clock, app.display.view.logging));
    app.control.gps_reader->start(app.ports.port(PortRole::Gps), kind);
}

// What every start that got past the checks ends with, whatever came before it.
void finish_start(AppState& app) {
    app.control.run_ended = false;
    repaint_logging_screen(app.display.view);
    app.run.instrument_data_tick.store(app.clock.tick());
}

bool output_port_fails(AppState& app) {
    if (app.build.type != InstrumentType::Em38Mk2 || app.settings.output_enabled != 1) return false;
    const auto number = port_number(PortRole::Output, app.settings.output_port);
    const LinePortSettings line{app.settings.output_baud_index, app.settings.output_data_bits,
                                app.settings.output_parity, app.settings.output_stop_bits};
    return !number || !app.ports.open(PortRole::Output, *number, app.port_overrides, output_port_config(line));
}

}  // namespace

void start_em_family_run(AppState& app) {
    const Settings& s = app.settings;
    app.derived.working_survey_mode = s.survey_mode;
    app.em.reset_for_run();
    app.em.manual_sampling =
        s.survey_mode == kSurveyModeManual && s.manual_samples > 1 && app.build.type != InstrumentType::Ice31;
    app.em.drawn = drawn_channels(app.build.type, s.survey_mode, s.channel_shown, s.em_mode, s.dipole_mode);
    // The EM38-MK2-1 has no 0.5 coils.
    if (app.build.type == InstrumentType::Em38Mk2 && s.em38mk2_type != 2)
        std::fill(app.em.drawn.drawn.begin() + 4, app.em.drawn.drawn.end(), false);
    app.em38mk2.reset_for_run();
    // A calibration cut off by the end of the last run gave nothing: its factors come back.
    if (app.em38mk2.calibration.state != CalibrationState::Idle) {
        app.settings.em38mk2_calibration = app.em38mk2.saved_factors;
        app.em38mk2.calibration = CalibrationData{};
        app.display.view.drawing.speed_bar_on = true;
        app.display.view.speed_bar.show();
    }
    if (app.em.drawn.shown_group) app.display.view.drawing.shown_group = *app.em.drawn.shown_group;
}

RunStartOutcome start_logging_run(AppState& app, Window main) {
    if (uptime_exceeded(app.clock.tick())) {
        tell(main, kUptimeText, kUptimeStopCaption, MessageIcon::Exclamation);
        main.close();
        return RunStartOutcome::ProgramEnding;
    }
    reset_run_values(app);
    if (app.settings.instrument_enabled != 1 && app.settings.gps_enabled != 1) {
        tell(main, kNothingEnabledText, kNothingEnabledCaption, MessageIcon::Exclamation);
        return RunStartOutcome::Refused;
    }
    if (const auto conflict = em38mk2_port_conflict(app)) {
        tell(main, *conflict, kSerialPortCaption);
        return RunStartOutcome::Refused;
    }
    if (ports_conflict(app)) {
        tell(main, kSamePortInstrumentGpsText, kSerialPortCaption);
        finish_start(app);
        return RunStartOutcome::Refused;
    }
    // The EM family keeps its survey mode: in Manual only the operator's readings are recorded.
    if (!is_em_family(app.build)) app.derived.working_survey_mode = 0;
    app.run_status.active = true;
    app.run_status.state = RunState::Monitor;
    if (output_port_fails(app)) {
        tell(main, app.ports.failure_text(PortRole::Output, kOutputPortFailedText), kSerialPortCaption);
        app.run_status.active = false;
        return RunStartOutcome::Refused;
    }
    if (app.settings.instrument_enabled == 1) {
        if (app.build.type == InstrumentType::Ice31) {
            tell(main, kIce31NoRunText, kReaderNotBuiltCaption, MessageIcon::Information);
            app.run_status.active = false;
            return RunStartOutcome::Refused;
        }
        if (!start_instrument_side(app, main)) return RunStartOutcome::Refused;
    }
    show_logging_window(app);
    if (app.settings.gps_enabled == 1) {
        if (reserve_track(app, main) == TrackReserved::NoMemory) {
            main.close();
            return RunStartOutcome::ProgramEnding;
        }
        start_gps(app, main);
    }
    finish_start(app);
    return RunStartOutcome::Started;
}

}  // namespace zel
