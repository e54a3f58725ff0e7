// The issued-cheques filter, its sorts and running sum, the payee bounds and the page
// plan of the printed list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bank/ficheiros/chequesemitidos.h"
#include "bank/tests/bancotestes.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace chequesemitidos_test {

using namespace banco;
using namespace calvtest;

using bancotestes::Ch;
using bancotestes::ficheiroCheques;

std::vector<QString> numeros(const std::vector<LinhaCheque>& ls) {
  std::vector<QString> out;
  for (const LinhaCheque& l : ls) out.push_back(l.cheque.NCheque);
  return out;
}

// The running sum holds the amounts so far in the present order.
void somasCertas(const std::vector<LinhaCheque>& ls) {
  double s = 0;
  for (const LinhaCheque& l : ls) {
    s += l.cheque.Valor;
    EXPECT_NEAR(l.soma, s, 0.001) << l.cheque.NCheque.toStdString();
  }
}

const std::vector<QString> kBeneficiarios = {
    QStringLiteral("Águas da Ribeira, E.M."), QStringLiteral("Bebidas Ribeirinha, Lda."),
    QStringLiteral("Casa do Desporto, Lda."), QStringLiteral("Papelaria Central, Lda."),
    QStringLiteral("Zeta Obras")};

TEST(ChequesEmitidos, PayeeBoundsByCharacterCodes) {
  const LimitesBeneficiario l = LimitesPredefinidos(kBeneficiarios);
  EXPECT_EQ(l.de, QStringLiteral("Bebidas Ribeirinha, Lda."));
  EXPECT_EQ(l.ate, QStringLiteral("Águas da Ribeira, E.M."));  // "Á" after every unaccented letter
  EXPECT_EQ(LimitesPredefinidos({}).de, QString());
  EXPECT_EQ(ChaveBeneficiario(QStringLiteral("papelaria   ")), ChaveBeneficiario(QStringLiteral("PAPELARIA")));

  TempProgramFolder pasta;
  EXPECT_TRUE(ListarBeneficiarios().empty());
  QByteArray b;
  b += kRegBeneficiario.encode({1, QStringLiteral("Zeta Obras"), 0});
  b += kRegBeneficiario.encode({2, QStringLiteral("Fora de uso"), 2});
  b += kRegBeneficiario.encode({0, QStringLiteral("Sem número"), 0});
  b += kRegBeneficiario.encode({4, QStringLiteral("Águas da Ribeira, E.M."), 0});
  pasta.write(QString::fromLatin1(kFicheiroBeneficiarios), b);
  EXPECT_EQ(ListarBeneficiarios(),
            (std::vector<QString>{QStringLiteral("Zeta Obras"), QStringLiteral("Águas da Ribeira, E.M.")}));
}

TEST(ChequesEmitidos, FilterTable) {
  const QByteArray dados = ficheiroCheques({
      {"05-03-2024", 1, "1001", 100, "Papelaria Central, Lda.   "},
      {"06-03-2024", 1, "1002", 200, "PAPELARIA CENTRAL, LDA."},
      {"07-03-2024", 1, "1003", 300, "Águas da Ribeira, E.M."},
      {"08-03-2024", 1, "1004", 400, "Desconhecido Lda"},
      {"01-03-2024", 1, "1005", 50, "Bebidas Ribeirinha, Lda."},
      {"31-03-2024", 1, "1006", 60, "Casa do Desporto, Lda."},
      {"15-03-2024", 1, "1007", 70, "Casa do Desporto, Lda.", 2},
      {"15-03-2024", 2, "501", 80, "Casa do Desporto, Lda."},
      {"99/99", 1, "1008", 90, "Casa do Desporto, Lda."},
      {"", 1, "1009", 10, ""},
      {"05-03-2024", 1, "1010", 11, "Adega Velha"},
  });
  const plat::RecordView v(dados, kRegChequeEmitido.length());
  const LimitesBeneficiario todos = LimitesPredefinidos(kBeneficiarios);
  struct Caso {
    const char* nome;
    FiltroCheques f;
    std::vector<QString> esperados;  // in date order
  };
  const QString marco1 = QStringLiteral("01-03-2024"), marco31 = QStringLiteral("31-03-2024");
  const Caso casos[] = {
      {"default bounds take the accented initial, dates inclusive",
       {1, todos.de, todos.ate, marco1, marco31}, {"1005", "1001", "1002", "1003", "1004", "1006"}},
      {"payee case and trailing blanks",
       {1, QStringLiteral("papelaria central, lda."), QStringLiteral("PAPELARIA CENTRAL, LDA.  "), marco1, marco31},
       {"1001", "1002"}},
      {"bounds typed by hand",
       {1, QStringLiteral("E"), QStringLiteral("Z"), marco1, marco31}, {"1001", "1002"}},
      {"a narrower date range", {1, todos.de, todos.ate, QStringLiteral("06-03-2024"), QStringLiteral("07-03-2024")},
       {"1002", "1003"}},
      {"'from' that is no date: the date that is none passes too",
       {1, todos.de, todos.ate, QStringLiteral("00-00-0000"), marco31},
       {"1005", "1001", "1002", "1003", "1004", "1006", "1008"}},  // a serial that is text sorts last
      {"'to' that is no date: only dates that are none",
       {1, todos.de, todos.ate, QString(), QStringLiteral("00-00-0000")}, {"1008"}},
      {"another account", {2, todos.de, todos.ate, marco1, marco31}, {"501"}},
      {"no payee offered: only blank payees", {1, QString(), QString(), QString(), marco31}, {"1009"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::vector<LinhaCheque> ls = ConsultarCheques(v, c.f);
    EXPECT_EQ(numeros(ls), c.esperados);
    somasCertas(ls);
  }
  // Payees the file lacks: "Desconhecido Lda" lies inside the default range by its key and
  // is listed; "Adega Velha" sorts below the first name and is not.
}

TEST(ChequesEmitidos, SortsAndRunningSum) {
  const QByteArray dados = ficheiroCheques({
      {"02-01-2025", 1, "1010", 5, "b"},
      {"30-12-2024", 1, "1002", 20, "A"},
      {"15-06-2024", 1, "999", 300, "c"},
      {"01-01-2025", 1, "1002", 1, "a"},
  });
  const plat::RecordView v(dados, kRegChequeEmitido.length());
  std::vector<LinhaCheque> ls = ConsultarCheques(v, {1, QString(), QStringLiteral("Z"), QString(), QStringLiteral("31-12-2025")});
  // By date (the serial), not by the text "dd-mm-yyyy".
  EXPECT_EQ(numeros(ls), (std::vector<QString>{"999", "1002", "1002", "1010"}));
  EXPECT_EQ(ls[1].data, QStringLiteral("30-12-2024"));
  somasCertas(ls);
  const struct {
    int coluna;
    std::vector<QString> ordem;
  } sorts[] = {
      {2, {"999", "1002", "1002", "1010"}},  // cheque numbers as numbers, then the columns to the right
      {4, {"1002", "1010", "1002", "999"}},  // by amount
      {3, {"1002", "1002", "1010", "999"}},  // payee ignoring case: "a" (01-01) and "A" (30-12) by the next keys
      {1, {"999", "1002", "1002", "1010"}},  // "Data": the serial
      {0, {"1010", "1002", "999", "1002"}},  // by record number
  };
  for (const auto& s : sorts) {
    SCOPED_TRACE(s.coluna);
    OrdenarCheques(ls, s.coluna);
    EXPECT_EQ(numeros(ls), s.ordem);
    somasCertas(ls);
    EXPECT_NEAR(ls.back().soma, 326, 0.001);
  }
}

TEST(ChequesEmitidos, PagePlan) {
  struct Caso {
    int linhas;
    std::vector<int> porPagina;
    std::vector<double> rodapes;
    const char* ultimo;
  };
  const Caso casos[] = {
      {40, {40}, {20.5}, "Página nº 1 de 1"},
      {41, {40, 1}, {20.5, 1.0}, "Página nº 2 de 2"},
      {0, {0}, {0.5}, "Página nº 1 de 1"},
      {81, {40, 40, 1}, {20.5, 20.5, 1.0}, "Página nº 3 de 3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linhas);
    const std::vector<PaginaCheques> p = PaginarCheques(c.linhas);
    ASSERT_EQ(p.size(), c.porPagina.size());
    int primeira = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].primeira, primeira);
      EXPECT_EQ(p[i].linhas, c.porPagina[i]);
      EXPECT_DOUBLE_EQ(p[i].yRodape, c.rodapes[i]);
      primeira += p[i].linhas;
    }
    EXPECT_EQ(RodapeCheques(int(p.size()), c.linhas), QString::fromUtf8(c.ultimo));
  }
}

// Three cheques, the reserved text of the second holding bytes a text round trip would
// not give back (no blank padding, a zero byte, a high byte).
QByteArray tresCheques() {
  QByteArray b = ficheiroCheques({{"02-01-2024", 1, "1001", 10, "Zeta Obras"},
                                  {"03-01-2024", 1, "1002", 20, "Zeta Obras"},
                                  {"04-01-2024", 2, "1003", 30, "Zeta Obras"}});
  b.replace(162 + 38, 20, QByteArray("Ab\0\x9f\x01xyz\0\0\0\0\0\0\0\0\0\0\0\0", 20));
  return b;
}

RegChequeEmitido chequeDe(const QByteArray& ficheiro, int n) {
  return kRegChequeEmitido.decode(ficheiro.mid((n - 1) * 162, 162));
}

// The annulment writes the status of that record alone; every other byte stays as read.
TEST(AnularCheque, OnlyTheStatusOfThatRecordChanges) {
  TempProgramFolder pasta;
  const QString f = QString::fromLatin1(kFicheiroCheques);
  const QByteArray antes = tresCheques();
  pasta.write(f, antes);
  EXPECT_EQ(AnularCheque(chequeDe(antes, 2)), QString());
  const QByteArray depois = pasta.read(f);
  ASSERT_EQ(depois.size(), antes.size());
  QByteArray esperado = antes;
  esperado.replace(162 + 158, 4, QByteArray("\0\0\0\x40", 4));  // 2.0f, little-endian
  EXPECT_EQ(depois, esperado);
  EXPECT_EQ(chequeDe(depois, 2).Sit, kChequeAnulado);
}

// A record that no longer holds the valid cheque the row shows is refused, with a text
// that says so, and the file is left alone; so is a failed write, told with the file.
TEST(AnularCheque, RefusesARecordNoLongerHoldingTheChequeAndTellsAFailedWrite) {
  const struct {
    const char* caso;
    std::function<void(QByteArray&, RegChequeEmitido&)> mudar;
  } casos[] = {
      {"annulled meanwhile", [](QByteArray& b, RegChequeEmitido&) { b.replace(162 + 158, 4, QByteArray("\0\0\0\x40", 4)); }},
      {"status neither 0 nor 2", [](QByteArray& b, RegChequeEmitido&) { b.replace(162 + 158, 4, QByteArray("\0\0\x80\x3f", 4)); }},
      {"another cheque number", [](QByteArray& b, RegChequeEmitido&) { b.replace(162 + 20, 4, "9999"); }},
      {"another account", [](QByteArray& b, RegChequeEmitido&) { b[162 + 18] = 7; }},
      {"its own number is not the record's", [](QByteArray& b, RegChequeEmitido&) {
         RegChequeEmitido outro;
         outro.NReg = 3;
         b.replace(162, 8, kRegChequeEmitido.encode(outro).left(8));
       }},
      {"file cut before it", [](QByteArray& b, RegChequeEmitido&) { b.truncate(162); }},
      {"no register number", [](QByteArray&, RegChequeEmitido& c) { c.NReg = 0; }},
      {"a fraction", [](QByteArray&, RegChequeEmitido& c) { c.NReg = 1.5; }},
      {"not a number", [](QByteArray&, RegChequeEmitido& c) { c.NReg = std::nan(""); }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    TempProgramFolder pasta;
    const QString f = QString::fromLatin1(kFicheiroCheques);
    QByteArray b = tresCheques();
    RegChequeEmitido mostrado = chequeDe(b, 2);
    k.mudar(b, mostrado);
    pasta.write(f, b);
    const QString erro = AnularCheque(mostrado);
    EXPECT_TRUE(erro.contains(QStringLiteral("não foi anulado"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(f)) << erro.toStdString();
    EXPECT_EQ(pasta.read(f), b);
  }

  TempProgramFolder pasta;
  const QString f = QString::fromLatin1(kFicheiroCheques);
  const QByteArray b = tresCheques();
  pasta.write(f, b);
  QString erro;
  {
    ReadOnlyFolder soLeitura(pasta.path());
    erro = AnularCheque(chequeDe(b, 2));
  }
  EXPECT_TRUE(erro.contains(f)) << erro.toStdString();
  EXPECT_FALSE(erro.contains(QStringLiteral("não foi anulado")));
  EXPECT_EQ(pasta.read(f), b);
}

}  // namespace chequesemitidos_test
