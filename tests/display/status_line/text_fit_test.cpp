#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "display/layout/logging_layout.h"
#include "display/logging_screen/logging_drawing.h"
#include "display/logging_screen/status_painting.h"
#include "display/status_line/status_fields.h"
#include "display/status_line/status_texts.h"
#include "core/catalogue/catalogue.h"
#include "gps/fix/fix_indicator.h"
#include "instruments/em61mk2/em61mk2_reading.h"
#include "instruments/f3/f3_reading.h"
#include "instruments/family/reading_steps.h"
#include "instruments/ferex/ferex_reading.h"
#include "platform/gfx/font_library.h"

namespace zel {
namespace {

using F = StatusField;

constexpr BuildConfig kBuilds[] = {kGrad601Build, kEm61Mk2Build, kEm61Mk2V1Build, kEm61Mk2V2Build, kEm61Mk2BluBuild,
                                   kEm61Build,    kEm61F3Build,  kG823Build,      kFerexBuild,     kEm31Build,
                                   kEm38BBuild,   kEm38DdBuild,  kEm38Build,      kEm34Build,      kIce31Build,
                                   kEm38Mk2Build};

// Every orientation of every screen class.
constexpr platform::Size kClients[] = {{240, 320}, {320, 240}, {480, 640}, {640, 480}, {480, 800}, {800, 480}};

std::string screen_name(platform::Size client) {
    return std::to_string(client.width) + "x" + std::to_string(client.height);
}

// The text's rightmost inked column plus one: what a field must hold so that no pixel of it is
// lost. The advance width overstates it by the last glyph's right bearing.
int ink_width(const platform::Font& font, std::string_view text) {
    int pen = 0;
    int right = 0;
    for (char c : text) {
        const platform::Glyph& g = font.glyph(static_cast<unsigned char>(c));
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                if (g.mask[static_cast<std::size_t>(y * g.width + x)] != 0)
                    right = std::max(right, pen + g.left + x + 1);
            }
        }
        pen += g.advance;
    }
    return right;
}

struct FieldTexts {
    F field;
    std::string_view name;
    std::vector<std::string> texts;
};

// The longest texts each field shows, from the same formatting the repaint uses.
std::vector<FieldTexts> longest_texts(const ScreenMeasurements& m) {
    const Orientation o = m.orientation;
    std::vector<FieldTexts> fields = {
        {F::MapScale, "map scale", {}},
        {F::BatteryPercent, "battery", {battery_percent_text(100)}},
        {F::RunState, "run state", {}},
        {F::InstrumentBattery, "instrument battery",
         {instrument_battery_text(99.99f), std::string(kInstrumentBatteryBlank)}},
        {F::SurveyMode, "survey mode", {}},
        // The name the program proposes: month, day and hour, and a letter.
        {F::FileName, "file name", {file_name_text("123123W")}},
        {F::Quality, "fix quality", {}},
        {F::Dop, "DOP", {dop_text(9.9f), dop_text(99.0f)}},
        {F::Zone, "zone", {zone_text(60)}},
        {F::GpsCount, "GPS count", {gps_count_text(999999)}},
        {F::Satellites, "satellites", {satellites_text(99)}},
        {F::SpeedMaximum, "speed maximum", {speed_maximum_text(99.99f)}},
        {F::Speed, "speed", {}},
        {F::Latitude, "latitude", {}},
        {F::Longitude, "longitude", {}},
    };
    auto add = [&fields](F field, std::string text) {
        for (FieldTexts& f : fields) {
            if (f.field == field) f.texts.push_back(std::move(text));
        }
    };
    for (RunState s : {RunState::Monitor, RunState::StandBy, RunState::Logging})
        add(F::RunState, std::string(run_state_text(s, o)));
    for (int mode : {0, 1, 2}) add(F::SurveyMode, std::string(survey_mode_letter(mode)));
    for (char c : std::string("0123456789?")) add(F::Quality, std::string(quality_text(c)));
    for (UnitSystem u : {UnitSystem::Metric, UnitSystem::Feet}) {
        add(F::MapScale, map_scale_text(99999, u, o));
        for (int unit : {0, 1, 2, 3}) add(F::Speed, speed_text(27.0f, u, unit));
    }
    if (m.portrait()) {
        add(F::Latitude, std::string(kPortraitGpsDisabled));
    } else {
        add(F::Latitude, std::string(kLandscapeGpsDisabledLatitude));
        add(F::Longitude, std::string(kLandscapeGpsDisabledLongitude));
    }
    return fields;
}

// The longest texts a build writes into its reading fields: each value format filled to its width
// with a sign, through the family's own formatting, and the words and range texts the EM meters
// show there. The G823 is not here: its value and signal fields are measured from their own
// longest texts when a run lays them out.
std::vector<std::string> reading_texts(const BuildConfig& build) {
    const std::vector<std::string> em_words = {em_value_text(-9999.99f), "Horizontal", "Vertical", "Conductivity",
                                               "Inphase"};
    std::vector<std::string> texts;
    switch (build.type) {
    case InstrumentType::Grad601: texts = {reading_field_text(-99999.99f)}; break;
    case InstrumentType::Em61Mk2:
    case InstrumentType::Em61: texts = {em61_value_text(-99999.9f), f3_count_text(-999999), "MARKER"}; break;
    case InstrumentType::Ferex: texts = {ferex_reading_text(-999999.999)}; break;
    case InstrumentType::Em38B:
        texts = em_words;
        texts.emplace_back("G 1000 / 1000");  // "G %-4d / %-4d": both ranges high
        break;
    case InstrumentType::Em38:
        texts = em_words;
        texts.emplace_back("G10000");  // "G%-4d": the high range, ten times
        break;
    case InstrumentType::Em31:
    case InstrumentType::Em38Dd:
    case InstrumentType::Em34_3:
    case InstrumentType::Ice31:
        texts = em_words;
        texts.emplace_back("G 1000");  // "G %-4d": the highest range
        break;
    case InstrumentType::Em38Mk2: texts = {em_value_text(-9999.99f)}; break;
    default: break;
    }
    return texts;
}

// Cuts the layouts keep, each with its reason; the test fails when one no longer happens, so the
// list stays true. Keys name the face asked for, the screen and the text; every build shows them
// alike. "MS Sans Serif" is what the program asks for (its bitmap strikes, DejaVu Sans at other
// heights and in bold); DejaVu Sans alone is what a machine without fonts-wine draws in.
const std::map<std::string, std::string_view> kKnownCuts = {
    {"MS Sans Serif 320x240 GPS count \"999999\"",
     "six digits take 36 px in MS Sans Serif; the row leaves the count 35 right of the fix letters, "
     "so a sixth digit (past 99999 GPS records) loses its last column"},
    {"MS Sans Serif 480x640 GPS count \"999999\"",
     "MS Sans Serif has no 26 px strike; six digits take 82 px in DejaVu Sans there, the field 61"},
    {"MS Sans Serif 640x480 GPS count \"999999\"", "as on 480x640"},
    {"MS Sans Serif 480x800 GPS count \"999999\"", "as on 480x640"},
    {"MS Sans Serif 640x480 overlap map scale / battery",
     "the landscape top row holds \"Sc:99999 m\" and the battery sized by \"999%\" in bold with its margin; "
     "at 26 px, where DejaVu Sans stands in, they share a few pixels in map view"},
    {"MS Sans Serif 640x480 overlap run state / instrument battery",
     "\"Stand By\" and \"B:99.99V\" in DejaVu Sans at 26 px are wider together than the landscape column"},
    {"DejaVu Sans 320x240 overlap map scale / battery", "as on 640x480, DejaVu Sans being wider at 13 px too"},
    {"DejaVu Sans 640x480 overlap map scale / battery", "as in MS Sans Serif"},
    {"DejaVu Sans 320x240 overlap run state / instrument battery",
     "\"Stand By\" and \"B:99.99V\" in DejaVu Sans are wider together than the landscape column"},
    {"DejaVu Sans 640x480 overlap run state / instrument battery", "as on 320x240"},
    {"MS Sans Serif 240x320 file name \"F:123123W\"",
     "the portrait top row leaves the name what run state, survey mode, instrument battery, map scale and "
     "battery do not take: \"F:\" and five or six characters, fewer with the battery sized in bold"},
    {"MS Sans Serif 480x640 file name \"F:123123W\"", "as on 240x320, in DejaVu Sans at 26 px"},
    {"MS Sans Serif 480x800 file name \"F:123123W\"", "as on 480x640"},
    {"DejaVu Sans 240x320 file name \"F:123123W\"", "as in MS Sans Serif, DejaVu Sans being wider"},
    {"DejaVu Sans 480x640 file name \"F:123123W\"", "as in MS Sans Serif"},
    {"DejaVu Sans 480x800 file name \"F:123123W\"", "as in MS Sans Serif"},
    {"DejaVu Sans 240x320 GPS count \"999999\"", "six digits take 41 px in DejaVu Sans, the field 38"},
    {"DejaVu Sans 320x240 GPS count \"999999\"", "as on 240x320, the field 35"},
    {"DejaVu Sans 480x640 GPS count \"999999\"", "82 px in DejaVu Sans at 26 px, the field 61"},
    {"DejaVu Sans 640x480 GPS count \"999999\"", "as on 480x640"},
    {"DejaVu Sans 480x800 GPS count \"999999\"", "as on 480x640"},
    {"MS Sans Serif 240x320 reading \"G 1000 / 1000\"",
     "the EM38B's two ranges, thirteen characters in bold, in a reading field laid out for a ten-character "
     "value; the second range loses its last digits when both ranges are high"},
    {"MS Sans Serif 320x240 reading \"G 1000 / 1000\"", "as on 240x320"},
    {"MS Sans Serif 480x640 reading \"G 1000 / 1000\"", "as on 240x320"},
    {"MS Sans Serif 480x800 reading \"G 1000 / 1000\"", "as on 240x320"},
    {"DejaVu Sans 240x320 reading \"G 1000 / 1000\"", "as in MS Sans Serif"},
    {"DejaVu Sans 320x240 reading \"G 1000 / 1000\"", "as in MS Sans Serif"},
    {"DejaVu Sans 480x640 reading \"G 1000 / 1000\"", "as in MS Sans Serif"},
    {"DejaVu Sans 480x800 reading \"G 1000 / 1000\"", "as in MS Sans Serif"},
};


// Adds what is cut with the faces the program takes for `family` to `cuts`, with the first build
// it was found in.
void collect_cuts(platform::FontLibrary& library, std::string_view family, std::map<std::string, std::string>& cuts) {
    for (platform::Size client : kClients) {
        const ScreenMeasurements m = measure_screen(client);
        const FontHeights heights = font_heights(m);
        LoggingFonts fonts;
        fonts.normal = library.font({std::string(family), heights.normal, 400}).font;
        fonts.bold = library.font({std::string(family), heights.bold, 700}).font;
        ASSERT_TRUE(fonts.normal && fonts.bold);
        const LoggingLayout layout = logging_layout(m);
        const auto fields = longest_texts(m);
        for (const BuildConfig& build : kBuilds) {
            const std::string build_name =
                "type " + std::to_string(type_number(build.type)) + " variant " + std::to_string(build.em61mk2_variant);
            auto cut = [&](const std::string& what) {
                cuts.try_emplace(std::string(family) + " " + screen_name(client) + " " + what, build_name);
            };
            const StatusLayout s = status_layout(m, layout, build, text_measure(*fonts.normal, *fonts.bold,
                                                                                 fonts.normal->metrics().height));
            for (const FieldTexts& f : fields) {
                const platform::Font* font = status_field_font(fonts, f.field);
                for (const std::string& text : f.texts) {
                    if (ink_width(*font, text) > s[f.field].width()) cut(std::string(f.name) + " \"" + text + "\"");
                }
            }
            // The top rows' fields show together; one's background laid over a neighbour on its row cuts
            // the neighbour's text (the fills run a few pixels into the row below by design).
            constexpr std::pair<F, std::string_view> kTopRow[] = {
                {F::MapScale, "map scale"},     {F::BatteryPercent, "battery"},       {F::RunState, "run state"},
                {F::InstrumentBattery, "instrument battery"}, {F::SurveyMode, "survey mode"},
                {F::FileName, "file name"},     {F::Dipole, "dipole"}};
            for (std::size_t i = 0; i < std::size(kTopRow); ++i) {
                for (std::size_t j = i + 1; j < std::size(kTopRow); ++j) {
                    const platform::Rect& one = s[kTopRow[i].first];
                    const platform::Rect& other = s[kTopRow[j].first];
                    if (one.top == other.top && !one.intersected(other).empty())
                        cut("overlap " + std::string(kTopRow[i].second) + " / " + std::string(kTopRow[j].second));
                }
            }
            // Labels are drawn unclipped in the normal font, a reading label from the column's left
            // edge and the line and station labels 20 units left of their fields; the field's
            // background covers whatever reaches into it.
            std::vector<std::pair<std::string_view, int>> labels = {
                {kLineLabel, m.x(20)}, {station_label(build, 0), m.x(20)}, {station_label(build, 1), m.x(20)}};
            for (int type : {0, kEm61Mk2TypeMineLabF3}) {
                for (bool second_coil : {false, true}) {
                    const auto texts = reading_labels(build, type, second_coil);
                    for (std::size_t i = 0; i < texts.size(); ++i) {
                        const F reading = static_cast<F>(static_cast<int>(F::Reading1) + static_cast<int>(i));
                        labels.emplace_back(texts[i], s[reading].left - s.x1);
                    }
                }
            }
            for (const auto& [label, room] : labels) {
                if (ink_width(*fonts.normal, label) > room) cut("label \"" + std::string(label) + "\"");
            }
            for (const std::string& text : reading_texts(build)) {
                for (F reading : {F::Reading1, F::Reading2, F::Reading3, F::Reading4}) {
                    if (ink_width(*status_field_font(fonts, reading), text) > s[reading].width())
                        cut("reading \"" + text + "\"");
                }
            }
        }
    }
}

// Every status-line text and reading label at its longest value, drawn in the font the repaint
// draws it in, against the room the layout gives it: every model, both orientations, every screen
// class, in the faces the program takes and in the fallback. A text is cut when a pixel of its ink
// falls outside that room.
TEST(TextFit, StatusLineTextsFitTheirFields) {
    std::string error;
    auto library = platform::FontLibrary::open(error);
    ASSERT_TRUE(library) << error;
    std::map<std::string, std::string> cuts;  // what is cut, and the first build it was found in
    for (std::string_view family : {"MS Sans Serif", "DejaVu Sans"}) collect_cuts(*library, family, cuts);
    for (const auto& [what, build] : cuts)
        EXPECT_TRUE(kKnownCuts.contains(what)) << "cut: " << what << " (first in " << build << ")";
    for (const auto& [what, reason] : kKnownCuts) EXPECT_TRUE(cuts.contains(what)) << "no longer cut: " << what;
}

}  // namespace
}  // namespace zel
