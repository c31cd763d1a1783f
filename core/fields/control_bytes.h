#pragma once

namespace zel {

// A byte below the space, or DEL: no part of the text of a sentence, a table line or a record.
constexpr bool is_control_byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

}  // namespace zel
