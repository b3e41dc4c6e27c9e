#include "app/almanacRun.h"

#include "almanac/events.h"
#include "almanac/eventsText.h"
#include "almanac/tonight.h"
#include "app/observerRequest.h"
#include "names/constellations.h"
#include "platform/console/messages.h"

namespace {
constexpr int usageStatus = 2;
constexpr int unreadableStatus = 1;

AlmanacPage failed(AlmanacPage page, std::string message, int exitCode) {
    page.ok = false;
    page.message = std::move(message);
    page.exitCode = exitCode;
    return page;
}

AlmanacPage tonightPage(AlmanacPage page, const CommandLine& line, DataFile& files, const ObserverRun& run) {
    // The night that begins on the date of --date (or today) at the place.
    const ZoneTimeFound local = zoneTimeAt(run.zone, run.utSeconds);
    if (!local.ok) return failed(std::move(page), "--tonight: " + local.reason, unreadableStatus);
    std::vector<Constellation> constellations;
    ConstellationBoundaries boundaries;
    std::string reason;
    if (!readConstellations(files, constellationFileName, constellations, reason))
        return failed(std::move(page), "--tonight: cannot read the constellations: " + escapeControls(reason),
                      unreadableStatus);
    if (!readConstellationBoundaries(files, boundaryFileName, boundaries, reason))
        return failed(std::move(page), "--tonight: cannot read the constellations' boundaries: " + escapeControls(reason),
                      unreadableStatus);
    const CivilTime& date = local.time.civil;
    const TonightReport report =
        tonightReport(run.observer, run.zone, date.year, date.month, date.day, constellations, &boundaries);
    if (!report.ok) return failed(std::move(page), "--tonight: " + report.reason, usageStatus);
    page.text = line.almanac.tsv ? tonightTsv(report, run.zone) : tonightText(report, run.zone, run.placeName);
    page.ok = true;
    return page;
}

AlmanacPage eventsPage(AlmanacPage page, const CommandLine& line, const ObserverRun& run) {
    // From the first instant of the first day to the first after the last, on the run's clock.
    const EventDays& days = *line.almanac.events;
    const LocalSpan first = localDate(run.zone, days.first.year, days.first.month, days.first.day);
    const LocalSpan last = localDate(run.zone, days.last.year, days.last.month, days.last.day);
    if (!first.ok || !last.ok) return failed(std::move(page), "--events: " + (first.ok ? last : first).reason, usageStatus);
    const AlmanacEvents found = almanacEvents(dayCountOfSeconds(first.fromSeconds), dayCountOfSeconds(last.toSeconds));
    if (!found.ok) return failed(std::move(page), "--events: the precise model has no sky for those days", usageStatus);
    page.text = line.almanac.tsv ? eventsTsv(found.events, run.zone)
                                 : eventsText(found.events, run.zone, days.first, days.last);
    page.ok = true;
    return page;
}
}  // namespace

AlmanacPage almanacPage(CommandLine& line, DataFile& files, long long nowUtSeconds) {
    AlmanacPage page;
    ObserverRun run;
    ObserverProblem problem;
    if (!readObserverRun(line, files, nowUtSeconds, run, problem))
        return failed(std::move(page), problem.message, problem.exitCode);
    page.notes = run.notes;
    if (line.almanac.tonight) return tonightPage(std::move(page), line, files, run);
    return eventsPage(std::move(page), line, run);
}
