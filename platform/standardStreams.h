#pragma once
// Standard input, output and error as the program finds them at start-up.

// Opens /dev/null onto each of descriptors 0, 1 and 2 that is closed, so that
// no file or connection opened later takes its number and receives the
// program's text or is read as its answers. Call first thing in main. Returns
// the closed ones as bits: 1 for input, 2 for output, 4 for error.
int guardStandardDescriptors();
constexpr int standardOutputWasClosed = 2;

// A write to a pipe whose reader went away fails (EPIPE) instead of raising
// SIGPIPE at once: standard output's reader gone ends the program as
// terminal::endForGoneReader says, once the terminal is restored, and a lost
// display server's connection is reported as such. Call at start-up.
void ignoreBrokenPipes();

