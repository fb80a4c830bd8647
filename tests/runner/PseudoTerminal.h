#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// A program run in a terminal of its own, as a person at a terminal window
// would run it: the test types into it and reads the screen.
class PseudoTerminal {
  public:
    explicit PseudoTerminal(const std::vector<std::string>& arguments) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ == -1 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        const std::string slaveName = ptsname(master_);
        // Built before the fork: the child only calls what is safe there.
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        child_ = fork();
        if (child_ == 0) {
            setsid();
            const int slave = open(slaveName.c_str(), O_RDWR);
            if (slave == -1) _exit(127);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            if (slave > 2) close(slave);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~PseudoTerminal() {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ != -1) close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool started() const { return child_ > 0; }

    // Keys as the terminal sends them: all the bytes of one write at once.
    void type(const std::string& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            screen_ += "<typing failed>";
    }

    // Reads the screen until it shows the text `count` times or the program
    // has been quiet for the wait; true when it does.
    bool waitFor(const std::string& text, int count = 1,
                 std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        while (occurrences(text) < count) {
            if (!readSome(wait)) return false;
        }
        return true;
    }

    // Waits for the program to end; its exit status, or -1.
    int waitForEnd(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            readSome(std::chrono::milliseconds(50));
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                ended_ = true;
                while (readSome(std::chrono::milliseconds(50))) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    int occurrences(const std::string& text) const {
        int count = 0;
        for (std::size_t at = screen_.find(text); at != std::string::npos;
             at = screen_.find(text, at + text.size()))
            ++count;
        return count;
    }
    const std::string& screen() const { return screen_; }

  private:
    bool readSome(std::chrono::milliseconds wait) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;
        screen_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int master_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    std::string screen_;
};
