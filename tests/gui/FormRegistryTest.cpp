#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "Form.h"
#include "FormRegistry.h"
#include "GuiFakes.h"
#include "Label.h"

namespace {

// A form that records its events; its label starts at its design caption.
class RecordingForm : public Form {
  public:
    RecordingForm(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {
        caption = new Label(QStringLiteral("lblCaption"), QStringLiteral("design"), client());
    }
    Label* caption;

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
            forms.add(name, [this, name] { return std::make_unique<RecordingForm>(name, events); });
        }
    }
    ~FormRegistryTest() override { deleteUnloadedForms(); }

    RecordingForm* load(const char* name) { return static_cast<RecordingForm*>(forms.load(name)); }

    std::vector<std::string> events;
    int programEnds = 0;
    FormRegistry forms{[this] { ++programEnds; }};
};

TEST_F(FormRegistryTest, LoadingTwiceGivesTheSameFormAndOneLoadEvent) {
    RecordingForm* first = load("frmOne");
    EXPECT_EQ(load("frmOne"), first);
    forms.show("frmOne");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(events, std::vector<std::string>{"frmOne load"});
    EXPECT_EQ(forms.load("frmNobodyWrote"), nullptr);
}

TEST_F(FormRegistryTest, AFormLoadedAgainStartsFromItsDesignValues) {
    load("frmTwo");
    load("frmOne")->caption->setCaption(QStringLiteral("changed"));
    load("frmOne")->unloadForm();
    EXPECT_EQ(forms.loaded("frmOne"), nullptr);
    EXPECT_EQ(load("frmOne")->caption->caption(), QStringLiteral("design"));
    EXPECT_EQ(events, (std::vector<std::string>{"frmTwo load", "frmOne load", "frmOne unload",
                                                "frmOne load"}));
}

TEST_F(FormRegistryTest, HidingKeepsTheFormLoaded) {
    forms.show("frmOne")->hideForm();
    EXPECT_FALSE(forms.loaded("frmOne")->isVisible());
    EXPECT_EQ(forms.loadedCount(), 1);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(FormRegistryTest, TheProgramEndsWhenTheLastFormIsUnloaded) {
    forms.show("frmOne");
    forms.show("frmTwo");
    forms.loaded("frmOne")->close();
    EXPECT_EQ(programEnds, 0);
    forms.loaded("frmTwo")->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"frmOne load", "frmTwo load", "frmOne unload",
                                                "frmTwo unload"}));
}

TEST_F(FormRegistryTest, AnExplicitEndRunsNoUnloadEvent) {
    forms.show("frmOne");
    forms.show("frmTwo");
    forms.end();
    EXPECT_EQ(programEnds, 1);
    forms.loaded("frmTwo")->close();
    EXPECT_EQ(events, (std::vector<std::string>{"frmOne load", "frmTwo load"}));
}

TEST_F(FormRegistryTest, EnterPressesTheDefaultButton) {
    RecordingForm* form = load("frmOne");
    auto* ok = new QPushButton(QStringLiteral("OK"), form->client());
    ok->setDefault(true);
    auto* other = new QPushButton(QStringLiteral("Other"), form->client());
    form->showForm();
    int okClicks = 0;
    int otherClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    QTest::keyClick(form->caption, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1) << "Enter on a command button presses that button";
}

}  // namespace
