#pragma once

// Stands in for a family's reading handler in reader tests: each device message takes one
// sentence off the instrument ring, as the real handler does, and keeps it for the test.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/run/run_objects.h"
#include "platform/ui/window_system.h"

namespace zel::test {

struct ReceivedSentences {
    RunObjects run;
    std::vector<InstrumentRing::Slot> sentences;
    int empty_messages = 0;  // a message that found no sentence of its own
};

inline platform::LResult take_sentence(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    ReceivedSentences* r = w.data<ReceivedSentences>();
    InstrumentRing::Slot slot;
    if (r->run.instrument.pop(slot))
        r->sentences.push_back(slot);
    else
        ++r->empty_messages;
    return 0;
}

// The logging window's stand-in for the device message `Message`.
template <std::uint32_t Message>
struct SentenceReceiverClass {
    static constexpr platform::MessageEntry kTable[] = {{Message, take_sentence}};
    static constexpr platform::WindowClass kClass{"TestLoggingWnd", kTable};
};

// A small window of that class taking the sentences into `received`.
template <std::uint32_t Message>
platform::Window receiver_window(platform::WindowSystem& ui, ReceivedSentences& received) {
    return ui.create({&SentenceReceiverClass<Message>::kClass, "", {}, {0, 0, 10, 10}, platform::WindowStyle::None, 0,
                      platform::UserData::borrowed(received)});
}

// Serves the window system's messages until `count` sentences were taken, for at most two seconds.
inline bool receive_sentences(platform::WindowSystem& ui, const ReceivedSentences& received, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (received.sentences.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (ui.pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return received.sentences.size() >= count;
}

inline std::vector<std::string> texts(const std::vector<InstrumentRing::Slot>& slots) {
    std::vector<std::string> out;
    for (const auto& s : slots) out.emplace_back(s.view());
    return out;
}

}  // namespace zel::test
