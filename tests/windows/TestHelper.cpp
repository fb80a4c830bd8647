// A small program the Windows tests start in a converter's or a script's
// place:
//   test-helper [sleep]         prints its process number, then sleeps a minute
//   test-helper spawn           starts "sleep" as a child that shares its
//                               output, prints both numbers, then sleeps
//   test-helper wait-for FILE   waits up to twenty seconds for FILE to appear
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int sleepAMinute() {
    Sleep(60 * 1000);
    return 0;
}

int spawnSleeper() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" sleep";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &child))
        return 2;
    std::printf("%lu %lu\n", GetCurrentProcessId(), child.dwProcessId);
    std::fflush(stdout);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return sleepAMinute();
}

int waitFor(const char* file) {
    for (int tries = 0; tries < 400; ++tries) {
        if (GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES) return 0;
        Sleep(50);
    }
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 1 || (argc == 2 && std::strcmp(argv[1], "sleep") == 0)) {
        std::printf("%lu\n", GetCurrentProcessId());
        std::fflush(stdout);
        return sleepAMinute();
    }
    if (argc == 2 && std::strcmp(argv[1], "spawn") == 0) return spawnSleeper();
    if (argc == 3 && std::strcmp(argv[1], "wait-for") == 0) return waitFor(argv[2]);
    std::fprintf(stderr, "usage: test-helper [sleep] | spawn | wait-for FILE\n");
    return 2;
}
