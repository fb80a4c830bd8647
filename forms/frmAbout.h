#pragma once

#include "CommandButton.h"
#include "Form.h"
#include "FormServices.h"
#include "Image.h"
#include "Label.h"

// The program's title and version.
class frmAbout : public Form {
    Q_OBJECT

  public:
    explicit frmAbout(FormServices& services);

    Label* Label1;
    Image* Image1;
    Label* Label2;
    Label* lblVersion;
    CommandButton* Command1;
    Label* Label3;

  protected:
    void Form_Load() override;

  private:
    void Image1_Click();
    void Command1_Click();

    UserDialogs& dialogs_;
};
