#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/layout/logging_layout.h"
#include "display/logging_screen/logging_drawing.h"
#include "display/logging_screen/status_painting.h"
#include "display/status_line/status_fields.h"
#include "display/status_line/status_texts.h"
#include "gps/fix/fix_indicator.h"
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

// The longest text each field shows, from the same formatting the repaint uses.
std::map<F, std::vector<std::string>> longest_texts(const ScreenMeasurements& m) {
    std::map<F, std::vector<std::string>> texts;
    const Orientation o = m.orientation;
    texts[F::BatteryPercent] = {battery_percent_text(100)};
    for (RunState s : {RunState::Monitor, RunState::StandBy, RunState::Logging})
        texts[F::RunState].emplace_back(run_state_text(s, o));
    texts[F::InstrumentBattery] = {instrument_battery_text(99.99f)};
    for (int mode : {0, 1, 2}) texts[F::SurveyMode].emplace_back(survey_mode_letter(mode));
    for (char c : std::string("0123456789?")) texts[F::Quality].emplace_back(quality_text(c));
    texts[F::Dop] = {dop_text(9.9f), dop_text(99.0f)};
    texts[F::Zone] = {zone_text(60)};
    texts[F::GpsCount] = {gps_count_text(999999)};
    texts[F::Satellites] = {satellites_text(99)};
    texts[F::SpeedMaximum] = {speed_maximum_text(99.99f)};
    for (UnitSystem u : {UnitSystem::Metric, UnitSystem::Feet}) {
        texts[F::MapScale].push_back(map_scale_text(99999, u, o));
        for (int unit : {0, 1, 2, 3}) texts[F::Speed].push_back(speed_text(27.0f, u, unit));
    }
    return texts;
}

// Cuts that the present layouts cannot avoid with any installed face, each with its reason;
// the test fails when one of them no longer happens, so the list stays true.
const std::set<std::string> kKnownCuts = {};

// Every status-line text and reading label at its longest value, drawn in the font the repaint
// draws it in, against the field the layout gives it: every model, both orientations, every
// screen class.
TEST(TextFit, StatusLineTextsFitTheirFields) {
    std::string error;
    auto library = platform::FontLibrary::open(error);
    ASSERT_TRUE(library) << error;
    std::set<std::string> cuts;
    for (platform::Size client : kClients) {
        const ScreenMeasurements m = measure_screen(client);
        const FontHeights heights = font_heights(m);
        LoggingFonts fonts;
        fonts.normal = library->font({"MS Sans Serif", heights.normal, 400}).font;
        fonts.bold = library->font({"MS Sans Serif", heights.bold, 700}).font;
        ASSERT_TRUE(fonts.normal && fonts.bold);
        const LoggingLayout layout = logging_layout(m);
        const auto texts = longest_texts(m);
        for (const BuildConfig& build : kBuilds) {
            const std::string where = screen_name(client) + " type " + std::to_string(type_number(build.type)) +
                                      " variant " + std::to_string(build.em61mk2_variant);
            const StatusLayout s = status_layout(m, layout, build, text_measure(*fonts.normal, *fonts.bold,
                                                                                 fonts.normal->metrics().height));
            for (const auto& [field, values] : texts) {
                const platform::Font* font = status_field_font(fonts, field);
                for (const std::string& text : values) {
                    if (font->text_width(text) > s[field].width())
                        cuts.insert(where + " field " + std::to_string(static_cast<int>(field)) + " \"" + text + "\"");
                }
            }
            // Reading labels are drawn 12 units left of their field, whose background cuts them.
            for (int type : {0, 1, 2, 3}) {
                for (bool second_coil : {false, true}) {
                    const auto labels = reading_labels(build, type, second_coil);
                    for (std::size_t i = 0; i < labels.size(); ++i) {
                        if (!labels[i].empty() && fonts.normal->text_width(labels[i]) > m.x(12))
                            cuts.insert(where + " label \"" + std::string(labels[i]) + "\"");
                    }
                }
            }
        }
    }
    for (const std::string& cut : cuts) EXPECT_TRUE(kKnownCuts.contains(cut)) << "cut: " << cut;
    for (const std::string& known : kKnownCuts) EXPECT_TRUE(cuts.contains(known)) << "no longer cut: " << known;
}

}  // namespace
}  // namespace zel
