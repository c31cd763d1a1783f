// The real executables, run headless with scripts, as an operator's desktop or a test rig would.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/instance_lock.h"
#include "platform/gfx/png.h"
#include "program_fixture.h"
#include "tests/support/golden.h"

namespace zel::test {
namespace {

struct Outcome {
    int code = -1000;
    std::string err;
};

// Runs the executable with the arguments (already quoted for the shell) and collects its exit
// code and its standard error.
Outcome run(const std::string& exe, const std::string& args, const StartupRoot& scratch) {
    const std::filesystem::path err = scratch.path() / "stderr.txt";
    const std::string command = exe + " " + args + " 2>" + err.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    Outcome o;
    if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
    o.err = StartupRoot::contents(err);
    return o;
}

std::string script(const StartupRoot& scratch, const std::string& text) {
    const std::filesystem::path file = scratch.path() / "steps.txt";
    StartupRoot::write(file, text);
    return file.string();
}

class Executable : public ::testing::Test {
protected:
    Outcome start(const std::string& args) {
        return run(ZEL_GRAD601_EXE, "--headless --root " + root.path().string() + " " + args, scratch);
    }

    StartupRoot root;
    StartupRoot scratch;
};

TEST_F(Executable, ScriptedExitEndsWithZeroAfterWritingTheDefaults) {
    for (const char* steps :
         {"key X\n", "key Up\nkey Up\nkey Enter\n", "quit\nkey S\n", "# the end of a script exits\n"}) {
        SCOPED_TRACE(steps);
        const Outcome o = start("--script " + script(scratch, steps));
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(crlf_lines(StartupRoot::contents(root.settings_file())).size(), 78u);
    }
}

// The script plays from the opening on, so it meets the box that a corrupted settings file brings
// up while the main window is being created; a script that leaves the box unanswered still ends
// the program. A file of another version is replaced without a word.
TEST_F(Executable, SettingsFileOfTheStartCorruptedOrOfAnotherVersion) {
    ASSERT_EQ(start("--script " + script(scratch, "key X\n")).code, 0);
    const std::string defaults = StartupRoot::contents(root.settings_file());
    const std::vector<std::string> default_lines = crlf_lines(defaults);
    ASSERT_EQ(default_lines.size(), 78u);
    ASSERT_EQ(default_lines[0], "Ver3.27");

    struct Edit {
        std::size_t line;
        const char* value;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        const char* after_screenshot;  // the rest of the script
        int code;
        bool box;            // the screenshot shows the exclamation box, not the start screen
        bool file_deleted;   // otherwise it holds the defaults
        const char* said;    // in stderr; empty: nothing on stderr
    };
    const Case cases[] = {
        {"thickness 6 answered", {{17, "6"}}, "key Enter\n", 16, true, true, "corrupted"},
        {"thickness 6 left waiting", {{17, "6"}}, "wait 50\n", 16, true, true, "corrupted"},
        {"older version", {{0, "Ver3.24"}, {35, "1000.000000"}}, "key X\n", 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = default_lines;
        for (const Edit& e : c.edits) lines[e.line] = e.value;
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        StartupRoot::write(root.settings_file(), text);

        const std::filesystem::path shot = scratch.path() / "shot.png";
        std::filesystem::remove(shot);
        // A program that waits for an answer that never comes is stopped, and fails here.
        const Outcome o = run("timeout 60 " + std::string(ZEL_GRAD601_EXE),
                              "--headless --screen 240x320 --root " + root.path().string() + " --script " +
                                  script(scratch, "screenshot " + shot.string() + "\n" + c.after_screenshot),
                              scratch);
        EXPECT_EQ(o.code, c.code) << o.err;
        if (*c.said == '\0') {
            EXPECT_EQ(o.err, "");
        } else {
            EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        }
        EXPECT_EQ(std::filesystem::exists(root.settings_file()), !c.file_deleted);
        if (!c.file_deleted) {
            EXPECT_EQ(StartupRoot::contents(root.settings_file()), defaults);
        }

        platform::PngImage png = platform::read_png(shot.string());
        ASSERT_TRUE(png.bitmap) << png.error;
        if (c.box) {
            // The warning triangle of the exclamation box.
            int yellow = 0;
            for (int y = 0; y < png.bitmap->height(); ++y)
                for (int x = 0; x < png.bitmap->width(); ++x)
                    yellow += png.bitmap->pixel(x, y) == platform::rgb(255, 204, 0);
            EXPECT_GT(yellow, 20);
        } else {
            EXPECT_TRUE(matches_golden(
                *png.bitmap, std::string(ZEL_SOURCE_DIR) + "/tests/app/startup/golden/start_screen_240x320.png"));
        }
    }
}

// A folder where the settings file goes cannot be read or replaced: the operator is told where it
// is and what to do, every start alike, and the folder is left to the operator.
TEST_F(Executable, ASettingsPathThatIsAFolderIsNamedWithWhatToDo) {
    std::filesystem::create_directories(root.settings_file() / "inside");
    for (const char* after : {"key Enter\n", "wait 50\n"}) {
        SCOPED_TRACE(after);
        const Outcome o = run("timeout 60 " + std::string(ZEL_GRAD601_EXE),
                              "--headless --root " + root.path().string() + " --script " + script(scratch, after),
                              scratch);
        EXPECT_EQ(o.code, 16) << o.err;
        EXPECT_NE(o.err.find("The settings file " + root.settings_file().string() +
                             " cannot be read or replaced: it is a folder. Remove or rename it"),
                  std::string::npos)
            << o.err;
        EXPECT_EQ(o.err.find("corrupted"), std::string::npos) << o.err;
        EXPECT_TRUE(std::filesystem::is_directory(root.settings_file() / "inside"));
    }
}

TEST_F(Executable, BadOptionsAndScriptLinesExitTwoWithAMessage) {
    struct Case {
        std::string args;
        std::string said;
    };
    const Case cases[] = {
        {"--screen 12x", "--screen"},
        {"--bogus", "--bogus"},
        {"--script " + script(scratch, "key X\nwobble 3\n"), "line 2"},
        {"--script " + (scratch.path() / "missing.txt").string(), "missing.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = start(c.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        // Nothing started: no settings were written.
        EXPECT_FALSE(std::filesystem::exists(root.settings_file()));
    }
}

TEST_F(Executable, WithoutFontsExitsTwoWithAMessage) {
    const std::filesystem::path config = scratch.path() / "fonts.conf";
    StartupRoot::write(config, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    // The sysroot moves every font directory, the program's own included, into the empty scratch.
    const Outcome o = run("FONTCONFIG_FILE=" + config.string() + " FONTCONFIG_SYSROOT=" + scratch.path().string() +
                              " " + ZEL_GRAD601_EXE,
                          "--headless --root " + root.path().string() + " --script " + script(scratch, "key X\n"),
                          scratch);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("font"), std::string::npos) << o.err;
}

TEST_F(Executable, ASecondCopyInTheSameRootExitsMinusOne) {
    auto held = platform::InstanceLock::acquire(root.path());
    ASSERT_TRUE(held);
    const Outcome o = start("--script " + script(scratch, "key X\n"));
    EXPECT_EQ(o.code, 255);  // -1 as a process status
    EXPECT_NE(o.err.find("already running"), std::string::npos) << o.err;
    held.reset();
    EXPECT_EQ(start("--script " + script(scratch, "key X\n")).code, 0);
}

// A device root that cannot serve is named with its cause, never taken for a second copy: a file
// given as the root, a file above it, and a folder where the lock file goes.
TEST_F(Executable, ADeviceRootThatCannotServeSaysWhyAndIsNoSecondCopy) {
    const std::filesystem::path file = scratch.path() / "not-a-folder";
    StartupRoot::write(file, "x");
    std::filesystem::create_directory(root.path() / platform::kInstanceLockName);
    struct Case {
        std::filesystem::path root;
        const char* cause;
    };
    for (const Case& c : {Case{file, "it is not a folder"}, Case{file / "below", "it is not a folder"},
                          Case{root.path(), ".zel.lock is a folder; remove it"}}) {
        SCOPED_TRACE(c.root.string());
        const Outcome o = run(ZEL_GRAD601_EXE, "--headless --root " + c.root.string() + " --script " +
                                                   script(scratch, "key X\n"), scratch);
        EXPECT_EQ(o.code, 3);
        EXPECT_NE(o.err.find("cannot use the device root " + c.root.string()), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.cause), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("already running"), std::string::npos) << o.err;
    }
}

// The second copy finds the first's process id in the lock file and asks it to come to the front:
// the first raises its desktop window and goes on with the same window active.
TEST_F(Executable, ASecondCopyBringsTheRunningOneToTheFront) {
    HeadlessProgram first(root.path(), {240, 320});
    ASSERT_FALSE(first.start()) << first.error;
    first.pump();
    ASSERT_EQ(platform::InstanceLock::holder(root.path()), ::getpid());
    const platform::Window active = first.program->ui().focus();

    const Outcome o = start("--script " + script(scratch, "key X\n"));
    EXPECT_EQ(o.code, 255) << o.err;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (first.display().raise_count() == 0 && std::chrono::steady_clock::now() < limit) {
        first.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(first.display().raise_count(), 1);
    EXPECT_TRUE(first.program->main_window().alive());
    EXPECT_EQ(first.program->ui().focus(), active);
}

TEST_F(Executable, ScreenshotsShowTheStartScreenAtTheWorkingSize) {
    struct Case {
        const char* screen;
        platform::Size picture;
        const char* golden;  // or null
    };
    const Case cases[] = {
        {"240x320", {240, 320}, "start_screen_240x320.png"},
        {"480x640", {480, 676}, "start_screen_480x640.png"},
        {"800x480", {800, 516}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::filesystem::path shot = scratch.path() / "shot.png";
        const Outcome o = start(std::string("--screen ") + c.screen + " --script " +
                                script(scratch, "screenshot " + shot.string() + "\n"));
        ASSERT_EQ(o.code, 0) << o.err;
        platform::PngImage png = platform::read_png(shot.string());
        ASSERT_TRUE(png.bitmap) << png.error;
        EXPECT_EQ(png.bitmap->size(), c.picture);
        if (c.golden != nullptr) {
            EXPECT_TRUE(
                matches_golden(*png.bitmap, std::string(ZEL_SOURCE_DIR) + "/tests/app/startup/golden/" + c.golden));
        }
    }
}

TEST_F(Executable, ScriptedKeysReachTheStartScreenAndItsMessageBoxes) {
    const std::filesystem::path before = scratch.path() / "before.png";
    const std::filesystem::path box = scratch.path() / "box.png";
    const std::filesystem::path after = scratch.path() / "after.png";
    const Outcome o = run(ZEL_GRAD601_SIM_EXE,
                          "--headless --root " + root.path().string() + " --script " +
                              script(scratch, "screenshot " + before.string() + "\nkey Down\nkey m\nscreenshot " +
                                                  box.string() + "\nkey Enter\nscreenshot " + after.string() + "\n"),
                          scratch);
    ASSERT_EQ(o.code, 0) << o.err;
    platform::PngImage a = platform::read_png(before.string());
    platform::PngImage b = platform::read_png(box.string());
    platform::PngImage c = platform::read_png(after.string());
    ASSERT_TRUE(a.bitmap && b.bitmap && c.bitmap);
    // "S&ystem Setup" is pushed instead of "&Survey Setup": the face inside its frame turns dark.
    const platform::Point survey{110, 90};
    const platform::Point system{113, 117};
    EXPECT_NE(a.bitmap->pixel(survey.x, survey.y), c.bitmap->pixel(survey.x, survey.y));
    EXPECT_NE(a.bitmap->pixel(system.x, system.y), c.bitmap->pixel(system.x, system.y));
    EXPECT_EQ(a.bitmap->pixel(survey.x, survey.y), c.bitmap->pixel(system.x, system.y));
    // The box covered the screen's middle and is gone again.
    EXPECT_NE(*b.bitmap, *c.bitmap);
}

}  // namespace
}  // namespace zel::test
