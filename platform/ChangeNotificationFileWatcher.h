#pragma once

#include "results/FileWatcher.h"

// Windows: waits on a change notification for the file's folder on a thread
// of its own, which sleeps until something in the folder is written to or
// the watch is dropped. A write to another file of the folder also calls the
// handler: reading the status file again is harmless.
class ChangeNotificationFileWatcher : public FileWatcher {
  public:
    std::unique_ptr<FileWatch> watch(const std::string& path,
                                     std::function<void()> changed) override;
};
