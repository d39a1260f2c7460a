#!/usr/bin/env python3
"""Makes the web page's package: a zip of the built site (tools/web.sh writes
it into build-web/site/), its files at the zip's root, ready to unpack into
any static host's folder.

    web-zip.py SITE OUTPUT RELEASE_DATE      (RELEASE_DATE as YYYY-MM-DD)

An entry holds the file's name and bytes and nothing of the file on disk:
every one is dated the release day, readable by all and writable by its
owner, with no owner, access or change times (a zip tool's extra fields
hold those), so that the same site makes the same zip wherever it is built
and however its files were last written or read.
"""
import datetime
import os
import sys
import zipfile

# A regular file, rw-r--r--, in the upper half of the external attributes,
# where unzip looks for a Unix file's mode.
FILE_MODE = 0o100644 << 16
UNIX = 3  # "made by" a Unix system, so that unzip reads the mode at all


def site_files(site):
    """The site's files, relative to it with '/' between folders, sorted."""
    names = []
    for folder, _, files in os.walk(site):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), site)
            names.append(path.replace(os.sep, '/'))
    return sorted(names)


def write_zip(site, output, day):
    names = site_files(site)
    partial = output + '.partial'
    with zipfile.ZipFile(partial, 'w') as z:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time=(day.year, day.month, day.day, 0, 0, 0))
            entry.create_system = UNIX
            entry.external_attr = FILE_MODE
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(site, name), 'rb') as f:
                z.writestr(entry, f.read(), compresslevel=9)
    os.replace(partial, output)
    return len(names)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: web-zip.py SITE OUTPUT RELEASE_DATE')
    site, output, release_date = sys.argv[1:]
    if not os.path.isfile(os.path.join(site, 'index.html')):
        sys.exit(f'{site} holds no site: build it first with tools/web.sh')
    count = write_zip(site, os.path.abspath(output), datetime.date.fromisoformat(release_date))
    print(f'Wrote {output} ({count} files of {site})')


if __name__ == '__main__':
    main()
