// The runner in a window on a virtual X display (Xvfb, started here), against the local server:
// a fresh install's player goes from the title screen over the map into level 1, a screenshot
// at each, and the three pictures are checked to show something and to differ. They stay in
// the build tree's screenshots/ folder for a person to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/RunningDevServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A child process from argv with extra environment entries; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int keepFd = -1) {
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (keepFd < 0) {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
    }
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
}

// Waits for pid up to seconds; its exit code, or -1 when it had to be killed or was signalled.
int waitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X display: Xvfb reports the number it took on a pipe once it accepts clients.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_pid = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                       "-nolisten", "tcp"},
                      {}, fds[1]);
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            return;
        }
        std::string number;
        char c = 0;
        // Xvfb writes the number and a newline; a failed start closes the pipe instead.
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        ::close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            waitFor(m_pid, 10);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The DISPLAY value, or "" when Xvfb did not start.
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The pixels of a PNG file as ARGB words (empty when it cannot be read).
std::vector<Uint32> pixelsOf(const std::string& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    width = s->w;
    height = s->h;
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

TEST(WindowScreenshots, TheTitleTheMapAndALevelAreDrawnAndDiffer) {
    VirtualDisplay display;
    if (display.display().empty()) GTEST_SKIP() << "Xvfb cannot start here (install xvfb): no window to test";

    const fs::path work = fs::temp_directory_path() / ("window_road_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path shots = HUOGUO_SCREENSHOT_DIR;
    fs::create_directories(shots);
    const std::vector<std::string> names{"title", "map", "level"};
    for (const std::string& n : names) fs::remove(shots / (n + ".png"));
    {
        std::ofstream script(work / "road.txt");
        script << "wait 4\nshot " << (shots / "title.png").string() << "\n"
               << "tap Button_Kaishi\nwait 1\ntap Button_ykjl\nwait 8\nshot " << (shots / "map.png").string() << "\n"
               // The map's guide into level 1, then the level's guide through its first pot.
               << "touch 425 255\nwait 1\ntap Image_yigk1_0\nwait 2\ntap Button_14_quding\nwait 3\n"
               << "touch 425 255\nwait 1\n"
               << "tap Button_shicai_2\nwait 1\ntap Button_shicai_8\nwait 1\n"
               << "tap CheckBox_anniu_1\nwait 2\nshot " << (shots / "level.png").string() << "\nquit\n";
    }
    const support::RunningDevServer server((work / "devserver.db").string(), 1735689600);
    const pid_t runner = spawn({HUOGUO_RUNNER, "--window", "--fast", "--seed", "7", "--server",
                                "http://127.0.0.1:" + std::to_string(server.port()) + "/", "--data-dir",
                                (work / "data").string(), "--script", (work / "road.txt").string()},
                               // SDL loads and unloads the system's X and D-Bus libraries, whose
                               // allocations the leak checker cannot tell apart from ours (the
                               // headless tests check the game's own for leaks).
                               {"DISPLAY=" + display.display(), "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_GT(runner, 0);
    ASSERT_EQ(waitFor(runner, 300), 0) << "the runner's run in the window failed";

    std::map<std::string, std::vector<Uint32>> pictures;
    for (const std::string& n : names) {
        int w = 0;
        int h = 0;
        pictures[n] = pixelsOf((shots / (n + ".png")).string(), w, h);
        ASSERT_FALSE(pictures[n].empty()) << n << ".png was not written";
        EXPECT_EQ(w, 850) << n;
        EXPECT_EQ(h, 510) << n;
        // Not blank: many colours, and more than one in a hundred pixels off the commonest (the
        // title is mostly its background picture's placeholder).
        std::map<Uint32, std::size_t> counts;
        for (const Uint32 p : pictures[n]) ++counts[p];
        std::size_t most = 0;
        for (const auto& [colour, count] : counts) most = std::max(most, count);
        EXPECT_GE(counts.size(), 50u) << n << " shows too few colours";
        EXPECT_LT(most, pictures[n].size() * 99 / 100) << n << " is nearly one colour";
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const auto& a = pictures[names[i]];
            const auto& b = pictures[names[j]];
            std::size_t differing = 0;
            for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) differing += a[k] != b[k];
            EXPECT_GT(differing, a.size() / 5) << names[i] << " and " << names[j] << " look alike";
        }
    }
    fs::remove_all(work);
}

}  // namespace
