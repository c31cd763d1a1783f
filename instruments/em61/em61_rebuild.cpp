/*
 * Builds the profile-rebuild hooks for EM61 records, which are of kinds "T" and "M" and have two
 * channels. The offset trail is shared by the rows and offset_record callbacks. It starts from the
 * current offsets, and each offset record is passed to it, so readings must be fed in file order
 * for each one to pick up the offsets in force when it was taken.
 */
#include "instruments/em61/em61_rebuild.h"

#include <memory>

#include "instruments/em61/em61_frame.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/offset_trail.h"

namespace zel {

RebuildFamily em61_rebuild_family(int sensor_size, bool compressed, RowScale profile,
                                  const std::array<float, 2>& current_offsets) {
    constexpr int kChannels = 2;
    auto trail = std::make_shared<OffsetTrail>(Em61Mk2Values{current_offsets[0], current_offsets[1]}, kChannels);
    RebuildFamily family;
    family.reading_kinds = "TM";
    family.channels = kChannels;
    // Each record is decoded with the trail's offsets as they stand at that point, then
    // sqrt-compressed if asked, then scaled to one row per channel.
    family.rows = [sensor_size, compressed, profile, trail](std::string_view record) {
        const Em61Mk2Values& offsets = trail->offsets();
        const Em61Reading reading = decode_em61_record(record, sensor_size, {offsets[0], offsets[1]});
        const Em61Mk2Values values =
            em61mk2_profile_values({reading.channels[0], reading.channels[1], 0.0f, 0.0f}, compressed);
        return ReadingRows{row_of(values[0], profile), row_of(values[1], profile)};
    };
    family.offset_record = [trail](std::string_view record) { trail->take(record); };
    return family;
}

}  // namespace zel
