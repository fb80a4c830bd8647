#pragma once

#include <functional>
#include <memory>
#include <string>

// A file being watched; the watching stops when this is destroyed, and no
// call of its handler runs after that.
class FileWatch {
  public:
    virtual ~FileWatch() = default;
};

// Tells when a file has been written to, so that a window can follow a
// running script's status file without polling.
class FileWatcher {
  public:
    virtual ~FileWatcher() = default;
    // Calls `changed` on a thread of the watcher's own each time the file is
    // created or written to. The file need not exist yet; its folder must.
    // Nothing when the system cannot watch it.
    virtual std::unique_ptr<FileWatch> watch(const std::string& path,
                                             std::function<void()> changed) = 0;
};
