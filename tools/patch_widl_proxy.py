#!/usr/bin/env python3
"""Repairs a stubless (-Oif) proxy file written by widl so that [out] string pointers arrive.

For a parameter such as [out] LPWSTR* widl points the parameter's type offset at the inner
string pointer (FC_OP) instead of at the outer "FC_RP [allocated_on_stack] [pointer_deref]"
descriptor that refers to it. rpcrt4 then marshals the wrong level and the caller receives
NULL. This rewrites each such type offset to the outer descriptor.

usage: patch_widl_proxy.py <input _p.c> <output _p.c>
"""
import re
import sys


def outer_descriptors(lines):
    """Maps the offset of each inner pointer to the offset of the FC_RP descriptor over it."""
    outer = {}
    for i in range(len(lines) - 2):
        head = re.match(r'\s*/\* (\d+) \(.*\) \*/\s*$', lines[i])
        if not head or 'FC_RP [allocated_on_stack] [pointer_deref]' not in lines[i + 1]:
            continue
        target = re.search(r'Offset= -?\d+ \((\d+)\)', lines[i + 2])
        if target:
            outer[int(target.group(1))] = int(head.group(1))
    return outer


def patch(text):
    lines = text.split('\n')
    outer = outer_descriptors(lines)
    fixed = 0
    type_offset = re.compile(r'NdrFcShort\(0x[0-9a-f]+\),(\s*)/\* type offset = (\d+) \*/')
    for i in range(len(lines) - 2):
        if 'srv size=' not in lines[i] or 'base type' in lines[i]:
            continue
        m = type_offset.search(lines[i + 2])
        if m and int(m.group(2)) in outer:
            new = outer[int(m.group(2))]
            lines[i + 2] = type_offset.sub(
                'NdrFcShort(0x%x),\\1/* type offset = %d */' % (new, new), lines[i + 2])
            fixed += 1
    return '\n'.join(lines), fixed


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1]) as f:
        text, fixed = patch(f.read())
    if fixed == 0:
        sys.exit('%s: no [out] string pointer found to repair' % sys.argv[1])
    with open(sys.argv[2], 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main()
