#pragma once
// Saves every finished map as DIR/map-001.png, DIR/map-002.png, ...

#include <memory>
#include <string>

#include "display/Console.h"
#include "display/Presenter.h"

// A failure to write is reported as one line on the console; the program goes on.
std::unique_ptr<MapObserver> makePngSaver(const std::string& folder, Console& console);
