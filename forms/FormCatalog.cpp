#include "FormCatalog.h"

#include <memory>

#include "FormNames.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "frmMain.h"

void addForms(FormRegistry& forms, FormServices& services) {
    forms.add(kFrmMain, [&services] { return std::make_unique<frmMain>(services); });
    // The settings dialogs and the About box are added here as they are written
    // (kFrmQ3Map, kFrmQ3dir, kFrmRTCWdir, kFrmETdir, kFrmAbout); until then their
    // menu items open nothing.
}
