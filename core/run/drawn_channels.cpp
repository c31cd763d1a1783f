/*
 * Looks up the instrument type in a table of two mode functions, one for Manual and one for Auto
 * and Wheel. It calls the function for the current survey mode with the EM and dipole modes, then
 * masks the drawn flags with the shown flags. Each function fills an allowance: flags for up to
 * eight channels, the readings per station and, where the modes fix it, a shown group.
 */
#include "core/run/drawn_channels.h"

#include <algorithm>
#include <iterator>

namespace zel {

namespace {

constexpr int kManual = 2;

// What the modes allow, before the shown flags are applied. One function per cell of the table:
// the type's Manual column and its Auto-and-Wheel column.
using Cell = DrawnChannels (*)(int m, int d);

// A flag list shorter than eight leaves the remaining channels false.
DrawnChannels allow(std::array<bool, 8> drawn, int readings = 1, std::optional<int> group = std::nullopt) {
    return {drawn, readings, group};
}

// Types 1, 2 and 3 in Auto and Wheel: the second group when only the inphase is measured.
std::optional<int> group_by_em_mode(int m) {
    if (m == 2) return 0;
    if (m == 1) return 1;
    return std::nullopt;
}

DrawnChannels em31_manual(int m, int d) {
    return allow({m == 0 && d != 1, m == 0 && d != 0, d != 1, d != 0}, d == 2 ? 2 : 1);
}
DrawnChannels em31_auto(int m, int d) {
    return allow({m == 0 && d == 0, m == 0 && d == 1, d == 0, d == 1}, 1, m == 1 ? std::optional<int>(1) : std::nullopt);
}
DrawnChannels em38b_manual(int, int d) { return allow({d != 1, d != 0, d != 1, d != 0}, d == 2 ? 2 : 1); }
DrawnChannels em38b_auto(int m, int d) { return allow({d == 0, d == 1, d == 0, d == 1}, 1, group_by_em_mode(m)); }
DrawnChannels em38dd_manual(int m, int) { return allow({m != 1, m != 1, m != 2, m != 2}, m == 0 ? 2 : 1); }
DrawnChannels em38dd_auto(int m, int) { return allow({m == 2, m == 2, m == 1, m == 1}, 1, group_by_em_mode(m)); }
DrawnChannels em38_manual(int m, int d) {
    // For example, m 0 with d 2 gives four readings on all four channels; m 0 with d 0 gives two
    // readings on channels 0 and 2; m 1 with d 0 gives one reading on channel 2.
    const int readings = (m == 0 && d == 2) ? 4 : ((m != 0 && d == 2) || (m == 0 && d != 2)) ? 2 : 1;
    return allow({m != 1 && d != 1, m != 1 && d != 0, m != 2 && d != 1, m != 2 && d != 0}, readings);
}
DrawnChannels em38_auto(int m, int d) {
    return allow({m == 2 && d == 0, m == 2 && d == 1, m == 1 && d == 0, m == 1 && d == 1}, 1, group_by_em_mode(m));
}
DrawnChannels em34_manual(int, int d) { return allow({true, true, true, true, true, true}, d + 1); }
// Only one channel is drawn, the one whose index equals the dipole mode; a mode above 5 draws
// none.
DrawnChannels em34_auto(int, int d) { return allow({d == 0, d == 1, d == 2, d == 3, d == 4, d == 5}); }
DrawnChannels first_and_third(int, int) { return allow({true, false, true}); }
DrawnChannels em38mk2_manual(int, int d) { return allow({d != 1, d != 0, d != 1, d != 0}, d == 2 ? 2 : 1); }
DrawnChannels em38mk2_auto(int, int d) {
    return allow({d == 0, d == 1, d == 0, d == 1, d == 0, d == 1, d == 0, d == 1});
}

struct Row {
    InstrumentType type;
    Cell manual;
    Cell auto_and_wheel;
};

constexpr Row kRows[] = {
    {InstrumentType::Em31, em31_manual, em31_auto},
    {InstrumentType::Em38B, em38b_manual, em38b_auto},
    {InstrumentType::Em38Dd, em38dd_manual, em38dd_auto},
    {InstrumentType::Em38, em38_manual, em38_auto},
    {InstrumentType::Em34_3, em34_manual, em34_auto},
    {InstrumentType::Type5, first_and_third, first_and_third},
    {InstrumentType::Ice31, first_and_third, first_and_third},
    {InstrumentType::Em38Mk2, em38mk2_manual, em38mk2_auto},
};

}  // namespace

DrawnChannels drawn_channels(InstrumentType type, int survey_mode, const std::array<int, 8>& shown, int em_mode,
                             int dipole_mode) {
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return r.type == type; });
    // A type with no row gets no drawn channels, one reading and no group.
    if (row == std::end(kRows)) return {};
    // Any survey mode other than 2 takes the Auto-and-Wheel cell.
    DrawnChannels result = (survey_mode == kManual ? row->manual : row->auto_and_wheel)(em_mode, dipole_mode);
    // Only a shown flag of exactly 1 lets a channel through.
    for (std::size_t i = 0; i < result.drawn.size(); ++i) result.drawn[i] = result.drawn[i] && shown[i] == 1;
    return result;
}

}  // namespace zel
