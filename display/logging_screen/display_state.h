#pragma once

#include "display/layout/logging_layout.h"
#include "display/logging_screen/logging_view.h"

namespace zel {

// The display's own state: the logging window's geometry, its child windows and what they show.
struct DisplayState {
    LoggingLayout layout;
    LoggingView view;
};

}  // namespace zel
