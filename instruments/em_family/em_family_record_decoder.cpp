/*
 * Turns stored EM-family reading records into named channel columns. em_slot_columns picks the
 * slots that a type fills, in slot order, together with each slot's name, unit and two decimals.
 * em_family_record_decoder builds a RecordDecoder whose fill decodes a record with the same frame
 * decoder the rebuild uses. add_em_slots then places the valid slot values in those columns, and
 * an invalid slot leaves its column empty. The EM38-MK2 calls the two column functions directly.
 */
#include "instruments/em_family/em_family_record_decoder.h"

#include <string_view>

#include "instruments/em_family/em_rows.h"

namespace zel {

namespace {

// A column's name and unit, looked up by slot index.
struct SlotName {
    std::string_view name;
    std::string_view unit;
};
using SlotNames = std::array<SlotName, kEmSlots>;

// By dipole: conductivity then inphase, vertical then horizontal.
constexpr SlotNames kDipoleSlots = {{{"conductivity_v", "mS/m"},
                                     {"conductivity_h", "mS/m"},
                                     {"inphase_v", "ppt"},
                                     {"inphase_h", "ppt"}}};
// The EM34-3's coil orientation and spacing.
constexpr SlotNames kEm34Slots = {{{"conductivity_v_10m", "mS/m"},
                                   {"conductivity_v_20m", "mS/m"},
                                   {"conductivity_v_40m", "mS/m"},
                                   {"conductivity_h_10m", "mS/m"},
                                   {"conductivity_h_20m", "mS/m"},
                                   {"conductivity_h_40m", "mS/m"}}};
// The EM38-MK2's 1 m coil pair, then its 0.5 m pair.
constexpr SlotNames kEm38Mk2Slots = {{{"conductivity_v_1m", "mS/m"},
                                      {"conductivity_h_1m", "mS/m"},
                                      {"inphase_v_1m", "ppt"},
                                      {"inphase_h_1m", "ppt"},
                                      {"conductivity_v_05m", "mS/m"},
                                      {"conductivity_h_05m", "mS/m"},
                                      {"inphase_v_05m", "ppt"},
                                      {"inphase_h_05m", "ppt"}}};

// As the screen shows the readings, "%-8.2f".
constexpr int kDecimals = 2;
// The record kinds this decoder accepts: "T" is a station's first reading, and "2" to "6" are its
// later ones.
constexpr std::string_view kReadingKinds = "T23456";

// The EM34-3 and the EM38-MK2 have their own slot names; every other type uses the dipole names.
const SlotNames& slot_names(InstrumentType type) {
    switch (type) {
    case InstrumentType::Em34_3: return kEm34Slots;
    case InstrumentType::Em38Mk2: return kEm38Mk2Slots;
    default: return kDipoleSlots;
    }
}

// Manual comes from the header's survey mode, so a Manual survey's records never decode as marked.
// The times-ten EM38 factor is never set from a header.
EmDecodeSettings decode_settings(const HeaderValues& header) {
    return {header.type, header.survey_mode == SurveyMode::Manual, header.em_mode, header.em31_type, false};
}

}  // namespace

// The slots list and the columns list grow together, so columns[c] always describes slots[c]. A
// slot is skipped when its group for this type is None; for example, the EM31 keeps 0 to 3 and
// leaves 4 to 7 out.
EmSlotColumns em_slot_columns(InstrumentType type, std::size_t slot_count) {
    EmSlotColumns columns;
    const SlotNames& names = slot_names(type);
    for (std::size_t slot = 0; slot < slot_count && slot < kEmSlots; ++slot) {
        if (em_slot_group(type, slot) == EmSlotGroup::None) continue;
        columns.slots.push_back(slot);
        columns.columns.push_back({std::string(names[slot].name), std::string(names[slot].unit), kDecimals});
    }
    return columns;
}

// There is one sensor, index 0, with one value per chosen column. Only slots the decoder marked
// valid get a value.
void add_em_slots(const std::array<EmSlot, kEmSlots>& slots, const EmSlotColumns& columns, int marker,
                  DecodedRecord& decoded) {
    std::vector<std::optional<double>>& values = decoded.add_sensor(0, columns.slots.size());
    for (std::size_t c = 0; c < columns.slots.size(); ++c)
        if (const EmSlot& slot = slots[columns.slots[c]]; slot.valid) values[c] = slot.value;
    decoded.marker = marker;
}

std::optional<RecordDecoder> em_family_record_decoder(const HeaderValues& header) {
    EmSlotColumns slots = em_slot_columns(header.type);
    // No column means nothing to decode, which is the case for type 5; the caller then gets no
    // decoder at all.
    if (slots.slots.empty()) return std::nullopt;
    RecordDecoder decoder;
    decoder.reading_kinds = kReadingKinds;
    decoder.columns = slots.columns;
    // The settings and columns are captured by value, so the decoder still works after the header
    // is gone. Records shorter than a short EM38 frame are left undecoded. Marker letter "M"
    // becomes kMarkedReading, and anything else 0.
    decoder.fill = [settings = decode_settings(header), slots = std::move(slots)](std::string_view record, char,
                                                                                DecodedRecord& decoded) {
        // A 7-character EM38 frame is the shortest a record holds.
        if (record.size() < kEm38ShortFrameLength) return;
        const EmDecoded em = decode_em_record(record, settings);
        add_em_slots(em.slots, slots, em.marker == 'M' ? kMarkedReading : 0, decoded);
    };
    return decoder;
}

}  // namespace zel
