/*
 * Turns the program's arguments into a CommandLine, and builds the usage line and the option help,
 * all from the one table kOptions. parse_command_line hands the arguments to a Parser. The Parser
 * looks each one up in the table, splits an inline --option=VALUE, and sends flags and valued
 * options to small checkers. Each checker either fills the result or records an error, and parsing
 * stops at the first error. usage() and option_help() turn the same rows into words for
 * wrapped_words, which breaks lines before kTerminalWidth and indents the lines that follow.
 */
#include "platform/shell/command_line.h"

#include <algorithm>
#include <charconv>

namespace zel::platform {

namespace {

// Highest COM number that --port accepts; port_mapping refuses 0 and anything above this.
constexpr int kLastPort = 18;

// Digits only: a sign is no part of a size, a zoom or a port number.
std::optional<int> whole_number(std::string_view text) {
    // The first character is checked by hand because from_chars would accept a leading minus. A
    // value too large for int makes from_chars report an error, which gives nullopt. Any trailing
    // character also gives nullopt: "12a" and "1 " both fail.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "480x640"
std::optional<Size> screen_size(std::string_view text) {
    // Only the first lower-case 'x' splits the text. "480X640" fails, and so does "480x640x2",
    // because "640x2" has a trailing character.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = whole_number(text.substr(0, x));
    const auto h = whole_number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}

// "COM3=/dev/ttyUSB0"
std::optional<PortMapping> port_mapping(std::string_view text) {
    // The eq - 3 below cannot wrap, because text that passes the "COM" check has its first '=' at
    // index 3 or later. "COM=x" leaves an empty number and fails, while "COM03=/dev/ttyS0" is read
    // as port 3.
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || text.substr(0, 3) != "COM") return std::nullopt;
    const auto n = whole_number(text.substr(3, eq - 3));
    const std::string_view path = text.substr(eq + 1);
    if (!n || *n < 1 || *n > kLastPort || path.empty()) return std::nullopt;
    return PortMapping{*n, std::string(path)};
}

// One row per option: the usage line, the help text and the parser walk this table.
struct OptionRow {
    std::string_view name;
    std::string_view value;  // empty for a flag
    std::string_view help;
};

// The order of the rows is the order in which usage() and option_help() print them. The only rows
// with a value are the five that with_value tests, so with_value can send whatever is left to
// port().
constexpr OptionRow kOptions[] = {
    {"--root", "DIR",
     "device root: settings, data files and ports.conf (default $ZEL_ROOT, else $XDG_DATA_HOME/zel or "
     "~/.local/share/zel)"},
    {"--screen", "WxH", "client area the program lays out for, from 240x240 to 4096x4096 (default 240x320)"},
    {"--zoom", "N", "show every pixel N times larger on the desktop, 1 to 8 (default 1)"},
    {"--port", "COMn=PATH", "device behind port COMn for this run only, over ports.conf (n from 1 to 18)"},
    {"--headless", "", "run without a window (for scripts and tests)"},
    {"--script", "FILE", "play the taps and keys of FILE"},
    {"--list-ports", "", "list the serial devices under $ZEL_DEV_DIR (default /dev) and their COM names"},
    {"--help", "", "show this help and exit"},
    {"--version", "", "show the build, model, settings version and source revision and exit"},
};

const OptionRow* find_option(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

// Walks the arguments once, with m_next as the cursor; a valued option may move the cursor on to
// take the following argument. A non-empty m_error also works as the stop signal, so the first
// failure is the one reported.
class Parser {
public:
    explicit Parser(std::span<const std::string_view> args) : m_args(args) {}

    // Gives either the filled CommandLine with an empty error, or no CommandLine and the first
    // message, never both.
    CommandLineResult run() {
        while (m_next < m_args.size() && m_error.empty()) option(m_args[m_next++]);
        if (!m_error.empty()) return {std::nullopt, m_error};
        return {m_result, {}};
    }

private:
    void option(std::string_view arg) {
        std::optional<std::string_view> inline_value;
        // Only arguments starting with "--" are split, at their first '='. So "--port=COM3=/dev/x"
        // gets the value "COM3=/dev/x", while a bare "COM3=/dev/x" stays whole and is reported as
        // an unexpected argument.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inline_value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        if (arg == "-h") arg = "--help";
        const OptionRow* row = find_option(arg);
        if (row == nullptr) {
            // A leading dash picks the wording: "-x" is an unknown option, "foo" an unexpected
            // argument.
            return fail(arg.starts_with("-") ? "unknown option " + std::string(arg)
                                             : "unexpected argument " + std::string(arg));
        }
        if (row->value.empty()) {
            if (inline_value) return fail("option " + std::string(arg) + " takes no value");
            return flag(arg);
        }
        std::string_view value;
        if (inline_value) {
            value = *inline_value;
        } else if (m_next < m_args.size()) {
            // The next argument is taken as the value whatever it looks like, so "--root --help"
            // sets the root to "--help".
            value = m_args[m_next++];
        } else {
            return fail("option " + std::string(arg) + " needs a value");
        }
        // Catches both "--root=" and an empty argument that follows the option.
        if (value.empty()) return fail("option " + std::string(arg) + " needs a value");
        with_value(arg, value);
    }

    // With several answers asked for, --help is given before --version, and both before the list.
    void flag(std::string_view option) {
        // Traced: "--list-ports --version" ends as Version, and "--version --help" ends as Help.
        // --headless only changes the display and leaves the request alone.
        if (option == "--headless") {
            m_result.display = DisplayChoice::Headless;
        } else if (option == "--help") {
            m_result.request = CommandRequest::Help;
        } else if (option == "--version") {
            if (m_result.request != CommandRequest::Help) m_result.request = CommandRequest::Version;
        } else if (m_result.request == CommandRequest::Run) {
            m_result.request = CommandRequest::ListPorts;
        }
    }

    void with_value(std::string_view option, std::string_view value) {
        if (option == "--root") return once(m_result.root, option, value);
        if (option == "--script") return once(m_result.script, option, value);
        if (option == "--screen") return screen(value);
        if (option == "--zoom") return zoom(value);
        // No test is needed here, because --port is the only valued row not handled above.
        port(value);
    }

    // --root and --script may each be given once, while repeated --screen or --zoom options are
    // accepted and the last one wins.
    void once(std::optional<std::string>& slot, std::string_view option, std::string_view value) {
        if (slot) return fail("option " + std::string(option) + " given twice");
        slot = std::string(value);
    }

    void screen(std::string_view value) {
        const auto size = screen_size(value);
        if (!size) return fail("--screen needs WIDTHxHEIGHT, for example 480x640, not " + std::string(value));
        // Each side is checked on its own, so "240x100" is too small even though its width is
        // allowed.
        if (size->width < kSmallestScreen.width || size->height < kSmallestScreen.height) {
            return fail("screen " + std::string(value) + " is too small: at least 240x240");
        }
        if (size->width > kLargestScreen.width || size->height > kLargestScreen.height) {
            return fail("screen " + std::string(value) + " is too large: at most 4096x4096");
        }
        m_result.screen = *size;
    }

    void zoom(std::string_view value) {
        const auto n = whole_number(value);
        // "0", "-1", "9" and "x" all get the same message.
        if (!n || *n < 1 || *n > kLargestZoom) {
            return fail("--zoom needs a whole number from 1 to 8, not " + std::string(value));
        }
        m_result.zoom = *n;
    }

    void port(std::string_view value) {
        const auto mapping = port_mapping(value);
        if (!mapping) return fail("--port needs COMn=PATH with n from 1 to 18, not " + std::string(value));
        // Duplicates are judged by COM number only, so two numbers mapped to one path are both
        // kept.
        for (const PortMapping& known : m_result.ports) {
            if (known.number == mapping->number) {
                return fail("port COM" + std::to_string(mapping->number) + " given twice");
            }
        }
        m_result.ports.push_back(*mapping);
    }

    // Overwrites any earlier message, but each caller returns right after calling fail and run()
    // then stops, so only one message is ever set.
    void fail(std::string message) { m_error = std::move(message); }

    std::span<const std::string_view> m_args;
    std::size_t m_next = 0;
    CommandLine m_result;
    std::string m_error;
};

}  // namespace

CommandLineResult parse_command_line(std::span<const std::string_view> args) {
    return Parser(args).run();
}

// Skips argv[0]. The views point into argv only for this call; the result holds its own
// std::string copies.
CommandLineResult parse_command_line(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse_command_line(args);
}

namespace {

// WORDS joined by single spaces, as wrapped() says; a word never breaks.
std::string wrapped_words(const std::vector<std::string>& words, std::size_t column, std::size_t indent) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A word wraps when, counting its leading space, it would end at or past kTerminalWidth,
        // so a line stays shorter than that unless a single word is too long. The first word never
        // wraps, whatever the starting column.
        if (i > 0 && column + 1 + words[i].size() >= kTerminalWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += words[i];
        column += words[i].size();
    }
    return text;
}

}  // namespace

std::string usage(std::string_view program) {
    // The length of head is both the starting column and the indent, so continuation lines line up
    // under the first option.
    const std::string head = "usage: " + std::string(program) + " ";
    // "[--root DIR]" is one word: an option never parts from its value.
    std::vector<std::string> words;
    for (const OptionRow& row : kOptions) {
        // An option and its value are bracketed together as one word, and the "..." marks --port
        // as the one option that may repeat.
        words.push_back("[" + std::string(row.name) + (row.value.empty() ? "" : " " + std::string(row.value)) + "]" +
                        (row.name == "--port" ? "..." : ""));
    }
    return head + wrapped_words(words, head.size(), head.size());
}

std::string option_help() {
    constexpr std::size_t kColumn = 24;
    std::string text;
    for (const OptionRow& row : kOptions) {
        std::string head = "  " + std::string(row.name) + (row.value.empty() ? "" : " " + std::string(row.value));
        // Pads the name part to kColumn, or to two spaces past the name when the name is longer.
        // For example, "  --port COMn=PATH" is 18 characters and is padded to 24, so every help
        // text starts in the same column.
        head.resize(std::max(kColumn, head.size() + 2), ' ');
        text += head + wrapped(row.help, head.size(), kColumn) + "\n";
    }
    return text;
}

std::string wrapped(std::string_view text, std::size_t column, std::size_t indent) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        // npos is clamped to the end, so the last word needs no trailing space. Two spaces in a
        // row leave an empty word, which wrapped_words joins back as a double space.
        const std::size_t space = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, space - at));
        at = space + 1;
    }
    return wrapped_words(words, column, indent);
}

}  // namespace zel::platform
