#pragma once

// The EM family's text frames (EM31, EM38B, EM38-DD, EM38, EM34-3, type 5 and the ICE31): the
// framer that finds them in the port's bytes and the decoder that turns one into its values,
// letters and eight channel slots. The live handler and the profile rebuild decode alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/build_config.h"

namespace zel {

// 12 characters for every type; an EM38 may send the older 7-character frame (its start probe tells).
inline constexpr std::size_t kEmFrameLength = 12;
inline constexpr std::size_t kEm38ShortFrameLength = 7;

// Collects bytes up to a carriage return. A carriage return with at least the frame length of
// bytes before it gives the last frame-length bytes as the frame; fewer bytes are kept (the frame
// may still be coming), and the collection starts again beyond 180 bytes without one.
class EmFramer {
public:
    explicit EmFramer(std::size_t frame_length = kEmFrameLength);

    // The frame, valid until the next call; whether it starts with "T" is the caller's question.
    std::optional<std::string_view> feed(std::uint8_t byte);
    std::size_t frame_length() const { return m_frame_length; }

private:
    static constexpr std::size_t kCollectLimit = 180;
    std::size_t m_frame_length;
    std::array<char, kCollectLimit + 1> m_collected{};
    std::size_t m_size = 0;
};

inline constexpr std::size_t kEmSlots = 8;

// Slot 0 vertical conductivity, 1 horizontal conductivity, 2 vertical inphase, 3 horizontal
// inphase; the EM34-3 uses 0 to 5 by orientation and coil spacing.
struct EmSlot {
    bool valid = false;
    float value = 0.0f;

    bool operator==(const EmSlot&) const = default;
};

// What decoding needs besides the frame.
struct EmDecodeSettings {
    InstrumentType type = InstrumentType::Em31;
    bool manual = false;          // the working survey mode is Manual: no frame is marked
    int em_mode = 0;              // 0 "Both"; in the other modes the EM31's first value is its inphase
    int em31_type = 0;            // 1 "Short 2 m"
    bool em38_times_ten = false;  // an EM38 whose factors and range read ten times higher
};

struct EmDecoded {
    float a = 0.0f;              // group 1 (conductivity)
    float b = 0.0f;              // group 2 (inphase); the EM34-3's coil spacing
    char dipole = 'V';           // "V" or "H"
    int range_digits = 0;        // shown after "G"
    int second_range = 0;        // the EM38B's second range number
    int component = 0;           // EM38-DD and EM38: 1 inphase, 2 conductivity
    char marker = 'N';           // "M" or "N"
    float raw_first = 0.0f;      // the frame's values as read, before any factor (Manual averaging)
    float raw_second = 0.0f;
    std::array<EmSlot, kEmSlots> slots{};
};

EmDecoded decode_em_frame(std::string_view frame, const EmDecodeSettings& settings);
// A reading record's columns: the frame it holds (the first 12 characters, a 7-character frame
// padded with blanks), its first character the record kind.
EmDecoded decode_em_record(std::string_view record, const EmDecodeSettings& settings);

// The status byte (above 128 reduced by 128) at 64 or more: the operator marked the frame. True
// whatever the survey mode, unlike the decoder's marker letter.
bool em_frame_marked(std::string_view frame);

}  // namespace zel
