#pragma once

// The EM38-MK2 as the simulator plays it: it talks without being asked, a binary frame every
// 47 ms. A frame is "T", the status byte and six raw values of two bytes each, most significant
// first (conductivity 0.5, inphase 0.5, conductivity 1.0, inphase 1.0, two auxiliary values),
// ended by 0xFF 0xFF. A raw value of 0x8000 reads as 0 and each raw unit as 0.0390625 mS/m
// before the logger's factors. The status byte gives the dipole (below 4 horizontal) and the
// marker (2 and 6 unmarked).
//
// The data bytes take the values 0x00, 0x0A, 0x0D and 0xFF now and then, as a real meter's do,
// so a logger that treats them as anything but data shows it.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "tools/devsim/faults.h"

namespace zel::devsim {

using Em38Mk2Raw = std::array<std::uint16_t, 6>;  // in frame order

struct Em38Mk2Signal {
    int type = 2;                     // 1: the single-pair meter; its 0.5 values are sent all the same and ignored
    std::optional<Em38Mk2Raw> raw{};  // sent as given in every frame, in place of the sine
    char dipole = 'V';                // "V" or "H"
    std::optional<double> horizontal_after{};  // seconds lying vertical before it is turned over
    double swing_seconds = 20.0;
    unsigned marker_every = 0;  // every n-th frame marked; 0: none
};

// Frames a second of the meter as it sends by itself.
double em38mk2_frame_rate();

// "V" or "H": the orientation at `seconds` since the start.
char em38mk2_dipole(const Em38Mk2Signal& signal, double seconds);

// 6 or 2 for a vertical or horizontal meter; 5 or 1 when marked.
std::uint8_t em38mk2_status(char dipole, bool marked);

// The raw values of frame number `n`, due at `seconds`: the four readings round their centres for
// the orientation, the first auxiliary value counting frames through every low byte, the second
// holding a line feed and a carriage return.
Em38Mk2Raw em38mk2_values(const Em38Mk2Signal& signal, unsigned long n, double seconds);

std::string em38mk2_frame(std::uint8_t status, const Em38Mk2Raw& raw);

// The bytes of frame number `n` due at `seconds`, with its marker and faults: noise before it
// (never "T", "t" or 0xFF, so no frame of its own), "X" in place of its "T" (wrong_kind), 0x00 in
// place of its last 0xFF (broken_end).
std::string em38mk2_emission(const Em38Mk2Signal& signal, const Faults& faults, unsigned long n, double seconds,
                             std::mt19937& random);

}  // namespace zel::devsim
