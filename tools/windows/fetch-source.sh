#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into DEST without touching the
# system's apt sources: a private apt configuration with one deb-src line,
# its lists and downloads kept under STATE.
# Usage: tools/windows/fetch-source.sh PACKAGE VERSION STATE DEST
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
(($# == 4)) || fail "usage: tools/windows/fetch-source.sh PACKAGE VERSION STATE DEST"
pkg=$1 version=$2 state=$3 dest=$4

mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/etc/preferences.d"
# The same archive and suite as the system's own sources (read from them, so
# a mirror that the machine uses is used here too); only the type differs.
uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
[[ -n $uri ]] || uri=$(awk '$1 == "deb" && $0 ~ /debian/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[[ -n $uri ]] || uri=http://deb.debian.org/debian
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$state/etc/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${uri%/debian}/debian-security $codename-security main
LIST
apt_opts=(
    -o "Dir::Etc::SourceList=$state/etc/sources.list"
    -o "Dir::Etc::SourceParts=$state/etc/sources.list.d"
    -o "Dir::Etc::PreferencesParts=$state/etc/preferences.d"
    -o "Dir::State::Lists=$state/lists"
    -o "Dir::Cache=$state/cache"
    -o "APT::Sandbox::User=root"
)
mkdir -p "$state/etc/sources.list.d"
apt-get "${apt_opts[@]}" -qq update
rm -rf "$dest.tmp"
mkdir -p "$dest.tmp"
(cd "$dest.tmp" && apt-get "${apt_opts[@]}" -qq source --download-only "$pkg=$version")
(cd "$dest.tmp" && dpkg-source --no-check -x ./*.dsc src >/dev/null)
rm -rf "$dest"
mv "$dest.tmp/src" "$dest"
rm -rf "$dest.tmp"
