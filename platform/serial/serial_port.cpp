#include "platform/serial/serial_port.h"

#include "platform/serial/termios_settings.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <linux/serial.h>

#include <cerrno>
#include <chrono>
#include <climits>

namespace zel::platform {
namespace {

void apply_modem_line(int fd, int bit, LineControl control) {
    ioctl(fd, control == LineControl::Enable ? TIOCMBIS : TIOCMBIC, &bit);
}

int poll_timeout(std::optional<std::uint64_t> ms) {
    if (!ms) return -1;
    return *ms > INT_MAX ? INT_MAX : static_cast<int>(*ms);
}

// What a CTS wait compares from tick to tick: the driver's CTS transition counter, which counts
// every edge so a pulse shorter than a tick is not lost; the line itself where the driver keeps
// no counter; or a test's simulated lines.
enum class CtsWatch { Counter, Line, Simulated };

std::optional<std::uint32_t> cts_mark(CtsWatch watch, int fd, const SimulatedModemLines* simulated) {
    switch (watch) {
        case CtsWatch::Counter: {
            serial_icounter_struct counts{};
            if (ioctl(fd, TIOCGICOUNT, &counts) != 0) return std::nullopt;
            return static_cast<std::uint32_t>(counts.cts);
        }
        case CtsWatch::Line: {
            int bits = 0;
            if (ioctl(fd, TIOCMGET, &bits) != 0) return std::nullopt;
            return (bits & TIOCM_CTS) != 0 ? 1u : 0u;
        }
        case CtsWatch::Simulated:
            return simulated->cts_changes();
    }
    return std::nullopt;
}

}  // namespace

SerialPort::~SerialPort() { close(); }

// Opens exclusively, raw, without making it the controlling terminal, with what arrived before
// dropped; -errno for a missing or forbidden path, a file that is no terminal (ENOTTY), or a port
// someone else holds (EBUSY). The exclusive flag keeps out other users (root excepted); the lock
// keeps out every other opener of the port through this layer, root included.
int SerialPort::open_terminal(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -errno;
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = isatty(fd) ? EBUSY : ENOTTY;
        ::close(fd);
        return -error;
    }
    ioctl(fd, TIOCEXCL);
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        make_raw(t);
        tcsetattr(fd, TCSANOW, &t);
    }
    tcflush(fd, TCIFLUSH);
    return fd;
}

bool SerialPort::open(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) return false;  // one opening at a time
    int fd = open_terminal(path);
    if (fd < 0) {
        m_open_error = -fd;
        return false;
    }
    int event_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (event_fd < 0) {
        m_open_error = errno;
        ::close(fd);
        return false;
    }
    m_open_error = 0;
    m_fd = fd;
    m_event_fd = event_fd;
    m_session = ++m_last_session == kNoSession ? ++m_last_session : m_last_session;
    m_lost = false;
    m_burst_size = m_burst_pos = 0;
    m_path = path;
    m_have_settings = tcgetattr(fd, &m_settings) == 0;
    m_dtr.reset();
    m_rts.reset();
    return true;
}

void SerialPort::configure(const SerialConfig& config) {
    int fd = -1;
    int event_fd = -1;
    if (!enter(session(), fd, event_fd)) return;
    {
        std::lock_guard lock(m_mutex);
        m_read_timeouts = config.read_timeouts;
        if (config.write_timeouts) m_write_timeouts = *config.write_timeouts;
        if (config.queues) m_queues = *config.queues;
    }
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        apply_line_settings(t, config.line);
        tcsetattr(fd, TCSANOW, &t);
    }
    if (config.line.dtr) apply_modem_line(fd, TIOCM_DTR, *config.line.dtr);
    if (config.line.rts) apply_modem_line(fd, TIOCM_RTS, *config.line.rts);
    {
        std::lock_guard lock(m_mutex);
        m_have_settings = tcgetattr(fd, &m_settings) == 0;
        if (config.line.dtr) m_dtr = config.line.dtr;
        if (config.line.rts) m_rts = config.line.rts;
    }
    leave();
}

void SerialPort::close() {
    std::unique_lock lock(m_mutex);
    if (m_fd < 0) return;
    m_session = kNoSession;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_event_fd, &one, sizeof one);
    m_left.wait(lock, [this] { return m_users == 0 && !m_swapping; });
    if (m_fd >= 0) close_descriptors();
}

void SerialPort::close_descriptors() {
    // Another holder of the tty (a simulator keeping its slave open) would otherwise inherit the
    // exclusive flag and lock everyone but root out.
    ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    ::close(m_event_fd);
    m_fd = m_event_fd = -1;
    m_burst_size = m_burst_pos = 0;
}

bool SerialPort::is_open() const {
    std::lock_guard lock(m_mutex);
    return m_session != kNoSession;
}

bool SerialPort::is_open(PortSession session) const {
    std::lock_guard lock(m_mutex);
    return session != kNoSession && m_session == session;
}

PortSession SerialPort::session() const {
    std::lock_guard lock(m_mutex);
    return m_session;
}

bool SerialPort::enter(PortSession session, int& fd, int& event_fd) {
    std::lock_guard lock(m_mutex);
    if (session == kNoSession || m_session != session || m_swapping) return false;
    ++m_users;
    fd = m_fd;
    event_fd = m_event_fd;
    return true;
}

void SerialPort::leave() {
    std::lock_guard lock(m_mutex);
    if (--m_users == 0) m_left.notify_all();
}

SerialPort::Wake SerialPort::wait_fd(int fd, int event_fd, short events, int timeout_ms) {
    pollfd fds[2] = {{fd, events, 0}, {event_fd, POLLIN, 0}};
    int n = 0;
    do {
        n = poll(fds, 2, timeout_ms);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Wake::Hangup;
    if (n == 0) return Wake::TimedOut;
    if (fds[1].revents & POLLIN) return Wake::Signalled;
    if (fds[0].revents & events) return Wake::Ready;
    return Wake::Hangup;  // POLLHUP, POLLERR or POLLNVAL without data
}

// An abort is consumed by the waiter it woke; a close is left signalled for everyone.
void SerialPort::drain_event_if_open(PortSession session) {
    std::lock_guard lock(m_mutex);
    if (m_session != session || m_event_fd < 0) return;
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t n = ::read(m_event_fd, &count, sizeof count);
}

void SerialPort::purge() {
    int fd = -1;
    int event_fd = -1;
    if (!enter(session(), fd, event_fd)) return;
    tcflush(fd, TCOFLUSH);
    tcflush(fd, TCIFLUSH);
    {
        std::lock_guard lock(m_mutex);
        m_burst_size = m_burst_pos = 0;
    }
    leave();
}

std::optional<ModemLines> SerialPort::modem_lines() const {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0 && m_simulated_lines) return m_simulated_lines->lines();
    int bits = 0;
    if (m_fd < 0 || ioctl(m_fd, TIOCMGET, &bits) != 0) return std::nullopt;
    return ModemLines{(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_RNG) != 0,
                      (bits & TIOCM_CAR) != 0};
}

// TIOCMIWAIT cannot be used: a thread blocked in it holds the file open, so neither close() nor
// an eventfd releases it. Instead we poll the close eventfd on a short tick and look at CTS
// between ticks.
CtsWaitResult SerialPort::wait_cts_change(PortSession session) {
    constexpr int kTickMs = 10;
    int fd = -1;
    int event_fd = -1;
    if (!enter(session, fd, event_fd)) return CtsWaitResult::Closed;
    std::shared_ptr<const SimulatedModemLines> simulated;
    {
        std::lock_guard lock(m_mutex);
        simulated = m_simulated_lines;
    }
    CtsWatch watch = simulated ? CtsWatch::Simulated : CtsWatch::Counter;
    std::optional<std::uint32_t> start = cts_mark(watch, fd, simulated.get());
    if (!start && !simulated) {
        watch = CtsWatch::Line;
        start = cts_mark(watch, fd, nullptr);
    }
    CtsWaitResult result = start ? CtsWaitResult::Closed : CtsWaitResult::Unsupported;
    while (start) {
        const Wake wake = wait_fd(event_fd, event_fd, POLLIN, kTickMs);
        if (wake == Wake::Signalled || wake == Wake::Ready) break;  // closed
        const std::optional<std::uint32_t> now = cts_mark(watch, fd, simulated.get());
        if (now == start) continue;
        result = now ? CtsWaitResult::Changed : CtsWaitResult::Unsupported;
        break;
    }
    leave();
    return result;
}

void SerialPort::simulate_modem_lines(std::shared_ptr<const SimulatedModemLines> lines) {
    std::lock_guard lock(m_mutex);
    m_simulated_lines = std::move(lines);
}

bool SerialPort::write_byte(std::uint8_t byte) { return write_bytes(&byte, 1); }

bool SerialPort::write_text(std::string_view text) {
    return write_bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool SerialPort::write_bytes(const std::uint8_t* data, std::size_t size) {
    int fd = -1;
    int event_fd = -1;
    if (!enter(session(), fd, event_fd)) return false;
    WriteTimeouts timeouts;
    {
        std::lock_guard lock(m_mutex);
        timeouts = m_write_timeouts;
    }
    using Clock = std::chrono::steady_clock;
    std::optional<std::uint64_t> limit = write_wait_ms(timeouts, size);
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limit.value_or(0));
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        std::optional<std::uint64_t> left;
        if (limit) {
            auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (remaining.count() <= 0) break;
            left = static_cast<std::uint64_t>(remaining.count());
        }
        if (wait_fd(fd, event_fd, POLLOUT, poll_timeout(left)) != Wake::Ready) break;
    }
    leave();
    return done == size;
}

WaitResult SerialPort::wait_readable(PortSession session) {
    {
        std::lock_guard lock(m_mutex);
        if (session == kNoSession || m_session != session) return WaitResult::Closed;
        if (m_burst_pos < m_burst_size) return WaitResult::Data;
        if (m_lost) return WaitResult::Lost;
    }
    int fd = -1;
    int event_fd = -1;
    if (!enter(session, fd, event_fd)) return WaitResult::Closed;
    Wake wake = wait_fd(fd, event_fd, POLLIN, -1);
    leave();
    switch (wake) {
    case Wake::Signalled:
        if (!is_open(session)) return WaitResult::Closed;
        drain_event_if_open(session);
        return WaitResult::Data;  // an abort: the read that follows finds nothing and waits again
    case Wake::Hangup: {
        std::lock_guard lock(m_mutex);
        m_lost = true;
        return WaitResult::Lost;
    }
    case Wake::Ready:
    case Wake::TimedOut: break;
    }
    return WaitResult::Data;
}

std::optional<std::uint8_t> SerialPort::read_byte(PortSession session, ReadWait wait) {
    std::optional<std::uint32_t> wait_ms;
    {
        std::lock_guard lock(m_mutex);
        if (session == kNoSession || m_session != session) return std::nullopt;
        if (m_burst_pos < m_burst_size) return m_burst[m_burst_pos++];
        if (m_lost) return std::nullopt;
        wait_ms = one_byte_read_wait_ms(m_read_timeouts);
    }
    int fd = -1;
    int event_fd = -1;
    if (!enter(session, fd, event_fd)) return std::nullopt;
    // The descriptor does not block: without a wait the read takes what is there, or nothing.
    Wake wake = wait == ReadWait::None ? Wake::Ready : wait_fd(fd, event_fd, POLLIN, poll_timeout(wait_ms));
    ssize_t n = -1;
    int error = 0;
    if (wake == Wake::Ready || wake == Wake::Hangup) {
        n = ::read(fd, m_burst.data(), m_burst.size());
        error = errno;
    }
    leave();
    if (wake == Wake::Signalled) {
        drain_event_if_open(session);
        return std::nullopt;
    }
    std::lock_guard lock(m_mutex);
    if (m_session != session) return std::nullopt;
    if (n > 0) {
        m_burst_size = static_cast<std::size_t>(n);
        m_burst_pos = 1;
        return m_burst[0];
    }
    // End of file or EIO: the other end of a pseudo-terminal, or a USB adapter, has gone.
    if (n == 0 || (n < 0 && error != EAGAIN && error != EINTR && wake != Wake::TimedOut)) m_lost = true;
    return std::nullopt;
}

void SerialPort::abort_read() {
    std::lock_guard lock(m_mutex);
    if (m_event_fd < 0 || m_session == kNoSession) return;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_event_fd, &one, sizeof one);
}

ReturnResult SerialPort::await_return(PortSession& session, unsigned wait_ms) {
    int fd = -1;
    int event_fd = -1;
    if (!enter(session, fd, event_fd)) return ReturnResult::Closed;
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        path = m_path;
    }
    const Wake wake = wait_fd(event_fd, event_fd, POLLIN, poll_timeout(wait_ms));
    leave();
    if (!is_open(session)) return ReturnResult::Closed;
    if (wake == Wake::Signalled || wake == Wake::Ready) drain_event_if_open(session);  // an abort
    const int returned = open_terminal(path);
    if (returned < 0) return ReturnResult::Absent;
    const int returned_event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (returned_event < 0) {
        ::close(returned);
        return ReturnResult::Absent;
    }
    return swap_in(session, returned, returned_event) ? ReturnResult::Returned : ReturnResult::Closed;
}

// Puts a returned device's descriptors in place of the lost ones. Other threads may be inside a
// call on the old descriptors (a write failing on the dead device): they are woken and waited
// for, as by close(), while the session stays open for everyone who asks.
bool SerialPort::swap_in(PortSession& session, int fd, int event_fd) {
    std::unique_lock lock(m_mutex);
    const auto give_up = [&] {
        ::close(fd);
        ::close(event_fd);
        return false;
    };
    if (m_session != session || m_swapping) return give_up();
    if (m_have_settings) tcsetattr(fd, TCSANOW, &m_settings);
    if (m_dtr) apply_modem_line(fd, TIOCM_DTR, *m_dtr);
    if (m_rts) apply_modem_line(fd, TIOCM_RTS, *m_rts);
    tcflush(fd, TCIFLUSH);
    m_swapping = true;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(m_event_fd, &one, sizeof one);
    m_left.wait(lock, [this] { return m_users == 0; });
    m_swapping = false;
    m_left.notify_all();
    if (m_session != session) return give_up();  // closed meanwhile: close() closes the old ones
    close_descriptors();
    m_fd = fd;
    m_event_fd = event_fd;
    m_session = ++m_last_session == kNoSession ? ++m_last_session : m_last_session;
    m_lost = false;
    session = m_session;
    return true;
}

}  // namespace zel::platform
