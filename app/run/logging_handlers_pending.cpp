// The reading handlers of the instrument families whose builds have not landed yet: each takes its
// sentence off the queue and drops it, so a run never stalls its reader on a full queue. When a
// family lands, its handler moves to its own folder and leaves this file.
#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "platform/ui/window.h"

namespace zel::logging_handler {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;


LResult drop_instrument_sentence(Window w) {
    if (AppState* app = w.data<AppState>()) {
        InstrumentRing::Slot slot;
        app->run.instrument.pop(slot);
    }
    return 0;
}

}  // namespace


LResult em61mk2_sentence(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }
LResult em61_sentence(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }
LResult em_family_sentence(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }
LResult g823_sentence(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }
LResult em38mk2_sentence(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }
LResult ferex_frame(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }
LResult f3_sentence(Window w, MessageId, WParam, LParam) { return drop_instrument_sentence(w); }

}  // namespace zel::logging_handler
