/*
 * Lets the user edit a command for the receiver before it is sent. run_gps_message_dialog lends
 * the dialog a copy of the message. message_init puts the copy in the edit field, and on OK
 * message_command writes the trimmed text back into the copy. The caller's string is replaced only
 * when the dialog ends with 1.
 */
#include "gps/gps_monitor/gps_message_dialog.h"

#include "platform/gfx/utf8.h"

namespace zel {

namespace {

using platform::ControlKind;
using platform::ControlStyle;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// clang-format off
constexpr platform::DialogItem kGpsMessageItems[] = {
    {ControlKind::Static, 857, "Enter GPS message to be send", 4, 4, 112, 10},
    {ControlKind::Edit, kGpsMessageEditId, "", 4, 16, 112, 12, ControlStyle::Border},
    {ControlKind::PushButton, platform::kIdOk, "OK", 14, 34, 42, 14, ControlStyle::DefaultButton},
    {ControlKind::PushButton, platform::kIdCancel, "Cancel", 64, 34, 42, 14},
};
// clang-format on

// The first `characters` characters of UTF-8 text.
std::string first_characters(const std::string& text, int characters) {
    // Stepping by code points keeps a multi-byte character whole: "héllo" with 2 characters gives
    // "hé", which is 3 bytes.
    std::size_t pos = 0;
    for (int n = 0; n < characters && pos < text.size(); ++n) platform::next_code_point(text, pos);
    return text.substr(0, pos);
}

LResult message_init(Window dialog, MessageId, WParam, LParam) {
    // The edit field's own limit; OK trims the text again by code points, so the stored text never
    // exceeds kGpsMessageMaxLength characters.
    platform::limit_text(platform::dialog_item(dialog, kGpsMessageEditId), kGpsMessageMaxLength);
    // The dialog data is the std::string lent by run_gps_message_dialog.
    platform::set_dialog_text(dialog, kGpsMessageEditId, *platform::dialog_data<std::string>(dialog));
    return 1;
}

LResult message_command(Window dialog, MessageId, WParam wparam, LParam) {
    // Only button clicks are handled; every other command notification is answered 0.
    if (platform::high_word(wparam) != platform::notify::clicked) return 0;
    switch (platform::low_word(wparam)) {
    case platform::kIdOk:
        *platform::dialog_data<std::string>(dialog) =
            first_characters(platform::dialog_text(dialog, kGpsMessageEditId), kGpsMessageMaxLength);
        platform::end_dialog(dialog, 1);
        return 1;
    case platform::kIdCancel: platform::end_dialog(dialog, 0); return 1;
    default: return 0;
    }
}

constexpr platform::DialogEntry kGpsMessageProcedure[] = {{platform::dlg::init, message_init},
                                                          {platform::msg::command, message_command}};

}  // namespace

const platform::DialogTemplate kGetGpsMessage{"GetGPSMessage", "GPS Message", 120, 52, kGpsMessageItems};

int run_gps_message_dialog(Window owner, std::string& message) {
    // The dialog edits a copy, so Cancel, or a dialog that fails to run, leaves the caller's
    // message untouched.
    std::string edited = message;
    const int result = platform::run_dialog(owner, kGetGpsMessage, kGpsMessageProcedure, platform::UserData::borrowed(edited));
    // Anything but 1, including a dialog that could not run, counts as Cancel.
    if (result != 1) return 0;
    message = edited;
    return 1;
}

}  // namespace zel
