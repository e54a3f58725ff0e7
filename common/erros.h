#pragma once
// Errors the common routines raise for the calling window to handle.
#include <stdexcept>

namespace comum {

// A value of the wrong kind where a number was expected (a blank or a letter among
// digits, a text too short to hold them).
struct ErroTipo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace comum
