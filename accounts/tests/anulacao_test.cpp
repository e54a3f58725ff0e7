#include <gtest/gtest.h>

#include <QDir>

#include "accounts/ficheiros/anulacao.h"
#include "accounts/ficheiros/contas.h"
#include "accounts/ziv41.h"
#include "accounts/ziv61.h"
#include "accounts/ziv62.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixa.h"
#include "controls/botao/botao.h"
#include "controls/txt/txt.h"
#include "platform/counters.h"
#include "platform/grelha.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/errosistema.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace anulacao_test {

using namespace contas;

using namespace banco;
using namespace calvtest;
using namespace caixa;

plat::Currency eur(double v) { return plat::Currency::fromDouble(v); }

// Accounts 6, 61, 611, 62 (internal numbers 1..4), each with revenue 1000 and expense 500
// for all years and this year; a diary of four movements; one cash and one bank movement
// linked to register 1.
struct Dados {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};

  Dados() {
    for (const char* c : {"6", "61", "611", "62"}) CriarConta(QString::fromLatin1(c), QStringLiteral("Conta ") + c);
    for (int n = 1; n <= 4; ++n) escreverSaldo(n, 1000, 500);
    RegDiario m;
    m.NumRegisto = 1;
    m.Data = QStringLiteral("10-05-2024");
    m.CodInt = 3;
    m.Codigo = QStringLiteral("611");
    m.TipoDocumento = 1;
    m.Receita = eur(150);
    m.Historico = QStringLiteral("Quota");
    m.LigacaoCaixa = 1;
    m.LigacaoBanco = 1;
    escrever(m);
    m.NumRegisto = 2;
    m.Data = QStringLiteral("10-05-2023");  // an earlier year
    m.Receita = {};
    m.Despesa = eur(40);
    m.LigacaoCaixa = 99;                     // beyond the cash file
    m.LigacaoBanco = 0;
    escrever(m);
    m.NumRegisto = 3;
    m.Data = QStringLiteral("11-05-2024");
    m.Codigo = QString();  // no account: no balance changes
    m.LigacaoCaixa = 0;
    escrever(m);
    m.NumRegisto = 4;
    m.Codigo = QStringLiteral("611");
    m.Estado = 2;
    escrever(m);

    RegCaxHis c;
    c.NReg = 1;
    c.Data = QStringLiteral("10-05-2024");
    c.Mov = 1;
    c.VEnt = 150;
    plat::RecordFile(QString::fromLatin1(kFicheiroCaixa), 162).write(kRegCaxHis, 1, c);
    RegCaxCcr t;
    t.TotalEntradas = 400;
    t.TotalSaidas = 100;
    plat::RecordFile(QString::fromLatin1(kFicheiroTotaisCaixa), 16).write(kRegCaxCcr, 1, t);
    RegDocumento doc;
    doc.Numero = 1;
    doc.Descricao = QStringLiteral("Recibo");
    plat::RecordFile(QString::fromLatin1(kFicheiroDocumentos), 42).write(kRegDocumento, 1, doc);
    RegMovBancario b;
    b.NReg = 1;
    b.DataMov = QStringLiteral("10-05-2024");
    b.Deb = 150;
    b.sit = 1;
    plat::RecordFile(QString::fromLatin1(kFicheiroMovBancarios), 69).write(kRegMovBancario, 1, b);
  }
  static void escrever(const RegDiario& m) {
    plat::RecordFile(QString::fromLatin1(kFicheiroDiario), 143).write(kRegDiario, qint64(m.NumRegisto), m);
  }
  static void escreverSaldo(int n, double rec, double desp) {
    RegSaldoConta s;
    s.ReceitasGerais = s.ReceitasAno = eur(rec);
    s.DespesasGerais = s.DespesasAno = eur(desp);
    s.Ano = 2024;
    plat::RecordFile(QString::fromLatin1(kFicheiroSaldos), 34).write(kRegSaldoConta, n, s);
  }
  // Revenue of all years of accounts 1..4.
  static std::vector<double> receitas() {
    std::vector<double> v;
    for (int n = 1; n <= 4; ++n) v.push_back(LerSaldo(n).ReceitasGerais.toDouble());
    return v;
  }
  static RegCaxCcr totais() {
    return plat::RecordFile(QString::fromLatin1(kFicheiroTotaisCaixa), 16).read(kRegCaxCcr, 1);
  }
};

TEST(Anulacao, AnnulCorrectsTheAccountAndItsAncestorsAndTheLinkedFiles) {
  Dados d;
  const RegDiario antes = LerMovimento(1);
  const ResultadoAnulacao r = AnularMovimento(1);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.saldosCorrigidos, 3);
  EXPECT_EQ(Dados::receitas(), (std::vector<double>{850, 850, 850, 1000}));  // 6, 61, 611 yes; 62 no
  EXPECT_EQ(LerSaldo(3).ReceitasAno, eur(850));
  EXPECT_EQ(LerSaldo(3).DespesasGerais, eur(500));
  RegDiario depois = LerMovimento(1);
  EXPECT_TRUE(depois.anulado());
  depois.Estado = antes.Estado;
  EXPECT_EQ(kRegDiario.encode(depois), kRegDiario.encode(antes));  // only the status changed
  EXPECT_EQ(plat::RecordFile(kFicheiroCaixa, 162).read(kRegCaxHis, 1).Sit, kCaixaAnulado);
  EXPECT_EQ(Dados::totais().TotalEntradas, 250);
  EXPECT_EQ(Dados::totais().TotalSaidas, 100);
  EXPECT_EQ(plat::RecordFile(kFicheiroMovBancarios, 69).read(kRegMovBancario, 1).sit, kMovBancarioAnulado);

  // A movement of an earlier year, with a cash link beyond the cash file: the all-years
  // expense only, and the cash files untouched.
  const QByteArray caixa = d.pasta.read(kFicheiroCaixa), tot = d.pasta.read(kFicheiroTotaisCaixa);
  ASSERT_TRUE(AnularMovimento(2).ok);
  EXPECT_EQ(LerSaldo(1).DespesasGerais, eur(540 - 80));
  EXPECT_EQ(LerSaldo(1).DespesasAno, eur(500));
  EXPECT_EQ(d.pasta.read(kFicheiroCaixa), caixa);
  EXPECT_EQ(d.pasta.read(kFicheiroTotaisCaixa), tot);

  // A movement without an account code: the diary alone.
  const ResultadoAnulacao s = AnularMovimento(3);
  EXPECT_TRUE(s.ok);
  EXPECT_EQ(s.saldosCorrigidos, 0);
}

TEST(Anulacao, ADeletedAncestorIsNotCorrected) {
  Dados d;
  ASSERT_TRUE(EliminarConta(2));  // 61
  const auto contas = ContasACorrigir(QStringLiteral("611"), ContasActivasPorCodigo());
  ASSERT_EQ(contas.size(), 2u);
  EXPECT_EQ(contas[0].codigo, QStringLiteral("6"));
  EXPECT_EQ(contas[1].codigo, QStringLiteral("611"));
  ASSERT_TRUE(AnularMovimento(1).ok);
  EXPECT_EQ(Dados::receitas(), (std::vector<double>{850, 1000, 850, 1000}));
}

TEST(Anulacao, OnlyAWholeRegisterOfAValidMovementIsAnnulled) {
  Dados d;
  struct Caso {
    const char* texto;
    EstadoPedido estado;
  } casos[] = {{"0", EstadoPedido::Invalido},  {"-5", EstadoPedido::Invalido}, {"", EstadoPedido::Invalido},
               {"-", EstadoPedido::Invalido},  {"0,4", EstadoPedido::Invalido}, {"2,5", EstadoPedido::Invalido},
               {"5", EstadoPedido::Invalido},  // the next register
               {"1", EstadoPedido::Valido},    {"3,0", EstadoPedido::Valido},
               {"4", EstadoPedido::JaAnulado}};  // the last, annulled
  for (const Caso& c : casos) EXPECT_EQ(LerPedidoAnulacao(QString::fromUtf8(c.texto)).estado, c.estado) << c.texto;
  // A zero record inside the file is no movement.
  Dados::escrever(RegDiario{});  // record 0 is never written: NumRegisto 0 goes nowhere
  plat::RecordFile(QString::fromLatin1(kFicheiroDiario), 143).write(kRegDiario, 6, RegDiario{});
  EXPECT_EQ(LerPedidoAnulacao(QStringLiteral("5")).estado, EstadoPedido::Invalido);
  EXPECT_FALSE(AnularMovimento(0).ok);
  EXPECT_FALSE(AnularMovimento(5).ok);
  const ResultadoAnulacao r = AnularMovimento(4);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.jaAnulado);
}

TEST(Anulacao, AnnulRestoreAnnulLeavesEveryBalanceRight) {
  Dados d;
  ASSERT_TRUE(AnularMovimento(1).ok);
  ASSERT_TRUE(RestaurarMovimento(1).ok);
  EXPECT_TRUE(LerMovimento(1).valido());
  EXPECT_EQ(Dados::receitas(), (std::vector<double>{1000, 1000, 1000, 1000}));
  // The linked movements stay annulled and the totals keep the first correction.
  EXPECT_EQ(plat::RecordFile(kFicheiroCaixa, 162).read(kRegCaxHis, 1).Sit, kCaixaAnulado);
  EXPECT_EQ(Dados::totais().TotalEntradas, 250);
  // A second restore adds nothing.
  ASSERT_TRUE(RestaurarMovimento(1).ok);
  EXPECT_EQ(Dados::receitas(), (std::vector<double>{1000, 1000, 1000, 1000}));
  ASSERT_TRUE(AnularMovimento(1).ok);
  EXPECT_EQ(Dados::receitas(), (std::vector<double>{850, 850, 850, 1000}));
  EXPECT_EQ(Dados::totais().TotalEntradas, 250);  // not subtracted twice
  EXPECT_EQ(Dados::totais().TotalEntradas, TotaisCaixaDosFicheiros().TotalEntradas + 250);
}

// The cash book annulled the cash movement first (taking it out of its totals); the
// diary's annulment then finds it annulled and leaves the totals as they were.
TEST(Anulacao, ACashMovementAnnulledInTheCashBookIsNotSubtractedAgain) {
  Dados d;
  ASSERT_TRUE(AnularMovimentoCaixa(1).anulado);
  EXPECT_EQ(Dados::totais().TotalEntradas, 250);
  const ResultadoAnulacao r = AnularMovimento(1);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_FALSE(r.caixa);
  EXPECT_FALSE(r.totaisCaixa);
  EXPECT_EQ(Dados::totais().TotalEntradas, 250);
  EXPECT_EQ(Dados::totais().TotalSaidas, 100);
  EXPECT_TRUE(LerMovimento(1).anulado());
}

// Killed at any step, the bank movement, the cash movement and its totals, the diary and
// the balances change together or not at all once the start-up has mended the folder.
TEST(Anulacao, KilledAnywhereAnnulsAllOrNothing) {
  Dados d;
  const auto dados = folderContents(d.pasta.path());
  const auto repor = [&] {
    for (const auto& [nome, bytes] : dados) d.pasta.write(nome, bytes);
  };
  expectAllOrNothing(d.pasta.path(), repor, [] { AnularMovimento(1); });
  expectAllOrNothing(
      d.pasta.path(),
      [&] {
        repor();
        ASSERT_TRUE(AnularMovimento(1).ok);
      },
      [] { RestaurarMovimento(1); });
}

// A file that cannot be opened stops the annulment with its name and reason; nothing changes
// and the movement is never called invalid.
TEST(Anulacao, AFailedOpenStopsTheAnnulment) {
  for (const char* f : {kFicheiroDiario, kFicheiroMovBancarios, kFicheiroCaixa, kFicheiroTotaisCaixa, kFicheiroSaldos}) {
    SCOPED_TRACE(f);
    Dados d;
    const auto antes = folderContents(d.pasta.path());
    ResultadoAnulacao r;
    {
      FailingOpen recusa(QString::fromLatin1(f), EIO);
      r = AnularMovimento(1);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.falhaEscrita);
    EXPECT_EQ(r.erro, plat::readFailureText(QString::fromLatin1(f), QString::fromLocal8Bit(std::strerror(EIO))));
    EXPECT_EQ(folderContents(d.pasta.path()), antes);
  }
}

TEST(Anulacao, AFailedWriteIsReportedAndLeavesAState) {
  Dados d;
  MessageRecorder msgs;
  // The cash totals cannot be written: a folder stands where the file should be.
  QFile::remove(d.pasta.file(kFicheiroTotaisCaixa));
  ASSERT_TRUE(QDir(d.pasta.path()).mkdir(kFicheiroTotaisCaixa));
  ZIV61 w;
  w.NReg->setTexto(QStringLiteral("1"));
  qint16 enter = 13;
  w.NReg_KeyPress(enter);
  EXPECT_TRUE(w.Botao2->isEnabled());
  EXPECT_EQ(w.Grid2->Rows(), 4);  // 6, 61, 611
  w.Botao2_Click();
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("CaxCcr.db_")));
  EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EISDIR)));
  EXPECT_NE(msgs.texts()[0], QStringLiteral("Registo Anulado"));
  // The diary and the balances were not reached: the movement can be annulled again.
  EXPECT_TRUE(LerMovimento(1).valido());
  EXPECT_EQ(Dados::receitas()[2], 1000);
  ASSERT_TRUE(QDir(d.pasta.path()).rmdir(kFicheiroTotaisCaixa));
  msgs.clear();
  w.NReg_KeyPress(enter);
  w.Botao2_Click();
  EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Registo Anulado")});
  EXPECT_EQ(Dados::receitas()[2], 850);
  EXPECT_FALSE(w.Botao2->isEnabled());
  msgs.clear();
  w.NReg_KeyPress(enter);
  w.NReg->setTexto(QStringLiteral("0"));
  w.NReg_KeyPress(enter);
  ASSERT_EQ(msgs.texts().size(), 2);
  EXPECT_EQ(msgs.texts()[0], QStringLiteral("O registo já foi anulado."));
  EXPECT_TRUE(msgs.texts()[1].startsWith(QStringLiteral("Registo inválido, consulte o diário\r\n")));
}

// A full disk: the window tells the file and the system's reason, never "Registo Anulado".
TEST(Anulacao, AFullDiskIsReportedWithTheReason) {
  Dados d;
  MessageRecorder msgs;
  ZIV61 w;
  w.NReg->setTexto(QStringLiteral("1"));
  qint16 enter = 13;
  w.NReg_KeyPress(enter);
  ASSERT_TRUE(w.Botao2->isEnabled());
  const QByteArray banco = d.pasta.read(kFicheiroMovBancarios);
  {
    FullDisk cheio(0);
    w.Botao2_Click();
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroMovBancarios)));
  EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EFBIG)));
  EXPECT_FALSE(msgs.texts().contains(QStringLiteral("Registo Anulado")));
  EXPECT_EQ(d.pasta.read(kFicheiroMovBancarios), banco);
  EXPECT_TRUE(LerMovimento(1).valido());
}

// Register 1 annulled too, and Ziv62 listing 1 and 4 of this year.
struct AnuladosListados : Dados {
  MessageRecorder msgs;
  std::unique_ptr<Ziv62> janela;
  AnuladosListados() {
    EXPECT_TRUE(AnularMovimento(1).ok);
    janela = std::make_unique<Ziv62>();
    janela->Desde->setTexto(QStringLiteral("01-01-2024"));
    janela->Botao1_Click();
  }
  // Delete on row 1; the back colour of its register cell after.
  quint32 apagarPrimeira() {
    plat::Grelha& g = *janela->Grid2;
    g.setRow(1);
    qint16 del = 46;
    janela->Grid2_KeyDown(del, 0);
    g.setRow(1);
    g.setCol(0);
    return g.CellBackColor();
  }
};

TEST(Anulacao, AFailedRestoreIsReportedAndTheRowKeepsItsLook) {
  AnuladosListados d;
  ASSERT_EQ(d.janela->Grid2->Rows(), 3);
  quint32 cor = 0;
  {
    FullDisk cheio(0);
    cor = d.apagarPrimeira();
  }
  ASSERT_EQ(d.msgs.texts().size(), 1);
  EXPECT_TRUE(d.msgs.texts()[0].contains(QLatin1String(kFicheiroDiario)));
  EXPECT_TRUE(d.msgs.texts()[0].contains(plat::razaoSistema(EFBIG)));
  EXPECT_TRUE(LerMovimento(1).anulado());
  EXPECT_NE(cor, kCorVerde);
}

// The restore is of the row's own movement: sorted by a header so that 4 comes before 1,
// and with its number cell written over with "1", the first row still restores 4.
TEST(Anulacao, RestoreTakesTheRowsOwnMovement) {
  AnuladosListados d;
  plat::Grelha& g = *d.janela->Grid2;
  ASSERT_EQ(g.Rows(), 3);
  ASSERT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
  d.janela->OrdenarColuna(7);  // revenue: 4 has none, 1 has 150
  ASSERT_EQ(g.TextMatrix(1, 0), QStringLiteral("4"));
  g.setTextMatrix(1, 0, QStringLiteral("1"));
  EXPECT_EQ(d.apagarPrimeira(), kCorVerde);
  EXPECT_TRUE(d.msgs.texts().isEmpty());
  EXPECT_TRUE(LerMovimento(4).valido());
  EXPECT_TRUE(LerMovimento(1).anulado());
}

TEST(Anulacao, DiaryWindowsListColourAndRestore) {
  Dados d;
  ASSERT_TRUE(AnularMovimento(1).ok);  // bank and cash now annulled
  ASSERT_TRUE(RestaurarMovimento(1).ok);
  ASSERT_TRUE(plat::writeCounterDouble(kFicheiroContadorDiario, 4));
  {
    Ziv41 w;
    EXPECT_EQ(w.Txt6->Texto(), QStringLiteral("4"));
    EXPECT_EQ(w.NConta1->Texto(), QStringLiteral("6"));
    EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("62"));
    w.Desde->setTexto(QStringLiteral("01-01-0100"));
    w.Botao1_Click();
    ASSERT_EQ(w.Grid2->Rows(), 3);  // 2 (2023), 1; 3 has no account code
    EXPECT_EQ(w.Grid2->TextMatrix(1, 0), QStringLiteral("2"));
    EXPECT_EQ(w.Grid2->TextMatrix(2, 0), QStringLiteral("1"));
    EXPECT_EQ(w.Grid2->TextMatrix(2, 3), QStringLiteral("Conta 611"));
    w.Grid2->setRow(2);
    w.Grid2->setCol(11);
    EXPECT_EQ(w.Grid2->CellBackColor(), kCorVermelho);  // the cash movement is annulled
    w.Grid2->setCol(12);
    EXPECT_EQ(w.Grid2->CellBackColor(), kCorVermelho);
    EXPECT_TRUE(w.colunasLigacaoReveladas());
    EXPECT_EQ(w.Label16->text(), QStringLiteral("150,00"));
    EXPECT_EQ(w.Label18->text(), QStringLiteral("110,00"));
    EXPECT_TRUE(w.Botao4->isEnabled());
    // Same account in both lists: "z" appended, sub-accounts listed.
    w.NConta1->setTexto(QStringLiteral("61"));
    w.NConta2->setTexto(QStringLiteral("61"));
    w.Botao1_Click();
    EXPECT_EQ(w.NConta2->Texto(), QStringLiteral("61z"));
    EXPECT_EQ(w.Grid2->Rows(), 3);
    w.NConta1->setTexto(QStringLiteral("62"));
    w.NConta2->setTexto(QStringLiteral("62"));
    w.Botao1_Click();
    EXPECT_EQ(w.Grid2->Rows(), 1);
    EXPECT_FALSE(w.Botao4->isEnabled());
    EXPECT_EQ(w.Label16->text(), QStringLiteral("0"));
  }
  {
    ASSERT_TRUE(AnularMovimento(1).ok);
    Ziv62 w;
    EXPECT_FALSE(w.Botao4->isEnabled());
    w.Desde->setTexto(QStringLiteral("01-01-2024"));
    w.Botao1_Click();
    ASSERT_EQ(w.Grid2->Rows(), 3);  // 1 and 4
    EXPECT_EQ(w.Grid2->Cols(), 11);
    w.Grid2->setRow(1);
    qint16 del = 46;
    w.Grid2_KeyDown(del, 0);
    EXPECT_TRUE(LerMovimento(1).valido());
    w.Grid2->setRow(1);
    w.Grid2->setCol(0);
    EXPECT_EQ(w.Grid2->CellBackColor(), kCorVerde);
    EXPECT_EQ(Dados::receitas()[2], 1000);
    w.Botao1_Click();
    EXPECT_EQ(w.Grid2->Rows(), 2);
  }
}

}  // namespace anulacao_test
