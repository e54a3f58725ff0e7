#pragma once
// Closes the preview that a test's print opened, and lets Qt delete it, so the next print
// opens its own.
#include <QCoreApplication>
#include <QEvent>

#include "printing/vabvx.h"

namespace calvtest {

inline void fecharPreview() {
  if (impressao::VaBvx* v = impressao::VaBvx::instancia()) v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace calvtest
