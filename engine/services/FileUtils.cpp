/*
 * Turns resource names into paths below one root directory and reads the files found there. Each
 * lookup first checks the name, then tries the root, then the search paths in the order they were
 * added. The writable directory is separate: it is chosen and created on first request. Paths held
 * as directories end with '/', which the joins and the prefix check rely on.
 */
#include "engine/services/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An absolute, lexically normal directory path ending with '/'.
std::string asDirectory(const std::string& dir) {
    // Relative input is resolved against the working directory now, so later changes of that
    // directory have no effect. "/a/./b/../c" becomes "/a/c/"; symbolic links are not resolved.
    std::string out = fs::absolute(fs::path(dir)).lexically_normal().string();
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultResourceRoot() {
    const std::string source = envOrEmpty("HUOGUO_SOURCE_DIR");
    return source.empty() ? "res" : source + "/res";
}

// $XDG_DATA_HOME/huoguo, else ~/.local/share/huoguo (XDG ignores a relative XDG_DATA_HOME).
std::string defaultWritablePath() {
    const std::string xdg = envOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/huoguo";
    std::string home = envOrEmpty("HOME");
    if (home.empty()) {
        // Without HOME, the user database supplies the home directory.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    // The last resort is the working directory.
    if (home.empty()) home.push_back('.');
    return home + "/.local/share/huoguo";
}

// Creates dir and its missing parents, each with mode 0700.
bool makeDirectories(const std::string& dir) {
    std::string partial;
    for (const auto& part : fs::path(dir)) {
        partial = (fs::path(partial) / part).string();
        // The trailing '/' of a directory path yields an empty last part, which needs no mkdir.
        if (part == "/" || part.empty()) continue;
        // An existing entry is accepted here, even if it is not a directory; the check after the
        // loop catches that for the final part.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::error("files: cannot create ", partial, ": ", std::strerror(errno));
            return false;
        }
    }
    return fs::is_directory(dir);
}

// True when a resource name holds a ".." component, which could climb out of the root.
bool climbsUp(const std::string& name) {
    // Whole components are compared, so "a..b" passes while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : fs::path(name))
        if (part == "..") return true;
    return false;
}

class DefaultFileUtils final : public FileUtils {
public:
    DefaultFileUtils() : m_root(asDirectory(defaultResourceRoot())) {}

    void setResourceRoot(const std::string& dir) override { m_root = asDirectory(dir); }

    const std::string& getResourceRoot() const override { return m_root; }

    void addSearchPath(const std::string& dir) override {
        if (!isSafeName(dir)) return;
        // isSafeName() has shown that an absolute dir starts with the root, so the cut is in
        // range: with root "/g/res/", "/g/res/ui" becomes "ui".
        const std::string inside = dir.front() == '/' ? dir.substr(m_root.size()) : dir;
        // Normalising makes "ui", "ui/" and "./ui" all "ui/", so the duplicate check below
        // recognises them.
        std::string rel = fs::path(inside).lexically_normal().string();
        if (!rel.empty() && rel.back() != '/') rel += '/';
        if (rel.empty() || rel == "./") return;  // the root itself is always searched first
        for (const auto& known : m_searchPaths)
            if (known == rel) return;
        // Stored without the root, so search paths still apply after setResourceRoot().
        m_searchPaths.push_back(std::move(rel));
    }

    std::string fullPathForFilename(const std::string& name) const override {
        if (!isSafeName(name)) return "";
        // An absolute name is tested as it stands; search paths play no part.
        if (name.front() == '/') return fs::is_regular_file(name) ? name : "";
        // The root wins, so a file there hides one of the same name in a search path.
        if (const std::string path = m_root + name; fs::is_regular_file(path)) return path;
        for (const auto& dir : m_searchPaths)
            if (const std::string path = m_root + dir + name; fs::is_regular_file(path)) return path;
        return "";
    }

    bool isFileExist(const std::string& name) const override {
        return !fullPathForFilename(name).empty();
    }

    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const override {
        return readWhole<std::vector<unsigned char>>(name);
    }

    std::optional<std::string> getStringFromFile(const std::string& name) const override {
        return readWhole<std::string>(name);
    }

    std::string getWritablePath() const override {
        if (m_writable.empty()) m_writable = asDirectory(defaultWritablePath());
        // A failed creation leaves the flag false, so the next call tries again; the path is
        // returned either way.
        if (!m_writableMade) m_writableMade = makeDirectories(m_writable);
        return m_writable;
    }

    void setWritablePath(const std::string& dir) override {
        if (dir.empty()) {
            Log::warn("files: empty writable directory ignored");
            return;
        }
        m_writable = asDirectory(dir);
        // The new directory is created by the next getWritablePath(), not here.
        m_writableMade = false;
    }

private:
    template <class Bytes>
    std::optional<Bytes> readWhole(const std::string& name) const {
        const std::string path = fullPathForFilename(name);
        if (path.empty()) return std::nullopt;
        // Opening at the end lets tellg() give the size in one step.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const auto size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0) {
            Log::warn("files: cannot open ", path);
            return std::nullopt;
        }
        // An empty file yields an empty value, which differs from the nullopt of a missing or
        // unreadable one.
        Bytes bytes(static_cast<std::size_t>(size), 0);
        in.seekg(0);
        // A file that shrank after it was measured gives a short read, which fails instead of
        // returning zero padding.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
            Log::warn("files: cannot read ", path);
            return std::nullopt;
        }
        return bytes;
    }

    // A name is usable when it cannot leave the resource root: no NUL, no ".." component, and
    // an absolute name only when it already lies inside the root (a path this service returned).
    bool isSafeName(const std::string& name) const {
        if (name.empty()) return false;
        // System calls stop at a NUL, so they would open a different name from the one checked
        // here.
        if (name.find('\0') != std::string::npos || climbsUp(name)) {
            Log::warn("files: rejected resource name ", name);
            return false;
        }
        // The root's final '/' keeps neighbours out: "/g/resources/x" does not match "/g/res/".
        // For the same reason the root written without its slash is rejected.
        if (name.front() == '/' && name.compare(0, m_root.size(), m_root) != 0) {
            Log::warn("files: rejected path outside the resources ", name);
            return false;
        }
        return true;
    }

    std::string m_root;
    std::vector<std::string> m_searchPaths;  // relative to the root, each ending with '/'
    mutable std::string m_writable;
    mutable bool m_writableMade = false;
};

std::unique_ptr<FileUtils>& current() {
    static std::unique_ptr<FileUtils> files;
    return files;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Also runs after setInstance(null), giving a fresh default with no search paths.
    if (!current()) current() = std::make_unique<DefaultFileUtils>();
    return current().get();
}

// The previous service is destroyed here, so pointers obtained earlier from getInstance() must not
// be used again.
void FileUtils::setInstance(std::unique_ptr<FileUtils> files) { current() = std::move(files); }

}  // namespace engine
