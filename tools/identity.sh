# Sourced by the test stages: the program's identity as a build has it, from
# the version.h that CMake generates from cmake/identity.cmake.
#   identity BUILD_DIR FIELD    FIELD: VERSION (1.0.0.0), VERSION_TEXT (1.00),
#                               APP_NAME, AUTHOR, WEB_ADDRESS, ...
identity() {
    local value
    value=$(sed -n "s/^#define VELMORANDIX_$2 \"\(.*\)\"\$/\1/p" "$1/generated/version.h")
    [[ -n $value ]] || { echo "no VELMORANDIX_$2 in $1/generated/version.h" >&2; return 1; }
    printf '%s\n' "$value"
}
