/*
 * Writes and reads back the header block that opens a survey data file. tag_line, file_name_line
 * and gps_setup_line each fill fixed columns of a blank record from HeaderValues. header_block
 * joins them and, for kLongRecord types, appends the type's further records: G823 sensor offsets,
 * EM61 channel offsets or EM38-MK2 calibration. The tag-line items after column 15 come from a
 * per-type TagItem table that writer and reader both walk, so their columns agree.
 * read_header_block finds the record length and type, then reads the three lines in order; later
 * lines depend on the survey mode and GPS flag read from the tag line.
 */
#include "core/records/header_records.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/fields/control_bytes.h"
#include "core/records/record_fields.h"

namespace zel {

using namespace record_fields;

namespace {

// What the tag line holds after "GPS"/"GRD", one column each, per type.
enum class TagItem {
    Units,
    Blank,
    Mode,
    Sensors,
    SensorSize,
    DipoleMode,
    EmMode,
    Em31Type,
    Em38Mk2Type,
    OrientationDigit,  // "3" portrait, "2" landscape
    VariantSuffix,     // two blanks and the variant digit, only for a non-zero variant
};

using enum TagItem;
// Items are laid down left to right from column 15, one column each except VariantSuffix. In the
// G823 tag, Units is at 15, Mode at 17, Sensors at 19 and the orientation digit at 22.
constexpr TagItem kFerexTag[] = {Units, SensorSize, Mode};
constexpr TagItem kGrad601Tag[] = {Units, Blank, Mode, Blank, Sensors};
constexpr TagItem kG823Tag[] = {Units, Blank, Mode, Blank, Sensors, Blank, Blank, OrientationDigit};
constexpr TagItem kEm61Tag[] = {Units, SensorSize, Mode};
// VariantSuffix comes last, so with variant 0 the line ends right after Mode.
constexpr TagItem kEm61Mk2Tag[] = {Units, SensorSize, Mode, VariantSuffix};
constexpr TagItem kEm31Tag[] = {Units, DipoleMode, Mode, EmMode, Em31Type};
constexpr TagItem kEm38Tag[] = {Units, DipoleMode, Mode, EmMode};
constexpr TagItem kEm38Mk2Tag[] = {Units, DipoleMode, Mode, EmMode, Em38Mk2Type, Blank, Blank, OrientationDigit};

// The span points into the static arrays above, so a layout stays valid for the whole program.
struct TagLayout {
    InstrumentType type;
    std::span<const TagItem> items;
};

// The EM34-3 and ICE31 tag as the EM38 does, so that a reader of the file learns the dipole mode
// (the EM34-3's coil orientation and spacing). Type 5 has no tag: its tag line is left blank.
constexpr TagLayout kTagLayouts[] = {
    {InstrumentType::Ferex, kFerexTag},   {InstrumentType::Grad601, kGrad601Tag},
    {InstrumentType::G823, kG823Tag},     {InstrumentType::Em61, kEm61Tag},
    {InstrumentType::Em61Mk2, kEm61Mk2Tag}, {InstrumentType::Em31, kEm31Tag},
    {InstrumentType::Em38B, kEm38Tag},    {InstrumentType::Em38Dd, kEm38Tag},
    {InstrumentType::Em38, kEm38Tag},     {InstrumentType::Em34_3, kEm38Tag},
    {InstrumentType::Ice31, kEm38Tag},    {InstrumentType::Em38Mk2, kEm38Mk2Tag},
};

// Linear search over the table. A type not listed gives null: the writer then leaves the tag line
// blank, and read_tag_line rejects the line.
const TagLayout* tag_layout(InstrumentType type) {
    const auto* found = std::find_if(std::begin(kTagLayouts), std::end(kTagLayouts),
                                     [type](const TagLayout& layout) { return layout.type == type; });
    return found == std::end(kTagLayouts) ? nullptr : found;
}

// Any orientation other than Portrait is written as '2'; read_tag_item and read_gps_setup_line map
// the two digits back.
char orientation_digit(Orientation orientation) { return orientation == Orientation::Portrait ? '3' : '2'; }

// Writes one item at column; returns the column after it.
std::size_t put_tag_item(std::span<char> r, std::size_t column, TagItem item, const HeaderValues& v) {
    switch (item) {
    case Units: put_digit(r, column, v.units); break;
    case Blank: break;
    case Mode: put_digit(r, column, static_cast<int>(v.survey_mode)); break;
    case Sensors: put_digit(r, column, v.sensor_count); break;
    case SensorSize: put_digit(r, column, v.sensor_size); break;
    case DipoleMode: put_digit(r, column, v.dipole_mode); break;
    case EmMode: put_digit(r, column, v.em_mode); break;
    case Em31Type: put_digit(r, column, v.em31_type); break;
    case Em38Mk2Type: put_digit(r, column, v.em38mk2_type); break;
    case OrientationDigit: put(r, column, std::string(1, orientation_digit(v.orientation))); break;
    case VariantSuffix:
        // Variant 0 takes no column and writes nothing, matching the three blanks read_tag_item
        // accepts as 0.
        if (v.em61mk2_variant == 0) return column;
        // Example: after Mode at column 17, variant 2 leaves 18 and 19 blank, puts '2' at 20, and
        // the next column is 21.
        put_digit(r, column + 2, v.em61mk2_variant);
        return column + 3;
    }
    return column + 1;
}

// Column 19 of the GPS-setup line: the sentence-type setting, but 8 is written as 9.
int written_sentence_type(int sentence_type) { return sentence_type == 8 ? 9 : sentence_type; }

}  // namespace

template <std::size_t R>
Record<R> tag_line(const HeaderValues& v) {
    auto r = blank_record<R>();
    const TagLayout* layout = tag_layout(v.type);
    // A type without a layout gets a wholly blank record, not even the header tag.
    if (layout == nullptr) return r;
    // The header tag fills columns 0..8, the version digits 9..11, and "GPS"/"GRD" 12..14;
    // read_tag_line and read_header_block read these same columns.
    put_padded(r, 0, v.header_tag, 9);
    put_padded(r, 9, v.version_digits, 3);
    put(r, 12, v.gps_enabled ? "GPS" : "GRD");
    std::size_t column = 15;
    // Each item returns the column the next one starts at.
    for (const TagItem item : layout->items) column = put_tag_item(r, column, item, v);
    // then blanks up to column R-2
    return r;
}

template <std::size_t R>
Record<R> file_name_line(const HeaderValues& v) {
    auto r = blank_record<R>();
    put(r, 0, "Hm");
    put_padded(r, 2, v.base_name, 9);
    // columns 11..17: the station spacing of the working survey mode
    switch (v.survey_mode) {
    case SurveyMode::Auto: put(r, 11, fixed(v.reading_interval_s, 7, 3)); break;
    case SurveyMode::Wheel: put(r, 11, fixed(v.wheel_increment, 7, 3)); break;
    // In manual mode, types with a non-negative type number store the samples per reading, and the
    // others store the manual increment. read_file_name_line uses the same test, so the two must
    // stay in step.
    case SurveyMode::Manual:
        if (type_number(v.type) >= 0)
            put(r, 11, integer(v.samples_per_reading, 7));
        else
            put(r, 11, fixed(v.manual_increment, 7, 3));
        break;
    }
    // then blanks up to column R-2
    return r;
}

template <std::size_t R>
Record<R> gps_setup_line(const HeaderValues& v) {
    auto r = blank_record<R>();
    constexpr GpsSetupColumns c = kGpsSetupColumns;
    put(r, 0, "G");
    put(r, c.x_offset, fixed(v.gps_x_offset, 7, 2));
    put(r, c.y_offset, fixed(v.gps_y_offset, 7, 2));
    // Only the EM61-MK2 uses column 15. It holds the F3 decimation when serving a MineLab F3 and
    // the output flag otherwise; the reader chooses by minelab_f3, taken from the header tag.
    if (v.type == InstrumentType::Em61Mk2)
        put_digit(r, 15, v.minelab_f3 ? v.f3_decimation : v.em61mk2_output_flag);
    // Column 16 stays blank for storage location 0. On reading, any digit there sets
    // storage_location to 1, so other non-zero values are not kept.
    if (v.storage_location != 0) put(r, 16, std::string(1, orientation_digit(v.orientation)));
    // The RTS-units column holds a digit only for sentence types 7 and 8 and is blank for the
    // others.
    if (v.gps_sentence_type == 7) put_digit(r, c.rts_units, v.rts_pgga_units);
    if (v.gps_sentence_type == 8) put_digit(r, c.rts_units, v.rts_trimble_units);
    put_digit(r, 18, v.max_gps_display);
    put_digit(r, c.sentence_type, written_sentence_type(v.gps_sentence_type));
    // 1 only when both the instrument and GPS are enabled. The reader applies this column only
    // when the tag line says GPS.
    put_digit(r, 20, v.instrument_enabled && v.gps_enabled ? 1 : 0);
    // then blanks up to column R-2
    return r;
}

// Two sensors' cross-line offsets share one record, at columns 1 and 8.
Record<kLongRecord> g823_offset_record(double first_sensor, double second_sensor) {
    auto r = blank_record<kLongRecord>();
    put(r, 0, "G");
    put(r, 1, fixed(first_sensor, 7, 2));
    put(r, 8, fixed(second_sensor, 7, 2));
    // columns 15..25: blanks
    return r;
}

// The offset takes nine columns from column 1, and read_further_records reads the same width.
Record<kLongRecord> header_offset_record(double current_offset) {
    auto r = blank_record<kLongRecord>();
    put(r, 0, "O");
    put(r, 1, fixed(current_offset, 9, 2));
    // columns 10..25: blanks
    return r;
}

std::array<std::array<double, 2>, 6> em38mk2_calibration_pairs(const std::array<float, 6>& factors,
                                                               const std::array<float, 6>& previous) {
    // pairs[k][0] is the factor now in force and pairs[k][1] the one before it, both taken from
    // the same index of the two arrays.
    constexpr std::array<std::size_t, 6> kRecordOrder{4, 5, 0, 1, 2, 3};
    std::array<std::array<double, 2>, 6> pairs{};
    for (std::size_t k = 0; k < pairs.size(); ++k)
        pairs[k] = {factors[kRecordOrder[k]], previous[kRecordOrder[k]]};
    return pairs;
}

// The record number sits at column 1, and read_further_records requires it to equal the record's
// position, 1 to 6.
Record<kLongRecord> em38mk2_calibration_record(int number, double first, double second) {
    auto r = blank_record<kLongRecord>();
    put(r, 0, "O");
    put_digit(r, 1, number);
    put(r, 2, fixed(first, 10, 3));
    // column 12: blank
    put(r, 13, fixed(second, 10, 3));
    // columns 23..25: blanks
    return r;
}

namespace {

void append_further_records(RecordBlock<kLongRecord>& block, const HeaderValues& v) {
    switch (v.type) {
    case InstrumentType::G823:
        // Sensors go in pairs (1,2), (3,4), (5,6), giving three records.
        for (std::size_t sensor = 0; sensor < 6; sensor += 2)
            block.push_back(g823_offset_record(v.g823_sensor_offsets[sensor], v.g823_sensor_offsets[sensor + 1]));
        break;
    case InstrumentType::Em61:
    case InstrumentType::Em61Mk2:
        // One record per entry, and the count is not fixed. The reader takes records while they
        // start with 'O', so an empty list writes nothing.
        for (const double offset : v.channel_offsets) block.push_back(header_offset_record(offset));
        break;
    case InstrumentType::Em38Mk2:
        // Record k+1 carries pair k, in the order em38mk2_calibration holds them.
        for (int k = 0; k < 6; ++k)
            block.push_back(
                em38mk2_calibration_record(k + 1, v.em38mk2_calibration[k][0], v.em38mk2_calibration[k][1]));
        break;
    default: break;
    }
}

}  // namespace

template <std::size_t R>
RecordBlock<R> header_block(const HeaderValues& v) {
    // The three lines always come first, in the order read_header_block expects them.
    RecordBlock<R> block{tag_line<R>(v), file_name_line<R>(v), gps_setup_line<R>(v)};
    // Only 27-byte types have further header records.
    if constexpr (R == kLongRecord) append_further_records(block, v);
    return block;
}

namespace {

// Reads one item at column into v; returns the column after it, nothing when it is not there.
std::optional<std::size_t> read_tag_item(std::string_view r, std::size_t column, TagItem item, HeaderValues& v) {
    // A Blank column is not checked on reading; any byte there is accepted.
    if (item == Blank) return column + 1;
    if (item == VariantSuffix) {
        // Three blanks stand for variant 0 and take no column, as the writer leaves them.
        if (is_blank(r, column, 3)) return column;
        const auto variant = read_digit(r, column + 2);
        // The two columns before the variant digit must be blank; anything else breaks the line.
        if (!variant || !is_blank(r, column, 2)) return std::nullopt;
        v.em61mk2_variant = *variant;
        return column + 3;
    }
    if (item == OrientationDigit) {
        // Only '3' and '2' are accepted here, the two digits orientation_digit writes.
        if (r[column] != '3' && r[column] != '2') return std::nullopt;
        v.orientation = r[column] == '3' ? Orientation::Portrait : Orientation::Landscape;
        return column + 1;
    }
    const auto digit = read_digit(r, column);
    if (!digit) return std::nullopt;
    switch (item) {
    case Units: v.units = *digit; break;
    case Mode:
        // A digit above Manual (2) is rejected, so the cast always yields a listed SurveyMode.
        if (*digit > static_cast<int>(SurveyMode::Manual)) return std::nullopt;
        v.survey_mode = static_cast<SurveyMode>(*digit);
        break;
    case Sensors: v.sensor_count = *digit; break;
    case SensorSize: v.sensor_size = *digit; break;
    case DipoleMode: v.dipole_mode = *digit; break;
    case EmMode: v.em_mode = *digit; break;
    case Em31Type: v.em31_type = *digit; break;
    case Em38Mk2Type: v.em38mk2_type = *digit; break;
    // Blank, VariantSuffix and OrientationDigit returned above, so they never reach the switch.
    default: break;
    }
    return column + 1;
}

// v.type must already be set, as read_header_block does before calling this, because it selects
// the layout.
bool read_tag_line(std::string_view r, HeaderBlock& block) {
    HeaderValues& v = block.values;
    const TagLayout* layout = tag_layout(v.type);
    const std::string_view gps = r.substr(12, 3);
    if (layout == nullptr || (gps != "GPS" && gps != "GRD")) return false;
    // The version digits are kept as text and not checked.
    block.version_digits = read_text(r, 9, 3);
    v.gps_enabled = gps == "GPS";
    std::size_t column = 15;
    for (const TagItem item : layout->items) {
        const auto next = read_tag_item(r, column, item, v);
        // The first item that is missing or out of range fails the whole line.
        if (!next) return false;
        column = *next;
    }
    return true;
}

bool read_file_name_line(std::string_view r, HeaderBlock& block) {
    HeaderValues& v = block.values;
    if (r.substr(0, 2) != "Hm") return false;
    block.base_name = read_text(r, 2, 9);
    // This depends on survey_mode from the tag line and uses the same type_number test as
    // file_name_line.
    if (v.survey_mode == SurveyMode::Manual && type_number(v.type) >= 0) {
        const auto samples = read_integer(r, 11, 7);
        if (samples) v.samples_per_reading = *samples;
        return samples.has_value();
    }
    const auto spacing = read_fixed(r, 11, 7);
    if (!spacing) return false;
    switch (v.survey_mode) {
    case SurveyMode::Auto: v.reading_interval_s = *spacing; break;
    case SurveyMode::Wheel: v.wheel_increment = *spacing; break;
    case SurveyMode::Manual: v.manual_increment = *spacing; break;
    }
    return true;
}

bool read_gps_setup_line(std::string_view r, HeaderValues& v) {
    constexpr GpsSetupColumns c = kGpsSetupColumns;
    const auto x = read_fixed(r, c.x_offset, c.offset_width);
    const auto y = read_fixed(r, c.y_offset, c.offset_width);
    const auto max_display = read_digit(r, 18);
    const auto sentence_type = read_digit(r, c.sentence_type);
    const auto gps_and_instrument = read_digit(r, 20);
    // Every field is parsed before any is stored, so a broken line leaves these members of v
    // unchanged.
    if (r[0] != 'G' || !x || !y || !max_display || !sentence_type || !gps_and_instrument) return false;
    v.gps_x_offset = *x;
    v.gps_y_offset = *y;
    v.max_gps_display = *max_display;
    // This undoes written_sentence_type, turning the stored 9 back into 8.
    v.gps_sentence_type = *sentence_type == 9 ? 8 : *sentence_type;
    if (v.type == InstrumentType::Em61Mk2) {
        const auto digit = read_digit(r, 15);
        if (!digit) return false;
        (v.minelab_f3 ? v.f3_decimation : v.em61mk2_output_flag) = *digit;
    }
    // The file tells only whether the storage location was 0, not which other one it was.
    if (!is_blank(r, 16, 1)) {
        // Any byte in column 16 other than a blank, '3' or '2' breaks the line.
        if (r[16] != '3' && r[16] != '2') return false;
        v.storage_location = 1;
        v.orientation = r[16] == '3' ? Orientation::Portrait : Orientation::Landscape;
    }
    // The RTS-units digit is required only for sentence types 7 and 8; for others the column is
    // not read.
    if (v.gps_sentence_type == 7 || v.gps_sentence_type == 8) {
        const auto units = read_digit(r, c.rts_units);
        if (!units) return false;
        (v.gps_sentence_type == 7 ? v.rts_pgga_units : v.rts_trimble_units) = *units;
    }
    // Without GPS the column is 0 whatever the instrument setting was.
    if (v.gps_enabled) v.instrument_enabled = *gps_and_instrument == 1;
    return true;
}

// Records of the block, one at a time, cut by the record length.
class HeaderRecords {
public:
    // The bytes are viewed, not copied, so they must outlive this object; a length of 0 would make
    // every record empty.
    HeaderRecords(std::string_view bytes, std::size_t record_length) : m_bytes(bytes), m_length(record_length) {}

    std::size_t taken() const { return m_taken; }
    std::size_t offset() const { return m_taken * m_length; }
    // A partial record at the end of the bytes is never offered.
    bool has_next() const { return offset() + m_length <= m_bytes.size(); }
    std::string_view peek() const { return m_bytes.substr(offset(), m_length); }
    // take does not check bounds; callers call has_next first.
    std::string_view take() { return m_bytes.substr(m_taken++ * m_length, m_length); }

private:
    std::string_view m_bytes;
    std::size_t m_length;
    std::size_t m_taken = 0;
};

// CutShort means the bytes ended before a required record. Broken means a record was there but did
// not parse.
enum class FurtherRecords { Read, CutShort, Broken };

// The type's further records.
FurtherRecords read_further_records(HeaderRecords& records, HeaderValues& v) {
    // The next record of the block, whole; nothing when the bytes end first.
    const auto next = [&records]() -> std::optional<std::string_view> {
        if (!records.has_next()) return std::nullopt;
        return records.take();
    };
    switch (v.type) {
    case InstrumentType::G823:
        for (std::size_t sensor = 0; sensor < 6; sensor += 2) {
            const auto r = next();
            if (!r) return FurtherRecords::CutShort;
            const auto first = read_fixed(*r, 1, 7);
            const auto second = read_fixed(*r, 8, 7);
            if (!is_record(*r) || (*r)[0] != 'G' || !first || !second) return FurtherRecords::Broken;
            v.g823_sensor_offsets[sensor] = *first;
            v.g823_sensor_offsets[sensor + 1] = *second;
        }
        return FurtherRecords::Read;
    case InstrumentType::Em61:
    case InstrumentType::Em61Mk2:
        // As many as the build has channels: the line block's "L" ends them.
        while (records.has_next() && records.peek()[0] == 'O') {
            const std::string_view r = records.take();
            const auto offset = read_fixed(r, 1, 9);
            if (!is_record(r) || !offset) return FurtherRecords::Broken;
            v.channel_offsets.push_back(*offset);
        }
        return FurtherRecords::Read;
    case InstrumentType::Em38Mk2:
        for (int k = 0; k < 6; ++k) {
            const auto r = next();
            if (!r) return FurtherRecords::CutShort;
            const auto first = read_fixed(*r, 2, 10);
            const auto second = read_fixed(*r, 13, 10);
            // read_digit returns an optional, so a missing digit also compares unequal to k+1 and
            // breaks the record.
            if (!is_record(*r) || (*r)[0] != 'O' || read_digit(*r, 1) != k + 1 || !first || !second)
                return FurtherRecords::Broken;
            v.em38mk2_calibration[static_cast<std::size_t>(k)] = {*first, *second};
        }
        return FurtherRecords::Read;
    // Other types have no further records, and nothing more is taken.
    default: return FurtherRecords::Read;
    }
}

std::string at_byte(std::size_t offset) { return " at byte " + std::to_string(offset); }

}  // namespace

std::variant<HeaderBlock, std::string> read_header_block(std::string_view bytes) {
    if (bytes.empty()) return "empty file";
    // The first line feed is searched for only within the first kLongRecord bytes; none there, or
    // one in any other place, means no data file.
    const std::size_t line_feed = bytes.substr(0, kLongRecord).find('\n');
    if (line_feed != kShortRecord - 1 && line_feed != kLongRecord - 1) return "not a survey data file";
    // The record length includes the line feed.
    const std::size_t length = line_feed + 1;
    const std::string_view tag = bytes.substr(0, 9);
    if (std::any_of(tag.begin(), tag.end(), is_control_byte)) return "not a survey data file";
    const std::optional<TaggedType> tagged = type_of_header_tag(tag);
    if (!tagged) return "unknown instrument type (header tag \"" + std::string(tag) + "\")";
    // The record length must equal the one the tag's type writes.
    if (length != record_length(tagged->type))
        return "record length " + std::to_string(length) + " does not match the " +
               std::string(model_name(BuildConfig{.type = tagged->type}).value_or("")) + " (" +
               std::to_string(record_length(tagged->type)) + ")";

    HeaderBlock block;
    block.record_length = length;
    block.em61mk2_type_set = tagged->em61mk2_type_set;
    HeaderValues& v = block.values;
    v.type = tagged->type;
    v.header_tag = tagged->tag;
    v.minelab_f3 = tagged->minelab_f3;
    // The tag tells only whether the EM61-MK2 type setting was 0; a type other than 0 decodes as
    // the High Power meter.
    if (tagged->em61mk2_type_set && !tagged->minelab_f3) v.em61mk2_type = 1;
    HeaderRecords records(bytes, length);
    // The offset is the index times the record length. With a length of 27, index 2 names byte 54.
    const auto broken = [&](std::size_t index) { return "header record" + at_byte(index * length) + " is broken"; };
    // Order matters: the tag line sets survey_mode and gps_enabled, which the other two lines
    // read.
    for (std::size_t index = 0; index < 3; ++index) {
        if (!records.has_next()) return "header cut short" + at_byte(records.offset());
        const std::string_view r = records.take();
        if (!is_record(r)) return broken(index);
        const bool read = index == 0   ? read_tag_line(r, block)
                          : index == 1 ? read_file_name_line(r, block)
                                       : read_gps_setup_line(r, v);
        if (!read) return broken(index);
    }
    switch (read_further_records(records, v)) {
    case FurtherRecords::Read: break;
    case FurtherRecords::CutShort: return "header cut short" + at_byte(records.offset());
    // Broken is reported only after a record was taken, so taken() - 1 is the record that failed.
    case FurtherRecords::Broken: return broken(records.taken() - 1);
    }
    // Three lines plus whatever further records were taken.
    block.records = records.taken();
    return block;
}

// Explicit instantiations let other files use these templates for both record lengths; no other
// length is instantiated here.
template Record<kLongRecord> tag_line<kLongRecord>(const HeaderValues&);
template Record<kShortRecord> tag_line<kShortRecord>(const HeaderValues&);
template Record<kLongRecord> file_name_line<kLongRecord>(const HeaderValues&);
template Record<kShortRecord> file_name_line<kShortRecord>(const HeaderValues&);
template Record<kLongRecord> gps_setup_line<kLongRecord>(const HeaderValues&);
template Record<kShortRecord> gps_setup_line<kShortRecord>(const HeaderValues&);
template RecordBlock<kLongRecord> header_block<kLongRecord>(const HeaderValues&);
template RecordBlock<kShortRecord> header_block<kShortRecord>(const HeaderValues&);

}  // namespace zel
