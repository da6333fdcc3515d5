/*
 * Runs the file service against a small temporary tree and checks lookup order, byte-exact reads,
 * refusal of names that lead out of the resource root, and the choice of writable directory.
 * Before each test the fixture builds the tree, drops the shared FileUtils instance so that
 * getInstance() supplies a new one, points that at base/res and collects log lines. The writable
 * directory tests change the environment first and drop the instance again afterwards, so the
 * service they ask is made under the new values. The instance and the log sink are shared by the
 * process, so teardown resets both.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets (or, with null, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive the object; the callers here pass
    // literals. The old value is copied into a string because the setenv call that follows may
    // invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set at all, which differs from being set to
        // an empty string, so each case is restored in its own way.
        if (m_old) setenv(m_name, m_old->c_str(), 1); else unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A fresh default file service over a temporary tree:
//   base/res/a.txt, base/res/ui/a.txt, base/res/ui/only_ui.txt, base/res/extra/only_ui.txt,
//   base/secret.txt (outside the root)
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's trees.
        base = fs::temp_directory_path() / ("huoguo_files_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(base);
        writeFile(base / "res/a.txt", "root");
        writeFile(base / "res/ui/a.txt", "ui");
        writeFile(base / "res/ui/only_ui.txt", "ui only");
        writeFile(base / "res/extra/only_ui.txt", "extra");
        writeFile(base / "secret.txt", "secret");
        FileUtils::setInstance(nullptr);
        files = FileUtils::getInstance();
        files->setResourceRoot((base / "res").string());
        // The sink writes into this fixture's vector, so TearDown has to remove it before the
        // fixture is destroyed.
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::setSink({});
        FileUtils::setInstance(nullptr);
        fs::remove_all(base);
    }

    fs::path base;
    // Not owned. A test that calls setInstance again must fetch the service anew instead of using
    // this pointer.
    FileUtils* files = nullptr;
    std::vector<std::string> log;
};

TEST_F(FilesTest, DefaultRootIsTheCheckoutsResources) {
    FileUtils::setInstance(nullptr);
    const char* source = std::getenv("HUOGUO_SOURCE_DIR");
    // Stops here when the variable is missing, since building a path from a null pointer is
    // undefined.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(),
              (fs::path(source) / "res").lexically_normal().string() + "/");
}

TEST_F(FilesTest, RootComesFirstThenSearchPathsInOrder) {
    // a.txt lies in the root and in ui, and the root wins. only_ui.txt lies in extra and in ui,
    // and extra wins because it was added first.
    files->addSearchPath("extra");
    files->addSearchPath("ui/");
    EXPECT_EQ(files->fullPathForFilename("a.txt"), (base / "res/a.txt").string());
    EXPECT_EQ(files->getStringFromFile("only_ui.txt"), "extra");
    EXPECT_EQ(files->getStringFromFile("ui/only_ui.txt"), "ui only");
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files->getDataFromFile("missing.txt").has_value());
    EXPECT_FALSE(files->isFileExist("ui"));  // a directory is not a file
}

TEST_F(FilesTest, ReadsWholeFilesAsBytes) {
    // The explicit length of 5 counts x, the zero byte, y, 0xff and the newline; without it the
    // string would end after x.
    const std::string bytes("x\0y\xff\n", 5);
    writeFile(base / "res/bin.dat", bytes);
    writeFile(base / "res/empty.dat", "");
    const auto data = files->getDataFromFile("bin.dat");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_EQ(files->getStringFromFile("empty.dat"), "");
}

TEST_F(FilesTest, NamesThatWouldLeaveTheRootAreRejectedAndLogged) {
    const std::string outside = (base / "secret.txt").string();
    // ui/../a.txt would resolve to a file inside the root and is still refused. The last name has
    // 7 bytes with a zero in sixth place, so a C call would see the existing a.txt.
    for (const std::string& name : {std::string("../secret.txt"), std::string("ui/../../secret.txt"),
                                   std::string("ui/../a.txt"), outside,
                                   (base / "res/../secret.txt").string(), std::string("a.txt\0x", 7)}) {
        log.clear();
        EXPECT_EQ(files->fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files->getStringFromFile(name).has_value()) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
    // If this path were honoured, secret.txt would be found at base/secret.txt.
    files->addSearchPath("..");
    EXPECT_FALSE(files->isFileExist("secret.txt"));
}

TEST_F(FilesTest, AFullPathInsideTheRootIsAccepted) {
    const std::string full = files->fullPathForFilename("ui/a.txt");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(files->getStringFromFile(full), "ui");
}

TEST_F(FilesTest, WritableDirectoryFollowsXdgAndIsPrivate) {
    const ScopedEnv xdg("XDG_DATA_HOME", (base / "xdg").c_str());
    FileUtils::setInstance(nullptr);
    const std::string dir = FileUtils::getInstance()->getWritablePath();

    EXPECT_EQ(dir, (base / "xdg/huoguo").string() + "/");
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    // The mask leaves the permission bits: 0700 gives access to the owner and none to group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FilesTest, WritableDirectoryFallsBackToHomeAndCanBeSet) {
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    const ScopedEnv home("HOME", (base / "home").c_str());
    FileUtils::setInstance(nullptr);
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(dir, (base / "home/.local/share/huoguo").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir));

    // The path is given without a trailing slash and read back with one, and the directory exists
    // by then.
    FileUtils::getInstance()->setWritablePath((base / "data").string());
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), (base / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(base / "data"));
}

}  // namespace
