/*
 * Drives an SDL2 window as the program's display. open() checks the size and zoom, create() builds
 * the window, the renderer and a streaming texture of screen size, and open_audio() adds an
 * optional tone device. Each SDL event is translated into zero or more DisplayEvents in m_pending,
 * which poll_event and wait_event hand out one at a time, so one key press can give both a key
 * event and a typed event. Pointer positions are divided by the zoom and clamped to the screen.
 * present copies part of a framebuffer into the texture and lets the renderer stretch it to the
 * window, while beeps are queued square waves.
 */
#include "platform/backend/sdl/sdl_display.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/backend/key_codes.h"
#include "platform/gfx/utf8.h"

namespace zel::platform {

namespace {

// One key's translation: a key_code of 0 marks a key the display ignores.
struct KeyMapping {
    SDL_Keycode sdl;
    KeyCode key_code;
    char32_t character;  // typed by the key itself, as text input sends none for these
};

// These are keys whose codes are not found from a character. Return, keypad Enter, Escape, Tab and
// Backspace also type their control character, while Space types nothing here because its text
// arrives through SDL_TEXTINPUT.
constexpr std::array kSpecialKeys{
    KeyMapping{SDLK_RETURN, key::enter, U'\r'},   KeyMapping{SDLK_KP_ENTER, key::enter, U'\r'},
    KeyMapping{SDLK_ESCAPE, key::escape, 0x1B},   KeyMapping{SDLK_TAB, key::tab, U'\t'},
    KeyMapping{SDLK_BACKSPACE, key::back, U'\b'}, KeyMapping{SDLK_SPACE, key::space, 0},
    KeyMapping{SDLK_LEFT, key::left, 0},          KeyMapping{SDLK_UP, key::up, 0},
    KeyMapping{SDLK_RIGHT, key::right, 0},        KeyMapping{SDLK_DOWN, key::down, 0},
    KeyMapping{SDLK_DELETE, key::del, 0},      KeyMapping{SDLK_HOME, key::home, 0},
    KeyMapping{SDLK_END, key::end, 0},            KeyMapping{SDLK_PAGEUP, key::page_up, 0},
    KeyMapping{SDLK_PAGEDOWN, key::page_down, 0},  KeyMapping{SDLK_LSHIFT, key::shift, 0},
    KeyMapping{SDLK_RSHIFT, key::shift, 0},       KeyMapping{SDLK_LCTRL, key::control, 0},
    KeyMapping{SDLK_RCTRL, key::control, 0},
};

// The table is searched first and then the ranges. F1 to F12 map onto consecutive codes from
// key::f1, so SDLK_F3 gives key::f1 + 2.
KeyMapping map_key(SDL_Keycode sym) {
    for (const KeyMapping& k : kSpecialKeys) {
        if (k.sdl == sym) return k;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return {sym, key::f1 + static_cast<KeyCode>(sym - SDLK_F1), 0};
    // Keypad 1 to 9 count up from numpad0 + 1, so SDLK_KP_5 gives numpad0 + 5. SDLK_KP_0 gets its
    // own test because in SDL it does not come just before SDLK_KP_1.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return {sym, key::numpad0 + 1 + static_cast<KeyCode>(sym - SDLK_KP_1), 0};
    if (sym == SDLK_KP_0) return {sym, key::numpad0, 0};
    // Letters, digits and punctuation: SDL gives the unshifted character of the key.
    if (sym > 0 && sym < 0x80) {
        // Only a character that key_for_character knows gives a code; any other falls through to
        // code 0.
        if (const auto stroke = key_for_character(static_cast<char32_t>(sym))) {
            return {sym, stroke->key_code, 0};
        }
    }
    // Code 0 makes translate drop the event.
    return {sym, 0, 0};
}

// A square-wave tone, as a pitch in hertz and a length.
struct Tone {
    int frequency;
    int milliseconds;
};

// One short tone per message-beep sound, ordered as the Beep values; the reading beep is the
// hand sound, kept short so a beep every reading does not pile up.
constexpr std::array<Tone, 5> kTones{
    Tone{880, 80}, Tone{440, 120}, Tone{660, 120}, Tone{1000, 150}, Tone{1320, 100},
};

// The most sound allowed to wait in the queue. beep skips new tones above it, so rapid beeps do
// not lag behind.
constexpr int kMaxQueuedMilliseconds = 500;

}  // namespace

// Size and zoom are checked before SDL is touched. If create fails, the unique_ptr destroys the
// part-built display, and the destructor frees only what exists. A failure to open audio is not an
// error.
std::unique_ptr<SdlDisplay> SdlDisplay::open(Size screen, int zoom, std::string& error) {
    if (screen.width <= 0 || screen.height <= 0 || zoom < 1) {
        error = "bad screen size or zoom";
        return nullptr;
    }
    std::unique_ptr<SdlDisplay> display(new SdlDisplay(screen, zoom));
    if (!display->create(error)) return nullptr;
    display->open_audio();
    return display;
}

bool SdlDisplay::create(std::string& error) {
    // Touch is handled as touch; SDL's synthetic mouse events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Nearest-pixel scaling keeps zoomed pixels sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m_window = SDL_CreateWindow("ZEL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                m_size.width * m_zoom, m_size.height * m_zoom, 0);
    if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    // If the default renderer cannot be made, a software renderer is tried.
    if (m_window && !m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    // Our pixels are 0x00BBGGRR words, which SDL calls XBGR8888.
    if (m_renderer) {
        // The texture has the screen's size rather than the window's; SDL_RenderCopy stretches it
        // by the zoom.
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_XBGR8888,
                                      SDL_TEXTUREACCESS_STREAMING, m_size.width, m_size.height);
    }
    // A missing window or renderer also ends here, because each later step is skipped when an
    // earlier one failed.
    if (!m_texture) {
        error = std::string("cannot open the screen window: ") + SDL_GetError();
        return false;
    }
    // A private event type that wake() pushes to end SDL_WaitEventTimeout; wait_event discards it.
    m_wake_event = SDL_RegisterEvents(1);
    // Text input must be on for SDL_TEXTINPUT to deliver typed characters.
    SDL_StartTextInput();
    SDL_DisableScreenSaver();
    return true;
}

void SdlDisplay::open_audio() {
    // On failure m_audio stays 0, and beep then returns at once.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    // The device is mono with signed 16-bit samples, the format beep writes. No changes are
    // allowed, so SDL converts for the hardware and the obtained rate is the requested one.
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    m_audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_audio == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_audio_rate = have.freq;
    // Unpausing lets queued tones play as soon as they are queued.
    SDL_PauseAudioDevice(m_audio, 0);
}

// Resources are released in the reverse order of their creation. The audio subsystem is quit here
// only when open_audio left it running.
SdlDisplay::~SdlDisplay() {
    if (m_audio) {
        SDL_CloseAudioDevice(m_audio);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlDisplay::present(const Framebuffer& framebuffer, const Rect& area) {
    // The area is clipped to both the framebuffer and the screen. Even an empty area re-presents
    // the whole texture.
    const Rect r = area.intersected(framebuffer.bounds()).intersected(Rect::from_size({}, m_size));
    if (!r.empty()) {
        const SDL_Rect dst{r.left, r.top, r.width(), r.height()};
        // The pitch is a full framebuffer row in bytes, so the copy steps over the columns outside
        // the area.
        SDL_UpdateTexture(m_texture, &dst, framebuffer.row(r.top) + r.left,
                          framebuffer.width() * static_cast<int>(sizeof(Color)));
    }
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

// Reads the whole window at zoomed size and then takes the top-left pixel of each zoom-by-zoom
// block. With zoom 2, screen pixel (3,1) comes from window pixel (6,2). The top byte is masked off
// to match the 0x00BBGGRR colour words.
Bitmap SdlDisplay::read_back() const {
    const int w = m_size.width * m_zoom;
    const int h = m_size.height * m_zoom;
    std::vector<Color> window(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_XBGR8888, window.data(),
                             w * static_cast<int>(sizeof(Color))) != 0) {
        return {};
    }
    Bitmap screen(m_size);
    for (int y = 0; y < m_size.height; ++y) {
        for (int x = 0; x < m_size.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * m_zoom) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x * m_zoom);
            screen.set_pixel(x, y, window[i] & 0x00FFFFFF);
        }
    }
    return screen;
}

// Converts window pixels to screen pixels: with zoom 3, window x 10 gives screen x 3, and
// positions outside the screen are clamped to its edge.
void SdlDisplay::pointer(DisplayEventKind kind, int window_x, int window_y) {
    const Point p{std::clamp(window_x / m_zoom, 0, m_size.width - 1),
                  std::clamp(window_y / m_zoom, 0, m_size.height - 1)};
    m_pending.push_back(DisplayEvent::pointer(kind, p));
}

void SdlDisplay::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_pending.push_back(DisplayEvent::quit());
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyMapping k = map_key(e.key.keysym.sym);
            // Unmapped keys give neither a key event nor a typed one.
            if (k.key_code == 0) break;
            const bool down = e.type == SDL_KEYDOWN;
            m_pending.push_back(down ? DisplayEvent::key_down(k.key_code) : DisplayEvent::key_up(k.key_code));
            // Characters are typed only on press, so each press of Return or Escape types once.
            if (down && k.character) m_pending.push_back(DisplayEvent::typed(k.character));
            break;
        }
        case SDL_TEXTINPUT: {
            const std::string_view text(e.text.text);
            // A text event can hold several UTF-8 characters, and next_code_point moves pos past
            // each one.
            for (std::size_t pos = 0; pos < text.size();) {
                m_pending.push_back(DisplayEvent::typed(next_code_point(text, pos)));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events synthesised from touch are skipped because fingers arrive as finger
            // events, and only the left button acts as a pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_pointer_down = e.type == SDL_MOUSEBUTTONDOWN;
            pointer(m_pointer_down ? DisplayEventKind::PointerDown : DisplayEventKind::PointerUp, e.button.x,
                    e.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so only drags move the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_pointer_down) break;
            pointer(DisplayEventKind::PointerMove, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            const DisplayEventKind kind = e.type == SDL_FINGERDOWN ? DisplayEventKind::PointerDown
                                   : e.type == SDL_FINGERUP ? DisplayEventKind::PointerUp
                                                            : DisplayEventKind::PointerMove;
            const int w = m_size.width * m_zoom;
            const int h = m_size.height * m_zoom;
            // The fractions are scaled to window pixels, and pointer() then divides by the zoom. x
            // 0.5 on a 320-pixel screen at zoom 2 gives window x 320 and screen x 160.
            pointer(kind, static_cast<int>(e.tfinger.x * static_cast<float>(w)),
                    static_cast<int>(e.tfinger.y * static_cast<float>(h)));
            break;
        }
        default:
            break;
    }
}

std::optional<DisplayEvent> SdlDisplay::poll_event() {
    SDL_Event e;
    while (m_pending.empty() && SDL_PollEvent(&e)) translate(e);
    if (m_pending.empty()) return std::nullopt;
    DisplayEvent next = m_pending.front();
    m_pending.pop_front();
    return next;
}

bool SdlDisplay::wait_event(std::chrono::milliseconds timeout) {
    // Events already pending count as ready input without any wait.
    if (!m_pending.empty()) return true;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(timeout.count()))) return false;
    // The wake event only ends the wait and is not input, so a wake alone returns false.
    if (e.type != m_wake_event) translate(e);
    while (m_pending.empty() && SDL_PollEvent(&e)) {
        if (e.type != m_wake_event) translate(e);
    }
    return !m_pending.empty();
}

void SdlDisplay::wake() {
    SDL_Event e{};
    e.type = m_wake_event;
    SDL_PushEvent(&e);
}

void SdlDisplay::beep(Beep kind) {
    if (!m_audio) return;
    const std::uint32_t queued_limit =
        static_cast<std::uint32_t>(m_audio_rate) * kMaxQueuedMilliseconds / 1000 * 2;
    if (SDL_GetQueuedAudioSize(m_audio) > queued_limit) return;
    const Tone tone = kTones[static_cast<std::size_t>(kind)];
    // At 22050 Hz, the 120 ms question tone is 2646 samples.
    const int samples = m_audio_rate * tone.milliseconds / 1000;
    std::vector<std::int16_t> wave(static_cast<std::size_t>(samples));
    // Samples per cycle: 22050 / 440 gives 50, with the first 25 high and the rest low. The floor
    // of 2 keeps both halves.
    const int period = std::max(m_audio_rate / tone.frequency, 2);
    for (int i = 0; i < samples; ++i) {
        wave[static_cast<std::size_t>(i)] = (i % period) < period / 2 ? 6000 : -6000;
    }
    SDL_QueueAudio(m_audio, wave.data(), static_cast<std::uint32_t>(wave.size() * sizeof(std::int16_t)));
}

void SdlDisplay::keep_awake() { SDL_DisableScreenSaver(); }

// The window is shown first, so a hidden window comes back too.
void SdlDisplay::raise() {
    SDL_ShowWindow(m_window);
    // Only from minimised: restoring a maximised window would shrink it.
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
    // Nothing repaints on exposure: the texture still holds the whole screen, so show it again.
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

}  // namespace zel::platform
