#pragma once

#include "app/instrument_families.h"
#include "app/run_control/run_control.h"
#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "gps/fix/gps_fix.h"
#include "gps/nmea/gps_input.h"
#include "map/map_view/map_view_state.h"

namespace zel {

// The application object's state: the program state every subsystem may see, and beside it each
// subsystem's own state, reached by every window handler of the application through its window's
// data. Code below the application takes the program state and the one subsystem state it
// works on, never this whole.
struct AppState : ProgramState {
    AppState(const BuildConfig& build_config, const platform::Clock& clock_source,
             const InstrumentFamily& instrument_family)
        : ProgramState(build_config, clock_source), family(instrument_family) {}
    // The family this program has for the build: for tests that name only a build.
    AppState(const BuildConfig& build_config, const platform::Clock& clock_source)
        : AppState(build_config, clock_source, family_of(build_config)) {}

    // The instrument family the executable named: its readers, sentence handler and rebuild.
    const InstrumentFamily& family;

    // Display: the logging window's geometry, its child windows and what they show.
    DisplayState display;
    // GPS: the input side of the sentences and the fix they give.
    GpsInput gps;
    GpsFixState fix;
    // Map: the zoom, the view window, the cross, the walked track and a loaded position file.
    MapViewState map;
    // The run's threads and watchdog, kept by the run start and released by the run end.
    RunControl control;
};

}  // namespace zel
