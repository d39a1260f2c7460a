# The compiler's warnings on the project's own code, errors with
# VELMORANDIX_WERROR=ON (as the test command builds): one place for the
# desktop build (CMakeLists.txt) and the web page's (web/CMakeLists.txt). A
# target takes them by linking vmx_warnings.
option(VELMORANDIX_WERROR "Treat compiler warnings as errors" OFF)
add_library(vmx_warnings INTERFACE)
if(MSVC)
    target_compile_options(vmx_warnings INTERFACE /W4 $<$<BOOL:${VELMORANDIX_WERROR}>:/WX>)
else()
    target_compile_options(vmx_warnings INTERFACE -Wall -Wextra -Wpedantic
        $<$<BOOL:${VELMORANDIX_WERROR}>:-Werror>)
endif()
