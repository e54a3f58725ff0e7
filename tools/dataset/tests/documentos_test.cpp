// The issued documents of the demo data set, checked on the files as the program reads
// them: every header's lines in place, its amounts what the form's sums make of them, its
// total the register's, the numbering clear of clashes; the rates, print options,
// colours, header design and band as the windows and the printer find them.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QSet>

#include <map>

#include "documents/ficheiros/documentos.h"
#include "documents/ficheiros/somargrid.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace documentos_test {

using namespace documentos;
using namespace terceiros;

QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const QString& nome) {
  for (const auto& f : fs)
    if (f.nome == nome) return f.dados;
  ADD_FAILURE() << nome.toStdString();
  return {};
}
QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) { return ficheiro(fs, QString::fromLatin1(nome)); }

template <class L>
std::vector<typename L::Record> registos(const QByteArray& b, const L& layout) {
  EXPECT_EQ(b.size() % layout.length(), 0);
  std::vector<typename L::Record> out;
  for (qsizetype i = 0; i + layout.length() <= b.size(); i += layout.length())
    out.push_back(layout.decode(b.constData() + i));
  return out;
}

struct Documentos {
  QDate hoje;
  bool escalado = false;
  std::vector<RegRecCab> cab;
  std::vector<RegRecLin> lin;
  std::vector<RegEntHis> his;
  std::vector<RegRecEnt> entidades;
  std::vector<RegRecDocs> docs;
};

Documentos ler(const QList<dataset::Ficheiro>& fs) {
  Documentos d;
  d.cab = registos(ficheiro(fs, kFicheiroCabecalhosDoc), kRegRecCab);
  d.lin = registos(ficheiro(fs, kFicheiroLinhasDoc), kRegRecLin);
  return d;
}

Documentos gerar(const QDate& hoje, qint64 movimentos = 0) {
  QString erro;
  const QList<dataset::Ficheiro> fs = dataset::gerarConjunto(dataset::Opcoes{hoje, movimentos}, &erro);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  Documentos d = ler(fs);
  d.hoje = hoje;
  d.escalado = movimentos > 0;
  d.his = registos(ficheiro(fs, kFicheiroRegistosEntidades), kRegEntHis);
  d.entidades = registos(ficheiro(fs, kFicheiroEntidades), kRegRecEnt);
  d.docs = registos(ficheiro(fs, terceiros::kFicheiroDocumentos), kRegRecDocs);
  return d;
}

// Each header's lines are the records after the previous header's, none left over.
QString intervalos(const Documentos& d) {
  if (d.cab.empty() || d.lin.empty()) return "sem documentos";
  for (size_t i = 0; i < d.lin.size(); ++i)
    if (d.lin[i].NReg != qint32(i + 1)) return QStringLiteral("linha %1: NReg").arg(i + 1);
  qint32 anterior = 0;
  for (size_t i = 0; i < d.cab.size(); ++i) {
    const RegRecCab& c = d.cab[i];
    const QString qual = QStringLiteral("cabeçalho %1: ").arg(i + 1);
    if (c.NReg != qint32(i + 1)) return qual + "NReg";
    if (c.NPLin != anterior + 1 || c.NULin < c.NPLin || c.NULin > qint32(d.lin.size()))
      return qual + QStringLiteral("linhas %1 a %2 depois de %3").arg(c.NPLin).arg(c.NULin).arg(anterior);
    anterior = c.NULin;
  }
  if (anterior != qint32(d.lin.size())) return "linhas sem cabeçalho";
  return {};
}

// The form's sums over each header's lines give its cells and its four stored totals.
QString somas(const Documentos& d) {
  for (const RegRecCab& c : d.cab) {
    std::vector<LinhaDocumento> grelha;
    for (qint32 n = c.NPLin; n >= 1 && n <= c.NULin && n <= qint32(d.lin.size()); ++n) {
      const RegRecLin& l = d.lin[size_t(n - 1)];
      // The value as the line editor shows it.
      grelha.push_back({l.Designa, ValorMostrado(l.Preco), double(l.Desc1), double(l.Desc2), double(l.Iva)});
    }
    const TotaisDocumento t = SomarGrid(grelha);
    const QString qual = QStringLiteral("cabeçalho %1: ").arg(c.NReg);
    for (size_t k = 0; k < grelha.size(); ++k) {
      const RegRecLin& l = d.lin[size_t(c.NPLin - 1) + k];
      if (grelha[k].liquido != l.TotSIva || grelha[k].valorIva != l.ValIva || grelha[k].total != l.TotParcial)
        return qual + QStringLiteral("linha %1: %2 %3 %4")
                          .arg(l.NReg)
                          .arg(TextoValor(grelha[k].liquido), TextoValor(grelha[k].valorIva), TextoValor(grelha[k].total));
    }
    if (t.iliquido != c.Iliq || t.descontos != c.Desc || t.iva != c.TIva || t.total != c.Total)
      return qual + QStringLiteral("totais %1 %2 %3 %4")
                        .arg(TextoValor(t.iliquido), TextoValor(t.descontos), TextoValor(t.iva), TextoValor(t.total));
    if (c.Total <= 0) return qual + "total";
  }
  return {};
}

// The headers to be received are the registers of documents with a header, one for one in
// order: same date, designation, number and entity, the total on the entity's side; the
// entity's texts copied. Paid headers have no register.
QString ligacoes(const Documentos& d) {
  std::vector<const RegEntHis*> comCabecalho;
  for (const RegEntHis& r : d.his)
    if (int(r.TipoDoc) != dataset::DocRecibo) comCabecalho.push_back(&r);
  size_t k = 0;
  for (const RegRecCab& c : d.cab) {
    const QString qual = QStringLiteral("cabeçalho %1: ").arg(c.NReg);
    if (c.Codint < 1 || size_t(c.Codint) > d.entidades.size()) return qual + "entidade";
    const RegRecEnt& e = d.entidades[size_t(c.Codint - 1)];
    if (c.Codigo != e.Codigo || c.Nome != e.Nome || c.Mora1 != e.Morada1 || c.Mora2 != e.Morada2 ||
        c.Loca != e.Localidade || c.Contr != e.Contribuinte || c.Prefixo != e.Prefixo)
      return qual + "textos da entidade";
    if (c.Sit != kDocumentoValido && c.Sit != kDocumentoAnulado) return qual + "Sit";
    if (c.Funcionario.isEmpty() || c.CondPgto.isEmpty()) return qual + "assistente ou condições";
    if (c.Pago == kDocumentoPago) {
      if (int(c.Doc) != dataset::DocRecibo) return qual + "pago que não é recibo";
      continue;
    }
    if (c.Pago != kDocumentoPorReceber) return qual + "Pago";
    if (k >= comCabecalho.size()) return qual + "sem registo";
    const RegEntHis& r = *comCabecalho[k++];
    if (r.Data != c.Data || r.TipoDoc != c.Doc || r.NDoc != c.Ndoc || r.codint != c.Codint)
      return qual + QStringLiteral("registo %1: %2 %3/%4").arg(r.NReg).arg(r.Data).arg(r.TipoDoc).arg(r.NDoc);
    const double valor = r.Debito + r.Credito;
    if (e.Tipo != kEntidadeEstado && plat::Currency::fromDouble(valor) != plat::Currency::fromDouble(c.Total))
      return qual + QStringLiteral("total %1, registo %2").arg(c.Total).arg(valor);
    if ((r.Situacao == kRegistoEntAnulado) != (c.Sit == kDocumentoAnulado)) return qual + "anulação";
  }
  if (k != comCabecalho.size()) return QStringLiteral("%1 registos sem cabeçalho").arg(comCabecalho.size() - k);
  return {};
}

// The next number of each designation is above every number its headers and registers
// used, and no two documents of a designation share a number (while the numbering has
// not started again).
QString numeracao(const Documentos& d) {
  std::map<int, QSet<int>> usados;
  std::map<int, int> maior;
  auto usar = [&](int tipo, const QString& n) -> bool {
    const int numero = n.trimmed().toInt();
    maior[tipo] = std::max(maior[tipo], numero);
    if (usados[tipo].contains(numero)) return false;
    usados[tipo].insert(numero);
    return numero >= 1;
  };
  for (const RegEntHis& r : d.his)
    if (!usar(int(r.TipoDoc), r.NDoc)) return QStringLiteral("registo %1: número %2").arg(r.NReg).arg(r.NDoc);
  for (const RegRecCab& c : d.cab)
    if (c.Pago == kDocumentoPago && !usar(int(c.Doc), c.Ndoc))
      return QStringLiteral("cabeçalho %1: número %2").arg(c.NReg).arg(c.Ndoc);
  for (const auto& [tipo, m] : maior) {
    if (tipo < 1 || tipo > 10) return "designação";
    if (d.docs[size_t(tipo - 1)].Numero <= m)
      return QStringLiteral("designação %1: próximo %2, usado %3").arg(tipo).arg(d.docs[size_t(tipo - 1)].Numero).arg(m);
  }
  return {};
}

// What the demo shows: all four rates, both discounts, a text line of no value, paid
// receipts and one of them annulled.
QString demonstracao(const Documentos& d) {
  QSet<int> taxas;
  int desc1 = 0, desc2 = 0, texto = 0;
  for (const RegRecLin& l : d.lin) {
    taxas.insert(l.Iva);
    desc1 += l.Desc1 > 0;
    desc2 += l.Desc2 > 0;
    texto += l.Preco == 0 && l.TotParcial == 0 && !l.Designa.isEmpty();
  }
  if (taxas != QSet<int>{23, 13, 6, 0}) return "taxas";
  if (desc1 == 0 || desc2 == 0 || texto == 0) return "descontos ou linha de texto";
  int pagos = 0, pagosAnulados = 0, variasLinhas = 0;
  for (const RegRecCab& c : d.cab) {
    pagos += c.Pago == kDocumentoPago;
    pagosAnulados += c.Pago == kDocumentoPago && c.Sit == kDocumentoAnulado;
    variasLinhas += c.NULin > c.NPLin;
  }
  if (pagos < 5 || pagosAnulados != 1 || variasLinhas < 5)
    return QStringLiteral("pagos %1, anulados %2, com várias linhas %3").arg(pagos).arg(pagosAnulados).arg(variasLinhas);
  return {};
}

void verificar(const Documentos& d) {
  EXPECT_EQ(intervalos(d), QString());
  EXPECT_EQ(somas(d), QString());
  EXPECT_EQ(ligacoes(d), QString());
  if (!d.escalado) {
    EXPECT_EQ(numeracao(d), QString());
    EXPECT_EQ(demonstracao(d), QString());
  }
}

TEST(DatasetDocumentos, HeadersLinesAndRegistersAgreeOnEveryBuildDay) {
  for (const QDate dia : {QDate(2024, 3, 15), QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2028, 2, 29),
                          QDate(2026, 12, 25)}) {
    SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
    verificar(gerar(dia));
  }
}

TEST(DatasetDocumentos, ScaledSetGrowsWithTheRegisters) {
  const Documentos d = gerar(QDate(2024, 3, 15), 20000);
  verificar(d);
  size_t comCabecalho = 0;
  for (const RegEntHis& r : d.his) comCabecalho += int(r.TipoDoc) != dataset::DocRecibo;
  EXPECT_GT(comCabecalho, 8000u);
  EXPECT_GE(d.cab.size(), comCabecalho);
  EXPECT_GT(d.lin.size(), d.cab.size());
}

TEST(DatasetDocumentos, BenchmarkFilesAtTheirSize) {
  const QList<dataset::Ficheiro> fs = dataset::documentosEmEscala(QDate(2024, 3, 15), 50, 250);
  const Documentos d = ler(fs);
  EXPECT_EQ(d.cab.size(), 50u);
  EXPECT_EQ(d.lin.size(), 250u);
  EXPECT_EQ(intervalos(d), QString());
  EXPECT_EQ(somas(d), QString());
}

// The rates, print options and colours as the document windows read them; the header
// design inside the left half above 5.5 cm; the band a picture the printer loads.
TEST(DatasetDocumentos, SettingsFilesReadAsTheWindowsReadThem) {
  calvtest::TempProgramFolder pasta;
  QString erro;
  const QList<dataset::Ficheiro> fs = dataset::gerarConjunto(dataset::Opcoes{QDate(2024, 3, 15), 0}, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  for (const auto& f : fs) pasta.write(f.nome, f.dados);

  std::vector<qint16> taxas;
  EXPECT_EQ(LerTaxasIva(taxas), QString());
  EXPECT_EQ(taxas, (std::vector<qint16>{23, 13, 6, 0, 22}));

  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroImpressaoDoc)).size(), 2 * kRegistoImpressaoDoc);
  ImpressaoDoc opcoes;
  EXPECT_EQ(LerImpressaoDoc(opcoes), QString());
  EXPECT_EQ(opcoes.modelo, std::optional<float>(kModeloA4));
  EXPECT_EQ(opcoes.vias, std::optional<float>(2.0f));

  const impressao::RegCorListagem cores = LerCoresDocumento();
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroCoresDoc)).size(), impressao::kRegCorListagem.length());
  EXPECT_NE(cores.CorFundoColunas, cores.CorTextoColunas);
  EXPECT_NE(cores.CorFundoDados, cores.CorTextoDados);
  EXPECT_TRUE(cores.ComandoColunas.trimmed().isEmpty());

  const std::vector<impressao::RegItemCabecalho> itens =
      registos(pasta.read(QString::fromLatin1(kCabecalhoDocumentos)), impressao::kRegItemCabecalho);
  ASSERT_GE(itens.size(), 2u);
  EXPECT_EQ(itens.front().Tipo, "MED");
  bool nome = false;
  for (const impressao::RegItemCabecalho& i : itens) {
    SCOPED_TRACE(i.Texto.toStdString());
    EXPECT_GE(i.Left, 0);
    EXPECT_GE(i.top, 0);
    EXPECT_LT(i.Left + i.Width, 10);
    EXPECT_LT(i.top + i.Height, 5.5);
    nome |= i.Tipo == "TEXTO" && i.Texto == dataset::associacaoDemo().nome;
  }
  EXPECT_TRUE(nome);

  // The band, found as the printer finds the command's path.
  const QString caminho = plat::resolvePath(QString::fromLatin1(kFaixaExtenso));
  QImageReader leitor(caminho);
  leitor.setDecideFormatFromContent(true);
  EXPECT_EQ(leitor.format(), "gif");
  const QImage faixa = leitor.read();
  ASSERT_FALSE(faixa.isNull()) << leitor.errorString().toStdString();
  EXPECT_EQ(faixa.size(), QSize(510, 30));
  int escuros = 0;
  for (int y = 0; y < faixa.height(); ++y)
    for (int x = 0; x < faixa.width(); ++x) escuros += qGray(faixa.pixel(x, y)) < 200;
  EXPECT_EQ(escuros, 0);  // light: the words print over it
  EXPECT_NE(faixa.pixel(255, 15), faixa.pixel(0, 0));
}

}  // namespace documentos_test
