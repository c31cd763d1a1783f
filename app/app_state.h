#pragma once

#include "core/build_config.h"
#include "app/commands/command_state.h"
#include "app/run/logging_view.h"
#include "core/run/run_objects.h"
#include "app/run_control/run_control.h"
#include "core/settings/derived_settings.h"
#include "core/settings/session_settings.h"
#include "core/settings/settings.h"
#include "core/settings/settings_file.h"
#include "core/screen/screen_measurements.h"
#include "display/layout/logging_layout.h"
#include "gps/fix/gps_fix.h"
#include "gps/nmea/gps_input.h"
#include "map/map_view/map_view_state.h"
#include "core/run/reading_counters.h"
#include "core/records/record_writer.h"
#include "platform/clock/clock.h"
#include "platform/files/device_files.h"
#include "platform/files/record_file.h"
#include "platform/files/storage_location.h"
#include "core/ports/port_handles.h"
#include "core/ports/port_name.h"

#include <optional>

namespace zel {

// Pixels per map unit of the map view: the map's drawing width over the map scale.
struct MapZoom {
    double pixels_per_unit = 0.0;
    double previous = 0.0;  // before the last scale change, for re-scaling what is drawn
};

// The program-wide state, owned by the application object and reached by every window handler
// through its window's data. Only `run` and the ports are shared with reader threads; everything
// else belongs to the window thread.
struct AppState {
    AppState(const BuildConfig& build_config, const platform::Clock& clock_source)
        : build(build_config),
          clock(clock_source),
          settings(default_settings(build_config)),
          derived(derive_settings(settings, LayoutSizes{})),
          records(data_file, build_config.type) {}

    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    const BuildConfig build;
    const platform::Clock& clock;

    Settings settings;
    DerivedSettings derived;
    SessionSettings session;

    // Measured once when the main window is created; every layout reads them.
    ScreenMeasurements screen;
    LoggingLayout layout;
    LoggingView view;

    RunStatus run_status;
    RunObjects run;
    ReadingCounters readings;
    PortHandles ports;
    GpsInput gps;
    GpsFixState fix;

    platform::RecordFile data_file;
    RecordWriter records;

    // Set once the storage location is known; the settings dialogs write the file through it.
    // Empty where settings live in memory only.
    std::optional<SettingsFile> settings_file;
    MapZoom map_zoom;
    MapViewState map;
    // The logging window's commands: their own state, and where the data file and the settings
    // file go (set by the main window's creation; null before it).
    CommandState commands;
    const platform::DeviceFiles* files = nullptr;
    platform::StorageLocation storage = platform::StorageLocation::Root;
    // Where the command line put the ports ("--port COMn=PATH"); the run start opens them there.
    PortOverrides port_overrides;
    // The run's threads, watchdog and track, kept by the run start and released by the run end.
    RunControl control;
};

// Writes the whole settings file from memory; false when there is none or it failed.
inline bool save_settings(const AppState& app) {
    return app.settings_file.has_value() && app.settings_file->save(app.settings);
}

}  // namespace zel
