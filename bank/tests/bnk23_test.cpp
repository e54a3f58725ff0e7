// The bank listing colours' editor: the design colours without a file, the slot order of
// the save and the load, the colour dialog, the save and its failure, and the sample
// listing read back from its spool. With CALV_PNG_DIR set, the window is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include "bank/bnk23.h"
#include "bank/ficheiros/contasbancarias.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"

namespace bnk23_test {

using namespace banco;
using namespace calvtest;

const QString kFicheiro = QString::fromLatin1(kFicheiroCoresBanco);

CoresAmostras coresDe(const BNK23& w) {
  CoresAmostras c{};
  for (int i = 0; i < kCoresBanco; ++i) c[size_t(i)] = w.Cor[size_t(i)]->Backcolor();
  return c;
}

double slot(const QByteArray& b, int n) {  // slot n (1..7) of the record, as stored
  double v = 0;
  memcpy(&v, b.constData() + (n - 1) * 8, 8);
  return v;
}

// A missing or empty file: the design colours, and no file left behind by the load.
TEST(BNK23, WithoutAWholeRecordTheDesignColours) {
  const CoresAmostras desenho{0xDE9843, 0xFEF7E0, 0x800000, 0x800000, 0xFFFFFF, 0x800000, 0x800000};
  for (const int tamanho : {-1, 0, 40}) {
    SCOPED_TRACE(tamanho);
    TempProgramFolder pasta;
    if (tamanho >= 0) pasta.write(kFicheiro, QByteArray(tamanho, '\0'));
    BNK23 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(coresDe(w), desenho);
    EXPECT_EQ(pasta.exists(kFicheiro), tamanho >= 0);
    if (tamanho >= 0) {
      EXPECT_EQ(pasta.read(kFicheiro).size(), tamanho);
    }
  }
}

// The save writes swatch "4 - ..." into the last slot and swatches 5, 6, 7 into slots 4,
// 5, 6; a new window reads each back into the same swatch. Then "Gravado", disabled.
TEST(BNK23, SlotOrderRoundTrip) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK23 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Label[3]->text(), QStringLiteral("4 - Cor da Linha de Rebordo Texto Fixo"));
  EXPECT_EQ(w.Label[3]->objectName(), QStringLiteral("Label4"));
  EXPECT_EQ(w.Cor[3]->objectName(), QStringLiteral("Cor(3)"));
  for (int i = 0; i < kCoresBanco; ++i) {
    rec.answerColor(quint32(0x10 * (i + 1)));
    w.Cor_Click(i);
  }
  rec.answerCancel();
  w.Cor_Click(0);  // Cancel keeps the colour
  EXPECT_EQ(w.Cor[0]->Backcolor(), 0x10u);
  w.Botao2_Click();
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  EXPECT_FALSE(w.Botao2->isEnabled());
  const QByteArray b = pasta.read(kFicheiro);
  ASSERT_EQ(b.size(), 56);
  const double esperado[7] = {0x10, 0x20, 0x30, 0x50, 0x60, 0x70, 0x40};
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(slot(b, n), esperado[n - 1]) << n;
  // A colour picked after the save shows but is not saved.
  rec.answerColor(0xFF);
  w.Cor_Click(2);
  EXPECT_EQ(w.Cor[2]->Backcolor(), 0xFFu);
  w.Botao2_Click();
  EXPECT_EQ(slot(pasta.read(kFicheiro), 3), 0x30);
  BNK23 outra;
  outra.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(coresDe(outra), (CoresAmostras{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70}));
  EXPECT_EQ(rec.messages().size(), 9u);  // the colour dialogs only
}

// A stored colour with a fraction shows as the nearest whole number.
TEST(BNK23, FractionalColourShownRounded) {
  TempProgramFolder pasta;
  RegCoresBanco c = CoresBancoPredefinidas();
  c.CorNomeListagem = 255.7;
  c.CorBordaFixo = 65280.2;
  pasta.write(kFicheiro, kRegCoresBanco.encode(c));
  BNK23 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Cor[0]->Backcolor(), 256u);
  EXPECT_EQ(w.Cor[3]->Backcolor(), 65280u);
}

// A save that fails tells the file and the reason; no "Gravado", and the button can retry.
TEST(BNK23, AFailedSaveIsTold) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK23 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  {
    FullDisk cheio(0);
    w.Botao2_Click();
  }
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(rec.last().text.contains(kFicheiro)) << rec.last().text.toStdString();
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_TRUE(w.Botao2->isEnabled());
  EXPECT_EQ(pasta.read(kFicheiro).size(), 0);
}

// The sample, in the swatches' colours unsaved: each element in its role, one page.
TEST(BNK23, SampleListingInTheSwatchColours) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK23 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  for (int i = 0; i < kCoresBanco; ++i) {
    rec.answerColor(quint32(i + 1));
    w.Cor_Click(i);
  }
  w.Botao3_Click();
  EXPECT_FALSE(pasta.exists(kFicheiro));
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  const impressao::IndiceSpool s = impressao::IndiceSpool::ler(v->Directorio->caption());
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
    QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("bnk23_exemplo.spool")));
  EXPECT_EQ(s.ultimaPagina(), 1);
  const auto els = s.elementosDaPagina(1);
  const QString fixos = QStringLiteral(
      "2 - Cor de Fundo dos Campos Fixos   /   3 - Cor do Texto Fixo   /   4 - Cor da Linha de Rebordo Texto Fixo");
  const QString dados = QStringLiteral(
      "5 - Cor de Fundo do Texto de Dados   /   6 - Cor do Texto de Dados automáticos   /   7 - Cor das Linhas de "
      "Rebordo do Texto de dados");
  const struct {
    QString texto;
    double corTexto, corFundo, corBorda;
    float alinhamento;
    double x1, y1, y2;
    qint16 tamanho, negrito, transparente, rebordo;
  } casos[] = {
      {QStringLiteral("1 - Cor do Nome da Listagem"), 1, 5, 7, 2, 1, 4, 5, 14, -1, -1, 0},
      {QStringLiteral("Desde 00-00-0000 até 00-00-0000"), 1, 5, 7, 1, 1, 4.5, 5, 8, 0, -1, 0},
      {fixos, 3, 2, 4, 2, 0, 5, 5.5, 8, -1, 0, -1},
      {dados, 6, 5, 7, 2, 0, 5.5, 6, 8, 0, 0, -1},
      {QStringLiteral("Página Nº 1 de 1"), 6, 5, 7, 1, 1, 10.5, 11, 8, 0, -1, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto.toStdString());
    const auto e = impressao::ElementoComTexto(els, k.texto);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CorTexto, k.corTexto);
    EXPECT_EQ(e->CorFundo, k.corFundo);
    EXPECT_EQ(e->CorBorda, k.corBorda);
    EXPECT_EQ(e->Alinhamento, k.alinhamento);
    EXPECT_EQ(e->X1, k.x1);
    EXPECT_EQ(e->X2, 20.3);
    EXPECT_EQ(e->Y1, k.y1);
    EXPECT_EQ(e->Y2, k.y2);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.rebordo);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
  }
  EXPECT_EQ(s.textosDaPagina(1).count(dados), 10);
  const auto ultima = std::find_if(els.rbegin(), els.rend(), [&](const auto& e) { return e.Texto == dados; });
  ASSERT_NE(ultima, els.rend());
  EXPECT_EQ(ultima->Y1, 10);
  fecharPreview();
}

// The window as it shows: every caption whole.
TEST(BNK23, CaptionsFit) {
  TempProgramFolder pasta;
  BNK23 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QStringLiteral("bnk23.png")));
  const QStringList c = TextosCortados(&w);
  EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  // The sample in the design colours, kept for a look.
  w.Botao3_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("bnk23_desenho.spool")));
  fecharPreview();
}

}  // namespace bnk23_test
