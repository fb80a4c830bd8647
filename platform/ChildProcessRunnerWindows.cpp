#include <windows.h>

#include <algorithm>

#include "ChildProcessRunner.h"
#include "WindowsText.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ending = ProgramOutput::Ending;

// How often a wait looks up from the pipe to see whether the caller stopped.
constexpr DWORD kTickMilliseconds = 25;
constexpr DWORD kReadChunk = 4096;
// After TerminateProcess the process is gone once its handle is signalled.
constexpr DWORD kEndingWaitMilliseconds = 5000;

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset() {
        if (handle_) CloseHandle(handle_);
        handle_ = nullptr;
    }

  private:
    HANDLE handle_ = nullptr;
};

// Quoted as the C runtime splits a command line; the arguments passed here
// hold no quote, and a Windows path cannot.
std::wstring commandLineOf(const std::wstring& program,
                           const std::vector<std::wstring>& arguments) {
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) line += L" \"" + argument + L"\"";
    return line;
}

// Reads what is there now without blocking: an anonymous pipe cannot be waited
// on, so it is peeked at. False once the pipe has no writer left.
bool readAvailable(HANDLE readEnd, ProgramOutput& output) {
    char buffer[kReadChunk];
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr)) return false;
        if (available == 0) return true;
        DWORD count = 0;
        if (!ReadFile(readEnd, buffer, std::min(available, kReadChunk), &count, nullptr))
            return false;
        keepOutput(output, buffer, count);
    }
}

// A job that holds the program and whatever it starts, so that ending the job
// ends them all: a converter's own helpers must not run on, holding the pipe.
// Nothing when the system refuses one; the program alone is ended then.
HANDLE jobFor(HANDLE process) {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job != nullptr && !AssignProcessToJobObject(job, process)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

ProgramOutput notStarted(std::string failure) {
    ProgramOutput output;
    output.ending = Ending::NotStarted;
    output.failure = std::move(failure);
    return output;
}

}  // namespace

ProgramOutput ChildProcessRunner::run(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds limit, std::stop_token stop) {
    const std::optional<std::wstring> wideProgram = wideFromUtf8(program);
    if (!wideProgram) return notStarted("the path is not valid text");
    std::vector<std::wstring> wideArguments;
    for (const std::string& argument : arguments) {
        const std::optional<std::wstring> wide = wideFromUtf8(argument);
        if (!wide) return notStarted("an argument is not valid text");
        wideArguments.push_back(*wide);
    }

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd, writeEnd;
    if (!CreatePipe(readEnd.out(), writeEnd.out(), &inheritable, 0))
        return notStarted(lastErrorText());
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    Handle noInput(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = noInput.get();
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = writeEnd.get();
    PROCESS_INFORMATION started{};
    std::wstring commandLine = commandLineOf(*wideProgram, wideArguments);
    // The program named exactly, never searched for; no console window flashes
    // up. It starts held, so that it is in its job before it can start anything.
    if (!CreateProcessW(wideProgram->c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &started))
        return notStarted(lastErrorText());
    Handle process(started.hProcess);
    const Handle job(jobFor(process.get()));
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    writeEnd.reset();
    noInput.reset();

    ProgramOutput output;
    const Clock::time_point deadline = Clock::now() + limit;
    bool pipeOpen = true;
    for (;;) {
        if (pipeOpen) pipeOpen = readAvailable(readEnd.get(), output);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const DWORD wait = static_cast<DWORD>(
            std::clamp<long long>(left, 0, static_cast<long long>(kTickMilliseconds)));
        if (WaitForSingleObject(process.get(), wait) == WAIT_OBJECT_0) {
            if (pipeOpen) readAvailable(readEnd.get(), output);
            output.ending = Ending::Exited;
            return output;
        }
        if (stop.stop_requested() || Clock::now() >= deadline) {
            if (job) TerminateJobObject(job.get(), 1);
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), kEndingWaitMilliseconds);
            output.ending = stop.stop_requested() ? Ending::Stopped : Ending::TimedOut;
            return output;
        }
    }
}
