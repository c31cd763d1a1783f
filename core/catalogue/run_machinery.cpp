/*
 * Decides what a logging run starts for the build's instrument by looking its type up in one table
 * of readers, device message, timer and port speed, then letting build switches and the run's
 * variant override that row. instrument_readers, instrument_message, run_timer_interval_ms and
 * instrument_port_speed all reach the table through row(), while delivery reads a second table
 * keyed by reader kind. The MineLab F3 check runs before the table in both the reader list and the
 * message, so it takes precedence over the EM61-MK2 row.
 */
#include "core/catalogue/run_machinery.h"

#include "core/catalogue/catalogue.h"
#include "core/ports/line_choices.h"
#include "core/run/run_state.h"

#include <array>

namespace zel {
namespace {

// Per type: the message its readers deliver, the run timer and the instrument port speed.
// Type -1 covers the EM61-MK2; the MineLab F3 and the free-running mode are applied below.
struct MachineryRow {
    // row() returns the first row whose type matches, so a second row for the same type would
    // never be read.
    InstrumentType type;
    std::optional<ReaderKind> reader;
    std::optional<ReaderKind> suspended_reader;  // created suspended, resumed for the Wheel mode
    std::optional<std::uint32_t> message;
    // Empty means no run timer; for the EM61-MK2 the row's 70 can be raised to 1000 by
    // run_timer_interval_ms.
    std::optional<int> timer_ms;
    // Empty leaves the port at its driver's speed; the G823 row is empty because
    // instrument_port_speed takes that speed from the setting instead.
    std::optional<int> port_speed;
};

namespace dm = device_message;

// clang-format off
constexpr std::array kMachinery{
    //           type                      reader                           suspended reader               device message          timer  port speed
    MachineryRow{InstrumentType::Ferex,    ReaderKind::Ferex,             {},                            dm::FerexFrame,         200,   {}},
    MachineryRow{InstrumentType::Grad601,  ReaderKind::Grad601,           {},                            dm::Grad601Sentence,    70,    9600},
    MachineryRow{InstrumentType::G823,     ReaderKind::G823,              {},                            dm::G823Sentence,       70,    {}},  // from its setting
    MachineryRow{InstrumentType::Em61,     ReaderKind::Em61,              ReaderKind::Em61Second,      dm::Em61Sentence,       70,    9600},
    MachineryRow{InstrumentType::Em61Mk2,  ReaderKind::Em61Mk2Triggered, ReaderKind::Em61Mk2Second,   dm::Em61Mk2Sentence,    70,    9600},
    MachineryRow{InstrumentType::Em31,     ReaderKind::EmFamily,          {},                            dm::EmFamilySentence,   1000,  9600},
    MachineryRow{InstrumentType::Em38B,    ReaderKind::EmFamily,          {},                            dm::EmFamilySentence,   1000,  9600},
    MachineryRow{InstrumentType::Em38Dd,   ReaderKind::EmFamily,          {},                            dm::EmFamilySentence,   1000,  9600},
    MachineryRow{InstrumentType::Em38,     ReaderKind::EmFamily,          {},                            dm::EmFamilySentence,   1000,  9600},
    MachineryRow{InstrumentType::Em34_3,   ReaderKind::EmFamily,          {},                            dm::EmFamilySentence,   1000,  {}},
    MachineryRow{InstrumentType::Type5,    ReaderKind::EmFamily,          {},                            dm::EmFamilySentence,   1000,  {}},
    MachineryRow{InstrumentType::Ice31,    {},                              {},                            {},                     {},    {}},
    MachineryRow{InstrumentType::Em38Mk2,  ReaderKind::Em38Mk2,           {},                            dm::Em38Mk2Sentence,    1000,  19200},
};

// Searched linearly by delivery(); a kind left out of this table reads as empty, just as the
// external marker does.
constexpr std::array<std::pair<ReaderKind, std::optional<Delivery>>, 14> kDelivery{{
    {ReaderKind::Ferex,              Delivery::Sent},
    {ReaderKind::Grad601,            Delivery::Posted},
    {ReaderKind::Grad601Simulator,   Delivery::Posted},
    {ReaderKind::G823,               Delivery::Posted},
    {ReaderKind::Em61,               Delivery::Posted},
    {ReaderKind::Em61Second,         Delivery::Posted},
    {ReaderKind::Em61Mk2Triggered,   Delivery::Sent},
    {ReaderKind::Em61Mk2FreeRunning, Delivery::Sent},
    {ReaderKind::Em61Mk2Second,      Delivery::Posted},
    {ReaderKind::MineLabF3,          Delivery::Sent},
    {ReaderKind::EmFamily,           Delivery::Sent},
    {ReaderKind::AltEm38,            Delivery::Posted},
    {ReaderKind::Em38Mk2,            Delivery::Sent},
    {ReaderKind::ExternalMarker,     std::nullopt},
}};
// clang-format on

const MachineryRow& row(const BuildConfig& build) {
    for (const MachineryRow& r : kMachinery)
        if (r.type == build.type) return r;
    return kMachinery[1];  // unreachable for a valid InstrumentType
}

// The build switches and the run's circumstances that replace a type's first reader.
ReaderKind first_reader(const BuildConfig& build, const RunVariant& run, ReaderKind listed) {
    // The checks run in order and the first that applies wins. The simulator replaces only a
    // listed GRAD601 reader, and the alternative EM38 reader replaces the EmFamily reader of the
    // EM38 type alone, not that of the other EM family types sharing it.
    if (build.grad601_simulation && listed == ReaderKind::Grad601) return ReaderKind::Grad601Simulator;
    if (build.alt_em38_reader && build.type == InstrumentType::Em38) return ReaderKind::AltEm38;
    // Only the triggered EM61-MK2 reader follows the run's handshake mode; the suspended second
    // reader stays as listed.
    if (listed == ReaderKind::Em61Mk2Triggered && run.em61mk2_mode == Em61Mk2Mode::FreeRunning)
        return ReaderKind::Em61Mk2FreeRunning;
    return listed;
}

}  // namespace

std::vector<ReaderLaunch> instrument_readers(const BuildConfig& build, const RunVariant& run) {
    // The F3 replaces the whole list with one running reader: no suspended second reader and no
    // marker reader follow it.
    if (is_minelab_f3(build, run.em61mk2_type)) return {{ReaderKind::MineLabF3, ThreadStart::Running}};
    const MachineryRow& r = row(build);
    std::vector<ReaderLaunch> readers;
    // Example: an EM61 build gives {Em61, Running} then {Em61Second, Suspended}; the ICE31 row has
    // neither reader, so its list stays empty.
    if (r.reader) readers.push_back({first_reader(build, run, *r.reader), ThreadStart::Running});
    if (r.suspended_reader) readers.push_back({*r.suspended_reader, ThreadStart::Suspended});
    // The marker reader goes last, after any instrument reader, and only for an EM38-MK2 whose run
    // names a separate marker port.
    if (build.type == InstrumentType::Em38Mk2 && run.marker_port == MarkerPort::Separate)
        readers.push_back({ReaderKind::ExternalMarker, ThreadStart::Running});
    return readers;
}

bool simulated_instrument(const BuildConfig& build) {
    // A default RunVariant is passed, so the answer depends on the build alone; only a GRAD601
    // build with simulation on puts the simulator first.
    const std::vector<ReaderLaunch> readers = instrument_readers(build, {});
    return !readers.empty() && readers.front().kind == ReaderKind::Grad601Simulator;
}

std::optional<Delivery> delivery(ReaderKind kind) {
    for (const auto& [t, d] : kDelivery)
        if (t == kind) return d;
    return std::nullopt;
}

std::optional<std::uint32_t> instrument_message(const BuildConfig& build, int em61mk2_type) {
    // Checked before the table so that an F3 reports its own sentence rather than the EM61-MK2
    // row's.
    if (is_minelab_f3(build, em61mk2_type)) return dm::F3Sentence;
    return row(build).message;
}

std::optional<int> run_timer_interval_ms(const BuildConfig& build, const RunVariant& run) {
    // The simulator runs without a timer, so the GRAD601 row's 70 is not used here.
    if (build.type == InstrumentType::Grad601 && build.grad601_simulation) return std::nullopt;
    // The F3 and a free-running EM61-MK2 run on a 1000 ms timer in place of the row's 70.
    if (build.type == InstrumentType::Em61Mk2 &&
        (is_minelab_f3(build, run.em61mk2_type) || run.em61mk2_mode == Em61Mk2Mode::FreeRunning))
        return 1000;
    return row(build).timer_ms;
}

std::optional<double> instrument_period_ms(InstrumentType type, int em_period_ms) {
    // The EM61-MK2's period as the single-precision constant the factor was always computed with.
    constexpr float kEm61Mk2PeriodMs = 55.078213f;
    constexpr double kEm38Mk2PeriodMs = 47.0;
    switch (type) {
    case InstrumentType::Em31:
    case InstrumentType::Em38B:
    case InstrumentType::Em38Dd:
    case InstrumentType::Em38:
    case InstrumentType::Em34_3:
    // The EM family passes the measured period through, widened to double: 91 becomes 91.0.
    case InstrumentType::Type5: return em_period_ms;
    case InstrumentType::Em38Mk2: return kEm38Mk2PeriodMs;
    // The float constant is widened to double, so the result carries the float's rounding rather
    // than the decimal digits as written.
    case InstrumentType::Em61Mk2: return kEm61Mk2PeriodMs;
    // Ferex, GRAD601, G823, EM61 and ICE31 land here and get no period.
    default: return std::nullopt;
    }
}

std::optional<int> instrument_port_speed(const BuildConfig& build, int g823_baud_index) {
    if (build.type == InstrumentType::G823) {
        // The stored list index picks the speed: index 5 gives 9600, while -1 or 10 falls outside
        // the ten choices and leaves the port as it is.
        if (g823_baud_index < 0 || g823_baud_index >= static_cast<int>(kG823BaudChoices.size())) return std::nullopt;
        return static_cast<int>(kG823BaudChoices[static_cast<std::size_t>(g823_baud_index)].value);
    }
    return row(build).port_speed;
}

}  // namespace zel
