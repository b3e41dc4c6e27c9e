#pragma once
// Bringing an angle in degrees into one full circle.

// The angle in degrees brought into [0, 360) by whole turns. Takes a bounded
// number of steps for any value; not-a-number and infinities give not-a-number.
double reduceInto360(double degrees);
