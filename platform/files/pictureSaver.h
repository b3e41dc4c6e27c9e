#pragma once
// Saves every finished map in the forms asked for: DIR/map-001.png as the
// exact screen or as a picture made from it (or, for paper, drawn from the
// chart's sheet), and DIR/map-001.svg and DIR/map-001.pdf beside it.

#include <memory>
#include <string>

#include "map/savedForms.h"

class PictureSaver : public PictureFiles {
public:
    // How many files could not be saved so far.
    virtual int failures() const = 0;
};

// As the PNG saver does: each file written to a temporary file beside it and
// renamed over the name once complete (never through a link); a file that
// cannot be saved is reported as one line on messageFd and the run goes on.
std::unique_ptr<PictureSaver> makePictureSaver(const std::string& folder, int messageFd = 2);
