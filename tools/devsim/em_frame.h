#pragma once

// The EM family's ground-conductivity meters as the simulator plays them: they talk without being
// asked, a text frame per tick of their rate. A frame is "T", a status byte and one or two values
// as "%+05d" text, ended by a carriage return:
//   T&-1200-0400<CR>   12 characters (EM31, EM38B, EM38-DD, EM38, EM34-3)
//   T&-1200<CR>        7 characters (an EM38 of the older kind, every 72 ms)
//   T250 120    <CR>   12 characters (ICE31: two three-digit values at 1-3 and 5-7)
// The status byte carries the meter's dipole, range and marker in the bits the logger decodes.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "tools/devsim/faults.h"

namespace zel::devsim {

enum class EmModel { Em31, Em38b, Em38dd, Em38, Em34, Ice31 };

// How the values move with time: not at all, up a ramp and back down in one step, or round a sine.
enum class EmShape { Fixed, Ramp, Sine };

enum class EmComponent { Inphase, Conductivity };

// What the operator set on the meter, from which its status byte is built.
struct EmStatusParts {
    char dipole = 'V';   // "V" or "H"; the EM34-3's coil orientation
    int divisor = 1;     // range divisor 1 or 8 (not the EM34-3)
    int range_code = 0;  // 0..7; EM38-DD and EM38 0..3, their component is a bit of its own
    EmComponent component = EmComponent::Conductivity;  // EM38-DD and EM38
    int spacing = 20;                                   // EM34-3: coil spacing 10, 20 or 40 m
    bool given = false;                                 // one of the parts was set by an option
};

struct EmSignal {
    EmModel model = EmModel::Em31;
    std::optional<std::uint8_t> status{};  // sent as given, in place of one built from the parts
    EmStatusParts parts{};
    bool short_frame = false;  // an EM38 sending the older 7-character frame
    EmShape shape = EmShape::Sine;
    int first = -1200;  // the values the signal moves round, as sent
    int second = -400;
    int swing = 400;  // how far either value moves from its centre
    double swing_seconds = 20.0;
    unsigned marker_every = 0;  // every n-th frame marked (status bit 64); 0: none
    FaultRule high_bit{};       // frames whose status byte has bit 128 set too
};

// The model of a name given on the command line ("em31", "em38b", "em38dd", "em38", "em34",
// "ice31"), with its own range and values, so that a profile shows readings in a sensible span.
std::optional<EmSignal> em_signal_of(std::string_view model_name);

// Frames a second of the meter as it sends by itself.
double em_frame_rate(const EmSignal& signal);

// The status byte the meter sends for these parts (without marker and bit 128).
std::uint8_t em_status(EmModel model, const EmStatusParts& parts);

// The value pair at `seconds`, each within what its text can hold.
std::array<int, 2> em_values(const EmSignal& signal, double seconds);

std::string em_frame(std::uint8_t status, int first, int second);
std::string em_short_frame(std::uint8_t status, int first);
std::string ice31_frame(int first, int second);

// The bytes of frame number `n` due at `seconds`, with its marker, bit 128 and faults: noise
// before it (no carriage return among it), "X" in place of its "T" (wrong_kind), its last value
// missing (cut_frame).
std::string em_emission(const EmSignal& signal, const Faults& faults, unsigned long n, double seconds,
                        std::mt19937& random);

}  // namespace zel::devsim
