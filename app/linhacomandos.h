#pragma once
// The program's command line, answered before anything opens a window, reads the program
// folder or writes a setting: "--help" and "--version" print and end the run, and a program
// folder that is a file, a "--pasta" without its folder, or an option neither the program's
// nor Qt's (told with the usage, status 2), is told and stops it.

#include <optional>

namespace programa {

// The exit status when the command line ends the run here; nullopt: the program starts.
std::optional<int> ResponderLinhaComandos(int argc, char** argv);

}  // namespace programa
