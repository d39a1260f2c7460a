// The program as app/ starts it, with the first-frame hook of the start-up
// benchmark set on the window before it is shown.
#include "application.h"
#include "frame_probe.h"
#include "main_window.h"

int main(int argc, char** argv) { return vmx::RunEditor(argc, argv, vmx::bench::ExitOnFirstFrame); }
