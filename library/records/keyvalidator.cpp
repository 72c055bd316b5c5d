/*
 * Tests a key's rules against the present moment and keeps the result as flags. The constructor
 * reads the key through a local reader and checks the rules one after another, adding a flag for
 * each failed one without stopping at the first. The view permission is left to
 * checkViewPermission, which a derived class has to call before valid() can take it into account.
 * The query methods only mask the collected flags, so they describe the moment of building,
 * however long the validator lives.
 */
#include "library/records/keyvalidator.h"

#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/network/servertransaction.h"
#include "library/records/recordbits.h"
#include "library/records/recordtext.h"
#include "library/records/utcclock.h"

namespace {

using boost::posix_time::ptime;

// True when now lies outside the daily window from-to (times of day) of the zone (UTC for an
// empty zone).
bool outsideActiveHours(const records::ActiveHours &hours,
                        const boost::local_time::time_zone_ptr &zone)
{
    const ptime now = UtcClock::now();
    // The day is taken in the zone, not in UTC. At 02:30 UTC on 10 March a zone five hours behind
    // still has 9 March, so the window 20:00:00 to 23:00:00 becomes 01:00 to 04:00 UTC on 10 March
    // and is open. With the UTC date it would start a day later.
    const boost::gregorian::date today = utcToLocal(now, zone).date();
    const ptime startInstant = localToUtc(ptime(today, hours.from), zone);
    const ptime endInstant = localToUtc(ptime(today, hours.to), zone);
    // A wall-clock time without a single instant that day counts as later than every real one.
    const bool beforeStart = startInstant.is_special() || now < startInstant;
    // Both comparisons are strict, so the exact start and end instants still count as inside.
    const bool afterEnd = !endInstant.is_special() && endInstant < now;
    return beforeStart || afterEnd;
}

// True when the log-on session began more than the duration before now.
bool sessionExpired(int seconds)
{
    const ptime now = UtcClock::now();
    const ptime created = parseTimestamp(network::ServerTransaction::sessionCreationDate());
    // Must come before the sum: not_a_date_time plus a duration stays not_a_date_time, and a
    // less-than test on it is false, so the session would pass as unexpired.
    if (!isValidTimestamp(created))
        return true;
    return created + boost::posix_time::seconds(seconds) < now;
}

// True when the date part of the expiration text is today's UTC date or earlier, or cannot be read.
bool expiredDate(const std::string &expiration)
{
    const boost::gregorian::date today = UtcClock::now().date();
    try {
        const boost::gregorian::date day = boost::gregorian::from_string(expiration);
        // An expiration date of 10 May stops the key from 00:00 UTC on 10 May, which makes 9 May
        // its last usable day.
        return day.is_special() || day <= today;
    } catch (const std::exception &) {
        return true;
    }
}

} // namespace

template <typename Reader>
KeyValidator<Reader>::KeyValidator(const Record &key, const ZoneMap &zoneMap) : m_zoneMap(&zoneMap)
{
    DORVANEL_TRACE();
    const Reader reader(&key);
    if (!reader.isActiveBitSet(records::ActiveSwitch))
        m_conditions |= KeyCondition::NotActive;

    const ptime local = UtcClock::localNow();
    const int month = local.date().month().as_number();
    if (!reader.isActiveBitSet(records::January + month - 1))
        m_conditions |= KeyCondition::NotActiveMonth;
    // Weekdays count from 0, so Wednesday tests bit 13 + 3 = 16; months count from 1, hence the -
    // 1 above.
    const int weekday = local.date().day_of_week().as_number();
    if (!reader.isActiveBitSet(records::Sunday + weekday))
        m_conditions |= KeyCondition::NotActiveDay;

    const std::string region = reader.getActiveRegion();
    const records::ActiveHours hours =
        records::readActiveHours(reader.getActiveFrom(), reader.getActiveTo());
    // Without a region the hours are not checked at all, even when they cannot be read.
    if (!region.empty() && hours.reading != records::ActiveHours::Reading::Unrestricted) {
        const auto zone = m_zoneMap->find(region);
        const boost::local_time::time_zone_ptr regionZone =
            zone != m_zoneMap->end() ? zone->second : boost::local_time::time_zone_ptr();
        // Hours that cannot be read are never met.
        if (hours.reading == records::ActiveHours::Reading::Unreadable ||
            outsideActiveHours(hours, regionZone))
            m_conditions |= KeyCondition::NotActiveNow;
    }

    if (reader.getSessionDuration() > 0 && sessionExpired(reader.getSessionDuration()))
        m_conditions |= KeyCondition::SessionExpired;

    if (expiredDate(reader.getExpirationDate()))
        m_conditions |= KeyCondition::HasExpiredDate;
}

template <typename Reader> KeyValidator<Reader>::~KeyValidator()
{
    DORVANEL_TRACE();
}

template <typename Reader> void KeyValidator<Reader>::checkViewPermission(const Record &key)
{
    DORVANEL_TRACE();
    if (!Reader(&key).hasPermission(Reader::Permission::View))
        m_conditions |= KeyCondition::ViewPermissionDenied;
}

template <typename Reader> int KeyValidator<Reader>::getConditions() const
{
    DORVANEL_TRACE();
    return m_conditions;
}

template <typename Reader> bool KeyValidator<Reader>::active() const
{
    DORVANEL_TRACE();
    constexpr int inactiveFlags = KeyCondition::NotActive | KeyCondition::NotActiveMonth |
                                  KeyCondition::NotActiveDay | KeyCondition::NotActiveNow;
    return (m_conditions & inactiveFlags) == 0;
}

template <typename Reader> bool KeyValidator<Reader>::inactive() const
{
    DORVANEL_TRACE();
    return !active();
}

template <typename Reader> bool KeyValidator<Reader>::expired() const
{
    DORVANEL_TRACE();
    return (m_conditions & KeyCondition::HasExpiredDate) != 0;
}

template <typename Reader> bool KeyValidator<Reader>::viewPermissionDenied() const
{
    DORVANEL_TRACE();
    return (m_conditions & KeyCondition::ViewPermissionDenied) != 0;
}

// A key whose only flag is SessionExpired is valid although getConditions() is not 0, so a caller
// that must enforce the session limit has to look at the flags.
template <typename Reader> bool KeyValidator<Reader>::valid() const
{
    DORVANEL_TRACE();
    return !expired() && !viewPermissionDenied() && !inactive();
}

template class KeyValidator<DocumentKeyReader>;
template class KeyValidator<FolderKeyReader>;
