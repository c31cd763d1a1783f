#include "instruments/ferex/ferex_rebuild.h"

#include <cstdint>
#include <span>

#include "core/run/ferex_state.h"
#include "instruments/ferex/ferex_frame.h"
#include "instruments/ferex/ferex_framer.h"

namespace zel {

namespace {

constexpr std::size_t kProbeColumn = 1;
constexpr std::size_t kFrameColumn = 2;

}  // namespace

RebuildFamily ferex_rebuild_family(RowScale profile) {
    RebuildFamily family;
    family.reading_kinds = "T";
    family.channels = kFerexProbes;
    family.channel_reading = [profile](std::string_view record) -> std::optional<ChannelReading> {
        if (record.size() < kFrameColumn + kFerexFrameSize) return std::nullopt;
        const int probe = record[kProbeColumn] - '0';
        if (probe < 1 || probe > kFerexProbes) return std::nullopt;
        const auto* frame = reinterpret_cast<const std::uint8_t*>(record.data() + kFrameColumn);
        const double reading = ferex_reading(std::span<const std::uint8_t>(frame, kFerexFrameSize));
        return ChannelReading{static_cast<std::size_t>(probe - 1), row_of(reading, profile)};
    };
    return family;
}

}  // namespace zel
