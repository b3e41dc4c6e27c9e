#pragma once
// Saves every finished map as DIR/map-001.png, DIR/map-002.png, ...

#include <memory>
#include <string>

#include "display/Presenter.h"

class MapSaver : public MapObserver {
public:
    // How many maps could not be saved so far.
    virtual int failures() const = 0;
};

// A map that cannot be saved is reported as one line on messageFd (standard
// error) and the run goes on. An existing map of the same name is replaced only
// once the new one is complete.
std::unique_ptr<MapSaver> makePngSaver(const std::string& folder, int messageFd = 2);
