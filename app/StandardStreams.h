#pragma once
// Standard output and error as a command-line tool keeps them: a reader that goes away (a pipe
// into `head`) costs lines, never the run or its save; a write error on standard output is
// one line on standard error and status 1, not a silent success.

namespace app {

// Call first thing. Ignores SIGPIPE, so a closed pipe becomes a failed write, and holds the
// place of a standard stream that was closed when the program started: otherwise the next
// file opened (the save, its lock) would take its number and receive what is printed.
void PrepareStandardStreams();

// Flushes standard output; false, with one line on standard error, when anything written to
// it since the start was lost.
bool FinishStandardOutput();

}  // namespace app
