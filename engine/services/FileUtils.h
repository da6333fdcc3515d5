// File access: resource search paths rooted at the resource directory, whole-file reads, and
// the writable directory for the game's own files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    virtual ~FileUtils() = default;

    // The current file service (a default one over the real file system until replaced).
    static FileUtils* getInstance();
    // Replaces the file service (tests); null restores the default.
    static void setInstance(std::unique_ptr<FileUtils> files);

    // The resource root: relative names are looked up under it first.
    virtual void setResourceRoot(const std::string& dir) = 0;
    virtual const std::string& getResourceRoot() const = 0;
    // Further directories (inside the resource root) searched after it, in order.
    virtual void addSearchPath(const std::string& dir) = 0;
    // The full path of a resource name, or "" when it is not found or would leave the root.
    virtual std::string fullPathForFilename(const std::string& name) const = 0;
    virtual bool isFileExist(const std::string& name) const = 0;
    // The whole file as bytes / text, or nothing when it cannot be read.
    virtual std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const = 0;
    virtual std::optional<std::string> getStringFromFile(const std::string& name) const = 0;
    // The writable directory (ends with '/'), created with mode 0700 on first use.
    virtual std::string getWritablePath() const = 0;
    virtual void setWritablePath(const std::string& dir) = 0;
};

}  // namespace engine
