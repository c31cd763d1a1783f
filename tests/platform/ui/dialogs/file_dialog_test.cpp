/*
 * Tests the file dialog's helpers and its save and open dialogs. A filter string holds display
 * texts, each followed by its semicolon-separated patterns, all ended by NULs, up to an empty
 * text. Patterns match file names with * and ? in any letter case, and typed names are resolved
 * against the folder, with the default extension added. The dialog tests create files in a
 * temporary folder and queue their actions with on_next_timer, so the actions run while the modal
 * dialog waits; they then compare the returned path, where nullopt means cancelled.
 */
#include "platform/ui/dialogs/file_dialog.h"

#include <filesystem>
#include <fstream>

#include "../controls/screen_fixture.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/support/temp_dir.h"

namespace zel::platform::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(FileFilter, PairsOfTextAndPatternsUpToTheEmptyText) {
    struct Case {
        const char* name;
        const char* filter;
        std::vector<std::pair<std::string, Names>> filters;
    };
    // "Lonely" has no pattern after it, so it forms no pair; the literal's explicit NUL plus its
    // implicit one end the list. In "*.txt; *.csv" the space after ';' is not kept in the second
    // pattern.
    const Case cases[] = {
        {"data and all", "GRAD601 Files (*.601)\0*.601\0All Files\0*.*\0",
         {{"GRAD601 Files (*.601)", {"*.601"}}, {"All Files", {"*.*"}}}},
        {"several patterns", "Tables\0*.txt; *.csv\0", {{"Tables", {"*.txt", "*.csv"}}}},
        {"text without patterns", "Lonely\0", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FileFilter> parsed = parse_file_filter(c.filter);
        ASSERT_EQ(parsed.size(), c.filters.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].text, c.filters[i].first);
            EXPECT_EQ(parsed[i].patterns, c.filters[i].second);
        }
    }
    // A null filter gives no pairs, just as an empty one does.
    EXPECT_TRUE(parse_file_filter(nullptr).empty());
}

TEST(FileFilter, PatternsMatchNamesInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"120914A.601", "*.601", true},   {"120914a.601", "*.601", true},  {"120914A.GXY", "*.gxy", true},
        {"120914A.6010", "*.601", false}, {"601", "*.601", false},         {"README", "*.*", true},
        {"a.b.601", "*.601", true},       {"120914A.601", "1209??A.*", true}, {"12091A.601", "1209??A.*", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pattern);
        EXPECT_EQ(matches_pattern(c.name, c.pattern), c.matches);
    }
}

TEST(FileFilter, TypedNamesGetTheFolderAndTheDefaultExtension) {
    struct Case {
        const char* folder;
        const char* typed;
        const char* extension;
        const char* path;
    };
    // The extension is added only when the typed name has none, so "a.b.601" and "x.txt" are kept,
    // while a leading dot in the extension is not doubled and an empty extension adds nothing. An
    // absolute typed path ignores the folder, a trailing slash on the folder is not doubled, and a
    // dot in the folder's name does not count as the file's extension.
    const Case cases[] = {
        {"/d/DATAZEL601", "120914A", "601", "/d/DATAZEL601/120914A.601"},
        {"/d/DATAZEL601/", "120914A", "601", "/d/DATAZEL601/120914A.601"},
        {"/d", "a.b.601", "601", "/d/a.b.601"},
        {"/d", "x.txt", "601", "/d/x.txt"},
        {"/d", "x", ".GXY", "/d/x.GXY"},
        {"/d", "x", "", "/d/x"},
        {"/d", "/e/DATAZEL601/120914Z.601", "601", "/e/DATAZEL601/120914Z.601"},
        {"/d.old", "x", "601", "/d.old/x.601"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(resolve_file_name(c.folder, c.typed, c.extension), c.path);
    }
}

constexpr char kFilter[] = "GRAD601 Files (*.601)\0*.601\0Text (*.txt)\0*.txt\0";

class FileDialogTest : public ScreenTest {
protected:
    // The folder old.601 matches the pattern but must stay out of the list, since only files are
    // listed. Filter index 1 picks the first filter, as the save test lists .601 files.
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* name : {"120914B.601", "120914A.601", "notes.txt"}) std::ofstream(folder / name) << "x";
        fs::create_directory(folder / "old.601");  // a folder, not a file: not listed
        options = {"Create Data File", folder.string(), "120914C", kFilter, 1, "601"};
    }

    Window dialog() { return ui.find("Dialog"); }
    // 1102 is the dialog's file list; 1104 is its name field and 1106 its type list, as used
    // below.
    Window list() { return dialog_item(dialog(), 1102); }
    Names listed() {
        Names names;
        // Fetches the list through the dialog on every call, so it reads what is shown at that
        // moment.
        for (int i = 0; i < item_count(list()); ++i) names.push_back(item_text(list(), i));
        return names;
    }

    zel::test::TempDir tmp{"zel-files"};
    fs::path folder = tmp.path();
    FileDialogOptions options;
};

TEST_F(FileDialogTest, SaveListsTheMatchingFilesAndAddsTheDefaultExtension) {
    Names shown;
    // Runs once the modal dialog is up; Enter accepts the initial name 120914C, which gets the
    // .601 extension.
    on_next_timer([&] {
        shown = listed();
        press(key::enter);
    });
    EXPECT_EQ(save_file_dialog(host, options), (folder / "120914C.601").string());
    // Listed in name order rather than creation order, without notes.txt or the old.601 folder.
    EXPECT_EQ(shown, (Names{"120914A.601", "120914B.601"}));
}

TEST_F(FileDialogTest, ATapOnTheListChoosesThatName) {
    on_next_timer([&] {
        Rect r = list().client_rect();
        // The y offset steps past the first row, one font height and a few pixels, to land on the
        // second row, 120914B.601.
        tap(list(), {20, r.top + 1 + screen->ui_font()->metrics().height + 2 + 4});  // the second row
        press(key::enter);
    });
    EXPECT_EQ(save_file_dialog(host, options), (folder / "120914B.601").string());
}

TEST_F(FileDialogTest, AnotherFilterListsOtherFiles) {
    Names shown;
    on_next_timer([&] {
        Window type = dialog_item(dialog(), 1106);
        type.focus();
        // Down on the type list moves to the text filter, and the file list is refilled at once,
        // before the dialog returns.
        type.send(msg::key_down, key::down);
        shown = listed();
        press(key::escape);
    });
    EXPECT_EQ(save_file_dialog(host, options), std::nullopt);
    EXPECT_EQ(shown, (Names{"notes.txt"}));
}

TEST_F(FileDialogTest, AnEmptyNameKeepsTheDialogOpen) {
    options.file_name = "";
    bool still_open = false;
    on_next_timer([&] {
        // Sent straight to the dialog rather than queued with press, so it is handled before
        // is_null is read; an empty name and then a name of only spaces each beep and leave the
        // dialog open.
        dialog().send(msg::key_down, key::enter);
        still_open = !dialog().is_null();
        dialog_item(dialog(), 1104).set_text("  ");
        dialog().send(msg::key_down, key::enter);
        still_open = still_open && !dialog().is_null();
        press(key::escape);
    });
    EXPECT_EQ(save_file_dialog(host, options), std::nullopt);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(display.beep_count(Beep::Simple), 2);
}

TEST_F(FileDialogTest, OpenInsistsOnAnExistingFile) {
    options.title = "Open";
    options.file_name = "missing";
    bool still_open = false;
    on_next_timer([&] {
        // OK finds no "missing.601" and shows a message, which the Enter waiting for it answers.
        press(key::enter);
        dialog().send(msg::key_down, key::enter);
        still_open = !dialog().is_null();
        // A name with its own extension is opened as typed.
        dialog_item(dialog(), 1104).set_text("notes.txt");
        press(key::enter);
    });
    EXPECT_EQ(open_file_dialog(host, options), (folder / "notes.txt").string());
    EXPECT_TRUE(still_open);
    // The one exclamation beep comes from the message about the missing file.
    EXPECT_EQ(display.beep_count(Beep::Exclamation), 1);
}

TEST_F(FileDialogTest, AMissingFolderListsNothing) {
    options.folder = (folder / "nowhere").string();
    // Starts non-empty so that an empty result proves the list was actually read.
    Names shown{"sentinel"};
    on_next_timer([&] {
        shown = listed();
        press(key::escape);
    });
    EXPECT_EQ(save_file_dialog(host, options), std::nullopt);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace zel::platform::testing
