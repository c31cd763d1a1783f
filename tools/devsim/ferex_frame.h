#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "tools/devsim/faults.h"

namespace zel::devsim {

// The probe array: probes report in turn, 1, 2, ... up to their number, one frame each.
struct FerexSignal {
    int probes = 4;             // 1..4
    double centre = 7812.0;     // counts (0.128 nT each) the swing goes round: 1000 nT
    double amplitude = 9000.0;  // counts of the swing, so that its bottom is negative
    double period = 20.0;       // seconds of one swing
};

// A frame as the instrument sends it: the start byte with the probe (1..4) and the top four
// bits of the 18-bit count, two bytes of seven bits, the end byte 0x03.
std::string ferex_frame(int probe, std::uint32_t counts);

// The count a probe reports at `seconds`: a swing whose bottom is below zero, negative values
// counted down from 262143 as the instrument does. Every 100th cycle reads exactly zero and every
// third has its lowest seven bits clear, so frames carry 0x00 bytes.
std::uint32_t ferex_counts(const FerexSignal& signal, int probe, unsigned long cycle, double seconds);

// The Ferex's own faults on one frame: its end byte early (the last value byte and the end
// dropped), its start byte without bit 7, a byte too many, or cut after two bytes.
struct FerexFaults {
    FaultRule early_end{};
    FaultRule no_start{};
    FaultRule long_frame{};
    FaultRule cut_frame{};
};
std::string with_ferex_faults(std::string frame, const FerexFaults& faults, unsigned long frame_number,
                              std::mt19937& random);

}  // namespace zel::devsim
