/*
 * Builds the data-file decoder for EM38-MK2 records. It offers eight slot columns for type 2 and
 * four otherwise. The factors start from the header's calibration records and are held in a shared
 * array used by both lambdas. state_record overwrites factors in place as O records are met in
 * file order, so readings after a calibration decode with the new value.
 */
#include "instruments/em38mk2/em38mk2_record_decoder.h"

#include <memory>

#include "instruments/em38mk2/em38mk2_calibration_record.h"
#include "instruments/em38mk2/em38mk2_frame.h"
#include "instruments/em_family/em_family_record_decoder.h"

namespace zel {

namespace {

constexpr char kCalibrationKind = 'O';
constexpr std::size_t kStatusByte = 1;
constexpr int kBothPairs = 2;  // the EM38-MK2 type with the 0.5 m coils
constexpr std::size_t kSlotsOfOnePair = 4;

// The marker is the status byte the reader recorded, its marker additions included.
int marker_of(std::string_view record, const Em38Mk2Decoded& decoded, SurveyMode survey_mode) {
    // In Manual mode or for an unmarked frame the marker is 0; otherwise it is the recorded
    // status, for example 22 for a vertical frame with the external marker.
    if (decoded.marker != 'M' || survey_mode == SurveyMode::Manual) return 0;
    return static_cast<std::uint8_t>(record[kStatusByte]);
}

}  // namespace

std::optional<RecordDecoder> em38mk2_record_decoder(const HeaderValues& header) {
    const int type = header.em38mk2_type;
    const EmSlotColumns slots =
        em_slot_columns(InstrumentType::Em38Mk2, type == kBothPairs ? kEmSlots : kSlotsOfOnePair);
    auto factors = std::make_shared<Em38Mk2Factors>(em38mk2_header_factors(header.em38mk2_calibration));

    RecordDecoder decoder;
    decoder.reading_kinds = "Tt23456";
    decoder.columns = slots.columns;
    decoder.fill = [type, slots, factors, mode = header.survey_mode](std::string_view record, char,
                                                                      DecodedRecord& decoded) {
        // A record shorter than 14 bytes adds nothing to the decoded columns.
        if (record.size() < kEm38Mk2FrameBytes) return;
        const Em38Mk2Decoded em = decode_em38mk2_record(record, type, *factors);
        add_em_slots(em.slots, slots, marker_of(record, em, mode), decoded);
    };
    // A calibration, or its removal, writes the factors in force from then on.
    decoder.state_record = [factors](std::string_view record) {
        // Reading forwards, the new value is the one taken; a value field that is not a number
        // leaves the factor unchanged.
        if (record.empty() || record.front() != kCalibrationKind) return;
        const std::optional<Em38Mk2CalibrationRecord> read = read_em38mk2_calibration_record(record);
        if (read && read->value) (*factors)[read->factor] = *read->value;
    };
    return decoder;
}

}  // namespace zel
