/*
 * Picks a family's record decoder by the header's instrument type from a fixed table, building a
 * fresh one from that header on each call. DecodedRecord reuses its storage: clear parks each
 * sensor's value vector on a spare list and add_sensor takes one back. Decoding reading after
 * reading into one record therefore reuses the vectors already grown.
 */
#include "instruments/family/record_decoder.h"

#include <algorithm>
#include <iterator>

#include "instruments/em38mk2/em38mk2_record_decoder.h"
#include "instruments/em61/em61_record_decoder.h"
#include "instruments/em61mk2/em61mk2_record_decoder.h"
#include "instruments/em_family/em_family_record_decoder.h"
#include "instruments/f3/f3_record_decoder.h"
#include "instruments/ferex/ferex_record_decoder.h"
#include "instruments/g823/g823_record_decoder.h"
#include "instruments/grad601/grad601_record_decoder.h"

namespace zel {

namespace {

// Type -1 files are the EM61-MK2's, or the MineLab F3's by their tag.
std::optional<RecordDecoder> em61mk2_or_f3_record_decoder(const HeaderValues& header) {
    return header.minelab_f3 ? f3_record_decoder(header) : em61mk2_record_decoder(header);
}

// Maps an instrument type to the function that builds its decoder from the header.
struct DecoderRow {
    InstrumentType type;
    std::optional<RecordDecoder> (*decoder)(const HeaderValues&);
};

// Type 5 has none: nothing of its readings is drawn or shown by name.
constexpr DecoderRow kDecoders[] = {
    {InstrumentType::Ferex, ferex_record_decoder},
    {InstrumentType::Grad601, grad601_record_decoder},
    {InstrumentType::G823, g823_record_decoder},
    {InstrumentType::Em61, em61_record_decoder},
    {InstrumentType::Em61Mk2, em61mk2_or_f3_record_decoder},
    {InstrumentType::Em31, em_family_record_decoder},
    {InstrumentType::Em38B, em_family_record_decoder},
    {InstrumentType::Em38Dd, em_family_record_decoder},
    {InstrumentType::Em38, em_family_record_decoder},
    {InstrumentType::Em34_3, em_family_record_decoder},
    {InstrumentType::Ice31, em_family_record_decoder},
    {InstrumentType::Em38Mk2, em38mk2_record_decoder},
};

}  // namespace

void DecodedRecord::clear() {
    // The vectors move to the spare list with their capacity; the moved-from sensors are then
    // dropped.
    for (SensorValues& sensor : sensors) m_spare.push_back(std::move(sensor.values));
    sensors.clear();
    marker = 0;
}

std::vector<std::optional<double>>& DecodedRecord::add_sensor(int sensor, std::size_t columns) {
    SensorValues& added = sensors.emplace_back();
    added.sensor = sensor;
    // Spares are taken back last in, first out. assign then leaves exactly `columns` empty values
    // whatever the vector held, keeping its capacity when that suffices.
    if (!m_spare.empty()) {
        added.values = std::move(m_spare.back());
        m_spare.pop_back();
    }
    added.values.assign(columns, std::nullopt);
    return added.values;
}

std::optional<RecordDecoder> record_decoder(const HeaderValues& header) {
    // The first row with the header's type decides; a type absent from the table, such as 5,
    // yields nothing and calls no builder.
    const auto* row = std::find_if(std::begin(kDecoders), std::end(kDecoders),
                                   [&header](const DecoderRow& r) { return r.type == header.type; });
    return row == std::end(kDecoders) ? std::nullopt : row->decoder(header);
}

}  // namespace zel
