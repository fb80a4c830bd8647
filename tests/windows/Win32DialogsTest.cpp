/*
 * Exercises the program's modal dialogs end to end. Each test starts a helper thread that polls
 * for the dialog by its title, then reads it or answers it with posted window messages, while the
 * main thread waits in the blocking call and checks what it returns. The helper is joined only
 * after the call returns, so each case's thread has finished before the next case starts. The
 * cases cover the choice box's buttons and close box, a plain message's text, and the list
 * chooser's order, picks, cancels and empty list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ListChooser.h"
#include "MessageBoxDialogs.h"
#include "Win32TestBed.h"
#include "Win32Toolkit.h"

namespace {

// Answers the modal box titled title from another thread, as the person
// would, once it is on the screen.
std::thread answerWhenShown(const wchar_t* title, std::function<void(HWND)> answer) {
    // The lambda copies the title pointer and the answer, so the title must outlive the thread;
    // string literals do. Polling gives up after 200 tries of 25 ms, about five seconds, without
    // calling answer.
    return std::thread([title, answer] {
        for (int tries = 0; tries < 200; ++tries) {
            // Found as soon as it is made, but only filled in once shown.
            HWND box = FindWindowW(nullptr, title);
            if (box != nullptr && IsWindowVisible(box)) {
                answer(box);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });
}

TEST(Win32Dialogs, QuestionHasOneButtonPerChoiceAndClosingCancels) {
    MessageBoxDialogs dialogs;
    // The expected value is a position in this vector, so the close box giving 2 means it yields
    // the last entry.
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
    // Every case opens a fresh box with the same title, so the previous one must be gone before
    // the next helper searches.
    for (const Case& c : cases) {
        std::thread person = answerWhenShown(L"Game Mode", c.answer);
        EXPECT_EQ(dialogs.choose("etbox.bsp was built for RTCW or Enemy Territory.", "Game Mode",
                                 choices),
                  c.expected)
            << c.how;
        // Joining after choose has returned means the answer has been handled and the thread has
        // ended before the next box opens.
        person.join();
    }
}

TEST(Win32Dialogs, MessageShowsItsTextAndTitle) {
    MessageBoxDialogs dialogs;
    std::wstring text;
    // The helper thread writes text, and the test reads it only after join, which orders the two
    // accesses.
    std::thread person = answerWhenShown(L"Error", [&](HWND box) {
        // The box's text is its static control's.
        HWND label = GetDlgItem(box, 0xFFFF);
        wchar_t shown[128] = {};
        if (label != nullptr) GetWindowTextW(label, shown, 128);
        text = shown;
        // IDOK dismisses the box so that message returns; until then the main thread stays
        // blocked.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    dialogs.message("You must select a file to decompile!", "Error");
    person.join();
    EXPECT_EQ(text, L"You must select a file to decompile!");
}

TEST(Win32Dialogs, ListChooserShowsEntriesInOrderAndReturnsThePick) {
    // The entries are neither in alphabetical order nor in one case, so a list that sorted them
    // would fail the order check.
    const ListChoiceRequest request{
        "Choose a Map", "Maps in pak1-maps.pk3:", {"oa_dm4.bsp", "Oa_ctf2.bsp", "aa.bsp"}};
    // The list as shown, then the answer given to the dialog.
    struct Case {
        const char* how;
        std::function<void(HWND box, HWND list)> answer;
        // nullopt stands for no pick, as after Cancel, the close box or Escape.
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"OK on the third",
         [](HWND box, HWND list) {
             SendMessageW(list, LB_SETCURSEL, 2, 0);
             PostMessageW(box, WM_COMMAND, IDOK, 0);
         },
         2},
        {"OK at once takes the first",
         [](HWND box, HWND) { PostMessageW(box, WM_COMMAND, IDOK, 0); }, 0},
        {"double click on the second",
         [](HWND box, HWND list) {
             SendMessageW(list, LB_SETCURSEL, 1, 0);
             // Imitates the LBN_DBLCLK notification from a child with id 100, with the list handle
             // as the sender.
             PostMessageW(box, WM_COMMAND, MAKEWPARAM(100, LBN_DBLCLK),
                          reinterpret_cast<LPARAM>(list));
         },
         1},
        {"Cancel",
         [](HWND box, HWND list) {
             SendMessageW(list, LB_SETCURSEL, 1, 0);
             PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
         },
         std::nullopt},
        {"close box", [](HWND box, HWND) { PostMessageW(box, WM_CLOSE, 0, 0); }, std::nullopt},
        {"Enter on the third",
         [](HWND, HWND list) {
             SendMessageW(list, LB_SETCURSEL, 2, 0);
             // Enter and Escape are posted to the list itself, so these cases need the chooser to
             // handle keys that reach the focused list.
             PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
         },
         2},
        {"Escape", [](HWND, HWND list) { PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> shown;
        // The helper copies every entry before answering, so shown holds the list as first
        // displayed even in cases that close it.
        std::thread person = answerWhenShown(L"Choose a Map", [&](HWND box) {
            HWND list = FindWindowExW(box, nullptr, L"LISTBOX", nullptr);
            const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                wchar_t text[64] = {};
                SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                shown.emplace_back(text);
            }
            c.answer(box, list);
        });
        EXPECT_EQ(chooseFromList(nullptr, request), c.expected) << c.how;
        person.join();
        // Checked after join, so shown is complete and no longer being written.
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"oa_dm4.bsp", L"Oa_ctf2.bsp", L"aa.bsp"}))
            << c.how;
        // The dialog must be destroyed, not just hidden, by the time chooseFromList returns.
        EXPECT_EQ(FindWindowW(nullptr, L"Choose a Map"), nullptr)
            << c.how << ": left on the screen";
    }
}

TEST(Win32Dialogs, ListChooserWithNoEntriesAsksNothing) {
    // No helper thread is started here, so with no entries the call must return nullopt without
    // showing anything, or it would block.
    EXPECT_EQ(chooseFromList(nullptr, {"Choose a Map", "No maps.", {}}), std::nullopt);
}

}  // namespace
