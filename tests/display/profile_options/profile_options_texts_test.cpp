/*
 * Tests the texts of the profile options dialog: how many channel rows each instrument family
 * gets, the button labels and long channel names, which may differ by orientation, the combo box
 * each family has with its label and entries, and the ten-line help text. Expected strings are
 * exact, including leading spaces.
 */
#include <gtest/gtest.h>

#include "display/profile_options/profile_options_texts.h"
#include "tests/app/startup/program_fixture.h"

namespace zel {
namespace {

using T = InstrumentType;
constexpr Orientation P = Orientation::Portrait;
constexpr Orientation L = Orientation::Landscape;

TEST(ProfileOptionsTexts, RowsLabelsAndNamesFollowTheInstrumentFamily) {
    struct Case {
        T type;
        Orientation orientation;
        std::vector<std::string> labels;
        std::string last_name;
        OptionsCombo combo;
    } cases[] = {
        {T::Grad601, P, {" G1", " G2"}, "Sensor #2", OptionsCombo::None},
        {T::Ferex, L, {"Unit 1", "Unit 2", "Unit 3", "Unit 4"}, "Sensor #4", OptionsCombo::None},
        {T::G823, P, {"#1", "#2", "#3", "#4", "#5", "#6"}, "Sensor #6", OptionsCombo::None},
        {T::Em61, P, {"ChT", "ChB"}, "Channel B", OptionsCombo::Amplitude},
        {T::Em61Mk2, P, {"Ch1", "Ch2", "Ch3", "Ch4"}, "Channel 4/T", OptionsCombo::Amplitude},
        {T::Em61Mk2, L, {"Ch1", "Ch2", "Ch3", "Ch4/T"}, "Channel 4/T", OptionsCombo::Amplitude},
        {T::Em31, P, {"C/V", "C/H", "I/V", "I/H"}, "Inphase/Hor", OptionsCombo::GridLines},
        {T::Em38Mk2, P,
         {"C/V/1.0", "C/H/1.0", "I/V/1.0", "I/H/1.0", "C/V/0.5", "C/H/0.5", "I/V/0.5", "I/H/0.5"},
         "Inphase/Hor/.5", OptionsCombo::GridLines},
        {T::Em38Mk2, L,
         {"C/V/1.0", "C/H/1.0", "I/V/1.0", "I/H/1.0", "C/V/0.5", "C/H/0.5", "I/V/0.5", "I/H/0.5"},
         "Inphase/Hor/0.5", OptionsCombo::GridLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(type_number(c.type));
        SCOPED_TRACE(c.orientation == P ? "portrait" : "landscape");
        // The row count must equal the number of labels, and the long name is checked for the last
        // row. In portrait, EM38MK2 shortens "0.5" to ".5", and EM61MK2 labels its fourth button
        // "Ch4/T" only in landscape.
        EXPECT_EQ(options_channel_rows(c.type), static_cast<int>(c.labels.size()));
        EXPECT_EQ(channel_button_labels(c.type, c.orientation), c.labels);
        EXPECT_EQ(channel_long_name(c.type, c.orientation, options_channel_rows(c.type) - 1), c.last_name);
        EXPECT_EQ(options_combo(c.type), c.combo);
    }
    // The first row's long name also depends on orientation: portrait shortens "1.0" to "1".
    EXPECT_EQ(channel_long_name(T::Em38Mk2, P, 0), "Cond/Vert/1");
    EXPECT_EQ(channel_long_name(T::Em38Mk2, L, 0), "Cond/Vert/1.0");
    EXPECT_EQ(channel_long_name(T::Em61, P, 0), "Channel T");
}

TEST(ProfileOptionsTexts, ListEntriesDependOnFamilyAndOrientation) {
    using Entries = std::vector<std::string_view>;
    // Portrait entries are short and landscape adds "Profiles". A family without a combo gives no
    // entries and an empty label.
    EXPECT_EQ(combo_entries(T::Em61, P), (Entries{"Linear", "Compressed"}));
    EXPECT_EQ(combo_entries(T::Em61Mk2, L), (Entries{"Linear Profiles", "Compressed Profiles"}));
    EXPECT_EQ(combo_entries(T::Em38, P), (Entries{"Conductivity", "Inphase"}));
    EXPECT_TRUE(combo_entries(T::G823, P).empty());
    EXPECT_EQ(combo_label(T::Em61), "Amplitude");
    EXPECT_EQ(combo_label(T::Em38Mk2), "Grid Lines");
    EXPECT_EQ(combo_label(T::Ferex), "");
}

// Ten lines joined by CR LF; the landscape GRAD601 gets the EM61 family's texts.
TEST(ProfileOptionsTexts, HelpTextByOrientationAndFamily) {
    struct Case {
        T type;
        Orientation orientation;
        const char* first;
        const char* second;
        const char* last;
    } cases[] = {
        {T::Grad601, P, "   ", "To select Sensor", "    "},
        {T::Grad601, L, "To select Amplitude in combo box", "    press A or use Tab and Enter.",
         "    or use Up or Down keys and Enter"},
        {T::Em61, P, "To select Amplitude", "    press A or Tab & Enter", "    or Up/Down and Enter"},
        {T::Em31, P, "To select Grid Lines", "    press A or Tab & Enter", "    or Up/Down and Enter"},
        {T::Em38Mk2, L, "To select Grid Lines in combo box", "    press A or use Tab and Enter.",
         "    or use Up or Down keys and Enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(type_number(c.type));
        // crlf_lines splits on CR LF, so one CR LF is appended to end the last line before the
        // count is pinned at ten.
        const std::vector<std::string> lines = test::crlf_lines(options_help_text(c.type, c.orientation) + "\r\n");
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], c.second);
        EXPECT_EQ(lines[9], c.last);
    }
    // Line five of the portrait help differs between EM61MK2 and Em34_3.
    EXPECT_EQ(test::crlf_lines(options_help_text(T::Em61Mk2, P) + "\r\n")[4], "To sel. OK/Cancel/Help");
    EXPECT_EQ(test::crlf_lines(options_help_text(T::Em34_3, P) + "\r\n")[4], "To use OK/Cancel/Help");
}

}  // namespace
}  // namespace zel
