/*
 * Waits for a shared lock on the whole script, retrying on interrupts, then sets its times to now.
 */
#include "ScriptLock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

bool holdScriptLockForLife(int scriptFd) {
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    while (fcntl(scriptFd, F_OFD_SETLKW, &whole) == -1) {
        if (errno != EINTR) return false;
    }
    futimens(scriptFd, nullptr);
    return true;
}
