// The window's fonts: MS Sans Serif where the system has it at the size,
// else a sans serif of similar width (Windows' own, or one Debian ships).
#pragma once

#include <QFont>

#include "layout.h"

namespace vmx {

QFont WindowFont(layout::Font font);

} // namespace vmx
