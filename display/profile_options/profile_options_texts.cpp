/*
 * Supplies the texts of the profile display-options window for each instrument type and
 * orientation: channel row counts, button labels, long channel names, column headers, the combo
 * box and the help text. options_combo decides the combo kind, and combo_entries and combo_label
 * both follow it. The help text is one of five fixed ten-line tables joined into a single string.
 */
#include "display/profile_options/profile_options_texts.h"

#include <array>

namespace zel {

namespace {

using T = InstrumentType;

// These numbered-sensor types get "Sensor #" names and no combo box.
bool sensor_family(T type) { return type == T::Ferex || type == T::Grad601 || type == T::G823; }

// Numbered sensors: "#1" on the narrow portrait screen, "Unit 1" in landscape.
std::vector<std::string> numbered(int count, Orientation orientation) {
    std::vector<std::string> labels;
    for (int i = 1; i <= count; ++i)
        labels.push_back((orientation == Orientation::Portrait ? "#" : "Unit ") + std::to_string(i));
    return labels;
}

constexpr std::array<const char*, 4> kEmModeLabels{"C/V", "C/H", "I/V", "I/H"};
constexpr std::array<const char*, 4> kEmModeNames{"Cond/Vert", "Cond/Hor", "Inphase/Ver", "Inphase/Hor"};

// The help window's lines by column: portrait sensors, portrait EM61 family, portrait EM family,
// landscape below 0, landscape EM family.
using HelpLines = std::array<const char*, 10>;
constexpr HelpLines kHelpPortraitSensors{
    "   ", "To select Sensor", "    tap or use Tab", "To sel. OK/Cancel/Help", "    tap indicated key or use",
    "    Tab to select and Enter", "To change channel setup", "    (in frame) tap key  ", "    or Up/Down and Enter",
    "    "};
constexpr HelpLines kHelpPortraitEm61{
    "To select Amplitude", "    press A or Tab & Enter", "To select EM61 channel", "    tap or use Tab",
    "To sel. OK/Cancel/Help", "    tap indicated key or use", "    Tab to select and Enter",
    "To change channel setup", "    (in frame) tap key  ", "    or Up/Down and Enter"};
constexpr HelpLines kHelpPortraitEm{
    "To select Grid Lines", "    press A or Tab & Enter", "To change EM parameters", "    tap or use Tab",
    "To use OK/Cancel/Help", "    tap indicated key or use", "    Tab to select and Enter",
    "To change channel setup", "    (in frame) tap key  ", "    or Up/Down and Enter"};
constexpr HelpLines kHelpLandscapeBelowZero{
    "To select Amplitude in combo box", "    press A or use Tab and Enter.", "To change EM61-MK2 channel selection",
    "    use Tab", "To execute OK, Cancel, Help buttons", "    press indicated key or use",
    "    Tab to select and Enter to execute", "To change settings for selected channel",
    "    (in frame) press indicated key  ", "    or use Up or Down keys and Enter"};
constexpr HelpLines kHelpLandscapeEm{
    "To select Grid Lines in combo box", "    press A or use Tab and Enter.", "To change EM parameters selection",
    "    use Tab", "To execute OK, Cancel, Help buttons", "    press indicated key or use",
    "    Tab to select and Enter to execute", "To change settings for selected channel",
    "    (in frame) press indicated key  ", "    or use Up or Down keys and Enter"};

// Landscape depends only on the sign of the type number, so sensor types there also get one of the
// two landscape tables. Only portrait checks the sensor family first.
const HelpLines& help_lines(T type, Orientation orientation) {
    const bool below_zero = type_number(type) < 0;
    if (orientation == Orientation::Landscape) return below_zero ? kHelpLandscapeBelowZero : kHelpLandscapeEm;
    if (sensor_family(type)) return kHelpPortraitSensors;
    return below_zero ? kHelpPortraitEm61 : kHelpPortraitEm;
}

}  // namespace

// For each type named in channel_button_labels, the number of labels there equals this row count.
int options_channel_rows(InstrumentType type) {
    switch (type) {
    case T::Grad601:
    case T::Em61: return 2;
    case T::G823: return 6;
    case T::Em38Mk2: return 8;
    default: return 4;
    }
}

std::vector<std::string> channel_button_labels(InstrumentType type, Orientation orientation) {
    switch (type) {
    case T::Ferex: return numbered(4, orientation);
    case T::Grad601: return {" G1", " G2"};
    case T::G823: return numbered(6, orientation);
    case T::Em61: return {"ChT", "ChB"};
    case T::Em61Mk2: return {"Ch1", "Ch2", "Ch3", orientation == Orientation::Portrait ? "Ch4" : "Ch4/T"};
    case T::Em38Mk2: {
        std::vector<std::string> labels;
        // The separation is the outer loop, so labels 0 to 3 are the four modes at "1.0" and
        // labels 4 to 7 are the same at "0.5". This matches channel_long_name's c < 4 split.
        for (const char* separation : {"1.0", "0.5"}) {
            for (const char* mode : kEmModeLabels) labels.push_back(std::string(mode) + "/" + separation);
        }
        return labels;
    }
    default: return {kEmModeLabels.begin(), kEmModeLabels.end()};
    }
}

std::string channel_long_name(InstrumentType type, Orientation orientation, int channel) {
    const auto c = static_cast<std::size_t>(channel);
    // Channels are numbered from 0 here and from 1 in the text.
    if (sensor_family(type)) return "Sensor #" + std::to_string(channel + 1);
    if (type == T::Em61) return channel == 0 ? "Channel T" : "Channel B";
    if (type == T::Em61Mk2) return "Channel " + std::to_string(channel + 1) + (channel == 3 ? "/T" : "");
    if (type == T::Em38Mk2) {
        const char* separation = c < 4 ? (orientation == Orientation::Portrait ? "1" : "1.0")
                                       : (orientation == Orientation::Portrait ? ".5" : "0.5");
        // Example: channel 5 in portrait gives "Cond/Hor/.5".
        return std::string(kEmModeNames[c % 4]) + "/" + separation;
    }
    // Other types wrap every four channels: channel 6 gives "Inphase/Ver".
    return kEmModeNames[c % 4];
}

std::string_view channel_column_header(InstrumentType type, Orientation orientation) {
    if (sensor_family(type))
        return orientation == Orientation::Portrait ? "Sensor  Show Color/Thick" : "Sensor      Show      Color/Thick.";
    if (type == T::Em61 || type == T::Em61Mk2) {
        return orientation == Orientation::Portrait ? "Channel Show Color/Thick" : "Channel     Show      Color/Thick.";
    }
    if (type == T::Em38Mk2)
        return orientation == Orientation::Portrait ? "Md/Sep  Show Color/Thick" : "Cmp/Dp/Sep  Show    Color/Thick.";
    return orientation == Orientation::Portrait ? "Mode    Show Color/Thick" : "Comp/Mode   Show      Color/Thick.";
}

OptionsCombo options_combo(InstrumentType type) {
    if (sensor_family(type)) return OptionsCombo::None;
    // A type number below zero gets the Amplitude combo; any other non-sensor type gets Grid
    // Lines.
    return type_number(type) < 0 ? OptionsCombo::Amplitude : OptionsCombo::GridLines;
}

std::vector<std::string_view> combo_entries(InstrumentType type, Orientation orientation) {
    switch (options_combo(type)) {
    case OptionsCombo::Amplitude:
        if (orientation == Orientation::Portrait) return {"Linear", "Compressed"};
        return {"Linear Profiles", "Compressed Profiles"};
    case OptionsCombo::GridLines: return {"Conductivity", "Inphase"};
    case OptionsCombo::None: break;
    }
    // A type with no combo gets an empty entry list.
    return {};
}

std::string_view combo_label(InstrumentType type) {
    switch (options_combo(type)) {
    case OptionsCombo::Amplitude: return "Amplitude";
    case OptionsCombo::GridLines: return "Grid Lines";
    case OptionsCombo::None: break;
    }
    // A type with no combo gets an empty label.
    return {};
}

std::string options_help_text(InstrumentType type, Orientation orientation) {
    std::string text;
    const HelpLines& lines = help_lines(type, orientation);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are joined with CR LF and nothing follows the last one, so the ten lines get nine
        // separators.
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

}  // namespace zel
