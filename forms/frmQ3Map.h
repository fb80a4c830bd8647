#pragma once

#include <string>

#include "CommandButton.h"
#include "DriveList.h"
#include "FileList.h"
#include "FolderTree.h"
#include "Form.h"
#include "FormServices.h"
#include "Label.h"

// Finds the converter program. It opens in the stored converter's folder with
// the converter selected. A click on a file stores it as the converter at
// once, and Cancel does not take that back; only OK stores the converter's
// folder, where the script and the working copies go, and saves the settings.
// Checking a program runs it, so a click checks only a program named as a
// converter (q3map...); any other is checked when OK takes it. Under the path it
// shows what the converter turned out to be, once its check in the background
// has ended: the window never waits for it.
class frmQ3Map : public Form {
  public:
    explicit frmQ3Map(FormServices& services);
    ~frmQ3Map() override;

    Label lblDescription{*this, "lblDescription"};
    DriveList Drive1{*this, "Drive1"};
    FolderTree Dir1{*this, "Dir1"};
    FileList File1{*this, "File1"};
    Label lblFile{*this, "lblFile"};
    Label lblConverterCheck{*this, "lblConverterCheck"};
    CommandButton OKButton{*this, "OKButton", "OK"};
    CommandButton CancelButton{*this, "CancelButton", "Cancel"};

  protected:
    void Form_Load() override;

  private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // The list's folder and selected file joined.
    std::string selectedConverter() const;
    // Selects the stored converter in the list when it is listed.
    void selectStoredConverter();
    // The converter's version and formats, or a warning, when the latest
    // check is about the converter lblFile shows.
    void showConverterCheck();

    FormServices& services_;
    ProgramState& state_;
    ConverterWatch& converter_;
    int converterListener_;
    char separator_;
};
