#!/usr/bin/python3
"""Writes the time-zone table in the comma-separated form that Boost's tz_database reads.

Every region id of the system's tzdata (the Area/Location names under the zoneinfo directory)
becomes one row. The row comes from the POSIX TZ rule at the end of the region's TZif file, which
describes the zone's present rule: the standard and daylight abbreviations and offsets, and the
days and times on which daylight saving starts and ends.

Boost's table holds only "n-th weekday of a month" rules, which is what every current rule of
tzdata uses (POSIX "Mm.w.d"); a rule in another form is an error. A zone whose daylight time is
behind its standard time (negative daylight saving, as Europe/Dublin writes it) is stored the
conventional way round, with the earlier offset as standard time.

usage: make-tz-table.py ZONEINFO_DIR OUTPUT_CSV
"""

import os
import re
import sys

HEADER = ('"ID","STD ABBR","STD NAME","DST ABBR","DST NAME","GMT offset","DST adjustment",'
          '"DST Start Date rule","Start time","DST End date rule","End time"')


def footer(path):
    """The POSIX TZ rule of a TZif file of version 2 or later, or None."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'TZif' or data[4:5] not in (b'2', b'3', b'4'):
        return None
    text = data.rsplit(b'\n', 2)
    if len(text) < 3:
        return None
    return text[-2].decode('ascii')


NAME = r'(?:<([^>]+)>|([A-Za-z]{3,}))'
OFFSET = r'([+-]?\d{1,3}(?::\d{2}(?::\d{2})?)?)'
RULE = re.compile(r'^' + NAME + OFFSET + r'(?:' + NAME + OFFSET + r'?(?:,([^,]+),([^,]+))?)?$')


def seconds(text):
    """Seconds of a POSIX offset or time text '[+-]hh[:mm[:ss]]'."""
    sign = -1 if text.startswith('-') else 1
    parts = [int(p) for p in text.lstrip('+-').split(':')]
    parts += [0] * (3 - len(parts))
    return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2])


def duration(value):
    """Boost's signed 'hh:mm:ss' text of a number of seconds."""
    sign = '-' if value < 0 else '+'
    value = abs(value)
    return '%s%02d:%02d:%02d' % (sign, value // 3600, value // 60 % 60, value % 60)


def transition(text):
    """Boost's 'n;weekday;month' rule and the time in seconds of a POSIX 'Mm.w.d[/time]'."""
    date, _, time = text.partition('/')
    match = re.fullmatch(r'M(\d{1,2})\.([1-5])\.([0-6])', date)
    if not match:
        raise ValueError('not an n-th weekday rule: ' + text)
    month, week, weekday = (int(g) for g in match.groups())
    week = -1 if week == 5 else week
    return '%d;%d;%d' % (week, weekday, month), seconds(time) if time else 7200


def row(region, rule):
    match = RULE.match(rule)
    if not match:
        raise ValueError('%s: cannot read the rule %r' % (region, rule))
    std_abbr = match.group(1) or match.group(2)
    # POSIX offsets count west of Greenwich: UTC = local + offset.
    std_offset = -seconds(match.group(3))
    dst_abbr = match.group(4) or match.group(5)
    if not dst_abbr:
        return [region, std_abbr, std_abbr, '', '', duration(std_offset), duration(0),
                '', '', '', duration(0)]
    dst_offset = -seconds(match.group(6)) if match.group(6) else std_offset + 3600
    if not match.group(7):
        raise ValueError('%s: daylight time without a rule: %r' % (region, rule))
    start_rule, start_time = transition(match.group(7))
    end_rule, end_time = transition(match.group(8))
    if dst_offset < std_offset:
        # Negative daylight saving: the "daylight" period is the winter. Swap the two so that
        # standard time is the earlier offset. The start time was given in the old standard
        # time (the new daylight time) and the end time in the old daylight time (the new
        # standard time), which is exactly how the swapped rule reads them.
        std_abbr, dst_abbr = dst_abbr, std_abbr
        std_offset, dst_offset = dst_offset, std_offset
        start_rule, start_time, end_rule, end_time = end_rule, end_time, start_rule, start_time
    return [region, std_abbr, std_abbr, dst_abbr, dst_abbr, duration(std_offset),
            duration(dst_offset - std_offset), start_rule, duration(start_time),
            end_rule, duration(end_time)]


def regions(root):
    for directory, subdirectories, files in os.walk(root):
        relative = os.path.relpath(directory, root)
        if relative == '.':
            # Only Area/Location names: the legacy single names and the posix/ and right/
            # copies are left out.
            subdirectories[:] = [d for d in subdirectories if d not in ('posix', 'right')]
            continue
        for name in files:
            yield os.path.join(relative, name).replace(os.sep, '/'), os.path.join(directory, name)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, output = sys.argv[1], sys.argv[2]
    rows = []
    for region, path in regions(root):
        rule = footer(path)
        if rule is None:
            continue
        rows.append(row(region, rule))
    if not rows:
        sys.exit('no time zones found under ' + root)
    rows.sort(key=lambda r: r[0].encode())
    temporary = output + '.tmp'
    with open(temporary, 'w', encoding='ascii', newline='\n') as f:
        f.write(HEADER + '\n')
        for r in rows:
            f.write(','.join('"%s"' % field for field in r) + '\n')
    os.replace(temporary, output)


if __name__ == '__main__':
    main()
