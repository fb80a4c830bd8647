/*
 * Declares the about box's controls with their design-time captions; Form_Load replaces the
 * placeholder version, and the kept dialogs serve the icon's click.
 */
#pragma once

#include "CommandButton.h"
#include "Form.h"
#include "FormServices.h"
#include "Image.h"
#include "Label.h"

// The program's title and version.
class frmAbout : public Form {
  public:
    explicit frmAbout(FormServices& services);

    Label Label1{*this, "Label1"};
    Image Image1{*this, "Image1"};
    Label Label2{*this, "Label2", "Powered by q3map2"};
    // This placeholder shows only until Form_Load writes the real version.
    Label lblVersion{*this, "lblVersion", "Version 0.0.0"};
    CommandButton Command1{*this, "Command1", "&OK"};
    Label Label3{*this, "Label3", "For Quake 3, RTCW and ET maps"};

  protected:
    void Form_Load() override;

  private:
    void Image1_Click();
    void Command1_Click();

    UserDialogs& dialogs_;
};
