#pragma once
// How the static program tells the dynamic one that it starts in its place:
// an environment variable naming the process and what it was called.

#include <string>

// Set by the static program before it starts the dynamic one, to "PID NAME":
// the process's number, which exec keeps, and its name in the process list,
// which the dynamic one takes (for ps -C, pidof and killall). A marker with
// another number was not set for this process (a stray one in the
// environment) and counts for nothing. The static program never starts another
// when the marker was set for it: a copy of it put where the dynamic one
// belongs would start itself over for ever.
inline constexpr char handedOverVariable[] = "NOCTA_HANDED_OVER";

// The marker's value for the process numbered pid, called name.
std::string handOverMarker(long pid, const char* name);

// The name in marker when it was set for the process numbered pid (possibly
// empty); nullptr when marker is null, not of the form "PID NAME", or set for
// another process.
const char* handedOverName(const char* marker, long pid);
