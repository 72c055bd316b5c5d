#!/usr/bin/python3
"""Expected regional times from Python's zoneinfo, over the same system tzdata as the table.

usage: zoneinfoexpect.py FIRST_YEAR LAST_YEAR ZONE...
       zoneinfoexpect.py hours DATE REGION FROM TO ZONE...
       zoneinfoexpect.py table CSV

Prints one line per fact, fields separated by "|":
  offset|ZONE|UTC|LOCAL        the wall-clock time LOCAL ("%Y-%m-%d %H:%M:%S") of the UTC instant,
                               for the two seconds around every change of UTC offset in the years
                               and for noon UTC on the 1st and 15th of every month;
  period|ZONE|YEAR|TEXT        the daylight-saving period of the year, "%m/%d/%y - %m/%d/%y" in
                               local time (empty when there is none or it spans the new year);
  regional|ZONE|HH:MM|OTHER|TEXT  HH:MM of today in ZONE shown in OTHER as "%I:%M %p".

With "hours": the active hours FROM to TO (HH:MM) read on DATE (YYYY-MM-DD) in REGION, as each
ZONE's wall clock:
  hours|ZONE|TEXT              "%I:%M %p - %I:%M %p"; a wall-clock time that REGION skips or
                               repeats on DATE is written "not-a-date-time";
  duration|TEXT                the span from FROM to TO, "%H:%M" without sign.

With "table": what the time-zone table CSV (Boost's form, one row per region) holds, its regions
in ascending order:
  rows|COUNT                   its number of regions;
  continent|NAME               each region's part before the first "/", once, in order;
  stz|ABBREVIATION             its distinct standard abbreviations, sorted;
  region|ID|STZ                every region with its standard abbreviation, in order.
"""

import csv

import datetime
import sys
from zoneinfo import ZoneInfo

UTC = datetime.timezone.utc


def offset(zone, instant):
    return instant.astimezone(zone).utcoffset()


def transitions(zone, year):
    """The UTC instants (first second of the new offset) at which the offset changes."""
    found = []
    step = datetime.timedelta(hours=1)
    t = datetime.datetime(year, 1, 1, tzinfo=UTC)
    end = datetime.datetime(year + 1, 1, 1, tzinfo=UTC)
    while t < end:
        if offset(zone, t) != offset(zone, t + step):
            low, high = t, t + step
            while high - low > datetime.timedelta(seconds=1):
                middle = low + (high - low) / 2
                middle = middle.replace(microsecond=0)
                if offset(zone, middle) == offset(zone, low):
                    low = middle
                else:
                    high = middle
            found.append(high)
        t += step
    return found


def wall(zone, instant):
    return instant.astimezone(zone).strftime('%Y-%m-%d %H:%M:%S')


def utc(instant):
    return instant.strftime('%Y-%m-%d %H:%M:%S')


def wall_clock_text(region, day, hhmm, other):
    hour, minute = (int(part) for part in hhmm.split(':'))
    naive = datetime.datetime.combine(day, datetime.time(hour, minute))
    earlier = naive.replace(tzinfo=region, fold=0)
    later = naive.replace(tzinfo=region, fold=1)
    # A time the clocks skip or repeat has no single instant.
    if earlier.utcoffset() != later.utcoffset():
        return 'not-a-date-time'
    return earlier.astimezone(other).strftime('%I:%M %p')


def hours(arguments):
    day = datetime.date.fromisoformat(arguments[0])
    region = ZoneInfo(arguments[1])
    start, end = arguments[2], arguments[3]
    for name in arguments[4:]:
        other = ZoneInfo(name)
        print('hours|%s|%s - %s' % (name, wall_clock_text(region, day, start, other),
                                    wall_clock_text(region, day, end, other)))
    minutes = [int(part[:2]) * 60 + int(part[3:]) for part in (start, end)]
    span = abs(minutes[1] - minutes[0])
    print('duration|%02d:%02d' % (span // 60, span % 60))


def table(path):
    with open(path, newline='') as f:
        rows = sorted(list(csv.reader(f))[1:])
    print('rows|%d' % len(rows))
    continents = []
    for row in rows:
        continent = row[0].split('/')[0]
        if not continents or continents[-1] != continent:
            continents.append(continent)
    for continent in continents:
        print('continent|%s' % continent)
    for abbreviation in sorted(set(row[1] for row in rows)):
        print('stz|%s' % abbreviation)
    for row in rows:
        print('region|%s|%s' % (row[0], row[1]))


def main():
    if sys.argv[1] == 'hours':
        hours(sys.argv[2:])
        return
    if sys.argv[1] == 'table':
        table(sys.argv[2])
        return
    first, last = int(sys.argv[1]), int(sys.argv[2])
    names = sys.argv[3:]
    for name in names:
        zone = ZoneInfo(name)
        for year in range(first, last + 1):
            changes = transitions(zone, year)
            for change in changes:
                before = change - datetime.timedelta(seconds=1)
                print('offset|%s|%s|%s' % (name, utc(before), wall(zone, before)))
                print('offset|%s|%s|%s' % (name, utc(change), wall(zone, change)))
            for month in range(1, 13):
                for day in (1, 15):
                    noon = datetime.datetime(year, month, day, 12, tzinfo=UTC)
                    print('offset|%s|%s|%s' % (name, utc(noon), wall(zone, noon)))
            # The period runs from the change that raises the offset to the one that lowers it,
            # each read on the wall clock in force just before the change.
            start = end = None
            for change in changes:
                before = change - datetime.timedelta(seconds=1)
                local_before = before.astimezone(zone).replace(tzinfo=None) + datetime.timedelta(seconds=1)
                if offset(zone, change) > offset(zone, before):
                    start = local_before
                else:
                    end = local_before
            text = ''
            if start is not None and end is not None and start < end:
                text = '%s - %s' % (start.strftime('%m/%d/%y'), end.strftime('%m/%d/%y'))
            print('period|%s|%d|%s' % (name, year, text))
    today = datetime.date.today()
    for name in names:
        for hour, minute in ((9, 0), (12, 30)):
            local = datetime.datetime.combine(today, datetime.time(hour, minute), ZoneInfo(name))
            for other in names:
                text = local.astimezone(ZoneInfo(other)).strftime('%I:%M %p')
                print('regional|%s|%02d:%02d|%s|%s' % (name, hour, minute, other, text))


if __name__ == '__main__':
    main()
