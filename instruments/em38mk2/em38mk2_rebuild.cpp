#include "instruments/em38mk2/em38mk2_rebuild.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "instruments/em_family/em_rebuild.h"

namespace zel {

namespace {

// A calibration record: "O", its number 1 to 6, then the factor and its previous value, each "%10.3f".
//   O1     1.250      0.000
constexpr std::size_t kNumberColumn = 1;
constexpr std::size_t kPreviousColumn = 13;
constexpr std::size_t kPreviousWidth = 10;

// The factor each record number stands for: O1 c4, O2 c5, O3 c0, O4 c1, O5 c2, O6 c3.
constexpr std::size_t kFactorOfRecord[] = {4, 5, 0, 1, 2, 3};

// The factors in force while the file is read backwards: at its end the current ones; a
// calibration record met gives back, for the older readings, the factor in force before it.
class CalibrationTrail {
public:
    explicit CalibrationTrail(const Em38Mk2Factors& current) : m_factors(current) {}

    void take(std::string_view record) {
        if (record.size() < kPreviousColumn + kPreviousWidth) return;
        const int number = record[kNumberColumn] - '0';
        if (number < 1 || number > 6) return;
        std::string_view field = record.substr(kPreviousColumn, kPreviousWidth);
        while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
        float value = 0.0f;
        // A field that does not read as a number leaves the factor as it was.
        if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc{})
            m_factors[kFactorOfRecord[number - 1]] = value;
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
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
            const std::size_t size = record.size() < kEm38Mk2FrameBytes ? record.size() : kEm38Mk2FrameBytes;
            return decode_em38mk2_frame(std::span<const std::uint8_t>(bytes, size), em38mk2_type, trail->factors())
                .slots;
        },
        scales);
    // The meter's "T" or "t" opens a station's readings; its later ones are recorded as "2".
    family.reading_kinds = "Tt2";
    family.step_kinds = "Tt";
    family.offset_record = [trail](std::string_view record) { trail->take(record); };
    return family;
}

}  // namespace zel
