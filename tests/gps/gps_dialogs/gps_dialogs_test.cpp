/*
 * Runs the four GPS setup dialogs (port setup, warning mask, display coordinates, ASCII file
 * parameters) through run_gps_setup_dialog and checks what they show and what they store. run
 * blocks until the dialog ends, so each test first arms a callback with on_next_timer. The
 * callback reads controls, picks entries or types text, and then either ends the dialog with 0 or
 * presses OK, which makes run return 1. Afterwards the tests compare app->settings, the session
 * fields and the settings file, whose bytes and reloaded values come from settings_bytes and
 * loaded. The last tests check that templates and texts fit each screen and that the painted
 * dialogs match golden pictures.
 */
#include "app/commands/dialog_frame.h"
#include "gps/gps_dialogs/gps_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gps/gps_dialogs/gps_dialog_templates.h"
#include "tests/instruments/setup_dialogs/setup_dialog_fixture.h"
#include "tests/support/clipped_texts.h"

namespace zel::test {
namespace {

using platform::Window;

// A GPS dialog over the headless 240x320 screen, with the settings file in a temporary root.
class GpsDialogTest : public SetupDialogTest {
protected:
    // The result is the dialog's end code: 0 when a callback ends it or the operator cancels, and
    // 1 after OK.
    int run(GpsDialog which) { return run_gps_setup_dialog(which, host, *app); }
    // Used to prove that the RTS units list and its label appear only for the total station
    // sentence types.
    bool shown(int id) { return platform::dialog_item(dialog(), id).visible(); }
    // Reads every entry of a list control in order, so a test can compare the whole list at once.
    std::vector<std::string> items_of(int id) {
        Window list = platform::dialog_item(dialog(), id);
        std::vector<std::string> items;
        for (int i = 0; i < platform::item_count(list); ++i) items.push_back(platform::item_text(list, i));
        return items;
    }
    // Sets the selection index straight on the control, without keystrokes.
    void choose(int id, int index) { platform::set_selection(platform::dialog_item(dialog(), id), index); }
    // Enter sent to the dialog counts as OK, and every test that uses it expects run to return 1.
    void press_ok() { dialog().send(platform::msg::key_down, platform::key::enter); }
    // Keys pressed while the dialog runs, handled before the test looks again.
    void operate(std::string_view script) {
        keys(script);
        screen->pump();
    }

    // The callback pumps first so the dialog has painted, then copies the framebuffer and ends the
    // dialog with 0 so nothing is stored. run returns only after that, so the picture is filled by
    // the time it is returned.
    platform::Bitmap picture_of(GpsDialog which) {
        platform::Bitmap picture;
        on_next_timer([&] {
            screen->pump();
            picture = screen->framebuffer();
            platform::end_dialog(dialog(), 0);
        });
        run(which);
        return picture;
    }
};

// For example, "gps_port_setup" names tests/gps/gps_dialogs/golden/gps_port_setup.png under the
// source directory.
std::string gps_golden(const char* name) {
    return std::string(ZEL_SOURCE_DIR "/tests/gps/gps_dialogs/golden/") + name + ".png";
}

// GPS Port Setup ---------------------------------------------------------------------------------

TEST_F(GpsDialogTest, PortSetupOpensWithEverySettingSelected) {
    // Every setting gets a value that the dialog must turn into a selection. The port index 17 is
    // listed as "COM18:", data bits 0 as "7", stop bits 1 as "2", display rate 1 as "2 Hz",
    // minimum quality 8 as "RTK 9", and the PDOP 2.25 as "2.2".
    Settings& s = app->settings;
    s.gps_enabled = 0;
    s.gps_sentence_type = 6;
    s.gps_port = 17;
    s.gps_baud_index = 5;
    s.gps_parity = 2;
    s.gps_data_bits = 0;
    s.gps_stop_bits = 1;
    s.max_gps_display = 1;
    s.gps_warning = 0;
    s.gps_min_quality = 8;
    s.max_pdop = 2.25f;
    s.min_satellites = 12;
    app->session.quality_match = 1;
    std::vector<std::string> texts;
    bool rts_shown = true;
    on_next_timer([&] {
        for (int id : {gps_port_id::enabled, gps_port_id::sentence_type, gps_port_id::port, gps_port_id::baud,
                       gps_port_id::parity, gps_port_id::data_bits, gps_port_id::stop_bits, gps_port_id::max_display,
                       warning_id::warning, warning_id::quality, warning_id::quality_match, warning_id::satellites})
            texts.push_back(selected_text(id));
        texts.push_back(text_of(warning_id::dop));
        texts.push_back(text_of(warning_id::dop_label));
        // Sentence type 6 is not a total station type, so neither the RTS units list nor its label
        // may show.
        rts_shown = shown(gps_port_id::rts_units) || shown(gps_port_id::rts_units_label);
        platform::end_dialog(dialog(), 0);
    });
    // The result is 0 because the callback ended the dialog itself rather than pressing OK.
    EXPECT_EQ(run(GpsDialog::PortSetup), 0);
    const std::vector<std::string> expected{"Disabled", "GGK",   "COM18:", "115200", "Odd",  "7",    "2",
                                            "2 Hz",     "Disabled", "RTK 9", "Equal", "12", "2.2", "DOP"};
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(rts_shown);
}

TEST_F(GpsDialogTest, PortSetupOkStoresEveryChoiceAndWritesTheFile) {
    // Indices are chosen rather than texts. Satellites index 4 is stored as 7 because the list
    // starts at three satellites.
    on_next_timer([&] {
        choose(gps_port_id::enabled, 0);
        choose(gps_port_id::sentence_type, 0);
        choose(gps_port_id::port, 4);
        choose(gps_port_id::baud, 0);
        choose(gps_port_id::parity, 1);
        choose(gps_port_id::data_bits, 0);
        choose(gps_port_id::stop_bits, 1);
        choose(gps_port_id::max_display, 1);
        choose(warning_id::warning, 0);
        choose(warning_id::quality, 3);
        choose(warning_id::quality_match, 1);
        platform::set_dialog_text(dialog(), warning_id::dop, "3.75");
        choose(warning_id::satellites, 4);
        press_ok();
    });
    EXPECT_EQ(run(GpsDialog::PortSetup), 1);
    const Settings& s = app->settings;
    EXPECT_EQ(s.gps_enabled, 0);
    // GPS stays disabled, so the view is left in Profile; only enabling GPS switches it to Map.
    EXPECT_EQ(app->display.view.mode, ViewMode::Profile);
    EXPECT_EQ(s.gps_sentence_type, 0);
    EXPECT_EQ(s.gps_port, 4);
    EXPECT_EQ(s.gps_baud_index, 0);
    EXPECT_EQ(s.gps_parity, 1);
    EXPECT_EQ(s.gps_data_bits, 0);
    EXPECT_EQ(s.gps_stop_bits, 1);
    EXPECT_EQ(s.max_gps_display, 1);
    // OK also refreshes derived values; with these choices the minimum fix interval comes to 410
    // ms.
    EXPECT_EQ(app->derived.min_fix_interval_ms, 410);
    EXPECT_EQ(s.gps_warning, 0);
    EXPECT_EQ(s.gps_min_quality, 3);
    // The quality match choice lands in the session, not in the settings.
    EXPECT_EQ(app->session.quality_match, 1);
    EXPECT_EQ(s.max_pdop, 3.75f);
    EXPECT_EQ(s.min_satellites, 7);
    // The file read back must equal the settings in memory, which shows that OK wrote every stored
    // field.
    EXPECT_EQ(loaded(), s);
}

// Each row: the operator's edits and the lines OK writes differently from the defaults.
TEST_F(GpsDialogTest, EachPortSetupEditWritesItsLinesOfTheSettingsFile) {
    // Each case gives a name, the edits made before OK, and pairs naming a line of the settings
    // file and its new text. Quality match lives in the session, so it writes nothing. RTS units
    // picked under a total station type are dropped once the sentence type returns to GGA. The
    // PDOP is written with six decimals: text that is not a number, and 1e300, which a float
    // cannot hold, both become 0.000000, while 1e10 is written in full.
    const LinesCase cases[] = {
        {"no edit", {}, {}},
        {"GPS disabled", {pick(gps_port_id::enabled, 0)}, {{37, "0"}}},
        {"GGA/GSA", {pick(gps_port_id::sentence_type, 0)}, {{38, "0"}}},
        {"GLL", {pick(gps_port_id::sentence_type, 5)}, {{38, "5"}}},
        {"RTS pGGA in US Feet", {pick(gps_port_id::sentence_type, 7), pick(gps_port_id::rts_units, 1)},
         {{38, "7"}, {77, "1"}}},
        {"RTS Trimble in feet", {pick(gps_port_id::sentence_type, 8), pick(gps_port_id::rts_units, 1)},
         {{38, "8"}, {78, "1"}}},
        {"RTS Trimble units, then GGA again",
         {pick(gps_port_id::sentence_type, 8), pick(gps_port_id::rts_units, 2), pick(gps_port_id::sentence_type, 1)},
         {}},
        {"port COM18:", {pick(gps_port_id::port, 17)}, {{39, "17"}}},
        {"baud rate 115200", {pick(gps_port_id::baud, 5)}, {{40, "5"}}},
        {"7 data bits", {pick(gps_port_id::data_bits, 0)}, {{41, "0"}}},
        {"parity Odd", {pick(gps_port_id::parity, 2)}, {{42, "2"}}},
        {"2 stop bits", {pick(gps_port_id::stop_bits, 1)}, {{43, "1"}}},
        {"2 Hz", {pick(gps_port_id::max_display, 1)}, {{44, "1"}}},
        {"warning disabled", {pick(warning_id::warning, 0)}, {{70, "0"}}},
        {"quality RTK 9", {pick(warning_id::quality, 8)}, {{71, "8"}}},
        {"quality match, which is not kept", {pick(warning_id::quality_match, 1)}, {}},
        {"3 satellites", {pick(warning_id::satellites, 0)}, {{72, "3"}}},
        {"12 satellites", {pick(warning_id::satellites, 9)}, {{72, "12"}}},
        {"PDOP", {type_in(warning_id::dop, "1.5")}, {{73, "1.500000"}}},
        {"PDOP in single precision", {type_in(warning_id::dop, "0.1")}, {{73, "0.100000"}}},
        {"PDOP empty", {type_in(warning_id::dop, "")}, {{73, "0.000000"}}},
        {"PDOP not a number", {type_in(warning_id::dop, "high")}, {{73, "0.000000"}}},
        {"PDOP negative", {type_in(warning_id::dop, "-4")}, {{73, "-4.000000"}}},
        {"PDOP huge", {type_in(warning_id::dop, "1e10")}, {{73, "10000000000.000000"}}},
        {"PDOP beyond a float", {type_in(warning_id::dop, "1e300")}, {{73, "0.000000"}}},
        {"every field",
         {pick(gps_port_id::enabled, 0), pick(gps_port_id::sentence_type, 7), pick(gps_port_id::port, 2),
          pick(gps_port_id::baud, 0), pick(gps_port_id::parity, 1), pick(gps_port_id::data_bits, 0),
          pick(gps_port_id::stop_bits, 1), pick(gps_port_id::rts_units, 1), pick(gps_port_id::max_display, 1),
          pick(warning_id::warning, 0), pick(warning_id::quality, 0), type_in(warning_id::dop, "2.5"),
          pick(warning_id::satellites, 5)},
         {{37, "0"}, {38, "7"}, {39, "2"}, {40, "0"}, {41, "0"}, {42, "1"}, {43, "1"}, {44, "1"}, {70, "0"},
          {71, "0"}, {72, "8"}, {73, "2.500000"}, {77, "1"}}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case, so every case starts from the same settings and file.
        make_app(kGrad601Build);
        // This is the baseline text; changed_lines compares it with the file after OK and keeps
        // only the lines that differ.
        const std::string before = saved_now();
        edit_then_ok(c.edits);
        EXPECT_EQ(run(GpsDialog::PortSetup), 1);
        EXPECT_EQ(changed_lines(before, settings_bytes()), c.lines);
        loaded();  // and it loads back as a sound file
    }
}

TEST_F(GpsDialogTest, PortSetupWithGpsEnabledSwitchesToTheMapView) {
    app->settings.gps_enabled = 0;
    // Set to Profile first so that the switch to Map can be seen.
    app->display.view.mode = ViewMode::Profile;
    keys("\x19\n");  // "GPS " down to "Enabled"
    EXPECT_EQ(run(GpsDialog::PortSetup), 1);
    EXPECT_EQ(app->settings.gps_enabled, 1);
    // Enabling GPS switches the view to the map.
    EXPECT_EQ(app->display.view.mode, ViewMode::Map);
    EXPECT_EQ(loaded().gps_enabled, 1);
}

TEST_F(GpsDialogTest, ChangingNmeaDataShowsTheRtsUnitsOfTheTotalStationsOnly) {
    // The two stations keep separate units, and distinct values show which field feeds each list.
    // The pGGA list has two entries and index 1 reads "US Feet"; the Trimble list has three
    // entries and index 2 reads "US Feet".
    app->settings.rts_pgga_units = 1;
    app->settings.rts_trimble_units = 2;
    struct Seen {
        bool shown;
        std::vector<std::string> items;
        std::string selected;
        std::string warning_label;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        // Both the list and its label must be visible to count as shown; the items and selection
        // are read only then.
        const bool visible = shown(gps_port_id::rts_units) && shown(gps_port_id::rts_units_label);
        seen.push_back({visible, visible ? items_of(gps_port_id::rts_units) : std::vector<std::string>{},
                        visible ? selected_text(gps_port_id::rts_units) : "", text_of(warning_id::warning_label)});
    };
    // From "GGA" down six to "RTS pGGA", one more to "RTS Trimble", then up seven to "GGA" again.
    on_next_timer([&] {
        operate("\t\x19\x19\x19\x19\x19\x19");
        look();
        operate("\x19");
        look();
        operate("\x18\x18\x18\x18\x18\x18\x18");
        look();
        platform::end_dialog(dialog(), 0);
    });
    EXPECT_EQ(run(GpsDialog::PortSetup), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].shown);
    EXPECT_EQ(seen[0].items, (std::vector<std::string>{"m or ft", "US Feet"}));
    EXPECT_EQ(seen[0].selected, "US Feet");
    // Under a total station type the warning labels read "N/A".
    EXPECT_EQ(seen[0].warning_label, "N/A");
    EXPECT_TRUE(seen[1].shown);
    EXPECT_EQ(seen[1].items, (std::vector<std::string>{"meters", "feet", "US Feet"}));
    EXPECT_EQ(seen[1].selected, "US Feet");
    EXPECT_FALSE(seen[2].shown);
    EXPECT_EQ(seen[2].warning_label, "Warning");
    // The sentence type changed only on screen, so the setting keeps the type the dialog opened
    // with.
    EXPECT_EQ(app->settings.gps_sentence_type, 1);  // cancelled
}

TEST_F(GpsDialogTest, PortSetupStoresTheRtsUnitsOfTheChosenTotalStation) {
    on_next_timer([&] {
        operate("\t\x19\x19\x19\x19\x19\x19\x19");  // "RTS Trimble"
        choose(gps_port_id::rts_units, 1);
        press_ok();
    });
    EXPECT_EQ(run(GpsDialog::PortSetup), 1);
    EXPECT_EQ(app->settings.gps_sentence_type, 8);
    EXPECT_EQ(app->settings.rts_trimble_units, 1);
    // Only the Trimble field takes the choice; the pGGA units stay at 0.
    EXPECT_EQ(app->settings.rts_pgga_units, 0);
    EXPECT_EQ(loaded().rts_trimble_units, 1);
}

TEST_F(GpsDialogTest, APdopThatIsNotANumberIsStoredAsZero) {
    on_next_timer([&] {
        // Text that does not parse as a number is stored as 0.
        platform::set_dialog_text(dialog(), warning_id::dop, "abc");
        press_ok();
    });
    EXPECT_EQ(run(GpsDialog::WarningMask), 1);
    EXPECT_EQ(app->settings.max_pdop, 0.0f);
    EXPECT_EQ(loaded().max_pdop, 0.0f);
}

TEST_F(GpsDialogTest, CancelStoresNothingAndLeavesTheFileAlone) {
    // Saved first so the file exists and its bytes can be compared after each cancel.
    ASSERT_TRUE(app->settings_file->save(app->settings));
    const std::string file_before = settings_bytes();
    const Settings before = app->settings;
    for (GpsDialog which :
         {GpsDialog::PortSetup, GpsDialog::WarningMask, GpsDialog::Coordinates, GpsDialog::AsciiFile}) {
        SCOPED_TRACE(static_cast<int>(which));
        // Whatever the script's keys change on screen, an end code of 0 must leave the settings,
        // session fields and file as they were.
        keys("\x19\x19\t\x19\x1b");
        EXPECT_EQ(run(which), 0);
        EXPECT_EQ(app->settings, before);
        // The session fields are checked as well, because quality match and the ASCII coordinates
        // type are not part of Settings.
        EXPECT_EQ(app->session.quality_match, 0);
        EXPECT_EQ(app->session.ascii_coordinates_type, 0);
        EXPECT_EQ(settings_bytes(), file_before);
    }
}

// GPS Warning Mask -------------------------------------------------------------------------------

TEST_F(GpsDialogTest, WarningMaskStoresItsFiveFields) {
    // Sentence type 4 makes the DOP label read "Quality in m", the long form.
    app->settings.gps_sentence_type = 4;
    std::vector<std::string> match_texts;
    std::string dop_label;
    on_next_timer([&] {
        match_texts = items_of(warning_id::quality_match);
        dop_label = text_of(warning_id::dop_label);
        choose(warning_id::warning, 0);
        choose(warning_id::quality, 0);
        choose(warning_id::quality_match, 1);
        platform::set_dialog_text(dialog(), warning_id::dop, "1.5");
        choose(warning_id::satellites, 0);
        press_ok();
    });
    EXPECT_EQ(run(GpsDialog::WarningMask), 1);
    EXPECT_EQ(match_texts, (std::vector<std::string>{"Equal/Above", "Equal only"}));
    EXPECT_EQ(dop_label, "Quality in m");
    const Settings& s = app->settings;
    EXPECT_EQ(s.gps_warning, 0);
    EXPECT_EQ(s.gps_min_quality, 0);
    EXPECT_EQ(app->session.quality_match, 1);
    EXPECT_EQ(s.max_pdop, 1.5f);
    // Satellites index 0 stores 3, the smallest count listed.
    EXPECT_EQ(s.min_satellites, 3);
    EXPECT_EQ(loaded(), s);
}

TEST_F(GpsDialogTest, WithGllTheWarningLabelsReadNotApplicable) {
    // Type 5 is GLL; under it all four warning labels read "N/A".
    app->settings.gps_sentence_type = 5;
    std::vector<std::string> labels;
    on_next_timer([&] {
        for (int id : {warning_id::warning_label, warning_id::quality_label, warning_id::dop_label,
                       warning_id::satellites_label})
            labels.push_back(text_of(id));
        platform::end_dialog(dialog(), 0);
    });
    // The end code is not checked; only the labels matter here.
    run(GpsDialog::WarningMask);
    EXPECT_EQ(labels, (std::vector<std::string>{"N/A", "N/A", "N/A", "N/A"}));
}

// Display Coordinates ----------------------------------------------------------------------------

TEST_F(GpsDialogTest, GridSentencesTurnGeodeticIntoMetresEvenWhenCancelled) {
    // Under a grid sentence the list has no "Geodetic" entry. Opening the dialog already turns
    // setting 0 into 1, shown as "meters" at index 0, and that change stays even though the dialog
    // ends with 0.
    app->settings.gps_sentence_type = 3;  // LLK
    app->settings.coordinates = 0;
    std::vector<std::string> items;
    std::string selected;
    on_next_timer([&] {
        items = items_of(coordinates_id::coordinates);
        selected = selected_text(coordinates_id::coordinates);
        platform::end_dialog(dialog(), 0);
    });
    EXPECT_EQ(run(GpsDialog::Coordinates), 0);
    EXPECT_EQ(items, (std::vector<std::string>{"meters", "feet", "US Survey Feet"}));
    EXPECT_EQ(selected, "meters");
    EXPECT_EQ(app->settings.coordinates, 1);
}

TEST_F(GpsDialogTest, CoordinatesOkStoresTheChoiceForEitherKindOfSentence) {
    struct Case {
        int sentence_type;
        std::string first_item;
        int index;
        int stored;
    };
    // Types 1 and 5 list "Geodetic" first and store the index unchanged. Types 7 and 8 list
    // "meters" first and store the index plus one, so index 2 stores 3 and index 0 stores 1.
    const Case cases[] = {{1, "Geodetic", 2, 2}, {5, "Geodetic", 0, 0}, {7, "meters", 2, 3}, {8, "meters", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence_type);
        app->settings.gps_sentence_type = c.sentence_type;
        // Reset for each case so that the stored value can only come from that case's OK.
        app->settings.coordinates = 1;
        std::string first;
        on_next_timer([&] {
            first = platform::item_text(platform::dialog_item(dialog(), coordinates_id::coordinates), 0);
            choose(coordinates_id::coordinates, c.index);
            press_ok();
        });
        EXPECT_EQ(run(GpsDialog::Coordinates), 1);
        EXPECT_EQ(first, c.first_item);
        EXPECT_EQ(app->settings.coordinates, c.stored);
        EXPECT_EQ(loaded().coordinates, c.stored);
    }
}

// ASCII File Parameters --------------------------------------------------------------------------

TEST_F(GpsDialogTest, AsciiLabelsFollowTheCoordinatesTypeAndOkStoresAllFour) {
    // Columns are stored from zero and listed from one: 2 shows as "Column 3" and 3 as "Column 4".
    // Delimiter 1 shows as "Comma".
    app->settings.ascii_east_column = 2;
    app->settings.ascii_north_column = 3;
    app->settings.ascii_delimiter = 1;
    std::vector<std::string> seen;
    on_next_timer([&] {
        seen = {text_of(ascii_id::longitude_label), text_of(ascii_id::latitude_label),
                selected_text(ascii_id::longitude_column), selected_text(ascii_id::latitude_column),
                selected_text(ascii_id::delimiter)};
        operate("\x19\t\x19\t\x18\t\x19");  // "UTM meters", "Column 4", "Column 3", "Tab"
        seen.push_back(text_of(ascii_id::longitude_label));
        seen.push_back(text_of(ascii_id::latitude_label));
        press_ok();
    });
    EXPECT_EQ(run(GpsDialog::AsciiFile), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Longitude", "Latitude", "Column 3", "Column 4", "Comma", "Easting",
                                              "Northing"}));
    // The coordinates type goes to the session, and UTM meters relabels the columns "Easting" and
    // "Northing".
    EXPECT_EQ(app->session.ascii_coordinates_type, 1);
    // The columns end swapped: east is 3 ("Column 4"), north is 2 ("Column 3"), and the delimiter
    // is 2 ("Tab").
    EXPECT_EQ(app->settings.ascii_east_column, 3);
    EXPECT_EQ(app->settings.ascii_north_column, 2);
    EXPECT_EQ(app->settings.ascii_delimiter, 2);
    EXPECT_EQ(loaded(), app->settings);
}

// Every template ---------------------------------------------------------------------------------

TEST_F(GpsDialogTest, EveryDialogFitsItsScreen) {
    // Dialog units convert to pixels through the UI font's metrics. The frame adds a border on
    // each side and a caption on top.
    const platform::FontMetrics font = screen->ui_font()->metrics();
    const platform::DialogFrame frame = platform::dialog_frame(screen->ui_font());
    struct Case {
        const platform::DialogTemplate* dialog;
        platform::Size screen;
    };
    // The port setup has a portrait V template and a landscape one; the coordinates display is
    // checked in landscape only.
    const Case cases[] = {{&kGetGpsPortSetupV, {240, 320}}, {&kGetGpsPortSetup, {320, 240}},
                          {&kGetGpsWarningMask, {240, 320}}, {&kGetGpsWarningMask, {320, 240}},
                          {&kGetCoordinatesDisplay, {320, 240}}, {&kGetAsciiFileSetup, {320, 240}},
                          {&kGetAsciiFileSetup, {240, 320}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->name));
        // The client width plus two borders must fit the screen width, and the caption counts only
        // toward the height.
        const platform::Rect client = platform::dialog_units_to_pixels(0, 0, c.dialog->width, c.dialog->height, font);
        EXPECT_LE(client.width() + 2 * frame.border, c.screen.width);
        EXPECT_LE(client.height() + 2 * frame.border + frame.caption, c.screen.height);
        for (const platform::DialogItem& item : c.dialog->items) {
            SCOPED_TRACE(item.id);
            // A combo box is checked by a fixed 10 units below its top instead of its template
            // height. Every other item is checked by its full height, and all must lie within the
            // template's own size.
            const int bottom = item.kind == platform::ControlKind::ComboBox ? item.y + 10 : item.y + item.height;
            EXPECT_LE(item.x + item.width, c.dialog->width);
            EXPECT_LE(bottom, c.dialog->height);
        }
    }
}

// Every label, button and list entry of each dialog shows whole on every screen class in both
// orientations, in the system font the program takes there, whatever sentence type sets the
// port setup's labels and units.
TEST_F(GpsDialogTest, TextsFitTheirControlsOnEveryScreen) {
    for (platform::Size size : {platform::Size{240, 320}, platform::Size{320, 240}, platform::Size{480, 640},
                                platform::Size{640, 480}, platform::Size{480, 800}, platform::Size{800, 480}}) {
        // The app is rebuilt at this size and the screen recreated with the system font the
        // program picks there, so texts are measured in the font the dialogs really get.
        make_app(kGrad601Build, size);
        screen.reset();
        screen = std::make_unique<platform::Screen>(ui, display, *fonts, system_font(app->screen));
        for (GpsDialog which : {GpsDialog::PortSetup, GpsDialog::WarningMask, GpsDialog::Coordinates,
                                GpsDialog::AsciiFile}) {
            // All sentence types from 0 to 8 are run, because they change the port setup's labels
            // and whether the RTS units controls show.
            for (int sentence_type = 0; sentence_type <= 8; ++sentence_type) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " dialog " +
                             std::to_string(static_cast<int>(which)) + " sentence type " +
                             std::to_string(sentence_type));
                app->settings.gps_sentence_type = sentence_type;
                std::vector<std::string> clipped;
                on_next_timer([&] {
                    // clipped_texts lists every text that does not fit its control; an empty list
                    // passes.
                    clipped = clipped_texts(dialog(), *screen->ui_font());
                    platform::end_dialog(dialog(), 0);
                });
                run(which);
                EXPECT_TRUE(clipped.empty()) << testing::PrintToString(clipped);
            }
        }
    }
}

TEST_F(GpsDialogTest, PortSetupTakesTheTemplateOfTheOrientation) {
    // The fixture's default app uses the 240x320 portrait screen, which takes the V template.
    EXPECT_EQ(gps_dialog_template(GpsDialog::PortSetup, *app).name, "GetGPSPortSetupV");
    make_app(kGrad601Build, {320, 240});
    EXPECT_EQ(gps_dialog_template(GpsDialog::PortSetup, *app).name, "GetGPSPortSetup");
}

TEST_F(GpsDialogTest, MatchGoldenPictures) {
    app->settings.gps_sentence_type = 7;  // the RTS units shown
    EXPECT_TRUE(matches_golden(picture_of(GpsDialog::PortSetup), gps_golden("gps_port_setup")));
    // Back to type 1 for the other three pictures.
    app->settings.gps_sentence_type = 1;
    EXPECT_TRUE(matches_golden(picture_of(GpsDialog::WarningMask), gps_golden("gps_warning_mask")));
    EXPECT_TRUE(matches_golden(picture_of(GpsDialog::Coordinates), gps_golden("coordinates_display")));
    EXPECT_TRUE(matches_golden(picture_of(GpsDialog::AsciiFile), gps_golden("ascii_file_setup")));
}

}  // namespace
}  // namespace zel::test
