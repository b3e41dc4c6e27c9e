#pragma once
// Standard input, output and error as the program finds them at start-up.

// Opens /dev/null onto each of descriptors 0, 1 and 2 that is closed, so that
// no file or connection opened later takes its number and receives the
// program's text or is read as its answers. Call first thing in main. Returns
// the closed ones as bits: 1 for input, 2 for output, 4 for error.
int guardStandardDescriptors();
constexpr int standardOutputWasClosed = 2;

// A reader that went away is an output failure (EPIPE, reported and counted in
// the exit status), not a signal that ends the program unseen. Call at start-up.
void ignoreBrokenPipes();

// Undoes both of the above: closes again the descriptors that were found closed
// and gives SIGPIPE back the disposition it had, so that a program started in
// this one's place (exec) finds the streams as this one did.
void restoreStandardStreamsAsFound();
