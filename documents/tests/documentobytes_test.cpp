// Documents with awkward amounts (half cents after discounts and VAT, a total discount, a
// negative value, a thousands point, a rate outside the list, more lines than a copy's table)
// composed on the form, saved, printed from the form, from the period view and from the
// list: the record files and the spools against the bytes they had when the form still
// carried its amounts as texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>


#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/painelentidadesdoc.h"
#include "documents/painelimpressaodoc.h"
#include "documents/rec11.h"
#include "documents/rec41.h"
#include "documents/rec42.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/spool.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace documentobytes_test {

using namespace ctl;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

QString nome(const char* f) { return QString::fromLatin1(f); }

// "Recibo" numbered 15, "Factura" 7; five rates; a customer with its totals; the colours and
// a header of one text.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    QByteArray docs;
    for (const auto& [d, n] : {std::pair{"Recibo", 15}, std::pair{"Factura", 7}})
      docs += kRegRecDocs.encode(RegRecDocs{QString::fromLatin1(d), qint16(n)});
    pasta.write(nome(kFicheiroDocumentos), docs);
    QByteArray taxas;
    for (qint16 t : {23, 13, 6, 0, 22}) {
      RegTaxaIva r;
      r.Taxa = t;
      taxas += kRegTaxaIva.encode(r);
    }
    pasta.write(nome(kFicheiroTaxasIva), taxas);
    RegRecEnt e;
    e.codint = 1;
    e.Codigo = QStringLiteral("C1");
    e.Nome = QStringLiteral("Ana Silva");
    e.Morada1 = QStringLiteral("Rua Direita, 5");
    e.Localidade = QStringLiteral("Ribeira");
    e.Contribuinte = QStringLiteral("123456789");
    e.Prefixo = QStringLiteral("Exmª Sra.");
    e.Tipo = 1;
    e.Activo = 1;
    pasta.write(nome(kFicheiroEntidades), kRegRecEnt.encode(e));
    pasta.write(nome(kFicheiroTotaisEntidades), kRegEntCcr.encode(RegEntCcr{1, 10, 4}));
    impressao::RegCorListagem c{1, 2, 3, 4, 5, 6, 7, QStringLiteral("  Sombra  ")};
    pasta.write(nome(kFicheiroCoresDoc), impressao::kRegCorListagem.encode(c));
    impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QStringLiteral("Clube da Ribeira"));
    pasta.write(nome(kCabecalhoDocumentos), impressao::kRegItemCabecalho.encode(t));
  }
};

// A line through the editor as the user leaves each field: "Inserir Linha", the fields, each
// number rewritten as it is left, "Confirmar".
void linha(Rec11& w, const QString& d, const char* preco, const char* d1, const char* d2, const char* iva) {
  w.Botao3_Click();
  w.Designa->setTexto(d);
  const std::pair<Txt*, const char*> campos[] = {{w.Preco, preco}, {w.Desc1, d1}, {w.Desc2, d2}};
  for (const auto& [campo, texto] : campos) {
    campo->setTexto(QString::fromLatin1(texto));
    w.Numero_LostFocus(campo);
  }
  const int i = w.Iva->findText(QString::fromLatin1(iva));
  if (i >= 0) {
    w.Iva->setCurrentIndex(i);
  } else {  // as the item picker adds a rate the list lacks
    w.Iva->addItem(QString::fromLatin1(iva));
    w.Iva->setCurrentIndex(w.Iva->count() - 1);
  }
  w.Botao2_Click();
}

QString digesto(const QByteArray& b) {
  return QStringLiteral("%1:").arg(b.size()) +
         QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex().left(32));
}

// The preview's spool, then the preview closed.
QString spoolDaPrevisao() {
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  if (!v) return {};
  QFile f(v->Directorio->caption());
  QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  // Each element names its spool, a temporary file of its own each run.
  const int campo = plat::offsetOf(impressao::kRegElementoImpressao, "Spool");
  for (qsizetype e = 0; e + impressao::kTamanhoElemento <= b.size(); e += impressao::kTamanhoElemento)
    b.replace(e + campo, 50, QByteArray(50, ' '));
  if (const QString dir = qEnvironmentVariable("CALV_SPOOL_DIR"); !dir.isEmpty()) {
    static int n = 0;
    QFile o(QDir(dir).filePath(QStringLiteral("doc%1.spl").arg(++n)));
    if (o.open(QIODevice::WriteOnly)) o.write(b);
  }
  const QString d = b.isEmpty() ? QString() : digesto(b);
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return d;
}

void modelo(PainelImpressaoDoc& p, bool a4, const char* vias) {
  (a4 ? p.Option1 : p.Option2)->setChecked(true);
  p.Combo1->setCurrentText(QString::fromLatin1(vias));
}

void previsao(PainelImpressaoDoc& p) {
  p.Label24->setCaption(QStringLiteral("0"));
  p.Label24->click();
}

// What each save and print leaves, by name.
using Resultados = std::vector<std::pair<QString, QString>>;

void ficheiros(const TempProgramFolder& pasta, const QString& quando, Resultados& r) {
  for (const char* f : {kFicheiroLinhasDoc, kFicheiroDocumentos, kFicheiroCabecalhosDoc, kFicheiroEntidades,
                        kFicheiroRegistosEntidades, kFicheiroTotaisEntidades})
    r.emplace_back(quando + QLatin1Char(' ') + nome(f), pasta.exists(nome(f)) ? digesto(pasta.read(nome(f))) : QString());
}

// Rec41 and Rec42 list the documents of this period.
constexpr const char* kDesde = "01-01-2024";
constexpr const char* kAte = "31-12-2024";

Resultados compor(Pasta& p, MessageRecorder& rec) {
  Resultados r;
  {
    Rec11 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    auto escolher = [&w] {
      w.CodCli->setTexto(QStringLiteral("C1"));
      w.entidades->EscolherPorCodigo(QStringLiteral("C1"));
      w.Botao5_Click();
    };
    escolher();
    w.Txt1->setTexto(QStringLiteral("Rita"));

    // To be received: half cents everywhere, a line wholly discounted, a negative value, a
    // thousands point, a rate the list lacks, and more lines than one table holds.
    linha(w, QStringLiteral("Quota anual de sócio"), "1.234,56", "10", "5", "23");
    linha(w, QStringLiteral("Meio cêntimo"), "0,05", "50", "0", "13");
    linha(w, QStringLiteral("Desconto total"), "10,01", "100", "0", "6");
    linha(w, QStringLiteral("Devolução"), "-2,675", "0", "0", "23");
    linha(w, QStringLiteral("Três decimais"), "1234,5", "7,6", "3", "18");
    linha(w, QStringLiteral("Texto apenas"), "0", "0", "0", "0");
    for (int i = 1; i <= 38; ++i) {
      const QByteArray preco = QString::number(i * 1.005, 'f', 3).replace(u'.', u',').toLatin1();
      linha(w, QStringLiteral("Artigo %1").arg(i), preco.constData(), i % 3 == 0 ? "15" : "0",
            i % 4 == 0 ? "5" : "0", i % 2 ? "13" : "22");
    }
    w.Botao11_Click();
    w.Botao18_Click();
    ficheiros(p.pasta, QStringLiteral("a receber"), r);
    modelo(*w.impressao, true, "3");
    previsao(*w.impressao);
    r.emplace_back(QStringLiteral("a receber, da janela A-4"), spoolDaPrevisao());

    // The same lines, paid, under "Factura".
    rec.answer(plat::vbYes);
    w.Botao12_Click();
    escolher();
    w.Docum->setCurrentIndex(1);
    w.Botao11_Click();
    w.Botao17_Click();
    ficheiros(p.pasta, QStringLiteral("pago"), r);
    modelo(*w.impressao, false, "2");
    previsao(*w.impressao);
    r.emplace_back(QStringLiteral("pago, da janela A-5"), spoolDaPrevisao());

    // A new document of one line, the old lines dropped.
    rec.answer(plat::vbNo);
    w.Botao12_Click();
    escolher();
    linha(w, QStringLiteral("Recibo simples"), "12,35", "0", "0", "0");
    w.Botao11_Click();
    w.Botao18_Click();
    ficheiros(p.pasta, QStringLiteral("uma linha"), r);
    modelo(*w.impressao, false, "3");
    previsao(*w.impressao);
    r.emplace_back(QStringLiteral("uma linha, da janela A-5"), spoolDaPrevisao());
  }

  // Each document brought back into the period view and printed from there.
  for (int n = 1; n <= 3; ++n) {
    Rec41 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Txt4->setTexto(QString::fromLatin1(kDesde));
    w.Txt5->setTexto(QString::fromLatin1(kAte));
    w.Botao2_Click();
    for (int k = 1; k < w.Grid2->Rows(); ++k)
      if (w.Grid2->TextMatrix(k, 0) == QString::number(n)) w.Grid2->setRow(k);
    w.AbrirDocumento();
    modelo(*w.impressao, n != 2, "2");
    previsao(*w.impressao);
    r.emplace_back(QStringLiteral("documento %1, da vista").arg(n), spoolDaPrevisao());
  }

  // And reprinted from the files by the list.
  for (int n = 1; n <= 3; ++n) {
    Rec42 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Txt1->setTexto(QString::fromLatin1(kDesde));
    w.Txt2->setTexto(QString::fromLatin1(kAte));
    emit w.Botao2->Click();
    for (int k = 1; k < w.Grid1->Rows(); ++k)
      if (w.Grid1->TextMatrix(k, 0) == QString::number(n)) w.Grid1->setRow(k);
    modelo(*w.impressao, n != 3, "2");
    previsao(*w.impressao);
    r.emplace_back(QStringLiteral("documento %1, da lista").arg(n), spoolDaPrevisao());
  }
  return r;
}

// Size and digest of each file after each save, and of each spool (its own name blanked).
const std::pair<const char*, const char*> kEsperados[] = {
    {"a receber Rec_Lin.db_", "6424:0590e21e597b5272d0894ada6b42b797"},
    {"a receber Rec_Docs.db_", "44:4eb727bbd53001960d2c6dc6062224ed"},
    {"a receber Rec_Cab.db_", "396:4f4de0727d72b40d7a801005e76345cb"},
    {"a receber RecEnt.db_", "395:d3b4795a854731547655263996961ff5"},
    {"a receber EntHis.db_", "51:0416ad07b3b006cc316bd78d12dc96d3"},
    {"a receber EntCcr.db_", "20:66b88c8f43072a684ed5515f17c7676a"},
    {"a receber, da janela A-4", "378252:68cc73f7cd070bca5927ae7f38dbfd89"},
    {"pago Rec_Lin.db_", "12848:e3145ed4b48027678604e900f04d6efc"},
    {"pago Rec_Docs.db_", "44:13c55fd69609d19d0694560870bacb4d"},
    {"pago Rec_Cab.db_", "792:6735be459d7799e38cebbab74dc075ec"},
    {"pago RecEnt.db_", "395:d3b4795a854731547655263996961ff5"},
    {"pago EntHis.db_", "51:0416ad07b3b006cc316bd78d12dc96d3"},
    {"pago EntCcr.db_", "20:66b88c8f43072a684ed5515f17c7676a"},
    {"pago, da janela A-5", "252168:32aa5bc5269ae3133b6f1bc130455d7e"},
    {"uma linha Rec_Lin.db_", "12994:8b9193650b640860c2966c86d3acd797"},
    {"uma linha Rec_Docs.db_", "44:92f9ce4954655e3c14abd3e6a80fcba5"},
    {"uma linha Rec_Cab.db_", "1188:3310b9c788334da1bb560457deedfd01"},
    {"uma linha RecEnt.db_", "395:be9c6bbdb6322ab349ad117aa484bc5d"},
    {"uma linha EntHis.db_", "102:3e380103e270683ee5a1d3fde4c39cdb"},
    {"uma linha EntCcr.db_", "20:d7b091d3a7a015531bf7ecc931a728ec"},
    {"uma linha, da janela A-5", "83898:ce2731efd1d023b41a8210e4228d86a3"},
    {"documento 1, da vista", "252168:841833879e564d87b55603de7991da60"},
    {"documento 2, da vista", "252168:68ad52fc5fa363709b9faffd4b1b9608"},
    {"documento 3, da vista", "55932:3144bfb47a33951191b8928abbdbff80"},
    {"documento 1, da lista", "252168:c47659e8e4a5e7b9bb33c58fda26c48e"},
    {"documento 2, da lista", "252168:cc2c98d9725eb69b36725491b2c27911"},
    {"documento 3, da lista", "55932:6b1fc0db99db2b35d78ec2dae177765e"},
};

TEST(DocumentoBytes, SavedAndPrintedAsBefore) {
  Pasta p;
  MessageRecorder rec;
  const Resultados r = compor(p, rec);
  ASSERT_EQ(r.size(), std::size(kEsperados));
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].first, QString::fromUtf8(kEsperados[i].first));
    EXPECT_EQ(r[i].second, QString::fromLatin1(kEsperados[i].second)) << kEsperados[i].first;
  }
  // Only the two questions of "Novo Documento".
  EXPECT_EQ(rec.texts().size(), 2) << rec.texts().join(u'|').toStdString();
}

}  // namespace documentobytes_test
