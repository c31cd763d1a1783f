/*
 * Builds the rebuild's family from two lambdas that share one OffsetTrail. The rows lambda decodes
 * each reading with the trail's current offsets. The offset_record lambda moves the trail back by
 * one record. So the order in which the rebuild hands over readings and offset records decides
 * which offsets each reading gets.
 */
#include "instruments/em61mk2/em61mk2_rebuild.h"

#include <memory>

#include "instruments/em61mk2/offset_trail.h"

namespace zel {

RebuildFamily em61mk2_rebuild_family(const Em61Mk2Model& model, bool compressed, RowScale profile,
                                     const Em61Mk2Values& current_offsets) {
    const bool blu = model.variant == 3;
    const int channels = blu ? 3 : 4;
    auto trail = std::make_shared<OffsetTrail>(current_offsets, channels);
    RebuildFamily family;
    // Only the paced kinds are rebuilt as readings, not "J", "K", "j" or "k".
    family.reading_kinds = "TDEFMNPQ";
    family.channels = static_cast<std::size_t>(channels);
    family.rows = [model, compressed, profile, trail](std::string_view record) {
        ReadingRows rows{};
        const std::optional<Em61Mk2Values> decoded = decode_em61mk2_record(record, model, trail->offsets());
        // A record that does not decode gives all-zero rows.
        if (!decoded) return rows;
        const Em61Mk2Values values = em61mk2_profile_values(*decoded, compressed);
        // All four channels are converted, even in the BLU variant.
        for (std::size_t i = 0; i < kEm61Mk2Channels; ++i) rows[i] = row_of(values[i], profile);
        return rows;
    };
    family.offset_record = [trail](std::string_view record) { trail->take(record); };
    return family;
}

}  // namespace zel
