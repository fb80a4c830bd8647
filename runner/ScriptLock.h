#pragma once

// While a script runs, its runner holds a read lock on the script file, so
// that the program (any copy of it) sees that a decompile is still running in
// that folder. The lock goes with the process, however it ends. After taking
// it the runner touches the script's times: the program waits for that sign
// that the runner has started, since a terminal may start it late or never.
// Blocks while the program is writing the script. False when the lock could
// not be taken (a file system without locks): the script runs all the same.
bool holdScriptLockForLife(int scriptFd);
