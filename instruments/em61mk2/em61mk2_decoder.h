#pragma once

// The EM61-MK2's binary frames turned into four channel values: gains, the calibration of each
// frame kind and sensor, the model variants, normalisation by the transmitter reference and the
// offsets of the last nulling. Live frames and stored records share every step but where the
// reference comes from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/run/em61_state.h"

namespace zel {

inline constexpr std::size_t kEm61Mk2FrameBytes = 13;  // before the 0x7F terminator
// The frame as handed over (13 data bytes, the first 0x7F), rewritten by the live decoder to 16
// bytes and a NUL.
inline constexpr std::size_t kEm61Mk2BufferBytes = 17;

using Em61Mk2Buffer = std::array<std::uint8_t, kEm61Mk2BufferBytes>;

// The instrument the frames come from: settings and the build's model variant.
struct Em61Mk2Model {
    int type = 0;         // 0 "Standard", 1 "High Power", 2 "Standard NCC", 3 "High Power NCC"
    int sensor_size = 0;  // 0 "1 x 0.5 m", 1 "1 x 1 m", 2 "0.5 x 0.5 m"
    int variant = 0;      // build constant; 3 is the BLU variant with three channels
    float chd_factor = 2.7f;  // BLU only
};

// The gain of each channel, from the frame's gain byte: 1, 10 or 100.
std::array<int, kEm61Mk2Channels> em61mk2_gains(std::uint8_t gain_byte);

struct Em61Mk2Reading {
    char kind = 0;
    Em61Mk2Values channels{};  // offsets subtracted
    std::uint8_t battery = 0;  // as received
};

// A live frame: decodes, takes its reference into the ring, and rewrites the buffer as it is
// stored (bytes 10-12 the averaged reference, 13-15 the received bytes 10-12, 16 NUL). The
// reference is divided for the instrument's range when its handshake answered "OV".
Em61Mk2Reading decode_em61mk2_frame(Em61Mk2Buffer& buffer, const Em61Mk2Model& model, bool answered_ok,
                                    ReferenceRing& ring, const Em61Mk2Values& offsets);

// A stored reading record (its first 13 bytes) for the profile rebuild: normalised by the average
// reference it stored, with the offsets the caller gives.
Em61Mk2Values decode_em61mk2_record(std::span<const std::uint8_t, kEm61Mk2FrameBytes> record,
                                    const Em61Mk2Model& model, const Em61Mk2Values& offsets);
// The same from a reading record's columns as the file holds them; nothing for a record too short
// to hold a frame.
std::optional<Em61Mk2Values> decode_em61mk2_record(std::string_view record, const Em61Mk2Model& model,
                                                   const Em61Mk2Values& offsets);

// The reference a frame's normalisation phase stores: bytes 10-11 as received.
float em61mk2_raw_reference(std::span<const std::uint8_t> frame);

// "Compressed Profiles" draw sqrt(|v|) with the sign of v; "Linear Profiles" the values.
Em61Mk2Values em61mk2_profile_values(const Em61Mk2Values& values, bool compressed);

}  // namespace zel
