#pragma once

#include "core/build_config.h"
#include "core/ports/port_handles.h"
#include "core/ports/port_name.h"
#include "core/records/record_writer.h"
#include "core/run/em61_state.h"
#include "core/run/em38mk2_state.h"
#include "core/run/em_family_state.h"
#include "core/run/ferex_state.h"
#include "core/run/run_counters.h"
#include "core/run/run_flags.h"
#include "core/run/run_objects.h"
#include "core/screen/screen_measurements.h"
#include "core/settings/derived_settings.h"
#include "core/settings/session_settings.h"
#include "core/settings/settings.h"
#include "core/settings/settings_file.h"
#include "platform/clock/clock.h"
#include "platform/files/device_files.h"
#include "platform/files/record_file.h"
#include "platform/files/storage_location.h"

#include <optional>

namespace zel {

// What every subsystem may see of the program: the build, the settings and their derived values,
// the run's status, flags and counters, the objects shared with reader threads, the ports, the
// data file and its record writer, and the screen measurements. The application object holds it
// beside each subsystem's own state. Only `run` and the ports are shared with reader threads;
// everything else belongs to the window thread.
struct ProgramState {
    ProgramState(const BuildConfig& build_config, const platform::Clock& clock_source)
        : build(build_config),
          clock(clock_source),
          settings(default_settings(build_config)),
          derived(derive_settings(settings, LayoutSizes{})),
          records(data_file, build_config.type) {}

    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    const BuildConfig build;
    const platform::Clock& clock;

    Settings settings;
    DerivedSettings derived;
    SessionSettings session;

    // Measured once when the main window is created; every layout reads them.
    ScreenMeasurements screen;

    RunStatus run_status;
    RunFlags flags;
    RunCounters counters;
    RunObjects run;
    // The EM61 and EM61-MK2 between frames; the other families leave it alone.
    Em61State em61;
    // The Ferex between frames; the other families leave it alone.
    FerexState ferex;
    // The EM family (types 0 to 6) between frames; the other families leave it alone.
    EmFamilyState em;
    // The EM38-MK2 between frames, its calibration factors' history and its output counter.
    Em38Mk2State em38mk2;
    PortHandles ports;
    // Where the command line put the ports ("--port COMn=PATH"); the run start opens them there.
    PortOverrides port_overrides;

    platform::RecordFile data_file;
    RecordWriter records;

    // Set once the storage location is known; the settings dialogs write the file through it.
    // Empty where settings live in memory only.
    std::optional<SettingsFile> settings_file;
    // Where the data file and the settings file go (set by the main window's creation; null
    // before it).
    const platform::DeviceFiles* files = nullptr;
    platform::StorageLocation storage = platform::StorageLocation::Root;
};

// The settings as the settings file keeps them. While an EM38-MK2 calibration runs its factors
// stand at 0 in memory: the file keeps those in force before, so that a save meanwhile (a new
// line, a run ended) cannot lose them.
inline Settings settings_to_store(const ProgramState& program) {
    Settings stored = program.settings;
    if (program.em38mk2.calibration.state != CalibrationState::Idle)
        stored.em38mk2_calibration = program.em38mk2.saved_factors;
    return stored;
}

// Writes the whole settings file from memory; false when there is none or it failed.
inline bool save_settings(const ProgramState& program) {
    return program.settings_file.has_value() && program.settings_file->save(settings_to_store(program));
}

// Writes one reading sentence under the next reading number. A reading that storage refused gives
// its number back: the counter says how many readings the file holds.
inline void record_reading_sentence(ProgramState& program, std::string_view sentence, platform::Tick start_tick) {
    const std::int32_t number = program.counters.reading_counter + 1;
    if (program.records.write_reading_sentence(sentence, number, start_tick) || !program.data_file.failure())
        program.counters.reading_counter = number;
}

// Writes one reading record of the build's own layout; a reading storage refused is not counted.
template <std::size_t R>
void record_reading(ProgramState& program, const Record<R>& record) {
    if (program.records.write(record)) ++program.counters.reading_counter;
}

}  // namespace zel
