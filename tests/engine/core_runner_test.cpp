// Runs the huoguo program itself: its exit codes, messages and script commands.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The runner sits beside the test programs' folder in the build tree.
fs::path runnerPath() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "huoguo"; }

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison in the test and not as an error here.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The code is the exit status, or -1 when the command did not end by exiting. No test expects -1,
// so such an end always fails the comparison.
struct RunResult {
    int code;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from here with dir still empty. TearDown runs all the same, which is
        // why it tests dir before removing anything.
        if (!fs::exists(runnerPath())) GTEST_SKIP() << "huoguo not built at " << runnerPath();
        // The process id keeps test programs running at the same time out of each other's files.
        // Within one process the tests run in turn, and each removes the folder when it ends.
        dir = fs::temp_directory_path() / ("huoguo_runner_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Runs huoguo with args (already quoted for the shell), with script text when given.
    RunResult run(const std::string& args, const std::string& script = "") {
        // The command goes through the shell, which splits args into words and does the
        // redirecting. A second run in the same test overwrites the script and both output files
        // of the first, so results are read back into strings before returning.
        std::string command = runnerPath().string() + " " + args;
        if (!script.empty()) {
            // The stream is a temporary that closes at the end of this statement, so the whole
            // script is on disk before the program starts.
            std::ofstream(dir / "script.txt") << script;
            command += " --script " + (dir / "script.txt").string();
        }
        // The two streams go to separate files because the tests check dumps and help on one, and
        // errors and the closing frame count on the other.
        command += " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out"), readFile(dir / "err")};
    }

    fs::path dir;
};

TEST_F(RunnerTest, OptionsAndScriptsEndWithTheRightCodeAndMessage) {
    const struct {
        const char* what;
        std::string args, script;
        int code;
        // An empty string here or in inErrors is found in any text, so that row leaves the stream
        // unchecked.
        const char* inOutput;
        const char* inErrors;
    } cases[] = {
        {"help", "--help", "", 0, "--script FILE", ""},
        {"version", "--version", "", 0, "huoguo 0.", ""},
        {"a short run", "--fast --seconds 2 --seed 3", "", 0, "", "seed 3"},
        {"unknown option", "--frobnicate", "", 2, "", "unknown option '--frobnicate'"},
        {"missing value", "--fast --seconds", "", 2, "", "--seconds needs a value"},
        {"bad number", "--seconds soon", "", 2, "", "not 'soon'"},
        {"bad seed", "--seed 1.5", "", 2, "", "--seed needs a whole number"},
        {"unreadable script", "--script /nonexistent/x.txt", "", 1, "", "cannot read script"},
        {"unknown command", "--fast", "wait 1\n\n# note\njump 3\n", 1, "", "line 4: unknown command 'jump'"},
        {"bad wait", "--fast", "wait -2\n", 1, "", "line 1: wait needs a number"},
        {"bad key", "--fast", "key home\n", 1, "", "line 1: unknown key 'home'"},
        {"extra argument", "--fast", "dump now\n", 1, "", "line 1: dump takes nothing"},
        {"tap of a missing node", "--fast", "wait 0.5\ntap Button_none\n", 1, "", "line 2: tap: no visible node named 'Button_none'"},
        {"a shot without a file", "--fast", "shot\n", 1, "", "line 1: shot takes a file name"},
        {"a shot without a window", "--fast", "wait 0.5\nshot look.png\n", 1, "", "line 2: shot needs --window"},
        {"bad pack", "--fast", "pay first o-1\n", 1, "", "line 1: pay needs a pack position from 1"},
        {"bad order", "--fast", "pay 1 o;1\n", 1, "", "line 1: pay needs an order number"},
        {"pay without its order", "--fast", "pay 1\n", 1, "", "line 1: pay takes a pack and an order number"},
        {"pay of a pack not in the list", "--fast", "wait 0.5\npay 7 o-1\n", 1, "", "line 2: pay: no pack 7"},
        {"dump and quit", "--fast", "wait 1.5\ntouch 400 300\nkey back\ndump\nquit\nwait 999\n", 0,
         "--- dump at 1.5 s\nScene at=0,0 size=", "stopped after 90 frames"},
        {"a bad play", "--fast", "play soon\n", 1, "", "line 1: play needs a number of seconds"},
        {"play without a level", "--fast", "wait 0.5\nplay 10\n", 1, "", "line 2: play: no level is being played"},
        {"follow without a guide", "--fast", "wait 0.5\nfollow\n", 1, "", "line 2: follow: no guide is running"},
        {"follow takes nothing", "--fast", "follow me\n", 1, "", "line 1: follow takes nothing"},
        {"a drag short of a point", "--fast", "drag 1 2 3\n", 1, "", "line 1: drag takes two points"},
        {"a drag of words", "--fast", "drag 1 2 x 4\n", 1, "", "line 1: drag needs four numbers"},
        {"a drag", "--fast", "wait 0.5\ndrag 100 100 300 120\n", 0, "", "stopped after 30 frames"},
        {"a tap path with an empty name", "--fast", "tap Panel_a//Button_b\n", 1, "", "line 1: tap needs names between"},
        {"a tap path to nothing", "--fast", "wait 0.5\ntap Panel_x/Button_y\n", 1, "",
         "line 2: tap: no visible node at 'Panel_x/Button_y'"},
        {"a clock file without a seed", "--clock-file clock", "", 2, "", "--clock-file needs --seed"},
        {"a check of a bad script", "--check --fast", "wait 1\nhop\n", 1, "", "line 2: unknown command 'hop'"},
        {"the script ends the run", "--fast", "wait 0.25\n", 0, "", "stopped after 15 frames"},
        {"seconds cut a script short", "--fast --seconds 1", "wait 100\ndump\n", 0, "", "stopped after 60 frames"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.args, c.script);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
        EXPECT_NE(r.out.find(c.inOutput), std::string::npos) << c.what << ": " << r.out;
        EXPECT_NE(r.err.find(c.inErrors), std::string::npos) << c.what << ": " << r.err;
    }
}

TEST_F(RunnerTest, HelpListsEveryScriptCommand) {
    const RunResult r = run("--help");
    // The list is kept by hand: a new command or option is covered only once its form is added
    // here, spelled as the help prints it.
    for (const char* form : {"wait S", "play S", "follow", "tap NAME", "tap PARENT/NAME", "touch X Y",
                             "drag X1 Y1 X2 Y2", "key back", "pay PACK ORDER", "dump", "shot FILE", "quit",
                             "--clock-file FILE", "--check"}) {
        EXPECT_NE(r.out.find(form), std::string::npos) << form << " is not in:\n" << r.out;
    }
}

TEST_F(RunnerTest, ACheckRunsNothing) {
    // The script is valid and would print a dump if it ran, so the absence of the dump and of the
    // frame count shows that it was only parsed. The row "a check of a bad script" covers the
    // failing side.
    const RunResult r = run("--check --fast", "wait 2\ndump\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("--- dump"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("stopped after"), std::string::npos) << r.err;
}

// A seeded run writes its device clock's whole seconds, from its fixed start, for a local server
// that follows them; the last write comes before the last frame.
TEST_F(RunnerTest, ASeededRunWritesItsClockForTheServer) {
    const fs::path clock = dir / "clock";
    const RunResult r = run("--fast --seed 7 --seconds 3 --clock-file " + clock.string());
    EXPECT_EQ(r.code, 0) << r.err;
    // The comparison is exact, line end included. The number comes from the run's own clock, so it
    // is the same whenever the test is run.
    EXPECT_EQ(readFile(clock), "1735689602\n");
    // The folder "no" is never made, so the file cannot be opened and the run must end with 1
    // instead of carrying on without its clock.
    EXPECT_EQ(run("--fast --seed 7 --seconds 1 --clock-file " + (dir / "no" / "clock").string()).code, 1)
        << "a clock file that cannot be written";
}

TEST_F(RunnerTest, RunsInRealTimeUnlessFast) {
    // A steady clock is used so that a change of the system time cannot upset the measurement.
    const auto start = std::chrono::steady_clock::now();
    const RunResult r = run("--seconds 0.5");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.code, 0) << r.err;
    // Only a lower bound is checked, a little under the half second asked for, since a busy
    // machine may take any amount longer. A run that ignored real time would finish its 30 frames
    // well before it.
    EXPECT_GE(elapsed, std::chrono::milliseconds(450));
}

}  // namespace
