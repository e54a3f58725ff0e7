#pragma once
// An entry field whose text is saved into a text field of a record takes that field's
// width as its MaxLength, so what the user typed is what is stored, never cut later.
#include "controls/txt/txt.h"
#include "platform/record.h"

namespace ctl {

// LimitarAoCampo<kRegConta, &RegConta::Designacao>(*Txt1): the width comes from the
// record's layout, and a member that is no text field of it does not compile.
template <const auto& Layout, auto Membro>
void LimitarAoCampo(Txt& campo) {
  constexpr int largura = Layout.textWidth(Membro);
  static_assert(largura > 0, "not a text field of this record");
  campo.setMaxLength(largura);
}

}  // namespace ctl
