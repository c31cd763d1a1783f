#pragma once

#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"

namespace zel {

// Run end for a reader that sends its device message and waits for the handler: on the window
// thread the send it may be held in is served while it leaves; one that does not leave within
// two seconds is given up on, so the run end cannot hang on it.
void join_sending_reader(ReaderThread& thread, platform::Window window);

}  // namespace zel
