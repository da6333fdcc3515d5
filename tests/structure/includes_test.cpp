// Reads every #include of the product code (engine/, game/, window/, app/, devserver/), quoted or
// in angle brackets, resolves it the way the compiler does (beside the including file first, then
// from the source root) and checks that dependencies point one way:
//   engine <- game/shell <- game/platform <- the screen folders <- game/tutorial <- game/hub <- app,
//   engine <- window (the desktop window) <- app, and devserver/ (the local server) stands alone.
// game/platform is a tier of its own between game/shell and the screen folders: it includes only
// game/shell of the game, and any screen folder may include it. A failure names the file, the line,
// the include and the rule it breaks.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The part of the code a path (relative to the source root) belongs to: "engine", "shell",
// "platform", "tutorial", "hub", "screen:NAME" for any other folder of game/, "window", "app",
// "devserver", "tests", or "" for anything else.
std::string partOf(const std::string& path) {
    // Searching backwards from position 0 can match only at index 0, so this is a prefix test. The
    // trailing slash in each root keeps a folder that merely begins with the same letters, such as
    // "engineering/", from matching.
    const auto under = [&path](const std::string& root) { return path.rfind(root, 0) == 0; };
    if (under("engine/")) return "engine";
    if (under("app/")) return "app";
    if (under("devserver/")) return "devserver";
    if (under("window/")) return "window";
    if (under("tests/")) return "tests";
    if (!under("game/")) return "";
    // Skips the five characters of "game/": "game/level/GameLayer.h" leaves "level/GameLayer.h",
    // whose folder "level" gives "screen:level".
    const std::string rest = path.substr(5);
    const std::size_t slash = rest.find('/');
    // A file directly in game/ has no folder and belongs to no part.
    if (slash == std::string::npos) return "";
    const std::string folder = rest.substr(0, slash);
    if (folder == "shell" || folder == "platform" || folder == "tutorial" || folder == "hub") return folder;
    // The folder name stays in the result, so two screen folders compare unequal while files of
    // one folder compare equal; brokenRule relies on both.
    return "screen:" + folder;
}

bool isScreen(const std::string& part) { return part.rfind("screen:", 0) == 0; }
bool isGame(const std::string& part) {
    return part == "shell" || part == "platform" || part == "tutorial" || part == "hub" || isScreen(part);
}

// The rule that an include from file to target breaks, or nothing when it is allowed.
std::optional<std::string> brokenRule(const std::string& file, const std::string& target) {
    const std::string from = partOf(file);
    const std::string to = partOf(target);
    if (from == to || to.empty()) return std::nullopt;  // the same part, or a system header
    if (to == "tests") return "product code never includes tests/";
    if (to == "app") return "only app/ includes app/";
    if (to == "devserver") return "only devserver/ includes devserver/";
    if (from == "engine") return "engine includes only engine/";
    if (from == "window" && to != "engine") return "window/ includes only engine/";
    if (to == "window" && from != "app") return "only app/ includes window/";
    if (from == "shell" && isGame(to)) return "game/shell includes only engine/ and game/shell";
    if (from == "platform" && isGame(to) && to != "shell") return "game/platform includes of game/ only game/shell";
    if (isScreen(from) && (to == "hub" || to == "tutorial")) {
        return "a screen folder reaches the hub and the tutorial only through their interfaces in game/shell";
    }
    if (isScreen(from) && isScreen(to)) return "a screen folder never includes another screen folder";
    if (from == "tutorial" && to == "hub") return "game/tutorial never includes the hub";
    return std::nullopt;
}

// Includes that break a rule on purpose: file, include, and why. Keep it short.
struct Exception {
    const char* file;
    const char* include;
    const char* reason;
};
// The size must grow with each entry. Too small a size does not compile, and too large a one
// leaves null pointers that would reach the string comparisons in excepted.
constexpr std::array<Exception, 0> kExceptions{};

bool excepted(const std::string& file, const std::string& target) {
    for (const Exception& e : kExceptions) {
        // Both strings must match exactly: the file relative to the source root with forward
        // slashes, the include as written between its quotes.
        if (file == e.file && target == e.include) return true;
    }
    return false;
}

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;   // relative to the source root when it names a file of the sources
    std::string written;  // as the line writes it, with its quotes or brackets
};

fs::path sourceRoot() {
    const char* root = std::getenv("HUOGUO_SOURCE_DIR");
    // Without the variable the test has to be started in the source root, since the product
    // folders are looked up directly below this path.
    return root ? fs::path(root) : fs::current_path();
}

// The path relative to the source root that an include of `written` in `file` reaches: a quoted
// include is looked up beside the including file first, then from the root; one in angle brackets
// only from the root. An include that names no file of the sources (a system header) stays as written.
std::string resolveInclude(const fs::path& root, const std::string& file, const std::string& written, bool quoted) {
    const fs::path beside = (fs::path(file).parent_path() / written).lexically_normal();
    if (quoted && fs::is_regular_file(root / beside)) return beside.generic_string();
    return fs::path(written).lexically_normal().generic_string();
}

// Every include of the sources under the product folders.
std::vector<Include> productIncludes(const fs::path& root) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    std::vector<Include> found;
    for (const char* folder : {"engine", "game", "window", "app", "devserver"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch m;
                if (std::regex_search(text, m, kInclude)) {
                    const bool quoted = m[1].str() == "\"";
                    found.push_back({file, line, resolveInclude(root, file, m[2].str(), quoted), m[0].str()});
                }
            }
        }
    }
    return found;
}

TEST(Includes, DependenciesPointOneWay) {
    const fs::path root = sourceRoot();
    const std::vector<Include> includes = productIncludes(root);
    ASSERT_GT(includes.size(), 100u) << "no product sources found under " << root;
    for (const Include& inc : includes) {
        const std::optional<std::string> rule = brokenRule(inc.file, inc.target);
        if (rule && !excepted(inc.file, inc.target)) {
            ADD_FAILURE() << inc.file << ":" << inc.line << ": " << inc.written << " (" << inc.target << "): " << *rule;
        }
    }
}

TEST(Includes, EveryExceptionIsStillNeeded) {
    const std::vector<Include> includes = productIncludes(sourceRoot());
    for (const Exception& e : kExceptions) {
        bool used = false;
        // An exception counts as used while its file still contains that include; with an empty
        // table there is nothing to check.
        for (const Include& inc : includes) used = used || (inc.file == e.file && inc.target == e.include);
        EXPECT_TRUE(used) << e.file << ": exception for \"" << e.include << "\" no longer needed";
    }
}

TEST(Includes, TheRulesTellAllowedFromForbidden) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/core/Node.cpp", "engine/core/Node.h", true},
        {"engine/core/Node.cpp", "game/shell/UserData.h", false},
        {"engine/core/Node.cpp", "devserver/Server.h", false},
        {"game/shell/NetManage.cpp", "engine/base/Log.h", true},
        {"game/shell/NetManage.cpp", "game/shell/Hub.h", true},
        {"game/shell/NetManage.cpp", "game/hub/GameScene.h", false},
        {"game/shell/UserData.cpp", "game/level/CustomerDraw.h", false},
        {"game/shell/UserData.cpp", "game/tutorial/Guide.h", false},
        {"game/shell/UserData.cpp", "game/platform/SPlatformMethod.h", false},
        {"game/platform/SPlatformMethod.cpp", "game/shell/VersionManager.h", true},
        {"game/platform/SPlatformMethod.cpp", "game/map/GameMenu.h", false},
        {"game/level/PauseLayerHost.cpp", "game/level/GameLayer.h", true},
        {"game/level/PauseLayerHost.cpp", "game/platform/SPlatformMethod.h", true},
        {"game/level/PauseLayerHost.cpp", "game/map/GameMenu.h", false},
        {"game/level/PauseLayerHost.cpp", "game/hub/GameScene.h", false},
        {"game/shop/Shop.cpp", "game/tutorial/Guide.h", false},
        {"game/tutorial/Guide.cpp", "game/level/GameLayer.h", true},
        {"game/tutorial/Guide.cpp", "game/hub/GameScene.h", false},
        {"game/hub/GameScene.cpp", "game/map/GameMenu.h", true},
        {"game/hub/GameScene.cpp", "game/tutorial/Guide.h", true},
        {"game/hub/GameScene.cpp", "app/Options.h", false},
        {"game/hub/GameScene.cpp", "tests/support/EngineFixture.h", false},
        {"app/main.cpp", "game/hub/AppDelegate.h", true},
        {"app/main.cpp", "engine/core/Director.h", true},
        {"app/main.cpp", "tests/support/EngineFixture.h", false},
        {"devserver/Server.cpp", "app/Options.h", false},
        {"window/SceneDrawer.cpp", "engine/ui/widgets/Button.h", true},
        {"window/SceneDrawer.cpp", "game/shell/ButtonArmature.h", false},
        {"app/main.cpp", "window/GameWindow.h", true},
        {"game/hub/GameScene.cpp", "window/GameWindow.h", false},
        {"engine/core/Director.cpp", "window/SceneDrawer.h", false},
        {"game/shell/NetManage.cpp", "devserver/Answer.h", false},
        {"game/hub/GameScene.cpp", "devserver/Answer.h", false},
        {"app/main.cpp", "devserver/Answer.h", false},
        {"devserver/Router.cpp", "devserver/Answer.h", true},
        {"game/level/GameLayer.cpp", "vector", true},
        {"engine/core/Node.cpp", "vector", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!brokenRule(c.file, c.include).has_value(), c.allowed) << c.file << " -> " << c.include;
    }
}

// Includes written beside the file, relative to it or in angle brackets reach the same file as
// one written from the root, and the rules see through them.
TEST(Includes, EveryWayOfWritingAnIncludeIsChecked) {
    struct Case {
        const char* file;
        const char* written;
        bool quoted;
        const char* reaches;
        bool allowed;
    };
    const Case cases[] = {
        {"game/map/GameMenu.cpp", "../hub/GameScene.h", true, "game/hub/GameScene.h", false},
        {"game/map/GameMenu.cpp", "../../devserver/Answer.h", true, "devserver/Answer.h", false},
        {"game/map/GameMenu.cpp", "../../window/GameWindow.h", true, "window/GameWindow.h", false},
        {"game/map/GameMenu.cpp", "../../app/Options.h", true, "app/Options.h", false},
        {"game/map/GameMenu.cpp", "game/hub/GameScene.h", false, "game/hub/GameScene.h", false},
        {"game/map/GameMenu.cpp", "devserver/Answer.h", false, "devserver/Answer.h", false},
        {"game/map/GameMenu.cpp", "../shell/UserData.h", true, "game/shell/UserData.h", true},
        {"game/level/GameLayer.cpp", "GameLayer.h", true, "game/level/GameLayer.h", true},
        {"game/level/GameLayer.cpp", "vector", false, "vector", true},
    };
    const fs::path root = sourceRoot();
    for (const Case& c : cases) {
        const std::string reached = resolveInclude(root, c.file, c.written, c.quoted);
        EXPECT_EQ(reached, c.reaches) << c.file << " -> " << c.written;
        EXPECT_EQ(!brokenRule(c.file, reached).has_value(), c.allowed) << c.file << " -> " << c.written;
    }
}

}  // namespace
