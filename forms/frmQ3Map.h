#pragma once

#include <string>

#include "CommandButton.h"
#include "DriveList.h"
#include "FileList.h"
#include "FolderTree.h"
#include "Form.h"
#include "FormServices.h"
#include "Label.h"

// Finds the converter program. A click on a file stores it as the converter at
// once, and Cancel does not take that back; only OK stores the converter's
// folder, where the script and the working copies go.
class frmQ3Map : public Form {
    Q_OBJECT

  public:
    explicit frmQ3Map(FormServices& services);

    Label* lblDescription;
    DriveList* Drive1;
    FolderTree* Dir1;
    FileList* File1;
    Label* lblFile;
    CommandButton* OKButton;
    CommandButton* CancelButton;

  protected:
    void Form_Load() override;

  private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // The list's folder and selected file joined: the folder and a lone
    // separator when nothing is selected.
    std::string selectedConverter() const;

    ProgramState& state_;
    char separator_;
};
