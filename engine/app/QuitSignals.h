#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to quit. The handler only notes the signal; the
// frame loop asks between frames, so the frame in progress ends and the quit handlers (the
// save) run as on any other quit. While the quit is under way a further SIGTERM or SIGHUP
// changes nothing (supervisors send them twice); a SIGINT (Ctrl-C pressed again) ends the
// process at once with status 130. A signal that was ignored when the game started (nohup)
// stays ignored.

namespace engine {

class QuitSignals {
 public:
  // Installs the handlers for as long as this lives (the outermost one, when nested) and
  // forgets any signal noted before; the earlier handlers come back when it goes.
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The first signal that asked to quit, or 0.
  static int received();
  // "SIGTERM" and so on.
  static const char* NameOf(int signal);
};

}  // namespace engine
