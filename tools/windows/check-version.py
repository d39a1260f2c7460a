#!/usr/bin/env python3
"""Checks the version resource of a Windows executable: the numeric file and
product versions, and the strings that name and number the program.
Usage: check-version.py PROGRAM.exe 1.0.0.0 1.00 NAME"""
import struct
import sys

exe, numbers, text, name = sys.argv[1:5]
data = open(exe, 'rb').read()

# VS_FIXEDFILEINFO: the signature, the structure version, then the file and
# product versions as two 32-bit halves each (major.minor, build.revision).
at = data.find(struct.pack('<I', 0xFEEF04BD))
assert at >= 0, 'no VS_FIXEDFILEINFO'
fms, fls, pms, pls = struct.unpack_from('<4I', data, at + 8)
def dotted(ms, ls):
    return f'{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}'
assert dotted(fms, fls) == numbers, f'file version {dotted(fms, fls)}'
assert dotted(pms, pls) == numbers, f'product version {dotted(pms, pls)}'

# Each String entry: its key in UTF-16, a NUL, padding to 4 bytes, its value.
def value(key):
    k = (key + '\0').encode('utf-16-le')
    at = data.find(k)
    assert at >= 0, f'no {key}'
    at += len(k)
    at += (-at) % 4
    end = data.find(b'\0\0', at)
    while (end - at) % 2:
        end = data.find(b'\0\0', end + 1)
    return data[at:end].decode('utf-16-le')

for key, want in [('FileVersion', text), ('ProductVersion', text), ('ProductName', name),
                  ('InternalName', name), ('FileDescription', name)]:
    got = value(key)
    assert got == want, f'{key} is {got!r}, not {want!r}'
print(f'{exe}: {numbers}, "{text}", "{name}"')
