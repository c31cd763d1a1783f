/*
 * Tests decode_command, which turns a key press or a button or menu command into at most one
 * command code. It can also return a new button selection or marker flags, depending on run state,
 * instrument type and several settings. Each test builds a CommandInput with the helpers below and
 * checks the decoded fields. Most are table-driven, with SCOPED_TRACE so that a failing row names
 * itself.
 */
#include "app/commands/command_decoding.h"

#include <gtest/gtest.h>

#include "platform/ui/controls/control_messages.h"
#include "platform/ui/keys.h"

namespace zel {
namespace {

namespace key = platform::key;
using enum CommandCode;
using enum RunState;
using platform::WParam;

// The instrument for rows that name none; the EM61, EM61-MK2, EM38-MK2 and G823 rows show where
// the decoding differs from it.
constexpr InstrumentType kGrad = InstrumentType::Grad601;

// A key event during an active run, with the key code in wparam; fields not set here keep
// CommandInput's defaults, which the "any key pauses" rows rely on for the pause key setting.
CommandInput key_press(RunState state, WParam k, InstrumentType type = kGrad) {
    CommandInput in;
    in.kind = InputKind::Key;
    in.wparam = k;
    in.state = state;
    in.run_active = true;
    in.type = type;
    return in;
}

// A command event, built as a key press and then retyped, carrying the control or menu id in
// wparam with notification code 0.
CommandInput command(RunState state, int id, InstrumentType type = kGrad) {
    CommandInput in = key_press(state, platform::make_wparam(static_cast<std::uint16_t>(id), 0), type);
    in.kind = InputKind::Command;
    return in;
}

// One table row: a name for the trace, the input, and the expected code, where nullopt means the
// input decodes to no command.
struct CodeCase {
    const char* name;
    CommandInput input;
    std::optional<CommandCode> code;
};

// Sets the "Pause Key" setting; the rows show 1 pausing on space only, 2 on Enter, 3 on P or p but
// not S or Tab, and buttons pausing whatever the setting.
CommandInput with_pause_key(CommandInput in, int pause_key) {
    in.pause_key = pause_key;
    return in;
}

// Button ids 460 to 463 give the same four codes in every state, except that 461 becomes ScaleMap
// in Monitor, or Null for the EM61 family.
TEST(CommandDecoding, InputsBecomeOneCodePerState) {
    const CodeCase cases[] = {
        // Buttons: the index in the row, whatever the state.
        {"File button", command(Monitor, 460), MainAction},
        {"Go button", command(StandBy, 460), MainAction},
        {"Pause button with <S>", with_pause_key(command(Logging, 460), 3), MainAction},
        {"Pause button with Enter", with_pause_key(command(Logging, 460), 2), MainAction},
        {"QLine button", command(StandBy, 461), SecondButton},
        {"Exit button", command(StandBy, 462), Exit},
        {"Menu button", command(Monitor, 463), Menu},
        // The second Monitor button scales the map, or nulls the EM61 family.
        {"Map&Scale button", command(Monitor, 461), ScaleMap},
        {"U in Monitor", key_press(Monitor, 'U'), ScaleMap},
        {"u in Monitor", key_press(Monitor, 'u'), ScaleMap},
        {"N&ull button EM61", command(Monitor, 461, InstrumentType::Em61), Null},
        {"U in Monitor EM61-MK2", key_press(Monitor, 'U', InstrumentType::Em61Mk2), Null},
        {"U in Stand By", key_press(StandBy, 'U'), std::nullopt},
        {"Q in Stand By", key_press(StandBy, 'Q'), SecondButton},
        {"Q in Monitor", key_press(Monitor, 'Q'), std::nullopt},
        // Menu items, from either family of menus.
        {"New Line item", command(StandBy, 42), NewLine},
        {"Scale Map, recording menu", command(Logging, 45), ScaleMap},
        {"Scale Map, Monitor menu", command(Monitor, 72), ScaleMap},
        {"GPS Warning, Monitor menu", command(Monitor, 88), GpsWarning},
        {"Speed Bar item", command(Monitor, 85), SpeedBar},
        {"Calibrate item", command(StandBy, 116, InstrumentType::Em38Mk2), CalibrateEm38Mk2},
        {"Coordinates item", command(StandBy, 64), Coordinates},
        {"unknown command", command(StandBy, 500), std::nullopt},
        // Keys of Monitor and Stand By.
        {"F in Monitor", key_press(Monitor, 'F'), MainAction},
        {"F in Stand By", key_press(StandBy, 'F'), std::nullopt},
        {"G in Stand By", key_press(StandBy, 'G'), MainAction},
        {"G in Monitor", key_press(Monitor, 'G'), std::nullopt},
        {"x", key_press(Monitor, 'x'), Exit},
        {"M", key_press(StandBy, 'M'), Menu},
        {"L in Stand By", key_press(StandBy, 'L'), NewLine},
        {"L in Monitor", key_press(Monitor, 'L'), std::nullopt},
        {"c in Stand By", key_press(StandBy, 'c'), Comment},
        {"P", key_press(Monitor, 'P'), ScaleProfile},
        {"T", key_press(StandBy, 'T'), ToggleView},
        {"1 EM61", key_press(StandBy, '1', InstrumentType::Em61), Em61GainHigh},
        {"1 GRAD601", key_press(StandBy, '1'), std::nullopt},
        {"K", key_press(StandBy, 'K'), CalibrateEm38Mk2},
        {"Z is no key", key_press(StandBy, 'Z'), std::nullopt},
        // Logging: the "Pause Key" setting decides.
        {"any key pauses", key_press(Logging, 'Z'), MainAction},
        {"any key: X pauses too", key_press(Logging, 'X'), MainAction},
        {"space setting, space", with_pause_key(key_press(Logging, key::space), 1), MainAction},
        {"space setting, Enter", with_pause_key(key_press(Logging, key::enter), 1), std::nullopt},
        {"Enter setting, Enter", with_pause_key(key_press(Logging, key::enter), 2), MainAction},
        {"<S> setting, S", with_pause_key(key_press(Logging, 'S'), 3), std::nullopt},
        {"<S> setting, P", with_pause_key(key_press(Logging, 'P'), 3), MainAction},
        {"<S> setting, p", with_pause_key(key_press(Logging, 'p'), 3), MainAction},
        {"G823 F asks a marker only", key_press(Logging, 'F', InstrumentType::G823), std::nullopt},
        {"G823 other keys pause", key_press(Logging, 'G', InstrumentType::G823), MainAction},
        {"Tab does nothing in Logging", with_pause_key(key_press(Logging, key::tab), 3), std::nullopt},
    };
    // SCOPED_TRACE adds the row's name to any failure in this loop body, so one test can report
    // which row broke.
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_command(c.input).code, c.code);
    }
}

// Outside a run keys decode to nothing, while a button still gives its code: G in Stand By yields
// nothing, and button 460 still yields MainAction.
TEST(CommandDecoding, KeysDoNothingOutsideARun) {
    CommandInput in = key_press(StandBy, 'G');
    in.run_active = false;
    EXPECT_EQ(decode_command(in).code, std::nullopt);
    CommandInput button = command(StandBy, 460);
    button.run_active = false;
    EXPECT_EQ(decode_command(button).code, MainAction);
}

// Arrows and Tab move the button selection over four positions and wrap: left or up from 0 gives
// 3, Tab or down from 3 gives 0. No code is produced.
TEST(CommandDecoding, SelectionKeysWalkTheRowAndWrap) {
    struct Case {
        WParam k;
        int from;
        int to;
    };
    const Case cases[] = {
        {key::left, 0, 3}, {key::up, 0, 3},    {key::left, 2, 1}, {key::tab, 3, 0},
        {key::tab, 0, 1},  {key::right, 1, 2}, {key::down, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.k << " from " << c.from);
        CommandInput in = key_press(StandBy, c.k);
        in.selection = c.from;
        const DecodedCommand d = decode_command(in);
        EXPECT_EQ(d.selection, c.to);
        EXPECT_EQ(d.code, std::nullopt);
    }
    // Enter acts as the selected button: selection 1 gives what button 461 gives in that state,
    // SecondButton in Stand By and ScaleMap in Monitor.
    CommandInput enter = key_press(StandBy, key::enter);
    enter.selection = 1;
    EXPECT_EQ(decode_command(enter).code, SecondButton);
    enter.state = Monitor;
    EXPECT_EQ(decode_command(enter).code, ScaleMap);
}

// In these rows a marker key sets soft_marker_flag or marker_request and yields no code; where the
// marker setting does not take the key, it falls through to pausing.
TEST(CommandDecoding, MarkerKeysSetTheirFlagsInsteadOfCommands) {
    struct Case {
        const char* name;
        CommandInput input;
        bool soft_marker;
        int marker_request;
        std::optional<CommandCode> code;
    };
    // Sets the soft marker setting; the rows show 1 taking digits but not arrows, and 2 taking
    // arrows.
    auto soft = [](CommandInput in, int setting) {
        in.soft_marker = setting;
        return in;
    };
    // Presets a pending marker request, which an F press leaves as it is rather than replacing it
    // with kMarkerRequested.
    auto requested = [](CommandInput in, int request) {
        in.marker_request = request;
        return in;
    };
    constexpr auto kMk2 = InstrumentType::Em38Mk2;
    // A GRAD601 digit pauses where the EM38-MK2 and EM61-MK2 digits mark, so the setting has no
    // effect for that type here.
    const Case cases[] = {
        {"digit in Logging", soft(key_press(Logging, '3', kMk2), 1), true, 0, std::nullopt},
        {"arrow in Logging", soft(key_press(Logging, key::left, kMk2), 2), true, 0, std::nullopt},
        {"arrow with the numeric setting pauses", soft(key_press(Logging, key::left, kMk2), 1), false, 0, MainAction},
        {"digit of a GRAD601 pauses", soft(key_press(Logging, '3'), 1), false, 0, MainAction},
        {"digit in Stand By", soft(key_press(StandBy, '7', InstrumentType::Em61Mk2), 1), true, 0, std::nullopt},
        {"F in Stand By", key_press(StandBy, 'F'), false, kMarkerRequested, std::nullopt},
        {"F in Stand By keeps a pending request", requested(key_press(StandBy, 'F'), 2), false, 2, std::nullopt},
        {"G823 F in Logging", key_press(Logging, 'f', InstrumentType::G823), false, kMarkerRequested, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedCommand d = decode_command(c.input);
        EXPECT_EQ(d.soft_marker_flag, c.soft_marker);
        EXPECT_EQ(d.marker_request, c.marker_request);
        EXPECT_EQ(d.code, c.code);
    }
}

// A kill-focus note carries the button's id as well, but with a non-zero notification code it is
// no press.
TEST(CommandDecoding, FocusNotesOfAButtonAreNoCommand) {
    CommandInput in = command(Logging, 460);
    in.wparam = platform::make_wparam(460, platform::notify::kill_focus);
    EXPECT_EQ(decode_command(in).code, std::nullopt);
}

}  // namespace
}  // namespace zel
