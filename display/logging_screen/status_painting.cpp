#include "display/logging_screen/status_painting.h"

#include <algorithm>
#include <array>

#include "app/app_state.h"
#include "core/catalogue/catalogue.h"
#include "display/profile/profile_resources.h"
#include "display/status_line/status_texts.h"

namespace zel {

namespace {

using platform::Painter;
using platform::Point;
using F = StatusField;

constexpr std::array kBoldFields{F::BatteryPercent, F::SurveyMode, F::Dipole,   F::Reading1, F::Reading2,
                                 F::Reading3,       F::Reading4,   F::Line,     F::Station,  F::Marker,
                                 F::Message};

// Everything one repaint needs, so each step reads as the sentence it implements.
class StatusPainter {
public:
    StatusPainter(Painter& p, const AppState& app) : m_p(p), m_app(app), m_layout(app.view.status) {}

    void write(F field, std::string_view text) {
        write_field(m_p, m_layout, field, text, status_field_font(m_app.view.drawing.fonts, field),
                    kSharedResources.silver);
    }
    void fill(F field) { m_p.fill_rect(m_layout[field], kSharedResources.silver); }
    // Labels are drawn unclipped and unfilled, in the normal font.
    void label(Point at, std::string_view text) {
        m_p.set_font(m_app.view.drawing.fonts.normal);
        m_p.draw_text(at, text);
    }
    void label_left_of(F field, int distance, std::string_view text) {
        label({m_layout[field].left - m_app.screen.x(distance), m_layout[field].top}, text);
    }

    void paint() {
        m_p.set_text_color(platform::colors::black);
        if (m_app.view.mode == ViewMode::Map) {
            write(F::MapScale, map_scale_text(m_app.settings.map_scale, unit_system(m_app.settings.units),
                                              m_app.screen.orientation));
        }
        write(F::BatteryPercent, battery_percent_text(100));
        write(F::RunState, run_state_text(m_app.run_status.state, m_app.screen.orientation));
        instrument_battery();
        if (file_open()) write(F::FileName, file_name_text(m_app.data_file.path().filename().string()));
        if (instrument_enabled()) instrument_block();
        gps_block();
        speed_block();
    }

private:
    bool instrument_enabled() const { return m_app.settings.instrument_enabled == 1; }
    bool file_open() const { return m_app.data_file.is_open(); }
    int survey_mode() const { return m_app.derived.working_survey_mode; }

    // Instruments that report their battery get the field cleared here; the others show a
    // blank label in its place.
    void instrument_battery() {
        if (!instrument_enabled() || !m_app.build.below_zero()) return;
        const InstrumentType t = m_app.build.type;
        const bool reports = t == InstrumentType::G823 || t == InstrumentType::Grad601 || t == InstrumentType::Ferex ||
                             is_minelab_f3(m_app.build, m_app.settings.em61mk2_type);
        if (reports)
            fill(F::InstrumentBattery);
        else
            write(F::InstrumentBattery, kInstrumentBatteryBlank);
    }

    void instrument_block() {
        write(F::SurveyMode, survey_mode_letter(survey_mode()));
        reading_fields();
        label_left_of(F::Line, 20, kLineLabel);
        if (file_open()) write(F::Line, m_app.settings.line_name);
        station();
        write(F::Marker, " ");
    }

    void reading_fields() {
        constexpr std::array kReadings{F::Reading1, F::Reading2, F::Reading3, F::Reading4};
        const auto labels = reading_labels(m_app.build, m_app.settings.em61mk2_type, m_app.settings.dipole_mode == 2);
        int filled = 0;
        if (m_app.build.type == InstrumentType::Grad601) filled = std::max(2, m_app.settings.sensors);
        if (m_app.build.type == InstrumentType::G823) filled = m_app.settings.sensors;
        for (std::size_t i = 0; i < kReadings.size(); ++i) {
            const bool labelled = !labels[i].empty();
            if (labelled || static_cast<int>(i) < filled) fill(kReadings[i]);
            if (labelled) label_left_of(kReadings[i], 12, labels[i]);
        }
    }

    void station() {
        const std::string_view text = station_label(m_app.build, survey_mode());
        const platform::Rect& st = m_layout[F::Station];
        const bool sequence = !m_app.build.below_zero() && text != "St:";
        if (sequence) {
            // The sequence digit stands in the label; the station value waits for the next reading.
            const platform::Rect& digit = m_layout[F::SequenceDigit];
            label({st.left - m_app.screen.x(20), digit.top}, text);
            label(digit.top_left(), "0");
            return;
        }
        label({st.left - m_app.screen.x(20), st.top}, text);
        if (file_open()) write(F::Station, station_text(m_app.derived.current_station));
    }

    void gps_block() {
        const bool portrait = m_app.screen.portrait();
        if (m_app.settings.gps_enabled != 1) {
            if (portrait) {
                write(F::Latitude, kPortraitGpsDisabled);
            } else {
                write(F::Latitude, kLandscapeGpsDisabledLatitude);
                write(F::Longitude, kLandscapeGpsDisabledLongitude);
            }
            return;
        }
        for (F field : {F::Quality, F::FirstFix, F::SecondFix}) fill(field);
        write(F::GpsCount, gps_count_text(m_app.gps.record_counter));
        for (F field : {F::Dop, F::Satellites}) fill(field);
        if (!portrait || m_app.screen.screen_class == ScreenClass::Larger) {
            for (F field : {F::North, F::Latitude, F::East, F::Longitude}) fill(field);
        }
    }

    void speed_block() {
        if (!m_app.view.drawing.speed_bar_on) {
            fill(F::Speed);
            fill(F::SpeedMaximum);
            return;
        }
        label({m_app.layout.profile.x0, m_layout[F::SpeedMaximum].top}, "0");
        write(F::SpeedMaximum, speed_maximum_text(m_app.settings.speed_max));
        write(F::Speed, speed_text(m_app.view.drawing.speed, unit_system(m_app.settings.units),
                                   m_app.settings.speed_units));
    }

    Painter& m_p;
    const AppState& m_app;
    const StatusLayout& m_layout;
};

}  // namespace

void write_field(Painter& p, const StatusLayout& layout, StatusField field, std::string_view text,
                 const platform::Font* font, const platform::Brush& background) {
    const platform::Rect& r = layout[field];
    p.save();
    p.fill_rect(r, background);
    p.set_font(font);
    p.set_text_color(platform::colors::black);
    p.draw_text(r.top_left(), text, r);
    p.restore();
}

const platform::Font* status_field_font(const LoggingFonts& fonts, StatusField field) {
    return std::find(kBoldFields.begin(), kBoldFields.end(), field) != kBoldFields.end() ? fonts.bold : fonts.normal;
}

void paint_status_line(Painter& p, const AppState& app) {
    p.save();
    StatusPainter(p, app).paint();
    p.restore();
}

}  // namespace zel
