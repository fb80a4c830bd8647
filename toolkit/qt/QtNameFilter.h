#pragma once

#include <QString>

// The Qt name filters for a chooser's filter in the "description|wildcards"
// form: "BSP file (*.bsp)|*.bsp" gives "BSP file (*.bsp)".
QString qtNameFilter(const QString& filter);
