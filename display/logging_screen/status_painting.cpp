/*
 * Paints the logging window's status line. Fields are silver-filled rectangles with black text,
 * and labels are drawn unclipped in the normal font beside them. paint_status_line wraps a
 * StatusPainter, which reads settings, counters and run state from ProgramState and the field
 * rectangles and fonts from DisplayState. It then draws the map scale, battery, run state,
 * instrument, file, GPS and speed blocks in that order. write_field is shared with the immediate
 * field writes made outside a paint, and status_field_font picks bold or normal per field from one
 * fixed list.
 */
#include "display/logging_screen/status_painting.h"

#include <algorithm>
#include <array>

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "display/logging_screen/display_state.h"
#include "display/profile/profile_resources.h"
#include "display/status_line/status_texts.h"

namespace zel {

namespace {

using platform::Painter;
using platform::Point;
using F = StatusField;

// These fields are drawn in bold; any field not listed here uses the normal font.
constexpr std::array kBoldFields{F::BatteryPercent, F::SurveyMode, F::Dipole,   F::Reading1, F::Reading2,
                                 F::Reading3,       F::Reading4,   F::Line,     F::Station,  F::Marker,
                                 F::Message};

// Everything one repaint needs, so each step reads as the sentence it implements.
class StatusPainter {
public:
    // Holds references only, so the painter must not outlive p, program or display; the layout is
    // display.view.status.
    StatusPainter(Painter& p, const ProgramState& program, const DisplayState& display)
        : m_p(p), m_program(program), m_display(display), m_layout(display.view.status) {}

    void write(F field, std::string_view text) {
        write_field(m_p, m_layout, field, text, status_field_font(m_display.view.drawing.fonts, field),
                    kSharedResources.silver);
    }
    // This clears a field without text, leaving the silver background for a later reading to write
    // into.
    void fill(F field) { m_p.fill_rect(m_layout[field], kSharedResources.silver); }
    // Labels are drawn unclipped and unfilled, in the normal font.
    void label(Point at, std::string_view text) {
        m_p.set_font(m_display.view.drawing.fonts.normal);
        m_p.draw_text(at, text);
    }
    void label_left_of(F field, int distance, std::string_view text) {
        // The label sits distance units left of the field, scaled through screen.x, and aligned
        // with the field's top.
        label({m_layout[field].left - m_program.screen.x(distance), m_layout[field].top}, text);
    }

    void paint() {
        m_p.set_text_color(platform::colors::black);
        if (m_display.view.mode == ViewMode::Map) {
            // The map scale field is written only in Map view; in other modes it is not touched.
            write(F::MapScale, map_scale_text(m_program.settings.map_scale, unit_system(m_program.settings.units),
                                              m_program.screen.orientation));
        }
        write(F::BatteryPercent, battery_percent_text(100));
        write(F::RunState, run_state_text(m_program.run_status.state, m_program.screen.orientation));
        instrument_battery();
        // Only the file name is shown, without its directory.
        if (file_open()) write(F::FileName, file_name_text(m_program.data_file.path().filename().string()));
        if (instrument_enabled()) instrument_block();
        gps_block();
        speed_block();
    }

private:
    bool instrument_enabled() const { return m_program.settings.instrument_enabled == 1; }
    bool file_open() const { return m_program.data_file.is_open(); }
    int survey_mode() const { return m_program.derived.working_survey_mode; }

    // Instruments that report their battery get the field cleared here; the others show a
    // blank label in its place.
    void instrument_battery() {
        // Nothing is drawn for a disabled instrument or for the EM family, which has type numbers
        // of 0 or above.
        if (!instrument_enabled() || !m_program.build.below_zero()) return;
        const InstrumentType t = m_program.build.type;
        const bool reports = t == InstrumentType::G823 || t == InstrumentType::Grad601 || t == InstrumentType::Ferex ||
                             is_minelab_f3(m_program.build, m_program.settings.em61mk2_type);
        if (reports)
            fill(F::InstrumentBattery);
        else
            write(F::InstrumentBattery, kInstrumentBatteryBlank);
    }

    void instrument_block() {
        write(F::SurveyMode, survey_mode_letter(survey_mode()));
        reading_fields();
        label_left_of(F::Line, 20, kLineLabel);
        if (file_open()) write(F::Line, m_program.settings.line_name);
        station();
        write(F::Marker, " ");
    }

    void reading_fields() {
        constexpr std::array kReadings{F::Reading1, F::Reading2, F::Reading3, F::Reading4};
        const auto labels =
            reading_labels(m_program.build, m_program.settings.em61mk2_type, m_program.settings.dipole_mode == 2);
        int filled = 0;
        // Grad601 fills at least two reading fields, so one sensor still gives 2; G823 fills one
        // per sensor; other types clear only their labelled fields.
        if (m_program.build.type == InstrumentType::Grad601) filled = std::max(2, m_program.settings.sensors);
        if (m_program.build.type == InstrumentType::G823) filled = m_program.settings.sensors;
        for (std::size_t i = 0; i < kReadings.size(); ++i) {
            const bool labelled = !labels[i].empty();
            // A reading field is cleared when it has a label or lies below the filled count; its
            // label goes at column x1 on the field's row.
            if (labelled || static_cast<int>(i) < filled) fill(kReadings[i]);
            if (labelled) label({m_layout.x1, m_layout[kReadings[i]].top}, labels[i]);
        }
        // The G823's fifth and sixth sensors have value fields of their own.
        const G823Fields& g823 = m_display.view.g823;
        // k starts at 4, so with six sensors and six G823 value fields, fields 4 and 5 are
        // cleared; g823.count caps the loop when fewer fields were laid out.
        for (int k = static_cast<int>(kReadings.size()); k < filled && k < g823.count; ++k)
            m_p.fill_rect(g823.value[static_cast<std::size_t>(k)], kSharedResources.silver);
    }

    void station() {
        const std::string_view text = station_label(m_program.build, survey_mode());
        const platform::Rect& st = m_layout[F::Station];
        // The EM family with any label other than "St:" shows a sequence digit in place of the
        // station value.
        const bool sequence = !m_program.build.below_zero() && text != "St:";
        if (sequence) {
            // The sequence digit stands in the label; the station value waits for the next reading.
            const platform::Rect& digit = m_layout[F::SequenceDigit];
            label({st.left - m_program.screen.x(20), digit.top}, text);
            // The digit reads 0 until the next reading writes it.
            label(digit.top_left(), "0");
            return;
        }
        label({st.left - m_program.screen.x(20), st.top}, text);
        // The station value is written only when a data file is open.
        if (file_open()) write(F::Station, station_text(m_program.derived.current_station));
    }

    void gps_block() {
        const bool portrait = m_program.screen.portrait();
        // With GPS disabled, the placeholder text takes one field in portrait and two in
        // landscape, and nothing else is drawn.
        if (m_program.settings.gps_enabled != 1) {
            if (portrait) {
                write(F::Latitude, kPortraitGpsDisabled);
            } else {
                write(F::Latitude, kLandscapeGpsDisabledLatitude);
                write(F::Longitude, kLandscapeGpsDisabledLongitude);
            }
            return;
        }
        for (F field : {F::Quality, F::FirstFix, F::SecondFix}) fill(field);
        write(F::GpsCount, gps_count_text(m_program.counters.gps_records));
        for (F field : {F::Dop, F::Satellites}) fill(field);
        // North, east, latitude and longitude are cleared in landscape or on larger screens; a
        // smaller portrait screen leaves them undrawn.
        if (!portrait || m_program.screen.screen_class == ScreenClass::Larger) {
            for (F field : {F::North, F::Latitude, F::East, F::Longitude}) fill(field);
        }
    }

    void speed_block() {
        // With the bar off, both speed fields are blanked and no labels are drawn.
        if (!m_display.view.drawing.speed_bar_on) {
            fill(F::Speed);
            fill(F::SpeedMaximum);
            return;
        }
        // The bar's zero label sits at the profile's left edge x0, on the row of the maximum
        // field.
        label({m_display.layout.profile.x0, m_layout[F::SpeedMaximum].top}, "0");
        write(F::SpeedMaximum, speed_maximum_text(m_program.settings.speed_max));
        write(F::Speed, speed_text(m_display.view.drawing.speed, unit_system(m_program.settings.units),
                                   m_program.settings.speed_units));
    }

    Painter& m_p;
    const ProgramState& m_program;
    const DisplayState& m_display;
    const StatusLayout& m_layout;
};

}  // namespace

void write_field(Painter& p, const StatusLayout& layout, StatusField field, std::string_view text,
                 const platform::Font* font, const platform::Brush& background) {
    // The overload looks up the field's rectangle and writes into it, so both forms draw the same
    // way.
    write_field(p, layout[field], text, font, background);
}

void write_field(Painter& p, const platform::Rect& r, std::string_view text, const platform::Font* font,
                 const platform::Brush& background) {
    p.save();
    // The fill comes first, so a shorter text leaves no tail of the previous one; passing r clips
    // the text to the field.
    p.fill_rect(r, background);
    p.set_font(font);
    p.set_text_color(platform::colors::black);
    p.draw_text(r.top_left(), text, r);
    p.restore();
}

const platform::Font* status_field_font(const LoggingFonts& fonts, StatusField field) {
    // A linear search over the eleven bold fields.
    return std::find(kBoldFields.begin(), kBoldFields.end(), field) != kBoldFields.end() ? fonts.bold : fonts.normal;
}

void paint_status_line(Painter& p, const ProgramState& program, const DisplayState& display) {
    p.save();
    // save and restore keep the painter's font, pen and colour changes from reaching the caller.
    StatusPainter(p, program, display).paint();
    p.restore();
}

}  // namespace zel
