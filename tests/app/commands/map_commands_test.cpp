// The map commands through the logging window: the view switch, the map scale and the position
// files, each with the dialogs an operator answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/commands/map_commands.h"
#include "app/map_view/map_drawing.h"
#include "display/entry_dialogs/entry_templates.h"
#include "display/profile/profile_resources.h"
#include "logging_fixture.h"
#include "map/position_files/position_file_loader.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/keys.h"
#include "platform/ui/soft_keyboard.h"

namespace zel {
namespace {

namespace key = platform::key;

// The GGA sentence of a receiver at 44 deg 04.139' N, 123 deg 04.139' E.
std::string gga_fix() {
    const char* body = "GPGGA,120000.00,4404.13900,N,12304.13900,E,1,08,0.9,10.0,M,0.0,M,,";
    unsigned sum = 0;
    for (const char* c = body; *c != '\0'; ++c) sum ^= static_cast<unsigned char>(*c);
    char sentence[128];
    std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, sum);
    return sentence;
}

class MapCommandsTest : public test::LoggingRunTest {
protected:
    void SetUp() override {
        LoggingRunTest::SetUp();
        AppState& a = app();
        a.settings.gps_enabled = 1;
        a.settings.instrument_enabled = 1;
        a.settings.gps_sentence_type = 1;
        a.run_status.state = RunState::StandBy;
        start_map_run(a);
    }

    void receive_fix() {
        AppState& a = app();
        ASSERT_TRUE(a.run.gps.try_push(gga_fix(), program.clock.tick()));
        a.display.view.logging.send(device_message::GpsSentence);
        ASSERT_TRUE(a.fix.current.first_fix_received);
    }

    platform::Color pixel(platform::Point window) {
        const platform::Rect r = app().display.view.profile.screen_rect();
        return program.program->screen().framebuffer().pixel(r.left + window.x, r.top + window.y);
    }
    int centre() { return map_side(app()) / 2; }
    // Where the grid's first vertical line right of the centre is drawn, for a map width.
    int first_line_right(int map_width) {
        const float spacing = 1.5f * static_cast<float>(map_side(app()) + 1) / static_cast<float>(map_width);
        return static_cast<int>(static_cast<float>(centre()) + spacing);
    }
    int beeps() { return program.display().beep_count(platform::Beep::Simple); }
    // The shell's soft-keyboard button, which the dialog frame shows for typed input.
    platform::Window soft_keyboard_button() { return program.program->soft_keyboard().button(); }

    // The message field's pixels as the display holds them, and its place on the screen.
    platform::Rect message_field() {
        const platform::Rect f = app().display.view.status[StatusField::Message];
        const platform::Rect w = app().display.view.logging.screen_rect();
        return {w.left + f.left, w.top + f.top, w.left + f.right, w.top + f.bottom};
    }
    std::vector<platform::Color> message_pixels() {
        const platform::Rect r = message_field();
        std::vector<platform::Color> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(program.program->screen().framebuffer().pixel(x, y));
        return pixels;
    }
    // What the field looks like holding `text`.
    std::vector<platform::Color> message_showing(std::string_view text) {
        write_status_field(app().display.view, StatusField::Message, text);
        return message_pixels();
    }

    // An ASCII table of 2.5 MiB, 16 bytes a line, all on one spot near the test's fix: the load
    // reports at the start of each pass and after every whole MiB.
    static constexpr int kLongTableLines = 163840;
    std::filesystem::path long_table() {
        std::string text;
        text.reserve(kLongTableLines * 16);
        for (int i = 0; i < kLongTableLines; ++i) text += "123.070 44.070\r\n";
        return write_file("long.txt", text);
    }

    std::filesystem::path write_file(const char* name, const std::string& text) {
        std::filesystem::create_directories(data_folder());
        const std::filesystem::path path = data_folder() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Through the menu command: the ASCII File Parameters taken as they stand, `path` chosen in
    // the open-file dialog, and every message box after it answered with Enter, its caption and
    // texts kept in `told`.
    void load_through_menu(platform::KeyCode command, const std::filesystem::path& path, std::vector<std::string>& told,
                           int turns_left = 80) {
        on_next_timer([this, command, path, &told, turns_left] {
            if (platform::Window d = ui().find("Dialog"); !d.is_null()) {
                if (d.text() == kOpenFileTitle) {
                    platform::dialog_item(d, 1104).set_text(path.string());
                } else if (d.text() != "ASCII File Parameters") {
                    told.push_back(dialog_texts(d.text()));
                }
                d.send(platform::msg::key_down, key::enter);
            }
            if (turns_left > 0) load_through_menu(command, path, told, turns_left - 1);
        });
        if (turns_left == 80) keys({command});
    }

    // Chooses `path` in the open-file dialog, then answers the message box of `caption` with
    // Enter, keeping its texts.
    void choose_and_answer(const std::filesystem::path& path, std::string caption, std::string& told) {
        when_dialog(kOpenFileTitle, [this, path, caption, &told](platform::Window dialog) {
            platform::dialog_item(dialog, 1104).set_text(path.string());
            dialog.send(platform::msg::key_down, key::enter);
            when_dialog(caption, [this, caption, &told](platform::Window box) {
                told = dialog_texts(caption);
                box.send(platform::msg::key_down, key::enter);
            });
        });
    }
};

TEST_F(MapCommandsTest, ToggleViewDrawsTheMapAndBringsTheProfileBack) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Profile;
    const int before = beeps();
    keys({'T'});
    ASSERT_EQ(a.display.view.mode, ViewMode::Map);
    EXPECT_EQ(beeps(), before + 2);
    // The map's grid: lines through the centre of the drawing area.
    EXPECT_EQ(pixel({centre(), 3}), kSharedResources.grid.color);
    EXPECT_EQ(pixel({3, centre()}), kSharedResources.grid.color);
    EXPECT_EQ(pixel({centre() + 1, 3}), platform::colors::white);
    EXPECT_TRUE(a.display.view.map_update);
    EXPECT_EQ(ui().focus(), a.display.view.logging);

    keys({'T'});
    EXPECT_EQ(a.display.view.mode, ViewMode::Profile);
    EXPECT_TRUE(a.display.view.map_update);
}

TEST_F(MapCommandsTest, ToggleViewNeedsBothTheInstrumentAndGps) {
    AppState& a = app();
    a.settings.instrument_enabled = 0;
    a.display.view.mode = ViewMode::Map;
    keys({'T'});
    EXPECT_EQ(a.display.view.mode, ViewMode::Map);
    EXPECT_TRUE(a.display.view.map_update);
}

TEST_F(MapCommandsTest, ScaleMapInTheMapViewRedrawsAtTheNewScale) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    receive_fix();
    ASSERT_TRUE(a.map.drawn);
    const int new_line = first_line_right(20);
    ASSERT_EQ(pixel({new_line, 3}), platform::colors::white);
    ASSERT_EQ(pixel({first_line_right(10), 3}), kSharedResources.grid.color);
    const int before = beeps();

    ASSERT_FALSE(soft_keyboard_button().visible());
    bool keyboard_offered = false;
    when_dialog("Enter Map Scale", [&](platform::Window dialog) {
        keyboard_offered = soft_keyboard_button().visible();
        platform::dialog_item(dialog, entry_id::map_scale).set_text("20");
        dialog.send(platform::msg::key_down, key::enter);
    });
    keys({'S'});
    EXPECT_EQ(a.settings.map_scale, 20);
    EXPECT_TRUE(keyboard_offered) << "the scale is typed";
    EXPECT_EQ(pixel({new_line, 3}), kSharedResources.grid.color);
    EXPECT_EQ(beeps(), before + 2);
    // The screen painted again after the dialog shows the cross where the antenna is at the new
    // scale, not where it stood at the old one.
    ASSERT_TRUE(a.map.cross.under_valid);
    const MapPosition& antenna = a.fix.current.antenna;
    const auto at = map_view_transform(a).to_pixel(antenna.x, antenna.y);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(a.map.cross.at, (platform::Point{at->x - a.map.view.left, at->y - a.map.view.top}));
    EXPECT_TRUE(a.display.view.map_update);
}

// Scaled twice while the profile is shown, the map comes back with the last saved position where
// it stood on the screen before: the view moves by the change from the scale the map was last drawn
// at, not from a scale that was never drawn.
TEST_F(MapCommandsTest, ScalingTwiceInTheProfileViewKeepsTheLastPositionInPlace) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    receive_fix();
    a.map.track.x_pixels.resize(16);
    a.map.track.y_pixels.resize(16);
    a.fix.saved.reserve(16);
    const MapPosition& antenna = a.fix.current.antenna;
    ASSERT_TRUE(a.fix.saved.append({antenna.x + 1.0, antenna.y + 0.5}));
    redraw_map(a);
    const MapPosition last = *a.fix.saved.last();
    const auto window_of_last = [&] {
        const auto at = map_view_transform(a).to_pixel(last.x, last.y);
        EXPECT_TRUE(at.has_value());
        return at ? platform::Point{at->x - a.map.view.left, at->y - a.map.view.top} : platform::Point{};
    };
    const platform::Point before = window_of_last();

    keys({'T'});
    ASSERT_EQ(a.display.view.mode, ViewMode::Profile);
    for (const char* scale : {"12", "14"}) {
        when_dialog("Enter Map Scale", [scale](platform::Window dialog) {
            platform::dialog_item(dialog, entry_id::map_scale).set_text(scale);
            dialog.send(platform::msg::key_down, key::enter);
        });
        keys({'S'});
    }
    ASSERT_EQ(a.settings.map_scale, 14);
    keys({'T'});
    ASSERT_EQ(a.display.view.mode, ViewMode::Map);
    EXPECT_EQ(window_of_last(), before);
}

// The popup menu covers the map until the chosen item's dialog opens; whatever the dialog then
// leaves behind, the map comes back as it was before the menu, with no remains of the menu on it.
TEST_F(MapCommandsTest, AnItemChosenFromTheMenuGivesBackTheMapAsItWas) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    receive_fix();
    pump();
    const auto picture = [&] {
        std::vector<platform::Color> pixels;
        const int side = map_side(a);
        for (int y = 0; y <= side; ++y)
            for (int x = 0; x <= side; ++x) pixels.push_back(pixel({x, y}));
        return pixels;
    };
    const std::vector<platform::Color> before = picture();
    bool menu_over_map = false;
    on_next_timer([&] {
        const platform::Window popup = ui().find("PopupMenu");
        ASSERT_FALSE(popup.is_null());
        menu_over_map = !popup.screen_rect().intersected(a.display.view.profile.screen_rect()).empty();
        when_dialog("Enter Map Scale",
                    [](platform::Window dialog) { dialog.send(platform::msg::key_down, key::escape); });
        popup.send(platform::msg::key_down, 'S');  // "&Scale Map"
    });
    keys({'M'});
    ASSERT_TRUE(menu_over_map);
    EXPECT_TRUE(ui().find("Dialog").is_null());
    EXPECT_TRUE(picture() == before);
    EXPECT_TRUE(a.display.view.map_update);
}

TEST_F(MapCommandsTest, PositionFilesNeedAValidFixFirst) {
    AppState& a = app();
    for (platform::KeyCode k : {'E', 'I'}) {
        SCOPED_TRACE(static_cast<char>(k));
        std::string told;
        when_dialog(kNeedValidGpsCaption, [&](platform::Window box) {
            told = dialog_texts(kNeedValidGpsCaption);
            box.send(platform::msg::key_down, key::enter);
        });
        keys({k});
        EXPECT_NE(told.find("Valid GPS position must be"), std::string::npos) << told;
        EXPECT_NE(told.find("received to use this option."), std::string::npos) << told;
        EXPECT_EQ(a.map.position_file, PositionFileKind::None);
        EXPECT_TRUE(a.display.view.map_update);
    }
}

TEST_F(MapCommandsTest, AnAsciiFileIsShownOnTheMapAndTheSameCommandRemovesIt) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    a.settings.map_scale = 400;  // the file's points lie within 100 m of the fix
    start_map_run(a);
    receive_fix();
    // Longitude, latitude in degrees, space-separated: the default ASCII File Parameters.
    const auto path = write_file("targets.txt", "123.0700 44.0700\r\n123.0680 44.0680\r\n");
    std::string told;
    // The ASCII File Parameters come first, taken as they stand; then the file. The dialog has
    // only drop-down lists, so no soft keyboard is offered.
    ASSERT_FALSE(soft_keyboard_button().visible());
    bool keyboard_offered = true;
    when_dialog("ASCII File Parameters", [&](platform::Window dialog) {
        keyboard_offered = soft_keyboard_button().visible();
        dialog.send(platform::msg::key_down, key::enter);
        choose_and_answer(path, std::string(kThinningCaption), told);
    });
    keys({'I'});
    EXPECT_NE(told.find("All positions will be displayed"), std::string::npos) << told;
    EXPECT_FALSE(keyboard_offered);
    ASSERT_EQ(a.map.position_file, PositionFileKind::Ascii);
    ASSERT_EQ(a.map.external.size(), 2u);
    const WorldPixel p = a.map.external.positions()[0].pixel;
    const platform::Point shown{p.x - a.map.view.left, p.y - a.map.view.top};
    const platform::Color colour = static_cast<platform::Color>(a.settings.map_colour[2]);
    EXPECT_EQ(pixel(shown), colour);

    keys({'I'});
    EXPECT_EQ(a.map.position_file, PositionFileKind::None);
    EXPECT_EQ(a.map.external.size(), 0u);
    EXPECT_NE(pixel(shown), colour);
}

// The window thread reads the whole file before it draws anything else, so the load shows how far
// it has come in the message field and puts that on the display at once.
TEST_F(MapCommandsTest, ALongLoadShowsHowFarItHasComeInTheMessageField) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    receive_fix();
    pump();
    const std::filesystem::path path = long_table();
    std::vector<std::vector<platform::Color>> shown;
    std::vector<platform::Rect> presented;
    const int presents_before = program.display().present_count();
    PositionLoadOptions options;
    options.position_limit = kLongTableLines;
    options.transform = map_view_transform(a);
    options.progress = [&, notice = load_progress_notice(a)](const LoadProgress& p) {
        notice(p);
        shown.push_back(message_pixels());
        presented.push_back(program.display().last_presented());
    };
    const PositionFileLoad load = load_ascii_file(path, AsciiTableSettings{}, options);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.positions.size(), static_cast<std::size_t>(kLongTableLines));

    const char* expected[] = {"Please Wait... 0%",  "Please Wait... 20%", "Please Wait... 40%",
                              "Please Wait... 50%", "Please Wait... 70%", "Please Wait... 90%"};
    ASSERT_EQ(shown.size(), std::size(expected));
    EXPECT_EQ(program.display().present_count(), presents_before + static_cast<int>(std::size(expected)));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(presented[i], message_field());
        EXPECT_EQ(shown[i], message_showing(expected[i]));
    }
    EXPECT_NE(shown[0], message_showing(""));

    // The same place reported again draws nothing.
    const ProgressCallback notice = load_progress_notice(a);
    const int presents = program.display().present_count();
    notice({LoadPass::Reading, 1, 4});
    notice({LoadPass::Reading, 1, 4});
    EXPECT_EQ(program.display().present_count(), presents + 1);
}

TEST_F(MapCommandsTest, AfterALongLoadTheMessageFieldIsClearAgain) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    a.settings.map_scale = 400;
    start_map_run(a);
    receive_fix();
    const std::vector<platform::Color> clear = message_showing("");
    const std::filesystem::path path = long_table();
    std::string told;
    when_dialog("ASCII File Parameters", [&](platform::Window dialog) {
        dialog.send(platform::msg::key_down, key::enter);
        choose_and_answer(path, std::string(kThinningCaption), told);
    });
    keys({'I'});
    ASSERT_EQ(a.map.position_file, PositionFileKind::Ascii);
    EXPECT_EQ(a.map.external.size(), static_cast<std::size_t>(kLongTableLines));
    EXPECT_EQ(message_pixels(), clear);
}

// A walk logged into a data file by the run itself, loaded back as a position file, lies where the
// run saved its positions: the file holds the sentences the fixes were taken from.
TEST_F(MapCommandsTest, ALoggedRunLoadsBackAsItsSavedTrack) {
    AppState& a = app();
    a.settings.instrument_enabled = 0;  // a GPS-only run: no instrument to fall silent
    a.settings.pause_key = 0;
    a.display.view.mode = ViewMode::Profile;
    a.run_status.state = RunState::Monitor;
    keys({'F', key::enter});  // "&File" with the proposed name
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    ASSERT_TRUE(a.data_file.is_open());
    const std::filesystem::path path = a.data_file.path();
    program.clock.advance(1000);
    keys({'G'});
    ASSERT_EQ(a.run_status.state, RunState::Logging);

    std::ifstream capture(std::string(ZEL_TESTDATA_DIR) + "/nmea/skytraq-dgps.log");
    int fixes = 0;
    for (std::string line; std::getline(capture, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() != '$') continue;
        program.clock.advance(1000);  // every fix sentence past the minimum fix interval
        ASSERT_TRUE(a.run.gps.try_push(line, program.clock.tick()));
        a.display.view.logging.send(device_message::GpsSentence);
        if (line.find("GGA") != std::string::npos) ++fixes;
    }
    ASSERT_GT(fixes, 50);
    ASSERT_EQ(a.fix.saved.count(), fixes);
    keys({'Z'});  // the pause puts the whole file on storage
    ASSERT_EQ(a.run_status.state, RunState::StandBy);

    std::string told;
    choose_and_answer(path, std::string(kThinningCaption), told);
    keys({'E'});
    ASSERT_EQ(a.map.position_file, PositionFileKind::External) << told;
    // With no offsets the file's first position only starts the heading, as the run's first fix
    // placed nothing.
    std::vector<std::pair<double, double>> saved;
    for (const MapPosition& m : a.fix.saved.positions().subspan(1)) saved.emplace_back(m.x, m.y);
    std::vector<std::pair<double, double>> loaded;
    for (const ExternalPosition& e : a.map.external.positions()) loaded.emplace_back(e.x, e.y);
    std::sort(saved.begin(), saved.end());
    std::sort(loaded.begin(), loaded.end());
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_NEAR(loaded[i].first, saved[i].first, 1e-6) << i;
        EXPECT_NEAR(loaded[i].second, saved[i].second, 1e-6) << i;
    }
}

TEST_F(MapCommandsTest, CancelledAsciiFileParametersLoadNothing) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    start_map_run(a);
    receive_fix();
    bool asked = false;
    when_dialog("ASCII File Parameters", [&](platform::Window dialog) {
        asked = true;
        dialog.send(platform::msg::key_down, key::escape);
    });
    keys({'I'});
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ui().find("Dialog", kOpenFileTitle).is_null());
    EXPECT_EQ(a.map.position_file, PositionFileKind::None);
    EXPECT_TRUE(a.display.view.map_update);
    EXPECT_EQ(ui().focus(), a.display.view.logging);
}

TEST_F(MapCommandsTest, AnUnsupportedDataFileIsRefusedAndNothingIsLoaded) {
    AppState& a = app();
    a.display.view.mode = ViewMode::Map;
    receive_fix();
    const auto path = write_file("notes.dat", "hello\n");
    std::string told;
    choose_and_answer(path, "FILE ERROR", told);
    keys({'E'});
    EXPECT_NE(told.find("Format not supported"), std::string::npos) << told;
    EXPECT_EQ(a.map.position_file, PositionFileKind::None);
    EXPECT_TRUE(a.display.view.map_update);
}

// Files nobody should load, through the real menus: each is refused with a message, or only what
// it holds of valid positions is shown; the program goes on, and the map is drawn again.
TEST_F(MapCommandsTest, TruncatedHugeBinaryAndWrongFormatFilesAreRefusedOrLoadOnlyTheirValidPositions) {
    std::ifstream seed(std::string(ZEL_SOURCE_DIR) + "/tests/fuzz/seeds/position_files/zel_gga.601", std::ios::binary);
    const std::string survey{std::istreambuf_iterator<char>(seed), std::istreambuf_iterator<char>()};
    ASSERT_GT(survey.size(), 100u);
    std::mt19937 random(11);
    std::string binary(200'000, '\0');
    for (char& c : binary) c = static_cast<char>(random() % 256);
    constexpr const char* kRefused = "Format not supported";
    constexpr const char* kLoaded = "All positions will be displayed";
    struct Case {
        const char* name;
        platform::KeyCode command;
        std::string file;
        std::string text;
        const char* told;
        PositionFileKind kind;
        std::size_t held;  // positions kept for the map: one per pixel they fall on
    };
    const Case cases[] = {
        {"survey cut inside a record", 'E', "cut.601", survey.substr(0, survey.size() - 40), kLoaded,
         PositionFileKind::External, 1},
        {"survey of its header only", 'E', "header.601", survey.substr(0, 27 * 3 + 5), kLoaded,
         PositionFileKind::External, 0},
        {"binary as a survey", 'E', "noise.601", binary, kRefused, PositionFileKind::None, 0},
        {"ASCII table as a survey", 'E', "table.601", "123.0700 44.0700\r\n", kRefused, PositionFileKind::None, 0},
        {"binary as a table", 'I', "noise.txt", binary, kLoaded, PositionFileKind::Ascii, 0},
        // Text with numbers in it reads as a table: nothing tells it apart from one.
        {"survey as a table", 'I', "survey.txt", survey, kLoaded, PositionFileKind::Ascii, 1},
        {"table cut inside a number", 'I', "cut.txt", "123.0700 44.0700\r\n123.06", kLoaded, PositionFileKind::Ascii,
         1},
        {"one line of 8 MB", 'I', "line.txt", std::string(8 << 20, '7'), kLoaded, PositionFileKind::Ascii, 0},
        {"empty", 'I', "empty.txt", "", kLoaded, PositionFileKind::Ascii, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState& a = app();
        a.display.view.mode = ViewMode::Map;
        receive_fix();
        std::vector<std::string> told;
        load_through_menu(c.command, write_file(c.file.c_str(), c.text), told);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        EXPECT_EQ(a.map.position_file, c.kind);
        EXPECT_EQ(a.map.external.size(), c.held);
        EXPECT_TRUE(a.display.view.map_update);
        EXPECT_EQ(ui().focus(), a.display.view.logging);
        if (a.map.position_file != PositionFileKind::None) keys({c.command});  // removed again
        EXPECT_EQ(a.map.position_file, PositionFileKind::None);
    }
}

}  // namespace
}  // namespace zel
