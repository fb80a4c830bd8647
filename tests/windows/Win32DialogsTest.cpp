#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "MessageBoxDialogs.h"
#include "Win32TestBed.h"
#include "Win32Toolkit.h"

namespace {

// Answers the modal box titled title from another thread, as the person
// would, once it is on the screen.
std::thread answerWhenShown(const wchar_t* title, std::function<void(HWND)> answer) {
    return std::thread([title, answer] {
        for (int tries = 0; tries < 200; ++tries) {
            if (HWND box = FindWindowW(nullptr, title)) {
                answer(box);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });
}

TEST(Win32Dialogs, QuestionHasOneButtonPerChoiceAndClosingCancels) {
    MessageBoxDialogs dialogs;
    const std::vector<std::string> choices = {"Enemy Territory", "RTCW", "Cancel"};
    struct Case {
        const char* how;
        std::function<void(HWND)> answer;
        std::size_t expected;
    };
    // The task dialog numbers its buttons from 100 in the order given.
    const Case cases[] = {
        {"second button", [](HWND box) { PostMessageW(box, TDM_CLICK_BUTTON, 101, 0); }, 1},
        {"first button", [](HWND box) { PostMessageW(box, TDM_CLICK_BUTTON, 100, 0); }, 0},
        {"close box", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, 2},
    };
    for (const Case& c : cases) {
        std::thread person = answerWhenShown(L"Game Mode", c.answer);
        EXPECT_EQ(dialogs.choose("etbox.bsp was built for RTCW or Enemy Territory.", "Game Mode",
                                 choices),
                  c.expected)
            << c.how;
        person.join();
    }
}

TEST(Win32Dialogs, MessageShowsItsTextAndTitle) {
    MessageBoxDialogs dialogs;
    std::wstring text;
    std::thread person = answerWhenShown(L"Error", [&](HWND box) {
        // The box's text is its static control's.
        HWND label = GetDlgItem(box, 0xFFFF);
        wchar_t shown[128] = {};
        if (label != nullptr) GetWindowTextW(label, shown, 128);
        text = shown;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    dialogs.message("You must select a file to decompile!", "Error");
    person.join();
    EXPECT_EQ(text, L"You must select a file to decompile!");
}

}  // namespace
