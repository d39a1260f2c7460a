#include "application.h"

int main(int argc, char* argv[]) { return vmx::RunEditor(argc, argv); }
