#!/usr/bin/env bash
# Installs the Debian packages named in tools/packages/<set>.list that are not
# there yet, then runs tools/packages/<set>.sh where a set has one.
# Usage: tools/deps.sh SET... (for example: build test)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
here=$root/tools

wanted=()
for set in "$@"; do
    while read -r pkg _; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        wanted+=("$pkg")
    done <"$here/packages/$set.list"
done

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == installed ]] || missing+=("$pkg")
done

# Root for what needs it: as we are, or through sudo.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "error: '$*' needs root, and neither root nor sudo is available." >&2
        exit 1
    fi
}

if ((${#missing[@]} == 0)); then
    echo "==> All ${#wanted[@]} packages are installed."
else
    echo "==> Installing missing packages: ${missing[*]}"
    # Another install under way (a second build of this tree, say) is waited for.
    lock=(-o DPkg::Lock::Timeout=900)
    as_root apt-get "${lock[@]}" update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# What a set needs beyond its packages: tools/packages/SET.sh, which makes it
# where it is missing and does nothing otherwise.
for set in "$@"; do
    if [[ -f "$here/packages/$set.sh" ]]; then
        . "$here/packages/$set.sh"
    fi
done
