// The least the nominal load can cost on this machine: the same two devices played at the same
// pace into pseudo-terminals, read by programs that do nothing but split the bytes into lines and
// write each line to a file with one call. No parsing, no screen. Three shapes of program:
//   reader_threads    a blocking reader thread per port posting lines to a handler thread, the
//                     logger's own shape;
//   one_poll_thread   one thread waiting on both ports at once;
//   ten_wakes_a_second  one thread that sleeps 100 ms, then takes whatever the ports hold.
// What the logger's nominal-load share costs above the first is the logger's own work; what the
// first costs is the price of its wake-ups, which only fewer wake-ups lower.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/logging_run/bench_options.h"
#include "bench/logging_run/logging_run_rig.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/logging_run/played_devices.h"
#include "bench/support/bench_program.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;


enum class Shape { ReaderThreads, OnePollThread, TenWakesASecond };

// A slave end opened the way the logger opens a port: raw, a read returning as soon as a byte is there.
class RawPort {
public:
    explicit RawPort(const test::PseudoTerminal& pty, bool blocking)
        : m_fd(::open(pty.path().c_str(), O_RDWR | O_NOCTTY | (blocking ? 0 : O_NONBLOCK))) {
        termios t{};
        if (m_fd < 0 || ::tcgetattr(m_fd, &t) != 0) return;
        ::cfmakeraw(&t);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        ::tcsetattr(m_fd, TCSANOW, &t);
    }
    ~RawPort() {
        if (m_fd >= 0) ::close(m_fd);
    }
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Splits a port's bytes into lines and hands each whole one on.
class LineSplitter {
public:
    template <typename Take>
    void feed(const char* bytes, std::size_t n, Take&& take) {
        for (std::size_t i = 0; i < n; ++i) {
            m_line += bytes[i];
            if (bytes[i] != '\n') continue;
            take(m_line);
            m_line.clear();
        }
    }

private:
    std::string m_line;
};

// Lines from the reader threads to the handler: one lock and one wake-up per line, as a posted
// message costs.
class LineQueue {
public:
    void post(std::string line) {
        {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(std::move(line));
        }
        m_ready.notify_one();
    }
    // Waits up to `limit` for lines and hands each to `take`; false when none came.
    template <typename Take>
    bool take_all(std::chrono::milliseconds limit, Take&& take) {
        std::unique_lock lock(m_mutex);
        if (!m_ready.wait_for(lock, limit, [this] { return !m_lines.empty(); })) return false;
        while (!m_lines.empty()) {
            std::string line = std::move(m_lines.front());
            m_lines.pop_front();
            lock.unlock();
            take(line);
            lock.lock();
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::string> m_lines;
};

class LinesFile {
public:
    explicit LinesFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    ~LinesFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    LinesFile(const LinesFile&) = delete;
    LinesFile& operator=(const LinesFile&) = delete;
    bool ok() const { return m_fd >= 0; }
    void write(const std::string& line) {
        if (::write(m_fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) ++m_lines;
    }
    std::uint64_t lines() const { return m_lines; }

private:
    int m_fd;
    std::uint64_t m_lines = 0;
};

void read_available(int fd, LineSplitter& splitter, LinesFile& file) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        splitter.feed(buffer, static_cast<std::size_t>(n), [&](const std::string& line) { file.write(line); });
    }
}

void BM_NominalLoadFloor(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    static constexpr const char* kNames[] = {"reader_threads", "one_poll_thread", "ten_wakes_a_second"};
    state.SetLabel(kNames[state.range(0)]);
    const double seconds = logging_run_options().load_seconds;
    const auto readings = static_cast<std::uint64_t>(std::llround(kNominalReadingsPerSecond * seconds));
    const auto fixes = static_cast<std::uint64_t>(std::llround(kNominalFixesPerSecond * seconds));
    BenchRoot root("zel-bench-floor");
    test::PseudoTerminal instrument_pty;
    test::PseudoTerminal gps_pty;
    LinesFile file(root.path() / "lines.txt");
    const bool blocking = shape == Shape::ReaderThreads;
    RawPort instrument(instrument_pty, blocking);
    RawPort gps(gps_pty, blocking);
    if (!instrument_pty.ok() || !gps_pty.ok() || instrument.fd() < 0 || gps.fd() < 0 || !file.ok()) {
        state.SkipWithError("cannot open the pseudo-terminals or the file");
        return;
    }
    std::atomic<std::uint64_t> lines_played{0};
    const auto counted = [&](auto& device) {
        return [&](std::uint64_t n) {
            std::string bytes = device(n);
            lines_played += static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
            return bytes;
        };
    };
    double cpu_percent = 0.0;
    for (auto _ : state) {
        NumberedGrad601 sentences(kNominalReadingsPerSecond);
        WalkingReceiver receiver(kNominalFixesPerSecond);
        std::atomic<bool> reading{true};
        LineQueue queue;
        std::vector<std::thread> readers;
        if (shape == Shape::ReaderThreads) {
            for (int fd : {instrument.fd(), gps.fd()}) {
                readers.emplace_back([&, fd] {
                    LineSplitter splitter;
                    char buffer[512];
                    while (reading.load()) {
                        const ssize_t n = ::read(fd, buffer, sizeof buffer);
                        if (n > 0)
                            splitter.feed(buffer, static_cast<std::size_t>(n),
                                          [&](const std::string& line) { queue.post(line); });
                    }
                });
            }
        }
        LineSplitter instrument_lines;
        LineSplitter gps_lines;
        const double cpu_before = process_cpu_seconds();
        PacedWriter writer({{&instrument_pty, kNominalReadingsPerSecond, readings, counted(sentences)},
                            {&gps_pty, kNominalFixesPerSecond, fixes, counted(receiver)}});
        const auto played = [&] { return PacedWriter::Clock::now() >= writer.last_due(); };
        const auto handled = [&] { return file.lines() >= lines_played.load(); };
        const auto deadline = writer.last_due() + std::chrono::seconds(2);
        while (!(played() && handled()) && PacedWriter::Clock::now() < deadline) {
            switch (shape) {
            case Shape::ReaderThreads:
                queue.take_all(std::chrono::milliseconds(100), [&](const std::string& line) { file.write(line); });
                break;
            case Shape::OnePollThread: {
                pollfd ports[2] = {{instrument.fd(), POLLIN, 0}, {gps.fd(), POLLIN, 0}};
                if (::poll(ports, 2, 100) <= 0) break;
                if (ports[0].revents & POLLIN) read_available(instrument.fd(), instrument_lines, file);
                if (ports[1].revents & POLLIN) read_available(gps.fd(), gps_lines, file);
                break;
            }
            case Shape::TenWakesASecond:
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                read_available(instrument.fd(), instrument_lines, file);
                read_available(gps.fd(), gps_lines, file);
                break;
            }
        }
        const double wall = Seconds(PacedWriter::Clock::now() - writer.start()).count();
        const double cpu_after = process_cpu_seconds();
        writer.stop();
        reading.store(false);
        // A blocked reader sees the end with its next byte.
        for (const test::PseudoTerminal* pty : {&instrument_pty, &gps_pty}) pty->send("\n");
        for (std::thread& reader : readers) reader.join();
        cpu_percent = 100.0 * (cpu_after - cpu_before - writer.cpu_seconds()) / wall;
        state.SetIterationTime(wall);
    }
    if (file.lines() != lines_played.load()) state.SkipWithError("lines were lost on the way to the file");
    state.counters["cpu_percent"] = cpu_percent;
    state.counters["lines_written"] = static_cast<double>(file.lines());
}
BENCHMARK(BM_NominalLoadFloor)
    ->Arg(static_cast<int>(Shape::ReaderThreads))
    ->Arg(static_cast<int>(Shape::OnePollThread))
    ->Arg(static_cast<int>(Shape::TenWakesASecond))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench
