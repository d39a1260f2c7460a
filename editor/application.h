#pragma once

class QIcon;

namespace vmx {

// The application's name, version, desktop file name and window icon.
void SetUpApplication();

// The program's icon: one image of 64 x 64 pixels.
QIcon WindowIcon();

} // namespace vmx
