#pragma once

#include "results/FileWatcher.h"

// Linux: watches the file's folder with inotify on a thread of its own, which
// sleeps until the file is written to or the watch is dropped.
class InotifyFileWatcher : public FileWatcher {
  public:
    std::unique_ptr<FileWatch> watch(const std::string& path,
                                     std::function<void()> changed) override;
};
