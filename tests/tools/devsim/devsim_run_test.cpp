#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/em61/em61_frame.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "platform/serial/serial_port.h"
#include "tests/tools/devsim/sentence_check.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DevsimRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zel-devsim-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        fs::remove_all(m_dir);
    }

    // Starts the simulator with stderr into a file of the test directory.
    void start(std::vector<std::string> args) {
        args.insert(args.begin(), ZEL_DEVSIM_PATH);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (m_dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&m_pid, ZEL_DEVSIM_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    int wait_exit() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string stderr_text() const {
        std::ifstream in(m_dir / "stderr");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Opens the simulator's terminal at its link as the logger would, with short reads.
    static bool open_port(zel::platform::SerialPort& port, const fs::path& link) {
        if (!port.open(link.string())) return false;
        zel::platform::SerialConfig config;
        config.read_timeouts = {10, 0, 10};
        port.configure(config);
        return true;
    }

    bool wait_for_link(const fs::path& link) const {
        for (int i = 0; i < 200; ++i) {
            if (fs::is_symlink(link)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path m_dir;
    pid_t m_pid = -1;
};

// Reads sentences from the port until `count` lines starting with `prefix` came.
std::vector<std::string> read_lines(zel::platform::SerialPort& port, const std::string& prefix, std::size_t count) {
    std::vector<std::string> found;
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    zel::platform::PortSession s = port.session();
    while (found.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (port.wait_readable(s) != zel::platform::WaitResult::Data) break;
        while (auto b = port.read_byte(s)) {
            line.push_back(static_cast<char>(*b));
            if (*b != '\n') continue;
            if (line.starts_with(prefix)) found.push_back(line);
            line.clear();
        }
    }
    return found;
}

TEST_F(DevsimRun, PlaysAReceiverOnItsLinkAndRemovesTheLinkOnTerminate) {
    fs::path link = m_dir / "gps";
    start({"nmea", "--link", link.string(), "--rate", "10", "--sentences", "gga,gsa", "--lat", "-33.5",
           "--lon", "151.25", "--speed", "0"});
    ASSERT_TRUE(wait_for_link(link)) << stderr_text();

    zel::platform::SerialPort port;
    ASSERT_TRUE(open_port(port, link));
    std::vector<std::string> gga = read_lines(port, "$GPGGA", 3);
    ASSERT_EQ(gga.size(), 3u);
    for (const std::string& s : gga) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(zel::devsim::test::checksum_ok(s));
        EXPECT_EQ(zel::devsim::test::field(s, 3), "3330.00000");
        EXPECT_EQ(zel::devsim::test::field(s, 4), "S");
        EXPECT_EQ(zel::devsim::test::field(s, 5), "15115.00000");
    }
    port.close();

    kill(m_pid, SIGTERM);
    EXPECT_EQ(wait_exit(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

// Reads what came within the time; stops early once `count` bytes arrived.
std::string read_bytes(zel::platform::SerialPort& port, std::size_t count, std::chrono::milliseconds limit) {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const zel::platform::PortSession s = port.session();
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
        // A stream without pauses never ends a burst: count within it too.
        while (out.size() < count) {
            const auto b = port.read_byte(s);
            if (!b) break;
            out.push_back(static_cast<char>(*b));
        }
    }
    return out;
}

// The EM61-MK2 answers its handshake through the port, a frame for each trigger after "OK", and a
// stream after "OV".
TEST_F(DevsimRun, PlaysAnEm61Mk2ThatAnswersItsHandshakeAndItsTriggers) {
    for (const char* answer : {"ok", "ov"}) {
        SCOPED_TRACE(answer);
        const fs::path link = m_dir / (std::string("em61mk2-") + answer);
        start({"em61mk2", "--link", link.string(), "--answer", answer, "--kinds", "TD", "--rate", "20"});
        ASSERT_TRUE(wait_for_link(link)) << stderr_text();
        zel::platform::SerialPort port;
        ASSERT_TRUE(open_port(port, link));
        ASSERT_TRUE(port.write_text("H"));
        ASSERT_TRUE(port.write_text("X"));
        const bool ok = std::string(answer) == "ok";
        if (ok) {
            EXPECT_EQ(read_bytes(port, 2, 1s), "OK");
            EXPECT_EQ(read_bytes(port, 1, 300ms), "") << "no frame without a trigger";
            ASSERT_TRUE(port.write_text("A"));
            const std::string frame = read_bytes(port, 15, 1s);
            ASSERT_EQ(frame.size(), 15u);
            EXPECT_EQ(frame[0], 'T');
            EXPECT_EQ(frame.substr(13), "\x7F\x7F");
        } else {
            // The answer, then about 20 frames a second, kinds taking turns.
            const std::string got = read_bytes(port, 2 + 15 * 10, 2s);
            ASSERT_GE(got.size(), 2u + 15 * 10);
            EXPECT_EQ(got.substr(0, 2), "OV");
            const std::string stream = got.substr(2);
            EXPECT_EQ(stream[0], 'T');
            EXPECT_EQ(stream[15], 'D');
        }
        port.close();
        kill(m_pid, SIGTERM);
        EXPECT_EQ(wait_exit(), 0);
    }
}

// One answer: at least `count` bytes, and whatever follows them without a pause.
std::string read_answer(zel::platform::SerialPort& port, std::size_t count) {
    std::string out = read_bytes(port, count, 1s);
    return out + read_bytes(port, SIZE_MAX, 50ms);
}

// The frames the logger's own framer takes from the bytes.
int frames_taken(const std::string& device, const std::string& bytes) {
    int frames = 0;
    zel::Em61Mk2Framer mk2(zel::Em61Mk2Kinds::Paced);
    zel::Em61Framer em61;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (device == "em61") {
            const auto e = em61.feed(b);
            frames += e && e->outcome == zel::Em61Framer::Outcome::Frame;
        } else {
            const auto e = mk2.feed(b, false);
            frames += e && e->outcome == zel::Em61Mk2Framer::Outcome::Frame;
        }
    }
    return frames;
}

// Every second triggered frame faulted: its bytes show the fault, and the logger's framer drops
// a wrong kind or a broken end but still finds the frame behind noise.
TEST_F(DevsimRun, TriggeredInstrumentsSendTheirFaults) {
    struct Case {
        const char* device;
        const char* option;
        char kind;        // of the faulted frame
        std::string end;  // of the faulted frame
        bool noise;       // 1 to 16 bytes before it
        int taken;        // of four frames
    };
    const Case cases[] = {
        {"em61mk2", "--wrong-kind", 'X', "\x7F\x7F", false, 2},
        {"em61mk2", "--broken-end", 'T', std::string("\x7F\0", 2), false, 2},
        {"em61mk2", "--noise", 'T', "\x7F\x7F", true, 4},
        {"em61", "--wrong-kind", 'X', "\r", false, 2},
        {"em61", "--broken-end", 'T', "\n", false, 2},
        {"em61", "--noise", 'T', "\r", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.option);
        const std::string device = c.device;
        const std::size_t size = device == "em61" ? 16 : 15;
        const std::string good_end = device == "em61" ? "\r" : "\x7F\x7F";
        const fs::path link = m_dir / (device + c.option);
        start({device, "--link", link.string(), c.option, "every=2"});
        ASSERT_TRUE(wait_for_link(link)) << stderr_text();
        zel::platform::SerialPort port;
        ASSERT_TRUE(open_port(port, link));
        ASSERT_TRUE(port.write_text("HX"));
        ASSERT_EQ(read_bytes(port, 2, 1s), "OK");
        std::string all;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(port.write_text("A"));
            const std::string answer = read_answer(port, size);
            all += answer;
            ASSERT_GE(answer.size(), size);
            const std::string frame = answer.substr(answer.size() - size);
            const std::size_t before = answer.size() - size;
            if (i % 2 == 0) {
                EXPECT_EQ(before, 0u);
                EXPECT_EQ(frame[0], 'T');
                EXPECT_TRUE(frame.ends_with(good_end));
            } else {
                EXPECT_EQ(before > 0, c.noise) << before << " bytes before the frame";
                EXPECT_LE(before, 16u);
                EXPECT_EQ(frame[0], c.kind);
                EXPECT_TRUE(frame.ends_with(c.end));
            }
        }
        EXPECT_EQ(frames_taken(device, all), c.taken);
        port.close();
        kill(m_pid, SIGTERM);
        EXPECT_EQ(wait_exit(), 0);
    }
}

// After its second frame the instrument hears nothing for a second, not even a handshake; after
// that a handshake is answered and triggers are again.
TEST_F(DevsimRun, ATriggeredInstrumentGoesSilentAndComesBack) {
    const fs::path link = m_dir / "em61mk2";
    start({"em61mk2", "--link", link.string(), "--silent-after", "2", "--silent-for", "1"});
    ASSERT_TRUE(wait_for_link(link)) << stderr_text();
    zel::platform::SerialPort port;
    ASSERT_TRUE(open_port(port, link));
    ASSERT_TRUE(port.write_text("HX"));
    ASSERT_EQ(read_bytes(port, 2, 1s), "OK");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(port.write_text("A"));
        ASSERT_EQ(read_bytes(port, 15, 1s).size(), 15u);
    }
    const auto silent_from = std::chrono::steady_clock::now();
    ASSERT_TRUE(port.write_text("A"));
    EXPECT_EQ(read_bytes(port, 1, 300ms), "") << "a trigger while silent";
    ASSERT_TRUE(port.write_text("HX"));
    EXPECT_EQ(read_bytes(port, 1, 300ms), "") << "a handshake while silent";
    std::this_thread::sleep_until(silent_from + 1100ms);
    ASSERT_TRUE(port.write_text("HX"));
    EXPECT_EQ(read_bytes(port, 2, 1s), "OK");
    ASSERT_TRUE(port.write_text("A"));
    const std::string frame = read_bytes(port, 15, 1s);
    ASSERT_EQ(frame.size(), 15u);
    EXPECT_EQ(frame[0], 'T');
    port.close();
    kill(m_pid, SIGTERM);
    EXPECT_EQ(wait_exit(), 0);
}

// An EM38 of the older kind on its terminal: 7-character frames with the status byte asked for,
// the marker on every fourth, and the same bytes in the copy of what was sent.
TEST_F(DevsimRun, PlaysAnEmMeterAndKeepsACopyOfItsFrames) {
    const fs::path link = m_dir / "em38";
    const fs::path sent = m_dir / "sent";
    start({"em", "--link", link.string(), "--model", "em38", "--short-frame", "--status", "0x26", "--shape", "fixed",
           "--first", "-123", "--marker-every", "4", "--sent", sent.string()});
    ASSERT_TRUE(wait_for_link(link)) << stderr_text();
    zel::platform::SerialPort port;
    ASSERT_TRUE(open_port(port, link));
    std::string got = read_bytes(port, 8 * 9, 3s);
    port.close();
    kill(m_pid, SIGTERM);
    EXPECT_EQ(wait_exit(), 0);

    // What came before the port opened may be missing: start at the first whole frame.
    got = got.substr(got.find('\r') + 1);
    ASSERT_GE(got.size(), 8u * 8);
    std::vector<std::size_t> marked;
    for (std::size_t at = 0; at + 8 <= got.size(); at += 8) {
        const std::string frame = got.substr(at, 8);
        SCOPED_TRACE(frame);
        if (frame == "Tf-0123\r")
            marked.push_back(at / 8);
        else
            EXPECT_EQ(frame, "T&-0123\r");
    }
    ASSERT_GE(marked.size(), 2u);
    for (std::size_t i = 1; i < marked.size(); ++i) EXPECT_EQ(marked[i] - marked[i - 1], 4u);
    std::ifstream in(sent, std::ios::binary);
    const std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(copy.find(got), std::string::npos) << "every byte read is in the copy, in order";
}

// An EM38-MK2 pushed to 200 frames a second: through the terminal its frames arrive whole, with
// the bytes a line discipline would touch (CR, LF, NUL, 0xFF) among their data, as in the copy.
TEST_F(DevsimRun, PlaysAnEm38Mk2WhoseBinaryFramesArriveIntact) {
    const fs::path link = m_dir / "em38mk2";
    const fs::path sent = m_dir / "sent";
    start({"em38mk2", "--link", link.string(), "--rate", "200", "--marker-every", "5", "--sent", sent.string()});
    ASSERT_TRUE(wait_for_link(link)) << stderr_text();
    zel::platform::SerialPort port;
    ASSERT_TRUE(open_port(port, link));
    std::string got = read_bytes(port, 16 * 300, 4s);
    port.close();
    kill(m_pid, SIGTERM);
    EXPECT_EQ(wait_exit(), 0);

    // What came before the port opened may be missing: start after the first end of a frame.
    got = got.substr(got.find("\xFF\xFF\x54") + 2);
    ASSERT_GE(got.size(), 16u * 256);
    std::set<char> data;
    int marked = 0;
    for (std::size_t at = 0; at + 16 <= got.size(); at += 16) {
        const std::string frame = got.substr(at, 16);
        SCOPED_TRACE(at);
        ASSERT_EQ(frame[0], 'T');
        ASSERT_EQ(frame.substr(14), "\xFF\xFF");
        marked += frame[1] == 5;
        data.insert(frame.begin() + 2, frame.begin() + 14);
    }
    EXPECT_GE(marked, 256 / 5 - 1);
    for (const char b : {'\0', '\n', '\r', '\xFF'}) EXPECT_TRUE(data.contains(b)) << int(b);
    std::ifstream in(sent, std::ios::binary);
    const std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(copy.find(got), std::string::npos) << "every byte read is in the copy, in order";
}

TEST_F(DevsimRun, RefusesToReplaceAFileThatIsNotALink) {
    fs::path path = m_dir / "precious";
    std::ofstream(path) << "keep me";
    start({"grad601", "--link", path.string()});
    EXPECT_EQ(wait_exit(), 1);
    EXPECT_NE(stderr_text().find("not a link"), std::string::npos) << stderr_text();
    std::ifstream in(path);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

TEST_F(DevsimRun, BadOptionGivesUsageAndExitCodeTwo) {
    start({"grad601", "--link", (m_dir / "g").string(), "--sensors", "7"});
    EXPECT_EQ(wait_exit(), 2);
    std::string err = stderr_text();
    EXPECT_NE(err.find("--sensors"), std::string::npos) << err;
    EXPECT_NE(err.find("usage: zel-devsim"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir / "g")));
}

}  // namespace
