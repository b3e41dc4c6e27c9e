/*
 * Turns a date and a read time into a UT instant. A failed time passes its reason on, now takes
 * the caller's clock, and a clock time goes through utOfLocal, whose outcome is copied across.
 */
#include "observer/observerInstant.h"

namespace {
constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;
}  // namespace

ObserverInstant observerInstant(const Zone& zone, int year, int month, int day, const ObserverTime& time,
                                long long nowUtSeconds) {
    ObserverInstant instant;
    if (!time.ok) {
        instant.reason = time.reason;
        return instant;
    }
    if (time.kind == TimeKind::now) {
        instant.ok = true;
        instant.utSeconds = nowUtSeconds;
        return instant;
    }
    // 75630 seconds split into 21 hours, 1260 % 60 = 0 minutes and 30 seconds.
    const CivilTime civil{year,
                          month,
                          day,
                          time.secondsOfDay / secondsPerHour,
                          time.secondsOfDay / secondsPerMinute % secondsPerMinute,
                          time.secondsOfDay % secondsPerMinute};
    // utOfLocal reads a zone without rules as UT.
    const LocalInstant local = utOfLocal(time.kind == TimeKind::universal ? Zone{} : zone, civil);
    instant.ok = local.ok;
    instant.utSeconds = local.utSeconds;
    instant.note = local.note;
    instant.reason = local.reason;
    return instant;
}
