#include <gtest/gtest.h>

#include <vector>

#include "app/startup/main_window.h"
#include "app/startup/start_screen.h"
#include "program_fixture.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::test {
namespace {

namespace key = platform::key;
using platform::Window;

// The window that holds the focus, seen from the start screen: the focused window's ancestor
// just below the main window, or the topmost ancestor of a window outside it.
Window holder_of(Window focus, Window main_window) {
    if (focus.is_null()) return focus;
    Window w = focus;
    while (!w.parent().is_null() && w.parent() != main_window) w = w.parent();
    return w;
}

// Opens windows from the start screen and closes each with Escape, innermost first, noting every
// window it closed. A modal dialog is seen from inside its own loop, on the loop's idle turn.
class EscapeProbe {
public:
    explicit EscapeProbe(HeadlessProgram& p) : m_p(p) {
        platform::Screen& screen = p.program->screen();
        // The screen's own idle turn, with a look at the focus first.
        p.program->ui().set_idle_poll(
            [this, &screen] {
                escape_from_open_window();
                screen.present();
                screen.poll_input();
            },
            5);
    }

    Window main_window() const { return m_p.program->main_window(); }
    Window holder() const { return holder_of(m_p.program->ui().focus(), main_window()); }

    // Escape once for each window that opened and holds the focus.
    void escape_from_open_window() {
        Window w = holder();
        if (!is_opened(w) || seen(w)) return;
        m_closed.push_back({w, w.text()});
        m_p.press(key::escape);
    }

    // Letters only: each opens a window or pushes a button.
    void run(const std::vector<platform::KeyCode>& keys, std::size_t windows) {
        for (platform::KeyCode k : keys) {
            type(k);
            m_p.pump();
        }
        for (std::size_t turn = 0; turn < 10 && m_closed.size() < windows; ++turn) {
            m_p.pump();
            escape_from_open_window();
        }
        m_p.pump();
    }

    struct Closed {
        Window window;
        std::string caption;
    };
    const std::vector<Closed>& closed() const { return m_closed; }

private:
    // A letter as a keyboard gives it: the key, its character, the release.
    void type(platform::KeyCode k) {
        m_p.display().inject(platform::DisplayEvent::key_down(k));
        m_p.display().inject(platform::DisplayEvent::typed(static_cast<char32_t>(k - key::letter('A') + 'a')));
        m_p.display().inject(platform::DisplayEvent::key_up(k));
    }

    bool is_start_button(Window w) const {
        for (int i = 0; i < kMainButtonCount; ++i)
            if (w == m_p.button(i)) return true;
        return false;
    }
    bool is_opened(Window w) const { return !w.is_null() && w != main_window() && !is_start_button(w) && w.shown(); }
    bool seen(Window w) const {
        for (const Closed& c : m_closed)
            if (c.window == w) return true;
        return false;
    }

    HeadlessProgram& m_p;
    std::vector<Closed> m_closed;
};

struct EscapeCase {
    const char* name;
    std::vector<platform::KeyCode> keys;
    std::vector<std::string> captions;  // the windows Escape closes, innermost first
};

// Escape leaves every dialog and options window of the start screen as Cancel (or "E&xit") does:
// the window goes, the settings file stays byte for byte as it was and the focus comes back.
TEST(Escape, EveryDialogAndOptionsWindowOfTheStartScreenClosesUnchanged) {
    const std::vector<EscapeCase> cases = {
        {"survey setup", {key::letter('S')}, {"Survey Setup"}},
        {"system setup", {key::letter('Y')}, {"System Setup"}},
        {"logger setup", {key::letter('O')}, {"Logger Setup"}},
        {"GPS port setup", {key::letter('G')}, {"GPS Port Setup"}},
        {"monitor GPS", {key::letter('N')}, {"Monitor GPS"}},
        {"map options", {key::letter('M')}, {"Display Map Options"}},
        {"profile options", {key::letter('P')}, {"Display Options"}},
        {"colour of a profile trace", {key::letter('P'), key::letter('S')}, {"Color", "Display Options"}},
        {"help of the profile options", {key::letter('P'), key::letter('H')}, {"Display Options Help", "Display Options"}},
        {"message to the GPS receiver", {key::letter('N'), key::letter('S')}, {"GPS Message", "Monitor GPS"}},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PseudoTerminal receiver;
        ASSERT_TRUE(receiver.ok());
        StartupRoot root;
        HeadlessProgram p(root.path(), {240, 320}, 1000, kGrad601Build, {{2, receiver.path()}});
        ASSERT_FALSE(p.start()) << p.error;
        p.pump();
        const std::string settings = StartupRoot::contents(root.settings_file());
        ASSERT_FALSE(settings.empty());
        EscapeProbe probe(p);
        const Window focus_before = p.program->ui().focus();

        probe.run(c.keys, c.captions.size());

        ASSERT_EQ(probe.closed().size(), c.captions.size());
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(probe.closed()[i].caption, c.captions[i]);
            const Window w = probe.closed()[i].window;
            EXPECT_FALSE(w.alive() && w.shown()) << c.captions[i] << " is still open";
        }
        EXPECT_EQ(StartupRoot::contents(root.settings_file()), settings);
        EXPECT_EQ(p.program->ui().focus(), focus_before);
        EXPECT_TRUE(p.program->main_window().alive());
    }
}

}  // namespace
}  // namespace zel::test
