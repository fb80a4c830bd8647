/*
 * Registers one factory per form name; nothing is created until the registry loads a form. Each
 * factory holds the services by reference, so they must outlive the registry's use of them.
 */
#include "FormCatalog.h"

#include <memory>

#include "FormNames.h"
#include "FormRegistry.h"
#include "FormServices.h"
#include "frmAbout.h"
#include "frmETdir.h"
#include "frmMain.h"
#include "frmQ3Map.h"
#include "frmQ3dir.h"
#include "frmRTCWdir.h"

void addForms(FormRegistry& forms, FormServices& services) {
    forms.add(kFrmMain, [&services] { return std::make_unique<frmMain>(services); });
    forms.add(kFrmQ3Map, [&services] { return std::make_unique<frmQ3Map>(services); });
    forms.add(kFrmQ3dir, [&services] { return std::make_unique<frmQ3dir>(services); });
    forms.add(kFrmRTCWdir, [&services] { return std::make_unique<frmRTCWdir>(services); });
    forms.add(kFrmETdir, [&services] { return std::make_unique<frmETdir>(services); });
    forms.add(kFrmAbout, [&services] { return std::make_unique<frmAbout>(services); });
}
