#pragma once

namespace vmx {

// The application's name, version, desktop file name and window icon.
void SetUpApplication();

} // namespace vmx
