#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/build_config.h"
#include "core/catalogue/screen_kind.h"
#include "core/records/record.h"

// The header block that opens every data file: the tag line, the file-name line, the GPS-setup
// line and the type's further header records.
namespace zel {

enum class SurveyMode : int { Auto = 0, Wheel = 1, Manual = 2 };

// The values in force when the file is created: exactly what the header records read.
struct HeaderValues {
    // The build.
    InstrumentType type = InstrumentType::Grad601;
    int em61mk2_variant = 0;  // type -1 build switch, 0..3; non-zero values go into the tag line
    bool minelab_f3 = false;  // type -1 serving a MineLab F3
    // Type -1: the EM61-MK2 type setting (0 "Standard", 1 "High Power", ...). The file tells only
    // whether it is 0: its tag is "ZELMK2H W" for every other type, read back as 1.
    int em61mk2_type = 0;
    std::string_view header_tag;      // nine characters, from the catalogue
    std::string_view version_digits;  // three digits, from the catalogue

    // Tag line.
    bool gps_enabled = false;
    int units = 0;  // 0 metres, 1 feet, 2 US survey feet
    SurveyMode survey_mode = SurveyMode::Auto;  // the working survey mode of the run
    int sensor_count = 1;  // GRAD601 1..2, G823 1..6
    int sensor_size = 0;   // Ferex, EM61, EM61-MK2
    int dipole_mode = 0;
    int em_mode = 0;
    int em31_type = 0;
    int em38mk2_type = 1;  // 1 or 2
    Orientation orientation = Orientation::Portrait;

    // File-name line.
    std::string_view base_name;  // single bytes already
    double reading_interval_s = 0.0;
    double wheel_increment = 0.0;
    double manual_increment = 0.0;
    int samples_per_reading = 0;

    // GPS-setup line.
    double gps_x_offset = 0.0;
    double gps_y_offset = 0.0;
    int storage_location = 0;    // 0 leaves the orientation column blank
    int gps_sentence_type = 1;   // 0..8
    int rts_pgga_units = 0;      // "RTS units" of sentence type 7
    int rts_trimble_units = 0;   // "RTS units" of sentence type 8
    int max_gps_display = 0;     // 0 "1 Hz", 1 "2 Hz"
    bool instrument_enabled = true;
    int f3_decimation = 1;       // MineLab F3, 1..5
    int em61mk2_output_flag = 0; // 1 when the last handshake was answered "OK", 0 for "OV"

    // Further header records.
    std::array<double, 6> g823_sensor_offsets{};  // cross-line offsets of sensors 1..6
    std::vector<double> channel_offsets;          // EM61, EM61-MK2: current offset per channel
    std::array<std::array<double, 2>, 6> em38mk2_calibration{};  // "O1".."O6"
};

template <std::size_t R>
Record<R> tag_line(const HeaderValues& values);

template <std::size_t R>
Record<R> file_name_line(const HeaderValues& values);

template <std::size_t R>
Record<R> gps_setup_line(const HeaderValues& values);

// Columns of the GPS-setup line that readers of a data file look up.
struct GpsSetupColumns {
    std::size_t x_offset = 1;       // "%7.2f"
    std::size_t y_offset = 8;       // "%7.2f"
    std::size_t offset_width = 7;
    std::size_t rts_units = 17;     // digit, or a blank
    std::size_t sentence_type = 19; // digit; the sentence-type setting 8 is written as 9
};
inline constexpr GpsSetupColumns kGpsSetupColumns{};

// G823: cross-line offsets of two sensors.
Record<kLongRecord> g823_offset_record(double first_sensor, double second_sensor);
// EM61, EM61-MK2: one channel's current offset.
Record<kLongRecord> header_offset_record(double current_offset);
// EM38-MK2: the factor and previous value of each calibration record "O1" to "O6" (c4, c5, c0,
// c1, c2, c3) from the factors c0..c5 and the factors in force before them.
std::array<std::array<double, 2>, 6> em38mk2_calibration_pairs(const std::array<float, 6>& factors,
                                                               const std::array<float, 6>& previous);
// EM38-MK2: calibration record "O<number>", number 1..6.
Record<kLongRecord> em38mk2_calibration_record(int number, double first, double second);

// The whole header block of the values' type; R must be the type's record length.
template <std::size_t R>
RecordBlock<R> header_block(const HeaderValues& values);

// A header block read back from the start of a file. values.header_tag is the catalogue's text of
// the tag, which outlives the block; the file's version digits and base name are kept here and
// their views in values left empty, so that a block can be copied and moved freely.
struct HeaderBlock {
    HeaderValues values;
    std::string version_digits;
    std::string base_name;
    bool em61mk2_type_set = false;  // type -1: the EM61-MK2 type setting was not 0
    std::size_t record_length = 0;
    std::size_t records = 0;  // records the block took
};

// The EM38-MK2's block is the longest: three lines and six calibration records.
inline constexpr std::size_t kMaxHeaderRecords = 9;

// Reads the header block from the first bytes of a file (kMaxHeaderRecords records of it, or all
// of a shorter file). The record length is where the first line feed is, and the tag's type must
// write records of that length. The answer otherwise is why the bytes are no header block.
std::variant<HeaderBlock, std::string> read_header_block(std::string_view bytes);

}  // namespace zel
