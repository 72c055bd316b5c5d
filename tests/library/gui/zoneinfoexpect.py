#!/usr/bin/python3
"""Expected regional times from Python's zoneinfo, over the same system tzdata as the table.

usage: zoneinfoexpect.py FIRST_YEAR LAST_YEAR ZONE...

Prints one line per fact, fields separated by "|":
  offset|ZONE|UTC|LOCAL        the wall-clock time LOCAL ("%Y-%m-%d %H:%M:%S") of the UTC instant,
                               for the two seconds around every change of UTC offset in the years
                               and for noon UTC on the 1st and 15th of every month;
  period|ZONE|YEAR|TEXT        the daylight-saving period of the year, "%m/%d/%y - %m/%d/%y" in
                               local time (empty when there is none or it spans the new year);
  regional|ZONE|HH:MM|OTHER|TEXT  HH:MM of today in ZONE shown in OTHER as "%I:%M %p".
"""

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


def main():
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
