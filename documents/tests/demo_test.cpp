// The road of a document on the demo data: an entity picked in the form, a line, "Doc. por
// Receber", and the document is a row of that entity's statement with its running balance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>

#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentos.h"
#include "documents/impressaodocumento.h"
#include "documents/painelentidadesdoc.h"
#include "documents/rec11.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/extractoentidade.h"
#include "terceiros/ficheiros/gravarentidade.h"
#include "tools/dataset/conjunto.h"

namespace demo_test {

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

TEST(DocumentoDemo, SavedDocumentShowsInTheEntityStatement) {
  TempProgramFolder pasta;
  // The clock, the generated data and the end of the statement period share one date, so the
  // document issued here falls inside the period.
  FixedClock relogio{2026, 6, 15};
  MessageRecorder rec;
  dataset::Opcoes o;
  o.hoje = QDate(2026, 6, 15);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  // The generator fills erro during the loop above, so it can only be checked afterwards.
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

  Rec11 w;
  // The window lives on the stack; Qt must not delete it when it closes.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  // Lets the pending show events run before the grid is read.
  QApplication::processEvents();
  plat::Grelha* g = w.entidades->Grid2;
  // Row 0 holds the titles, so more than one row means at least one entity to pick.
  ASSERT_GT(g->Rows(), 1);
  g->setRow(1);
  const qint32 codint = w.entidades->Grid2->TextMatrix(1, 5).toInt();
  w.entidades->Botao8_Click();
  ASSERT_EQ(w.codintEntidade(), codint);
  ASSERT_TRUE(w.Frame1->isVisible());
  w.Designa->setTexto(QStringLiteral("Quota de patrocínio"));
  w.Preco->setTexto(QStringLiteral("250,00"));
  w.Desc1->setTexto(QStringLiteral("0"));
  w.Desc2->setTexto(QStringLiteral("0"));
  // Without this check a missing rate would give index -1 and silently leave the combo with no
  // selection.
  ASSERT_NE(w.Iva->findText(QStringLiteral("23")), -1);
  w.Iva->setCurrentIndex(w.Iva->findText(QStringLiteral("23")));
  w.Botao2_Click();
  // 250,00 without discounts plus 23% VAT (57,50) makes 307,50.
  ASSERT_EQ(w.TotDoc->Caption(), QStringLiteral("307,50"));
  // Kept before saving, to check that the document is stored under the number the form announced.
  const QString numero = w.Ndoc->Caption();
  w.Botao11_Click();
  w.Botao18_Click();  // "Doc. por Receber"
  // The text after << is evaluated only when the assertion fails, so front() is never called on an
  // empty list.
  ASSERT_TRUE(rec.messages().empty()) << rec.messages().front().text.toStdString();
  EXPECT_EQ(w.Ndoc->Caption(), numero);

  RegRecEnt ficha;
  ASSERT_TRUE(LerFichaEntidade(codint, ficha).isEmpty());
  ConsultaExtractoEntidade c;
  c.entidade = codint;
  c.desde = QStringLiteral("01-01-2026");
  c.ate = QStringLiteral("15-06-2026");
  const ExtractoEntidade e = CalcularExtractoEntidade(c);
  ASSERT_FALSE(e.linhas.empty());
  const LinhaExtractoEntidade& ultima = e.linhas.back();
  // Any cell of the last line may match, so the test does not depend on the order of the
  // statement's columns.
  EXPECT_TRUE(std::find(ultima.begin(), ultima.end(), numero) != ultima.end());
  EXPECT_TRUE(std::find(ultima.begin(), ultima.end(), QStringLiteral("307,50")) != ultima.end());

  // The stored document reprinted under the demo header, on A-4 and as two A-5 copies; kept
  // beside the pictures when asked.
  qint32 cabecalhos = 0;
  ASSERT_TRUE(ContarCabecalhosDoc(cabecalhos).isEmpty());
  DocumentoImpresso d;
  // The count doubles as the number of the last record, which is the document just saved.
  ASSERT_TRUE(DocumentoGuardado(cabecalhos, d).isEmpty());
  EXPECT_EQ(d.numero, numero);
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  for (const bool a4 : {true, false}) {
    OpcoesImpressaoDocumento op;
    op.a4 = a4;
    op.vias = 2;
    op.origem = OrigemImpressaoDoc::Ficheiros;
    const impressao::ResultadoListagem res = EscreverDocumento(d, op);
    ASSERT_TRUE(res.ok);
    // Two copies take a page each on A-4, but share a single page as A-5.
    EXPECT_EQ(res.paginas, a4 ? 2 : 1);
    if (!dir.isEmpty()) {
      const QString destino = QDir(dir).filePath(a4 ? QStringLiteral("doc_a4.spool") : QStringLiteral("doc_a5.spool"));
      // QFile::copy does not overwrite, so a file left by an earlier run has to go first.
      QFile::remove(destino);
      QFile::copy(res.spool.caminho(), destino);
    }
  }
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace demo_test
