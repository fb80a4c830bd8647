/*
 * Watches a file's folder on one thread per watch and calls the handler on each name, size or
 * write change there. watch opens the change notification and a manual-reset stop event, and the
 * watch owns both. Its destructor signals stop, joins the thread, then closes the handles, so no
 * handler call outlives it.
 */
#include "ChangeNotificationFileWatcher.h"

#include <windows.h>

#include <thread>

#include "WindowsText.h"

namespace {

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

class ChangeNotificationWatch : public FileWatch {
  public:
    ChangeNotificationWatch(HANDLE notification, HANDLE stop, std::function<void()> changed)
        : notification_(notification), stop_(stop) {
        thread_ = std::thread([this, changed = std::move(changed)] { run(changed); });
    }

    ~ChangeNotificationWatch() override {
        SetEvent(stop_);
        thread_.join();
        FindCloseChangeNotification(notification_);
        CloseHandle(stop_);
    }

  private:
    void run(const std::function<void()>& changed) const {
        const HANDLE waits[] = {stop_, notification_};
        for (;;) {
            const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
            // Slot 0 is the stop event, so only the notification calls the handler; a stop or a
            // failed wait ends the thread.
            if (woken != WAIT_OBJECT_0 + 1) return;
            if (changed) changed();
            // Rearms the notification so that the next wait blocks until a new change.
            if (!FindNextChangeNotification(notification_)) return;
        }
    }

    HANDLE notification_;
    HANDLE stop_;
    std::thread thread_;
};

// A path with no separator means the working folder, ".".
std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
}

}  // namespace

std::unique_ptr<FileWatch> ChangeNotificationFileWatcher::watch(const std::string& path,
                                                                std::function<void()> changed) {
    const std::optional<std::wstring> folder = wideFromUtf8(folderOf(path));
    if (!folder) return nullptr;
    const HANDLE notification = FindFirstChangeNotificationW(folder->c_str(), FALSE, kChanges);
    if (notification == INVALID_HANDLE_VALUE) return nullptr;
    const HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop == nullptr) {
        FindCloseChangeNotification(notification);
        return nullptr;
    }
    return std::make_unique<ChangeNotificationWatch>(notification, stop, std::move(changed));
}
