#include "FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kFileNotFound = "The system cannot find the file specified.";
constexpr std::string_view kPathNotFound = "The system cannot find the path specified.";
constexpr std::string_view kAccessDenied = "Access is denied.";
constexpr std::string_view kDiskFull = "There is not enough space on the disk.";
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kCopyBufferSize = 64 * 1024;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

std::string messageFor(int error, std::string_view notFoundMessage) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return std::string(notFoundMessage);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return std::string(kAccessDenied);
        case ENOSPC:
        case EDQUOT:
            return std::string(kDiskFull);
        default:
            return std::string(std::strerror(error)) + ".";
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The temporary file of the copy under way, for the signal handler: a fixed
// buffer, since a handler may not allocate.
char temporaryForSignals[PATH_MAX];
volatile std::sig_atomic_t temporaryIsSet = 0;

void rememberTemporary(const std::string& path) {
    temporaryIsSet = 0;
    if (path.size() >= sizeof temporaryForSignals) return;
    std::memcpy(temporaryForSignals, path.c_str(), path.size() + 1);
    temporaryIsSet = 1;
}

void forgetTemporary() {
    temporaryIsSet = 0;
}

extern "C" void removeTemporaryAndDie(int signalNumber) {
    if (temporaryIsSet) unlink(temporaryForSignals);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// A hidden name beside the destination: rename() only replaces atomically
// within one file system. The name is short whatever the destination's, so
// it never goes over the file system's limit on a name.
int createTemporaryBeside(const std::string& destination, std::string& temporaryPath) {
    const std::string prefix =
        folderOf(destination) + "/.bsp2map-" + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath = prefix + std::to_string(attempt) + ".tmp";
        rememberTemporary(temporaryPath);
        const int fd =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd != -1) return fd;
        forgetTemporary();
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// A link is followed to the file it names, which is the one replaced; a link
// that names nothing yet is replaced itself.
std::string throughLinks(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Windows keeps a read-only file even from an administrator; its nearest
// kin here is a file that nobody may write.
bool isReadOnly(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written == -1) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Zero on success, otherwise the errno of the failed read or write.
int copyContents(int from, int to) {
    std::string buffer(kCopyBufferSize, '\0');
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got == 0) return 0;
        if (got == -1) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (!writeAll(to, buffer.data(), static_cast<std::size_t>(got))) return errno;
    }
}

}  // namespace

void removeTemporaryFileOnSignals() {
    for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) {
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

std::optional<std::string> copyByReplacement(const std::string& source,
                                             const std::string& requestedDestination) {
    const std::string destination = throughLinks(requestedDestination);
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from == -1) return messageFor(errno, kFileNotFound);
    struct stat sourceInfo {};
    if (fstat(from, &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
        close(from);
        return std::string(kFileNotFound);
    }
    struct stat destinationInfo {};
    const bool destinationExists = stat(destination.c_str(), &destinationInfo) == 0;
    if (destinationExists && destinationInfo.st_dev == sourceInfo.st_dev &&
        destinationInfo.st_ino == sourceInfo.st_ino) {
        close(from);
        return std::string("The file cannot be copied onto itself.");
    }
    if (destinationExists &&
        (S_ISDIR(destinationInfo.st_mode) || isReadOnly(destination, destinationInfo))) {
        close(from);
        return std::string(kAccessDenied);
    }

    std::string temporaryPath;
    const int to = createTemporaryBeside(destination, temporaryPath);
    if (to == -1) {
        const int error = errno;
        close(from);
        return messageFor(error, kPathNotFound);
    }
    int error = 0;
    if (destinationExists) {
        // Only the owner's own group is allowed to someone who is not root;
        // what cannot be kept stays as a new file of this user would be.
        if (fchown(to, destinationInfo.st_uid, destinationInfo.st_gid) != 0 &&
            fchown(to, static_cast<uid_t>(-1), destinationInfo.st_gid) != 0) {
            // Neither could be kept: the file is this user's, as a new one would be.
        }
        if (fchmod(to, destinationInfo.st_mode & 07777) != 0) error = errno;
    }
    if (error == 0) error = copyContents(from, to);
    // Only a copy that replaces a file must reach the disk before the rename, or
    // a crash could leave an empty file where the good one was. A new file has
    // nothing to protect and is written at the system's own pace, as cp and the
    // command interpreter's copy do: forcing a map's working copy to the disk
    // costs more than copying it.
    if (error == 0 && destinationExists && fsync(to) != 0) error = errno;
    close(from);
    if (close(to) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporaryPath.c_str(), destination.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporaryPath.c_str());
    forgetTemporary();
    if (error != 0) return messageFor(error, kPathNotFound);
    return std::nullopt;
}
