/*
 * Tests FormRegistry: loading builds a named form from its factory, or returns the loaded
 * instance; the program-end callback fires when the last loaded form unloads; unloaded forms are
 * destroyed only once the event loop runs again. RecordingForm logs load and unload events into
 * the fixture's vector, so their order can be checked, and the fixture registers frmOne and frmTwo
 * and deletes unloaded forms in its destructor. A separate test checks Enter and Escape against a
 * form's default and cancel buttons.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "CommandButton.h"
#include "Form.h"
#include "FormRegistry.h"
#include "GuiFakes.h"
#include "Label.h"
#include "QtBodies.h"

namespace {

// A form that records its events; its label starts at its design caption.
class RecordingForm : public Form {
  public:
    // Holds a reference to the fixture's events, so the form must not outlive the fixture.
    RecordingForm(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {}
    // The third argument is the design caption each new instance starts from.
    Label caption{*this, "lblCaption", "design"};

  protected:
    void Form_Load() override { events_.push_back(name_ + " load"); }
    void Form_Unload() override { events_.push_back(name_ + " unload"); }

  private:
    std::string name_;
    std::vector<std::string>& events_;
};

class FormRegistryTest : public testing::Test {
  protected:
    FormRegistryTest() {
        for (const char* name : {"frmOne", "frmTwo"}) {
            // The lambda copies name, a pointer to a string literal that lives for the whole
            // program.
            forms.add(name, [this, name] { return std::make_unique<RecordingForm>(name, events); });
        }
    }
    // Frees forms unloaded during the test, which would otherwise wait for the event loop.
    ~FormRegistryTest() override { deleteUnloadedForms(); }

    RecordingForm* load(const char* name) { return static_cast<RecordingForm*>(forms.load(name)); }

    std::vector<std::string> events;
    int programEnds = 0;
    // Declared after events and programEnds, which the forms and the callback refer to.
    FormRegistry forms{[this] { ++programEnds; }};
};

TEST_F(FormRegistryTest, LoadingTwiceGivesTheSameFormAndOneLoadEvent) {
    RecordingForm* first = load("frmOne");
    EXPECT_EQ(load("frmOne"), first);
    forms.show("frmOne");
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(events, std::vector<std::string>{"frmOne load"});
    // An unregistered name gives nullptr rather than a form.
    EXPECT_EQ(forms.load("frmNobodyWrote"), nullptr);
}

TEST_F(FormRegistryTest, AFormLoadedAgainStartsFromItsDesignValues) {
    load("frmTwo");
    load("frmOne")->caption.setCaption("changed");
    // Unloading drops the instance, so the next load calls the factory again and gets the design
    // caption back.
    load("frmOne")->unload();
    EXPECT_EQ(forms.loaded("frmOne"), nullptr);
    EXPECT_EQ(load("frmOne")->caption.caption(), "design");
    EXPECT_EQ(events, (std::vector<std::string>{"frmTwo load", "frmOne load", "frmOne unload",
                                                "frmOne load"}));
}

TEST_F(FormRegistryTest, HidingKeepsTheFormLoaded) {
    forms.show("frmOne")->hide();
    EXPECT_FALSE(forms.loaded("frmOne")->visible());
    EXPECT_EQ(forms.loadedCount(), 1);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(FormRegistryTest, TheProgramEndsWhenTheLastFormIsUnloaded) {
    forms.show("frmOne");
    forms.show("frmTwo");
    // Closing a window unloads its form; the program ends only when the second one goes.
    windowOf(*forms.loaded("frmOne"))->close();
    EXPECT_EQ(programEnds, 0);
    windowOf(*forms.loaded("frmTwo"))->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"frmOne load", "frmTwo load", "frmOne unload",
                                                "frmTwo unload"}));
}

TEST_F(FormRegistryTest, AnExplicitEndRunsNoUnloadEvent) {
    forms.show("frmOne");
    forms.show("frmTwo");
    // end calls the program-end callback directly, runs no Form_Unload, and later closes record
    // nothing either.
    forms.end();
    EXPECT_EQ(programEnds, 1);
    windowOf(*forms.loaded("frmTwo"))->close();
    EXPECT_EQ(events, (std::vector<std::string>{"frmOne load", "frmTwo load"}));
}

// A form with two buttons, the first its default and the second its cancel button.
class ButtonForm : public Form {
  public:
    ButtonForm() {
        // Enter presses the default button and Escape the cancel button, unless a focused command
        // button takes Enter.
        setDefaultButton(&ok);
        setCancelButton(&cancel);
        ok.onClick = [this] { ++okClicks; };
        cancel.onClick = [this] { ++cancelClicks; };
    }
    Label text{*this, "Label1", "text"};
    CommandButton ok{*this, "OKButton", "OK"};
    CommandButton cancel{*this, "CancelButton", "Cancel"};
    int okClicks = 0;
    int cancelClicks = 0;
};

TEST(FormKeysTest, EnterPressesTheFocusedOrElseTheDefaultButtonAndEscapeTheCancelButton) {
    ButtonForm form;
    form.show();
    QTest::keyClick(windowOf(form), Qt::Key_Return);
    EXPECT_EQ(form.okClicks, 1);
    form.cancel.setFocus();
    // Enter on the focused cancel button presses it, not the default.
    QTest::keyClick(widgetOf(form.cancel), Qt::Key_Return);
    EXPECT_EQ(form.cancelClicks, 1) << "Enter on a command button presses that button";
    form.ok.setFocus();
    QTest::keyClick(widgetOf(form.ok), Qt::Key_Escape);
    EXPECT_EQ(form.cancelClicks, 2);
    // With the default disabled and a label focused, Enter presses nothing.
    form.ok.setEnabled(false);
    form.text.setFocus();
    QTest::keyClick(windowOf(form), Qt::Key_Return);
    EXPECT_EQ(form.okClicks, 1) << "a disabled default button is not pressed";
}

TEST_F(FormRegistryTest, AnUnloadedFormIsDestroyedOnceTheEventLoopIsBack) {
    bool destroyed = false;
    // Flags its destruction through a reference to the test's local flag.
    struct Watched : RecordingForm {
        Watched(std::vector<std::string>& events, bool& destroyed)
            : RecordingForm("frmWatched", events), destroyed_(destroyed) {}
        ~Watched() override { destroyed_ = true; }
        bool& destroyed_;
    };
    forms.add("frmWatched", [&] { return std::make_unique<Watched>(events, destroyed); });
    forms.show("frmWatched")->unload();
    EXPECT_FALSE(destroyed) << "the handler that unloaded it may still be running";
    // Only after events are processed is the unloaded form destroyed.
    Application::processEvents();
    EXPECT_TRUE(destroyed);
}

}  // namespace
