#include "instruments/em38mk2/em38mk2_rebuild.h"

#include <memory>

#include "instruments/em38mk2/em38mk2_calibration_record.h"
#include "instruments/em_family/em_rebuild.h"

namespace zel {

namespace {

// The factors in force while the file is read backwards: at its end the current ones; a
// calibration record met gives back, for the older readings, the factor in force before it.
class CalibrationTrail {
public:
    explicit CalibrationTrail(const Em38Mk2Factors& current) : m_factors(current) {}

    void take(std::string_view record) {
        const std::optional<Em38Mk2CalibrationRecord> read = read_em38mk2_calibration_record(record);
        // A field that does not read as a number leaves the factor as it was.
        if (read && read->previous) m_factors[read->factor] = *read->previous;
    }
    const Em38Mk2Factors& factors() const { return m_factors; }

private:
    Em38Mk2Factors m_factors;
};

}  // namespace

RebuildFamily em38mk2_rebuild_family(int em38mk2_type, const Em38Mk2Factors& factors, const EmRowScales& scales) {
    auto trail = std::make_shared<CalibrationTrail>(factors);
    RebuildFamily family = em_slot_rebuild_family(
        InstrumentType::Em38Mk2,
        [em38mk2_type, trail](std::string_view record) {
            return decode_em38mk2_record(record, em38mk2_type, trail->factors()).slots;
        },
        scales);
    // The meter's "T" or "t" opens a station's readings; its later ones are recorded as "2".
    family.reading_kinds = "Tt2";
    family.step_kinds = "Tt";
    family.offset_record = [trail](std::string_view record) { trail->take(record); };
    return family;
}

}  // namespace zel
