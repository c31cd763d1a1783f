#pragma once

// The EM38-MK2's binary frames: 14 data bytes ("T" or "t", the status byte, six raw values of two
// bytes each, most significant first) ended by 0xFF 0xFF; the framer that finds them in the
// port's bytes, the reader's marker additions, and the decoder with the six calibration factors.
// The live handler and the profile rebuild decode alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "instruments/em_family/em_frame.h"

namespace zel {

inline constexpr std::size_t kEm38Mk2FrameBytes = 14;
using Em38Mk2Frame = std::array<std::uint8_t, kEm38Mk2FrameBytes>;

// Collects bytes until one completes a frame: a 0xFF after a 0xFF with "T" or "t" fifteen bytes
// before it. A reader that starts in the middle of a frame falls into step at the first whole one;
// the collection restarts beyond 180 bytes without a frame.
class Em38Mk2Framer {
public:
    std::optional<Em38Mk2Frame> feed(std::uint8_t byte);

private:
    static constexpr std::size_t kCollectLimit = 180;
    std::array<std::uint8_t, kCollectLimit + 1> m_collected{};
    std::size_t m_size = 0;
};

// The status byte as the reader hands it over: 16 added for the external marker, 8 for the soft
// marker, each modulo 256.
std::uint8_t marked_status(std::uint8_t status, bool external_marker, bool soft_marker);

// c0 inphase 1.0 vertical, c1 inphase 0.5 vertical, c2 inphase 1.0 horizontal, c3 inphase 0.5
// horizontal, c4 conductivity 1.0, c5 conductivity 0.5: as the settings hold them.
using Em38Mk2Factors = std::array<float, 6>;

struct Em38Mk2Decoded {
    float a = 0.0f;  // conductivity 1.0
    float b = 0.0f;  // inphase 1.0
    float c = 0.0f;  // conductivity 0.5 (EM38-MK2 type 2 only)
    float d = 0.0f;  // inphase 0.5 (type 2 only)
    std::array<int, 6> raw{};  // the six raw values in frame order (bytes 2-3 to 12-13)
    char dipole = 'V';
    char marker = 'N';
    bool horizontal = false;
    std::array<EmSlot, kEmSlots> slots{};
};

// `frame`: the 14 record bytes (a shorter span reads its missing bytes as 0).
Em38Mk2Decoded decode_em38mk2_frame(std::span<const std::uint8_t> frame, int em38mk2_type,
                                    const Em38Mk2Factors& factors);
// A reading record's columns: its first 14 bytes, the frame as recorded (a shorter record reads
// its missing bytes as 0).
Em38Mk2Decoded decode_em38mk2_record(std::string_view record, int em38mk2_type, const Em38Mk2Factors& factors);

}  // namespace zel
