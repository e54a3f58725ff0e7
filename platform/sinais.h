#pragma once
// The signals with which a desktop session, a shutdown or a terminal ends its programs
// (SIGTERM, SIGHUP, SIGINT), taken into the event loop: the handler only writes a byte into
// a pipe, and a notifier on the pipe's other end runs the program's own way out from the
// event loop, where windows may be asked to close and runs to stop. After the first, any of
// the three ends the program at once by the signal's own default action: a user who sends
// it again does not wait for the runs to stop.
#include <QString>

#include <functional>

namespace plat {

// Takes the three signals for the rest of the run; `sair` runs from the event loop once,
// on the first of them. Empty, or the system's reason when the pipe or a handler could not
// be set (the signals then do what they did). A second call replaces `sair` only.
QString TomarSinaisTermino(std::function<void()> sair);
// The signals' actions as they were before, the pipe closed (for tests).
void LargarSinaisTermino();

}  // namespace plat
