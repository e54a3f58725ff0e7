// The members product link: its records byte for byte, the members line at a date and
// month by month, the text history's lines, and that the product's folder is only read.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "platform/counters.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "reports/localfer.h"
#include "reports/socios.h"
#include "reports/variacao.h"
#include "tools/dataset/conjunto.h"

namespace socios_test {

using namespace calvtest;
using balanco::EsquemaPeriodos;
using socios::Historico;

int serial(int y, int m, int d) { return *plat::dateSerial(y, m, d); }

void escrever(const TempProgramFolder& pasta, const QList<dataset::Ficheiro>& fs) {
  for (const dataset::Ficheiro& f : fs) pasta.write(f.nome, f.dados);
}

// Every file under the program folder with its bytes.
std::map<QString, QByteArray> conteudo(const TempProgramFolder& pasta) {
  std::map<QString, QByteArray> out;
  QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile ficheiro(f);
    out[QDir(pasta.path()).relativeFilePath(f)] = ficheiro.open(QIODevice::ReadOnly) ? ficheiro.readAll() : "?";
  }
  return out;
}

// Members of every kind, and entries for each rule, at 15-03-2005.
dataset::PastaSociosFer casos() {
  dataset::PastaSociosFer p;
  p.fichas = {
      {1, "1", 0},    // counts
      {2, "2", 1},    // card closed
      {3, "  ", 0},   // no number
      {0, "4", 0},    // no member
      {5, "5", 0},    // counts
      {60, "6", 0},   // counts as record 6, whatever its own number says
      {7, "7", 0},    // counts
      {8, "A8", 0},   // a number that reads as none
      {9, "9", 0},    // counts
  };
  p.quotas = {
      {"10-01-2005", 1, 10, 4},         // +6 in January
      {"10-02-2005", 2, 100, 0},        // a closed card
      {"10-02-2005", 3, 200, 0},        // no number
      {"20-12-2004", 5, 3.333, 0},      // the year before, and cents to round
      {"10-03-2005", 6, 7, 2},          // record 6: +5 in March
      {"10-03-2005", 60, 1000, 0},      // the card's own number, past N
      {"05-02-2005", 8.6, 1.25, 0},     // member 9: +1.25 in February
      {"05-02-2005", 7, 50, 0, 2.0f},   // annulled: counts only in the text history
      {"16-03-2005", 1, 20, 0},         // the day after
      {"", 7, 0.5, 0},                  // no date: before the first period, at every date
      {"10-02-2005", 8, 30, 0},         // a number that reads as none
      {"10-02-2005", 10, 40, 0},        // past N
  };
  return p;
}

TEST(Socios, RegistosByteAByte) {
  const QByteArray local = text(QStringLiteral("C:\\Socios\\Dados"), 250);
  ASSERT_EQ(local.size(), 250);
  EXPECT_EQ(socios::kRegLocalFer.decode(local).Pasta, QStringLiteral("C:\\Socios\\Dados"));
  EXPECT_EQ(socios::kRegLocalFer.encode({QStringLiteral("C:\\Socios\\Dados")}), local);

  const QByteArray his = QByteArray(8, 'a') + text("05-02-2005", 10) + f64(7.6) + QByteArray(32, 'b') + f64(12.5) +
                         f64(2.25) + QByteArray(40, 'c') + f32(1.0f);
  ASSERT_EQ(his.size(), 118);
  const socios::RegFerHis h = socios::kRegFerHis.decode(his);
  EXPECT_EQ(h.Data, "05-02-2005");
  EXPECT_EQ(h.Membro, 7.6);
  EXPECT_EQ(h.ValorDevido, 12.5);
  EXPECT_EQ(h.ValorPago, 2.25);
  EXPECT_EQ(h.Estado, socios::EstadoQuotaValida);
  EXPECT_EQ(socios::kRegFerHis.encode(h), his);

  const QByteArray ficha = f64(12) + text("0012", 10) + QByteArray(702, 'x') + i16(-1);
  ASSERT_EQ(ficha.size(), 722);
  const socios::RegFerSave s = socios::kRegFerSave.decode(ficha);
  EXPECT_EQ(s.Membro, 12);
  EXPECT_EQ(s.CampoNumerico, "0012");
  EXPECT_EQ(s.EstadoFicha, -1);
  EXPECT_EQ(socios::kRegFerSave.encode(s), ficha);
}

TEST(Socios, LinhasDoHistoricoEmTexto) {
  struct Caso {
    const char* linha;
    const char* data;
    double membro, devido, pago;
  };
  const Caso casos[] = {
      {R"(1,"15-03-2005",7,"Quota","Mensal, sócio 7",3,5.5,2.25)", "15-03-2005", 7, 5.5, 2.25},
      {R"(1,"15-03-2005",7,"a, b, c","d,e",3,4,1)", "15-03-2005", 7, 4, 1},
      {R"(  2 , "01-01-2005" , 3 ,,,, 1.5 , 0.5 )", "01-01-2005", 3, 1.5, 0.5},
      {"1,15-03-2005,7.6,x,y,z,10,0\r\n", "15-03-2005", 7.6, 10, 0},  // with its line end
      {R"(1,"15-03-2005",7)", "15-03-2005", 7, 0, 0},         // fields missing
      {R"(1,"15-03-2005",abc,"","",3,1.2.3,2)", "15-03-2005", 0, 0, 2},  // bad numbers
      {R"(1,"15-03-2005",7,"","",3,"5,5",nan)", "15-03-2005", 7, 0, 0},  // a comma is no decimal point
      {R"(1,"15-03-2005)", "15-03-2005", 0, 0, 0},             // a quote not closed
      {"", "", 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    const socios::LinhaFerHis l = socios::LerLinhaFerHis(QByteArray(c.linha));
    EXPECT_EQ(l.data, c.data);
    EXPECT_EQ(l.membro, c.membro);
    EXPECT_EQ(l.devido, c.devido);
    EXPECT_EQ(l.pago, c.pago);
  }

  // A file over several reads, lines ended either way, the last one not ended: every
  // line counts once.
  TempProgramFolder pasta;
  dataset::PastaSociosFer p;
  p.fichas = {{1, "1", 0}};
  escrever(pasta, dataset::ficheirosPastaSocios(p));
  QByteArray dat;
  const QByteArray texto(100, 'x');
  constexpr int kLinhas = 20'000;
  for (int i = 1; i <= kLinhas; ++i)
    dat += "1,\"01-01-2005\",1,\"" + texto + "\",\"\",0,1,0" + (i == kLinhas ? "" : i % 2 ? "\r\n" : "\n");
  ASSERT_GT(dat.size(), 2 << 20);
  pasta.write("Socios/ferhis.dat", dat);
  EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::NaData(serial(2005, 1, 1)), Historico::Texto)[0], double(kLinhas));
}

TEST(Socios, LinhaNaDataEPorMeses) {
  TempProgramFolder pasta;
  const int d = serial(2005, 3, 15);
  struct Caso {
    const char* caso;
    double n;                 // in "fercod.dbf"
    double naData;            // records, at the date
    std::vector<double> meses;  // text, months of 2005 up to the date (slot 0 the years before)
  };
  const std::vector<double> todos = {3.83, 9.83, 61.08, 66.08, 66.08, 66.08, 66.08, 66.08, 66.08, 66.08, 66.08, 66.08, 66.08};
  const Caso tabela[] = {
      {"N the records", -1, 16.08, todos},
      // Members past the last record never count: the table stops there.
      {"N past the records", 1e9, 16.08, todos},
      {"N not whole", 9.7, 16.08, todos},
      {"N 5", 5, 9.33, {3.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33, 9.33}},
      {"N 0", 0, 0, std::vector<double>(13, 0.0)},
      {"N negative", -5e9, 0, std::vector<double>(13, 0.0)},
  };
  for (const Caso& c : tabela) {
    SCOPED_TRACE(c.caso);
    dataset::PastaSociosFer p = casos();
    p.n = c.n < -1 ? 0 : c.n;
    escrever(pasta, dataset::ficheirosPastaSocios(p));
    if (c.n < -1) pasta.write("Socios/fercod.dbf", plat::RegContadorVariant::encode(c.n));

    QStringList estados;
    std::vector<double> fases;
    balanco::ProgressoBalanco prog;
    prog.estado = [&](const QString& t) { estados << t; };
    prog.fase = [&](double t) { fases.push_back(t); };
    const std::vector<double> v = socios::LinhaSocios(EsquemaPeriodos::NaData(d), Historico::Registos, prog);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0], c.naData);
    EXPECT_EQ(estados, QStringList{"A consultar dados dos sócios"});
    const std::vector<double> m = socios::LinhaSocios(EsquemaPeriodos::MesesDoAnoAte(d), Historico::Texto, prog);
    ASSERT_EQ(m.size(), c.meses.size());
    for (size_t j = 0; j < m.size(); ++j) EXPECT_DOUBLE_EQ(m[j], c.meses[j]) << j;
    if (c.n == -1) {
      // Members zeroed, the history (its next record), the cards; then the text history's
      // count in "ferregh.dbf" and the cards.
      EXPECT_EQ(fases, (std::vector<double>{9, 13, 9, 12, 9}));
    }
  }

  // The stored folder may be absolute.
  dataset::PastaSociosFer p = casos();
  escrever(pasta, dataset::ficheirosPastaSocios(p));
  pasta.write(QString::fromLatin1(socios::kFicheiroLocalFer), socios::kRegLocalFer.encode({pasta.file("Socios")}));
  EXPECT_DOUBLE_EQ(socios::LinhaSocios(EsquemaPeriodos::NaData(d), Historico::Registos)[0], 16.08);

  // Cents as the amount's text rounds them, half cents away from zero.
  const std::pair<double, double> centimos[] = {
      {2.675, 2.68}, {1.005, 1.01}, {-2.675, -2.68}, {0.004, 0}, {-0.004, 0}, {1234567.125, 1234567.13}, {0.333, 0.33}};
  for (const auto& [valor, linha] : centimos) {
    SCOPED_TRACE(valor);
    dataset::PastaSociosFer um;
    um.fichas = {{1, "1", 0}};
    um.quotas = {{"01-01-2005", 1, valor, 0}};
    escrever(pasta, dataset::ficheirosPastaSocios(um));
    const double v = socios::LinhaSocios(EsquemaPeriodos::NaData(d), Historico::Registos)[0];
    EXPECT_EQ(v, linha);
    EXPECT_FALSE(std::signbit(v) && v == 0);
  }
}

// A codes counter that is there but cannot be opened is no "no members": zeros with the
// file and the reason, for both histories.
TEST(Socios, ContadorIlegivelDizPorque) {
  TempProgramFolder pasta;
  FixedClock relogio{2005, 6, 1};
  const int d = serial(2005, 6, 1);
  escrever(pasta, dataset::ficheirosPastaSocios(casos()));
  pasta.write(QString::fromLatin1(socios::kFicheiroLocalFer), socios::kRegLocalFer.encode({pasta.file("Socios")}));
  QString erro = QStringLiteral("antes");
  ASSERT_NE(socios::LinhaSocios(EsquemaPeriodos::NaData(d), Historico::Registos, {}, &erro)[0], 0.0);
  EXPECT_TRUE(erro.isEmpty());
  const QString codigos = socios::CaminhoSocios(pasta.file("Socios"), socios::kFicheiroCodigos);
  for (const Historico h : {Historico::Registos, Historico::Texto}) {
    calvtest::FailingOpen recusa(QString::fromLatin1(socios::kFicheiroCodigos), EIO);
    EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::NaData(d), h, {}, &erro), std::vector<double>{0.0});
    EXPECT_EQ(erro, plat::readFailureText(codigos, QString::fromLocal8Bit(std::strerror(EIO))));
  }
}

// The members' counter that cannot be read stops the balance, the day-by-day balance and
// the variations: no figures, and the file with the reason for the window to say.
TEST(Socios, ContadorIlegivelParaOsBalancos) {
  TempProgramFolder pasta;
  FixedClock relogio{2005, 6, 1};
  escrever(pasta, dataset::ficheirosPastaSocios(casos()));
  pasta.write(QString::fromLatin1(socios::kFicheiroLocalFer), socios::kRegLocalFer.encode({pasta.file("Socios")}));
  const QString data = QStringLiteral("01-06-2005");
  ASSERT_TRUE(balanco::CalculoBalanco(data).erro.isEmpty());
  const QString esperado = plat::readFailureText(socios::CaminhoSocios(pasta.file("Socios"), socios::kFicheiroCodigos),
                                                 QString::fromLocal8Bit(std::strerror(EMFILE)));
  calvtest::FailingOpen recusa(QString::fromLatin1(socios::kFicheiroCodigos), EMFILE);
  const balanco::ValoresBalanco v = balanco::CalculoBalanco(data);
  EXPECT_EQ(v.erro, esperado);
  EXPECT_EQ(v.linhas[balanco::Socios], 0.0);
  EXPECT_EQ(v.totalDebito, 0.0);
  EXPECT_EQ(balanco::CalcularBalancoDiario(data).erro, esperado);
  for (const balanco::TipoVariacao t : {balanco::TipoVariacao::Meses, balanco::TipoVariacao::Anos})
    EXPECT_EQ(balanco::CalcularVariacao(t, data).erro, esperado);
}

TEST(Socios, PastaEmBrancoOuAusenteNaoAbreNada) {
  {
    TempProgramFolder pasta;
    EXPECT_EQ(socios::PastaSocios(), QString());  // no "ZivFerLcPro.db_"
    EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::NaData(1), Historico::Texto), std::vector<double>{0.0});
    EXPECT_FALSE(pasta.exists(QString::fromLatin1(socios::kFicheiroLocalFer)));
  }
  struct Caso {
    const char* pasta;
    QString lida;
  };
  const Caso tabela[] = {{"", ""}, {"     ", ""}, {"Ausente", "Ausente"}, {" Socios  ", " Socios"}};
  const int d = serial(2005, 3, 15);
  for (const Caso& c : tabela) {
    SCOPED_TRACE(c.pasta);
    TempProgramFolder pasta;
    // The product's files also in the program folder itself: a blank folder must not find them.
    dataset::PastaSociosFer p = casos();
    for (const dataset::Ficheiro& f : dataset::ficheirosPastaSocios(p))
      if (f.nome.startsWith("Socios/")) pasta.write(f.nome.mid(7), f.dados);
    pasta.write(QString::fromLatin1(socios::kFicheiroLocalFer), socios::kRegLocalFer.encode({QString::fromLatin1(c.pasta)}));
    EXPECT_EQ(socios::PastaSocios(), c.lida);
    if (QString::fromLatin1(c.pasta).startsWith(' ')) continue;  // read, not searched for
    const auto antes = conteudo(pasta);
    QStringList estados;
    balanco::ProgressoBalanco prog;
    prog.estado = [&](const QString& t) { estados << t; };
    EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::NaData(d), Historico::Registos, prog), std::vector<double>{0.0});
    EXPECT_TRUE(estados.isEmpty());
    EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::MesesDoAnoAte(d), Historico::Texto),
              std::vector<double>(13, 0.0));
    EXPECT_EQ(conteudo(pasta), antes);
  }
}

TEST(Socios, PastaDoProdutoSoLidaComFicheirosEmFalta) {
  const QDate hoje(2005, 3, 15);
  const int d = *plat::dateSerial(hoje);
  // The demo members over more than one read of the text history.
  const dataset::PastaSociosFer p = dataset::sociosEmEscala(hoje, 20'001);
  const QList<dataset::Ficheiro> fs = dataset::ficheirosPastaSocios(p);

  // The line straight from the entries: the amounts are whole quarters of a euro, so no
  // cent rounding plays a part.
  auto esperado = [&](bool texto) {
    const double n = double(p.fichas.size());
    double soma = 0;
    for (const dataset::QuotaFer& q : p.quotas) {
      const double k = std::round(q.membro);
      if (k < 1 || k > n || (!texto && q.estado != socios::EstadoQuotaValida)) continue;
      if (plat::dateTextSerial(q.data).value_or(0) > d) continue;
      const dataset::FichaSocioFer& f = p.fichas[size_t(k) - 1];
      if (f.estadoFicha == 0 && f.membro > 0 && plat::isNumeric(f.campoNumerico)) soma += q.devido - q.pago;
    }
    return soma;
  };
  const double registos = esperado(false), texto = esperado(true);
  ASSERT_GT(registos, 0);
  ASSERT_GT(texto, registos);

  struct Caso {
    const char* sem;  // the file removed
    double registos, texto;
  };
  const Caso tabela[] = {
      {"", registos, texto},
      {"fercod.dbf", 0, 0},
      {"ferhis.db_", 0, texto},
      {"FerSave.dbf", 0, 0},
      {"ferhis.dat", registos, 0},
      {"ferregh.dbf", registos, texto},
  };
  for (const Caso& c : tabela) {
    SCOPED_TRACE(c.sem);
    TempProgramFolder pasta;
    escrever(pasta, fs);
    if (*c.sem) {
      ASSERT_TRUE(QFile::remove(pasta.file(QStringLiteral("Socios/") + c.sem)));
    }
    const auto antes = conteudo(pasta);
    for (const bool soLeitura : {false, true}) {
      SCOPED_TRACE(soLeitura);
      std::unique_ptr<ReadOnlyFolder> ro;
      if (soLeitura) ro = std::make_unique<ReadOnlyFolder>(pasta.file("Socios"));
      EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::NaData(d), Historico::Registos)[0], c.registos);
      EXPECT_EQ(socios::LinhaSocios(EsquemaPeriodos::MesesDoAnoAte(d), Historico::Texto)[3], c.texto);
      ro.reset();
      EXPECT_EQ(conteudo(pasta), antes);
    }
  }
}

// The engine tells nobody: the failed write comes back as its text, for the window to show.
TEST(Socios, CriarLocalFerDevolveOTextoSemMensagem) {
  const QString nome = QString::fromLatin1(socios::kFicheiroLocalFer);
  TempProgramFolder pasta;
  MessageRecorder msgs;
  {
    ReadOnlyFolder ro(pasta.path());
    const QString erro = socios::CriarLocalFer();
    EXPECT_TRUE(erro.startsWith(plat::writeFailureText(nome, QString()).trimmed())) << erro.toStdString();
  }
  EXPECT_FALSE(pasta.exists(nome));
  EXPECT_EQ(socios::CriarLocalFer(), QString());
  EXPECT_EQ(pasta.read(nome), QByteArray(250, ' '));
  EXPECT_EQ(socios::CriarLocalFer(), QString());  // there already
  EXPECT_TRUE(msgs.messages().empty());
}

TEST(Socios, GarantirLocalFerCriaEmBrancoOuDizPorqueNao) {
  const QString nome = QString::fromLatin1(socios::kFicheiroLocalFer);
  {
    TempProgramFolder pasta;
    MessageRecorder msgs;
    EXPECT_TRUE(socios::GarantirLocalFer());
    EXPECT_EQ(pasta.read(nome), QByteArray(250, ' '));
    EXPECT_EQ(socios::PastaSocios(), QString());
    // One already there is left as it is.
    const QByteArray guardado = socios::kRegLocalFer.encode({QStringLiteral("Socios")}) + "x";
    pasta.write(nome, guardado);
    EXPECT_TRUE(socios::GarantirLocalFer());
    EXPECT_EQ(pasta.read(nome), guardado);
    EXPECT_TRUE(msgs.messages().empty());
  }
  TempProgramFolder pasta;
  MessageRecorder msgs;
  {
    ReadOnlyFolder ro(pasta.path());
    EXPECT_FALSE(socios::GarantirLocalFer());
  }
  EXPECT_FALSE(pasta.exists(nome));
  ASSERT_EQ(msgs.messages().size(), 1u);
  EXPECT_TRUE(msgs.last().text.startsWith(plat::writeFailureText(nome, QString()).trimmed())) << msgs.last().text.toStdString();
  EXPECT_GT(msgs.last().text.size(), plat::writeFailureText(nome, QString()).size());  // with the reason
  EXPECT_EQ(msgs.last().icon, plat::vbCritical);
}

}  // namespace socios_test
