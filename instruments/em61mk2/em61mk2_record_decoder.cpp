/*
 * Builds the RecordDecoder for EM61-MK2 files. The columns depend on the variant. state_record
 * moves each "O" record into an OffsetsInForce that starts from the header's offsets. fill decodes
 * each reading with the offsets reached so far and sets its marker. Since both lambdas share the
 * offsets, readings must come in file order, interleaved with their "O" records.
 */
#include "instruments/em61mk2/em61mk2_record_decoder.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_frame_rules.h"

namespace zel {

namespace {

constexpr int kBluVariant = 3;
constexpr char kOffsetKind = 'O';

// The free-running reader also hands over "J", "K", "j" and "k", which are recorded too.
constexpr std::string_view kReadingKinds = "TDEFMNPQJKjk";

std::vector<ChannelColumn> channel_columns(bool blu) {
    // In the BLU variant the third column is chD, not ch3.
    if (blu) return {{"ch1", "mV", 1}, {"ch2", "mV", 1}, {"chD", "mV", 1}};
    return {{"ch1", "mV", 1}, {"ch2", "mV", 1}, {"ch3", "mV", 1}, {"ch4", "mV", 1}};
}

}  // namespace

std::shared_ptr<const OffsetsInForce> follow_offsets(RecordDecoder& decoder, const HeaderValues& header,
                                                     int channels) {
    auto offsets = std::make_shared<OffsetsInForce>(header.channel_offsets, channels);
    decoder.state_record = [offsets](std::string_view record) {
        // Empty records and records of any other kind leave the offsets as they were.
        if (!record.empty() && record.front() == kOffsetKind) offsets->take(record);
    };
    return offsets;
}

int em61_marker(char kind, SurveyMode survey_mode) {
    // A marked kind outside Manual gives kMarkedReading: "N" in Auto is marked, while "N" in
    // Manual gives 0.
    return em61mk2_marker(kind, survey_mode == SurveyMode::Manual) == 'M' ? kMarkedReading : 0;
}

std::optional<RecordDecoder> em61mk2_record_decoder(const HeaderValues& header) {
    const bool blu = header.em61mk2_variant == kBluVariant;
    const Em61Mk2Model model{header.em61mk2_type, header.sensor_size, header.em61mk2_variant,
                             static_cast<float>(Settings{}.chd_factor)};
    RecordDecoder decoder;
    decoder.reading_kinds = kReadingKinds;
    decoder.columns = channel_columns(blu);
    // The channel count follows the columns: 3 for BLU, else 4.
    const std::size_t channels = decoder.columns.size();
    std::shared_ptr<const OffsetsInForce> offsets = follow_offsets(decoder, header, static_cast<int>(channels));
    decoder.fill = [model, channels, offsets, mode = header.survey_mode](std::string_view record, char,
                                                                          DecodedRecord& decoded) {
        const std::optional<Em61Mk2Values> values = decode_em61mk2_record(record, model, offsets->offsets());
        // A record that does not decode leaves the decoded record untouched: no sensor values and
        // no marker.
        if (!values) return;
        // The first three or four decoded values fill sensor 0.
        std::copy_n(values->begin(), channels, decoded.add_sensor(0, channels).begin());
        decoded.marker = em61_marker(record.front(), mode);
    };
    return decoder;
}

}  // namespace zel
