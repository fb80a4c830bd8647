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
// folder, where the script and the working copies go.
class frmQ3Map : public Form {
  public:
    explicit frmQ3Map(FormServices& services);

    Label lblDescription{*this, "lblDescription"};
    DriveList Drive1{*this, "Drive1"};
    FolderTree Dir1{*this, "Dir1"};
    FileList File1{*this, "File1"};
    Label lblFile{*this, "lblFile"};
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

    ProgramState& state_;
    char separator_;
};
