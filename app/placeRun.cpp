#include "app/placeRun.h"

#include "platform/console/messages.h"

bool PlaceRun::prepare(CommandLine& line, DataFile& files, long long nowUtSeconds, ObserverProblem& problem) {
    if (!readObserverRun(line, files, nowUtSeconds, run_, problem)) return false;
    for (const std::string& note : run_.notes) reportProblem(note);
    return true;
}

EphemerisModel& PlaceRun::model(EphemerisModel& model, const ObserverModel& sky) {
    if (!run_.localTime) return model;
    view_.emplace(run_, sky);
    if (!run_.hasPlace) return model;
    seen_.emplace(model, sky, run_.observer);
    facts_.emplace(run_, *seen_);
    return *seen_;
}
