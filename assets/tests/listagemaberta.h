#pragma once
// The texts of page 1 of the listing a test's print opened in the preview, empty ones
// left out; the preview is closed after, so the next print opens its own. None without a
// preview.
#include <QString>
#include <QStringList>

#include "platform/hiddenlabel.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"

namespace imoveistestes {

inline QStringList TextosDaListagemAberta() {
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  if (!v) return {};
  QStringList textos = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  textos.removeAll(QString());
  calvtest::fecharPreview();
  return textos;
}

}  // namespace imoveistestes
