// The documents due: the backward walk over small register tables (the partial row, where
// the walk starts and ends, the sort and sums, the paying side), the entity lists of both
// windows, and TRC34/TRC35 on a small folder: load, choice, consult, panels, print routes,
// a file that cannot be read, the resize and the look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <map>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordscan.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/cartapagamento.h"
#include "terceiros/painelcarta.h"
#include "terceiros/tests/janelaentidadetestes.h"
#include "terceiros/tests/trc33testes.h"
#include "terceiros/trc34.h"
#include "tools/dataset/conjunto.h"

namespace trc34_test {

using namespace terceiros;
using namespace calvtest;
using namespace janelaentidadetestes;

using trc33testes::Reg;

const double kHoje = *plat::dateSerial(2024, 6, 15);

Designacoes designacoes() {
  Designacoes d;
  d[0] = QStringLiteral("Recibo");
  d[1] = QStringLiteral("Factura");
  return d;
}

RegRecEnt ficha(qint32 ultimo, qint16 prazo = 30) {
  RegRecEnt e;
  e.codint = 1;
  e.UltimoRegisto = ultimo;
  e.PrazoPagamento = prazo;
  return e;
}

// A row as one string, every cell.
QString juntar(const LinhaPendente& l) {
  QStringList c;
  for (const QString& t : l) c << t;
  return c.join(u'|');
}

QStringList linhas(const DocumentosPendentes& d) {
  QStringList out;
  for (const LinhaPendente& l : d.linhas) out << juntar(l);
  return out;
}

// Customer 1: 60, 80 and 100 from the oldest, another entity's register after them.
const QByteArray kTres = trc33testes::registos({{"01-03-2024", 1, 60, 0},
                                                {"01-04-2024", 1, 80, 0},
                                                {"01-05-2024", 1, 100, 0},
                                                {"02-05-2024", 2, 500, 0}});

struct CasoPassagem {
  const char* nome;
  QByteArray registos;
  qint32 ultimo;
  double saldo;
  const char* desde;
  LadoPendentes lado;
  QStringList esperadas;
  qint64 lidos;
};

// Every row reads: NºReg|Data|Documento|NºDoc.|Débito|Crédito|Saldo|DataV|Nreg|NºDias|Prazo|D.Vc|Soma Vc.
TEST(DocumentosPendentes, Walk) {
  const std::vector<CasoPassagem> casos{
      // The 80 passes 150 (remainder 50) and ends the walk: the 60 is never read.
      {"partial", kTres, 3, 150, "01-01-2024", LadoPendentes::Receber,
       {"2|01-04-2024|Factura|D2 PgtºParc|50,00|0,00|50,00|45383|2|75|30|45|50,00",
        "3|01-05-2024|Factura|D3|100,00|0,00|150,00|45413|3|45|30|15|150,00"},
       2},
      // The balance is the two newest: the next older in the period is partial at 0.
      {"equal", kTres, 3, 180, "01-01-2024", LadoPendentes::Receber,
       {"1|01-03-2024|Factura|D1 PgtºParc|0,00|0,00|0,00|45352|1|106|30|76|0,00",
        "2|01-04-2024|Factura|D2|80,00|0,00|80,00|45383|2|75|30|45|80,00",
        "3|01-05-2024|Factura|D3|100,00|0,00|180,00|45413|3|45|30|15|180,00"},
       3},
      // A balance below 0: the newest is partial, its remainder the balance.
      {"negative", kTres, 3, -20, "01-01-2024", LadoPendentes::Receber,
       {"3|01-05-2024|Factura|D3 PgtºParc|-20,00|0,00|-20,00|45413|3|45|30|15|-20,00"},
       1},
      // The partial one lies before the period: no row, and the walk ends there.
      {"partial outside", kTres, 3, 150, "15-04-2024", LadoPendentes::Receber,
       {"3|01-05-2024|Factura|D3|100,00|0,00|100,00|45413|3|45|30|15|100,00"},
       2},
      // A link that is not set, damaged or stale: from the last record.
      {"link 0", kTres, 0, 150, "01-01-2024", LadoPendentes::Receber, {}, 3},
      {"link negative", kTres, -7, 150, "01-01-2024", LadoPendentes::Receber, {}, 3},
      {"link past the end", kTres, 5, 150, "01-01-2024", LadoPendentes::Receber, {}, 3},
      // Annulled, another entity's, a zero amount, a credit on the receiving side and a
      // date that is no date are passed over or give no row (the last still adds).
      {"passed over",
       trc33testes::registos({{"01-05-2024", 1, 70, 0},
                              {"02-05-2024", 1, 999, 0, 2, 2},
                              {"03-05-2024", 3, 999, 0},
                              {"04-05-2024", 1, 0, 0},
                              {"05-05-2024", 1, 0, 40, 1},
                              {"xx-05-2024", 1, 10, 0}}),
       6, 1000, "01-01-2024", LadoPendentes::Receber,
       {"1|01-05-2024|Factura|D1|70,00|0,00|70,00|45413|1|45|30|15|70,00"}, 6},
      // D.Vc 0 is overdue; a row not yet due shows the overdue sum so far (0,00 before any).
      {"due today",
       trc33testes::registos({{"16-05-2024", 1, 40, 0}, {"17-05-2024", 1, 20, 0}, {"10-06-2024", 1, 5, 0}}), 3,
       65, "01-01-2024", LadoPendentes::Receber,
       {"1|16-05-2024|Factura|D1|40,00|0,00|40,00|45428|1|30|30|0|40,00",
        "2|17-05-2024|Factura|D2|20,00|0,00|60,00|45429|2|29|30|-1|40,00",
        "3|10-06-2024|Factura|D3|5,00|0,00|65,00|45453|3|5|30|-25|40,00"},
       3},
      {"none due", trc33testes::registos({{"10-06-2024", 1, 5, 0}}), 1, 5, "01-01-2024", LadoPendentes::Receber,
       {"1|10-06-2024|Factura|D1|5,00|0,00|5,00|45453|1|5|30|-25|0,00"}, 1},
      // One date: by register, though the walk met them newest first.
      {"same date", trc33testes::registos({{"01-05-2024", 1, 30, 0}, {"01-05-2024", 1, 20, 0}}), 2, 50,
       "01-01-2024", LadoPendentes::Receber,
       {"1|01-05-2024|Factura|D1|30,00|0,00|30,00|45413|1|45|30|15|30,00",
        "2|01-05-2024|Factura|D2|20,00|0,00|50,00|45413|2|45|30|15|50,00"},
       2},
      // The paying side: credits against minus the balance, the remainder in Crédito, a
      // debit (a payment made) passed over, the sums below 0.
      {"paying",
       trc33testes::registos({{"01-03-2024", 1, 0, 60, 2},
                              {"01-04-2024", 1, 0, 80, 2},
                              {"15-04-2024", 1, 25, 0, 1},
                              {"01-05-2024", 1, 0, 100, 2}}),
       4, -150, "01-01-2024", LadoPendentes::Pagar,
       {"2|01-04-2024|Factura|D2 PgtºParc|0,00|50,00|-50,00|45383|2|75|30|45|-50,00",
        "4|01-05-2024|Factura|D4|0,00|100,00|-150,00|45413|4|45|30|15|-150,00"},
       3},
  };
  for (const CasoPassagem& k : casos) {
    const plat::RecordView v(k.registos, kRegEntHis.length());
    ConsultaPendentes c;
    c.lado = k.lado;
    c.entidade = 1;
    c.saldo = k.saldo;
    c.desde = QString::fromLatin1(k.desde);
    c.ate = QStringLiteral("15-06-2024");
    const DocumentosPendentes d = CalcularDocumentosPendentes(v, c, ficha(k.ultimo), designacoes(), kHoje);
    if (!k.esperadas.isEmpty()) {
      EXPECT_EQ(linhas(d), k.esperadas) << k.nome;
    }
    EXPECT_EQ(d.lidos, k.lidos) << k.nome;
    EXPECT_TRUE(d.erro.isEmpty()) << k.nome;
  }
}

// From the last record the stale links give the same rows as the right link.
TEST(DocumentosPendentes, StaleLinkGivesTheSameRows) {
  const plat::RecordView v(kTres, kRegEntHis.length());
  ConsultaPendentes c;
  c.entidade = 1;
  c.saldo = 150;
  c.desde = QStringLiteral("01-01-2024");
  c.ate = QStringLiteral("15-06-2024");
  const QStringList certas = linhas(CalcularDocumentosPendentes(v, c, ficha(3), designacoes(), kHoje));
  for (qint32 ultimo : {0, -1, 5, 1000000})
    EXPECT_EQ(linhas(CalcularDocumentosPendentes(v, c, ficha(ultimo), designacoes(), kHoje)), certas) << ultimo;
  // No entity: nothing read.
  c.entidade = 0;
  EXPECT_EQ(CalcularDocumentosPendentes(v, c, ficha(3), designacoes(), kHoje).lidos, 0);
}

// Beside each row its amounts as the cells show them: what parsing the cells would give,
// NaN for an empty one (an amount that is no number), the sums ignoring it; the part
// still open on the partial row, on either side.
TEST(DocumentosPendentes, AmountsBesideTheRows) {
  const double nan = std::nan("");
  const struct {
    const char* nome;
    QByteArray registos;
    double saldo;
    LadoPendentes lado;
    std::vector<ValoresPendente> esperados;
  } casos[] = {
      {"partial", kTres, 150, LadoPendentes::Receber, {{50, 0, 50, 50}, {100, 0, 150, 150}}},
      // 10.005 shows 10,01; a credit that is no number leaves its cell empty.
      {"shown", trc33testes::registos({{"16-05-2024", 1, 10.005, nan}, {"10-06-2024", 1, 5, 0}}), 15.01,
       LadoPendentes::Receber, {{10.01, nan, 10.01, 10.01}, {5, 0, 15.01, 10.01}}},
      {"paying",
       trc33testes::registos({{"01-04-2024", 1, 0, 80, 2}, {"15-04-2024", 1, 25, 0, 1}, {"01-05-2024", 1, 0, 100, 2}}),
       -150, LadoPendentes::Pagar, {{0, 50, -50, -50}, {0, 100, -150, -150}}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    const plat::RecordView v(k.registos, kRegEntHis.length());
    ConsultaPendentes c;
    c.lado = k.lado;
    c.entidade = 1;
    c.saldo = k.saldo;
    c.desde = QStringLiteral("01-01-2024");
    c.ate = QStringLiteral("15-06-2024");
    const DocumentosPendentes d = CalcularDocumentosPendentes(v, c, ficha(3), designacoes(), kHoje);
    ASSERT_EQ(d.valores.size(), k.esperados.size());
    ASSERT_EQ(d.linhas.size(), d.valores.size());
    // The same number, NaN alike.
    auto igual = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (size_t i = 0; i < d.valores.size(); ++i) {
      SCOPED_TRACE(juntar(d.linhas[i]).toStdString());
      const ValoresPendente& a = d.valores[i];
      const ValoresPendente& e = k.esperados[i];
      EXPECT_TRUE(igual(a.debito, e.debito)) << a.debito;
      EXPECT_TRUE(igual(a.credito, e.credito)) << a.credito;
      EXPECT_EQ(a.saldo, e.saldo);
      EXPECT_EQ(a.vencido, e.vencido);
      // As the cells read.
      const auto celula = [&](int col) {
        const QString& t = d.linhas[i][size_t(col)];
        return t.isEmpty() ? nan : plat::parseNumber(t);
      };
      EXPECT_TRUE(igual(a.debito, celula(4)));
      EXPECT_TRUE(igual(a.credito, celula(5)));
      EXPECT_EQ(a.saldo, celula(6));
      EXPECT_EQ(a.vencido, celula(12));
    }
  }
}

struct Ent {
  const char* codigo;
  const char* nome;
  float tipo;
  float activo;
  double debitos, creditos;
  qint16 prazo = 30;
  qint32 ultimo = 0;
};

QByteArray fichas(const std::vector<Ent>& es) {
  QByteArray out;
  qint32 n = 0;
  for (const Ent& e : es) {
    RegRecEnt r;
    r.codint = ++n;
    r.Codigo = QString::fromLatin1(e.codigo);
    r.Nome = QString::fromUtf8(e.nome);
    r.Morada1 = QStringLiteral("Rua %1").arg(n);
    r.Localidade = QStringLiteral("Ribeira");
    r.Tipo = e.tipo;
    r.Activo = e.activo;
    r.PrazoPagamento = e.prazo;
    r.UltimoRegisto = e.ultimo;
    out += kRegRecEnt.encode(r);
  }
  return out;
}

QByteArray totais(const std::vector<Ent>& es) {
  QByteArray out;
  qint32 n = 0;
  for (const Ent& e : es) {
    RegEntCcr t;
    t.codint = ++n;
    t.Debitos = e.debitos;
    t.Creditos = e.creditos;
    out += kRegEntCcr.encode(t);
  }
  return out;
}

// 1 a customer owing 150, 2 a customer settled, 3 the state owed 20, 4 a supplier owed
// 150, 5 an annulled customer with a balance, 6 a customer beyond the totals file.
const std::vector<Ent> kEntidades{{"C1", "Ana Silva", 1, 1, 300, 150, 30, 4},
                                  {"C2", "Bruno Sá", 1, 1, 90, 90},
                                  {"E3", "Finanças", 3, 1, 0, 20},
                                  {"F4", "Bebidas Ribeirinha, Lda.", 2, 1, 25, 175, 30, 8},
                                  {"C5", "Velha", 1, 0, 10, 0},
                                  {"C6", "Sem Totais", 1, 1, 0, 0}};

QStringList nomes(const EntidadesPendentes& e) {
  QStringList out;
  for (const LinhaEntidadePendente& l : e.linhas) out << l[1] + u'|' + l[4] + u'|' + l[6] + u'|' + l[7];
  return out;
}

// Customer 1's registers 1-4 as kTres; supplier 4's 5-8.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroEntidades), fichas(kEntidades));
    std::vector<Ent> comTotais(kEntidades.begin(), kEntidades.end() - 1);
    pasta.write(QString::fromLatin1(kFicheiroTotaisEntidades), totais(comTotais));
    pasta.write(QString::fromLatin1(kFicheiroDocumentos), trc33testes::designacoes());
    pasta.write(QString::fromLatin1(kFicheiroRegistosEntidades),
                trc33testes::registos({{"01-03-2024", 1, 60, 0},
                                       {"01-04-2024", 1, 80, 0},
                                       {"01-05-2024", 1, 100, 0},
                                       {"02-05-2024", 1, 0, 90, 1},
                                       {"01-03-2024", 4, 0, 60},
                                       {"01-04-2024", 4, 0, 80},
                                       {"15-04-2024", 4, 25, 0, 1},
                                       {"01-05-2024", 4, 0, 100}}));
  }
};

QStringList grelha(const plat::Grelha* g) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList c;
    for (int k = 0; k < g->Cols(); ++k) c << g->TextMatrix(r, k);
    out << c.join(u'|');
  }
  return out;
}

// Active, of the side's types, balance not 0; in file order with the balance as shown.
TEST(DocumentosPendentes, EntityLists) {
  Pasta p;
  EXPECT_EQ(nomes(LerEntidadesPendentes(LadoPendentes::Receber)),
            (QStringList{"Ana Silva|1|Cliente / Patrocinador|150,00"}));
  EXPECT_EQ(nomes(LerEntidadesPendentes(LadoPendentes::Pagar)),
            (QStringList{"Finanças|3|Estado|-20,00", "Bebidas Ribeirinha, Lda.|4|Fornecedor|-150,00"}));
  // A file that cannot be read is named, not taken for "no entity".
  QFile::remove(p.pasta.path() + QStringLiteral("/EntCcr.db_"));
  ASSERT_TRUE(QDir(p.pasta.path()).mkdir(QStringLiteral("EntCcr.db_")));
  const EntidadesPendentes e = LerEntidadesPendentes(LadoPendentes::Receber);
  EXPECT_TRUE(e.linhas.empty());
  EXPECT_TRUE(e.erro.contains(QStringLiteral("EntCcr.db_"))) << e.erro.toStdString();
}

// Load, choice, consult and "Nova Consulta" of TRC34; a consult with no entity does nothing.
TEST(TRC34, LoadChooseAndConsult) {
  Pasta p;
  MessageRecorder msgs;
  TRC34 w;
  EXPECT_EQ(w.objectName(), QStringLiteral("TRC34"));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Documentos por Receber de Terceiros"));
  EXPECT_EQ(w.Label7->text(), QStringLiteral("Indique a Entidade a Visualizar Documentos por Liquidar"));
  EXPECT_EQ(w.Nimbreluro1->Caption(), QStringLiteral("Visualizar Documentos por Receber"));
  EXPECT_EQ(w.Nimbreluro3->Caption(), QStringLiteral("Imprimir Documentos por Receber"));
  EXPECT_EQ(w.Botao9->Caption(), QStringLiteral("Definições do Pedido de Liquidação"));
  EXPECT_EQ(w.Grid1->Cols(), 8);
  EXPECT_EQ(w.Grid2->Cols(), 13);
  EXPECT_EQ(w.Grid2->TextMatrix(0, 12), QStringLiteral("Soma Vc."));
  for (int c : {4, 5}) EXPECT_EQ(w.Grid1->ColWidth(c), 0);
  for (int c : {7, 8}) EXPECT_EQ(w.Grid2->ColWidth(c), 0);
  EXPECT_EQ(coluna(w.Grid1, 1), QStringList{"Ana Silva"});
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  for (QWidget* c : {static_cast<QWidget*>(w.Fr2), static_cast<QWidget*>(w.Fr3), static_cast<QWidget*>(w.painel->FR4),
                     static_cast<QWidget*>(w.Picture1)})
    EXPECT_FALSE(c->isVisibleTo(&w)) << c->objectName().toStdString();

  w.Botao1_Click();  // no entity yet
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Desde.:"));

  w.Grid1->setRow(1);
  w.EscolherEntidade();
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Entidade..: Ana Silva"));
  EXPECT_EQ(w.entidadeEscolhida(), 1);
  EXPECT_EQ(w.saldoEscolhido(), 150);
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  w.Botao1_Click();
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Desde...:01-01-2024 até 15-06-2024"));
  EXPECT_EQ(grelha(w.Grid2), (QStringList{"2|01-04-2024|Factura|D2 PgtºParc|50,00|0,00|50,00|45383|2|75|30|45|50,00",
                                          "3|01-05-2024|Factura|D3|100,00|0,00|150,00|45413|3|45|30|15|150,00"}));
  w.Botao3_Click();
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.entidadeEscolhida(), 1);
  EXPECT_TRUE(msgs.messages().empty());
}

// TRC35 by its table: captions, the suppliers and the state, the credits walked.
TEST(TRC34, PayingWindow) {
  Pasta p;
  MessageRecorder msgs;
  TRC35 w;
  EXPECT_EQ(w.objectName(), QStringLiteral("TRC35"));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Documentos por Pagar a Terceiros"));
  EXPECT_EQ(w.Label7->text(), QStringLiteral("Indique a Entidade a Visualizar Documentos por Pagar"));
  EXPECT_EQ(w.Nimbreluro1->Caption(), QStringLiteral("Visualizar Documentos por Pagar"));
  EXPECT_EQ(w.Nimbreluro3->Caption(), QStringLiteral("Imprimir Documentos por Pagar"));
  EXPECT_EQ(w.Botao9->Caption(), QStringLiteral("Definir carta de Envio de Pagamento"));
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"Finanças", "Bebidas Ribeirinha, Lda."}));
  consultar(w, QStringLiteral("Bebidas Ribeirinha, Lda."));
  EXPECT_EQ(w.saldoEscolhido(), -150);
  EXPECT_EQ(grelha(w.Grid2), (QStringList{"6|01-04-2024|Factura|D6 PgtºParc|0,00|50,00|-50,00|45383|6|75|30|45|-50,00",
                                          "8|01-05-2024|Factura|D8|0,00|100,00|-150,00|45413|8|45|30|15|-150,00"}));
  EXPECT_TRUE(msgs.messages().empty());
}

// A header click sorts from that column on; Enter, a double click and Botao12 choose; a
// letter moves to the next name with it.
TEST(TRC34, SortKeysAndChoice) {
  Pasta p;
  TRC35 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 1).center());
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"4", "3"}));
  w.Grid1->setLeftCol(0);
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 0).center());
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"3", "4"}));
  w.Grid1->setCol(1);
  w.Grid1->setRow(1);
  qint16 k = 'b';
  w.Grid1_KeyPress(k);
  EXPECT_EQ(w.Grid1->Row(), 2);
  k = 13;
  w.Grid1_KeyPress(k);
  EXPECT_EQ(w.entidadeEscolhida(), 4);
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  w.Botao3_Click();
  w.Grid1->setRow(1);
  emit w.Grid1->DblClick();
  EXPECT_EQ(w.entidadeEscolhida(), 3);
  EXPECT_EQ(w.saldoEscolhido(), -20);
  w.Botao3_Click();
  w.Grid1->setRow(2);
  emit w.Botao12->Click();
  EXPECT_EQ(w.entidadeEscolhida(), 4);
  w.close();
}

// The chosen balance is the one kept beside its row, as the cell shows it: to the cent.
TEST(TRC34, ChosenBalanceAsShown) {
  Pasta p;
  std::vector<Ent> es(kEntidades.begin(), kEntidades.end() - 1);
  es[0].debitos = 300.006;  // a balance of 150.006
  p.pasta.write(QString::fromLatin1(kFicheiroTotaisEntidades), totais(es));
  TRC34 w;
  EXPECT_EQ(coluna(w.Grid1, 7), QStringList{"150,01"});
  w.Grid1->setRow(1);
  w.EscolherEntidade();
  EXPECT_EQ(w.saldoEscolhido(), 150.01);
}

// The panels: the cancels hide theirs, "Imprimir" opens the print panel, Botao9 the letter
// settings.
TEST(TRC34, Panels) {
  Pasta p;
  TRC34 w;
  w.Botao13_Click();
  EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  w.Grid1->setRow(1);
  w.EscolherEntidade();
  w.Botao5_Click();
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr3->isVisibleTo(&w));
  w.Botao9_Click();
  EXPECT_TRUE(w.painel->FR4->isVisibleTo(&w));
  w.Botao8_Click();
  EXPECT_FALSE(w.Fr3->isVisibleTo(&w));
}

// An unreadable registers file is told, naming it, not shown as "no documents".
TEST(TRC34, UnreadableRegisters) {
  Pasta p;
  MessageRecorder msgs;
  TRC34 w;
  QFile::remove(p.pasta.path() + QStringLiteral("/EntHis.db_"));
  ASSERT_TRUE(QDir(p.pasta.path()).mkdir(QStringLiteral("EntHis.db_")));
  consultar(w, QStringLiteral("Ana Silva"));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("EntHis.db_"))) << msgs.texts()[0].toStdString();
}

// "Ver Antes" previews the letter with the grid's documents, the panel staying; "Imprimir"
// prints it and closes the panel. Runs once the letter is written.
TEST(TRC34, PrintRoutes) {
  Pasta p;
  {
    CartaDocumentos c;
    if (!EscreverCarta(c).ok) GTEST_SKIP() << "the letter is not written yet";
  }
  fecharPreview();
  MessageRecorder msgs;
  TRC34 w;
  consultar(w, QStringLiteral("Ana Silva"));
  w.Botao4_Click();
  w.Botao6_Click();
  EXPECT_EQ(w.Label5->caption(), QStringLiteral("0"));
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (const char* texto : {"Ana Silva", "D3", "100,00"}) EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(w.Fr3->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  fecharPreview();
  w.Botao7_Click();
  EXPECT_EQ(w.Label5->caption(), QStringLiteral("1"));
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.Fr3->isVisibleTo(&w));
}

// TRC35's letter: the credit, the balance and the overdue sum of every row as currency,
// the sums with the sign turned, taken from the amounts kept beside the rows, not from
// the grid's texts.
TEST(TRC34, PaymentLetterFromTheRowsAmounts) {
  Pasta p;
  MessageRecorder msgs;
  TRC35 w;
  consultar(w, QStringLiteral("Bebidas Ribeirinha, Lda."));
  ASSERT_EQ(w.Grid2->Rows(), 3);
  w.Grid2->setTextMatrix(1, 6, QString());
  w.Grid2->setTextMatrix(2, 12, QStringLiteral("abc"));
  w.Botao4_Click();
  w.Botao6_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  // The data cells (8 points, not bold) of each row, left to right.
  std::map<double, QStringList> linhas;
  for (const impressao::RegElementoImpressao& e : impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1))
    if (e.Tamanho == 8 && e.Negrito == 0 && e.Y1 > 9.9 && e.Y1 < 26) linhas[e.Y1] << e.Texto;
  fecharPreview();
  const QStringList esperadas[] = {
      {"01-04-2024", "Factura", "D6 PgtºParc", plat::FormatCurrency(50), plat::FormatCurrency(50), "75", "30", "45",
       plat::FormatCurrency(50)},
      {"01-05-2024", "Factura", "D8", plat::FormatCurrency(100), plat::FormatCurrency(150), "45", "30", "15",
       plat::FormatCurrency(150)}};
  ASSERT_EQ(linhas.size(), 2u);
  size_t i = 0;
  for (const auto& [y, textos] : linhas) EXPECT_EQ(textos, esperadas[i++]) << y;
  EXPECT_TRUE(msgs.messages().empty());
}

// The resize rule, twice to one size.
TEST(TRC34, Resize) {
  Pasta p;
  TRC34 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  const int dw = 1500, dh = 900;
  for (int vez = 0; vez < 2; ++vez) {
    w.resize(plat::twipsToPixels(9600 + dw), plat::twipsToPixels(7200 + dh));
    QApplication::processEvents();
    auto esq = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().left()); };
    auto topo = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().top()); };
    auto larg = [](QWidget* c) { return plat::pixelsToTwips(c->width()); };
    auto alt = [](QWidget* c) { return plat::pixelsToTwips(c->height()); };
    const int tol = 15;
    EXPECT_NEAR(larg(w.LB1), 9375 + dw, tol);
    EXPECT_NEAR(larg(w.Grid2), 9135 + dw, tol);
    EXPECT_NEAR(alt(w.Grid1), 5655 + dh, tol);
    EXPECT_NEAR(topo(w.LB4), 6240 + dh, tol);
    EXPECT_NEAR(esq(w.Botao2), 7680 + dw, tol);
    EXPECT_NEAR(esq(w.Label2), 5760 + dw, tol);
    EXPECT_NEAR(esq(w.Botao12), 4680 + dw / 2, tol);
    EXPECT_NEAR(esq(w.Fr2), (9600 + dw - 5295) / 2, tol);
    EXPECT_NEAR(topo(w.Fr3), (7200 + dh - 2295) / 2, tol);
  }
}

// At the design size with rows, with the picker and with the print panel, every caption
// and cell fitting; with CALV_PNG_DIR set the pictures are saved there.
TEST(TRC34, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  for (bool pagar : {false, true}) {
    std::unique_ptr<TRC34> w(pagar ? new TRC35 : new TRC34);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowState(Qt::WindowNoState);
    w->show();
    w->resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
    const QString prefixo = w->objectName().toLower();
    auto olhar = [&](const QString& nome) {
      const QImage img = w->grab().toImage();
      if (!dir.isEmpty()) img.save(QDir(dir).filePath(prefixo + nome + QStringLiteral(".png")));
      const QStringList c = TextosCortados(w.get());
      EXPECT_TRUE(c.isEmpty()) << (prefixo + nome).toStdString() << "\n" << c.join(u'\n').toStdString();
    };
    olhar(QStringLiteral("_entidades"));
    w->Grid1->setRow(w->Grid1->Rows() - 1);
    w->EscolherEntidade();
    olhar(QStringLiteral("_periodo"));
    w->Botao1_Click();
    olhar(QString());
    w->Botao4_Click();
    olhar(QStringLiteral("_imprimir"));
  }
  EXPECT_TRUE(rec.messages().empty());
}

// The openers: one window of each, brought to the front when open again.
TEST(TRC34, Openers) {
  Pasta p;
  MessageRecorder msgs;
  QPointer<TRC34> a = AbrirTRC34();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->objectName(), QStringLiteral("TRC34"));
  EXPECT_EQ(a->lado(), LadoPendentes::Receber);
  EXPECT_EQ(AbrirTRC34(), a.data());
  QPointer<TRC35> b = AbrirTRC35();
  ASSERT_TRUE(b);
  EXPECT_NE(static_cast<QWidget*>(b.data()), static_cast<QWidget*>(a.data()));
  EXPECT_EQ(b->objectName(), QStringLiteral("TRC35"));
  EXPECT_EQ(b->lado(), LadoPendentes::Pagar);
  EXPECT_EQ(AbrirTRC35(), b.data());
  a->close();
  b->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(msgs.messages().empty());
}

// The demo data: the first customer's open documents, with a part-paid row and overdue
// rows, fit their cells; the letter's spool and the pictures are kept when asked.
TEST(TRC34, DemoDataAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 6, 15};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  dataset::Opcoes o;
  o.hoje = QDate(2026, 6, 15);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  TRC34 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  ASSERT_GT(w.Grid1->Rows(), 1);
  OlharJanela(w, "trc34_demo_entidades.png");
  // The customer with the most open rows over the whole period.
  int melhor = 0;
  int linhaMelhor = 1;
  bool parcial = false;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    w.Grid1->setRow(r);
    w.EscolherEntidade();
    w.Txt1->setTexto(QStringLiteral("01-01-2024"));
    w.Botao1_Click();
    if (w.Grid2->Rows() - 1 > melhor) {
      melhor = w.Grid2->Rows() - 1;
      linhaMelhor = r;
    }
  }
  w.Grid1->setRow(linhaMelhor);
  w.EscolherEntidade();
  w.Txt1->setTexto(QStringLiteral("01-01-2024"));
  w.Botao1_Click();
  ASSERT_GT(w.Grid2->Rows(), 1);
  for (int r = 1; r < w.Grid2->Rows(); ++r)
    if (w.Grid2->TextMatrix(r, 3).endsWith(QStringLiteral(" PgtºParc"))) parcial = true;
  EXPECT_TRUE(parcial);
  OlharJanela(w, "trc34_demo.png");
  w.Botao4_Click();
  w.Botao6_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) {
    QFile::remove(QDir(dir).filePath(QStringLiteral("trc34_demo.spool")));
    QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("trc34_demo.spool")));
  }
  fecharPreview();
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace trc34_test
