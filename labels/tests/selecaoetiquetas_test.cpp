// The selection window of the label prints on small entity and asset folders: the load and
// the reload, the moves between the grids, finding by code, the type-ahead, the sorts, the
// print panel and the run's hand-off (a stand-in run), the designer's settings, the
// envelopes' sizes and printer orientation, the resize rule and the look on the demo data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>

#include "assets/ficheiros/imoveis.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "designers/etqdesigner.h"
#include "labels/selecaoetiquetas.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/dialogoimpressora.h"
#include "printing/impressora.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace selecaoetiquetas_test {

using namespace desenho;

using namespace ctl;

using namespace imobilizado;
using namespace terceiros;
using namespace calvtest;
using etiquetas::SelecaoEtiquetas;

struct Ent {
  const char* codigo;
  const char* nome;
  const char* morada1 = "";
  const char* morada2 = "";
  const char* localidade = "";
  float activo = 1;
  bool escrito = true;  // false: a record never written (all zeros)
};

// "RecEnt.db_": entity i (from 1) at record i.
QByteArray entidades(std::initializer_list<Ent> ents) {
  QByteArray out;
  qint32 n = 0;
  for (const Ent& e : ents) {
    ++n;
    if (!e.escrito) {
      out += QByteArray(kRegRecEnt.length(), '\0');
      continue;
    }
    RegRecEnt r;
    r.codint = n;
    r.Codigo = QString::fromUtf8(e.codigo);
    r.Nome = QString::fromUtf8(e.nome);
    r.Morada1 = QString::fromUtf8(e.morada1);
    r.Morada2 = QString::fromUtf8(e.morada2);
    r.Localidade = QString::fromUtf8(e.localidade);
    r.Tipo = 1;
    r.Activo = e.activo;
    out += kRegRecEnt.encode(r);
  }
  return out;
}

struct Imo {
  qint32 numero;
  const char* descricao;
  const char* data;
  float estado = EstadoActivo;
};

// "IMBBas.db_": each asset at the record of its number, blank records between.
QByteArray imoveis(std::initializer_list<Imo> imos) {
  QByteArray out;
  for (const Imo& i : imos) {
    RegImovel r;
    r.Numero = i.numero;
    r.Descricao = QString::fromUtf8(i.descricao);
    r.DataAquisicao = QString::fromLatin1(i.data);
    r.Duracao = 10;
    r.Valor = 100;
    r.Estado = i.estado;
    const qsizetype em = qsizetype(i.numero - 1) * kRegImovel.length();
    if (out.size() < em) out += QByteArray(em - out.size(), '\0');
    out += kRegImovel.encode(r);
  }
  return out;
}

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

int linhaDe(const plat::Grelha* g, int c, const QString& texto) {
  for (int r = 1; r < g->Rows(); ++r)
    if (g->TextMatrix(r, c) == texto) return r;
  return 0;
}

// Moves the row whose name (column 1) is `nome` out of `g` by a double click.
void escolher(SelecaoEtiquetas& w, plat::Grelha* g, const char* nome) {
  const int r = linhaDe(g, 1, QString::fromUtf8(nome));
  ASSERT_GT(r, 0) << nome;
  g->setRow(r);
  if (g == w.Grid1) w.Grid1_DblClick();
  else w.Grid2_DblClick();
}

void tecla(plat::Grelha* g, char c) { QTest::keyClick(g, c); }

// Six entities, one annulled and one never written between them; codes with leading
// zeros, a code of value 0, addresses whose order depends on case.
struct PastaEntidades {
  TempProgramFolder pasta;
  PastaEntidades() {
    pasta.write(QString::fromLatin1(kFicheiroEntidades),
                entidades({{"12", "Nuno", "rua b", "", "Porto"},
                           {"7", "Maria", "Rua C", "Apartado 3", "Braga"},
                           {"5", "Velho", "Rua A", "", "", 0},
                           {"", "", "", "", "", 0, false},
                           {"X9", "Ana", "Avenida", "", "Lisboa"},
                           {"1", "manuel", "Rua A", "Bloco 2", "Faro"},
                           {"30", "Marta", "Largo", "", "Évora"},
                           {"4", "Miguel", "Beco", "", "Aveiro"}}));
  }
};

// A stand-in print run that keeps what it was given and what the window showed.
struct Corrida {
  int vezes = 0;
  etiquetas::PedidoEtiquetas pedido;
  etiquetas::DestinoEtiquetas destino;
  int orientacao = 0;
  bool frame2Visivel = false, botoesActivos = true;
  std::function<void(SelecaoEtiquetas&)> durante;
  bool resultado = true;

  void ligar(SelecaoEtiquetas& w) {
    w.correrImpressao = [this, &w](const etiquetas::PedidoEtiquetas& p, const etiquetas::DestinoEtiquetas& d,
                                   const QDateTime&, const std::function<void(int)>& progresso) {
      ++vezes;
      pedido = p;
      destino = d;
      orientacao = impressao::OrientacaoImpressora();
      frame2Visivel = w.Frame2->isVisibleTo(&w);
      botoesActivos = w.Botao10->isEnabled() || w.Botao7->isEnabled() || w.Botao9->isEnabled() ||
                      w.Botao14->isEnabled() || w.Botao2->isEnabled();
      for (int i = 1; i <= int(p.numeros.size()); ++i) progresso(i);
      if (durante) durante(w);
      return resultado;
    };
  }
};

// The load lists the active entities by name (then address, town, number), skipping the
// annulled and the never-written records; the boxes, panels and hidden labels start as
// designed. "Repôr Tabelas" drops the selection and lists them again in file order.
TEST(SelecaoEtiquetas, LoadAndReloadOfTheEntities) {
  PastaEntidades p;
  MessageRecorder rec;
  SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
  EXPECT_EQ(w.objectName(), QStringLiteral("Trc39"));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Impressão de Etiquetas"));
  for (plat::Grelha* g : {w.Grid1, w.Grid2}) {
    EXPECT_EQ(g->Cols(), 6);
    EXPECT_EQ(coluna(g, 0).size() + 1, g->Rows());
    const QStringList cab{"Código", "Nome da Entidade", "Morada", "", "Localidade", "Codint"};
    const int larguras[] = {1000, 3700, 3400, 3400, 3000, 0};
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(g->TextMatrix(0, c), cab[c]);
      EXPECT_EQ(g->ColWidth(c), larguras[c]) << c;
    }
  }
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"Ana", "manuel", "Maria", "Marta", "Miguel", "Nuno"}));
  EXPECT_EQ(coluna(w.Grid1, 5), (QStringList{"5", "6", "2", "7", "8", "1"}));
  const int maria = linhaDe(w.Grid1, 1, QStringLiteral("Maria"));
  EXPECT_EQ(w.Grid1->TextMatrix(maria, 0), QStringLiteral("7"));
  EXPECT_EQ(w.Grid1->TextMatrix(maria, 2), QStringLiteral("Rua C"));
  EXPECT_EQ(w.Grid1->TextMatrix(maria, 3), QStringLiteral("Apartado 3"));
  EXPECT_EQ(w.Grid1->TextMatrix(maria, 4), QStringLiteral("Braga"));
  EXPECT_EQ(w.Grid1->Col(), 1);
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.Grid2->Col(), 0);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("1"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("1"));
  EXPECT_EQ(w.ANT->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.ANTK->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
  EXPECT_FALSE(w.Frame2->isVisibleTo(&w));
  ASSERT_EQ(w.ChBx1.size(), 4u);
  EXPECT_TRUE(w.ChBx1[0]->Pressed());
  for (int k = 1; k < 4; ++k) EXPECT_FALSE(w.ChBx1[size_t(k)]->Pressed());
  EXPECT_EQ(w.Txt2->toolTip(), QStringLiteral("Nº de Sócio + Enter"));
  EXPECT_EQ(w.Txt1->toolTip(), QStringLiteral("Digite Enter depois do Nº de Sócio para o Remover da Selecção"));

  escolher(w, w.Grid1, "Maria");
  escolher(w, w.Grid1, "Nuno");
  w.Botao14_Click();
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(coluna(w.Grid1, 5), (QStringList{"1", "2", "5", "6", "7", "8"}));
  EXPECT_TRUE(rec.texts().isEmpty());
}

// No entity file, or one without active entities: both grids hold their headers alone,
// "Imprimir" says to choose first, and Enter in a code box does nothing at all.
TEST(SelecaoEtiquetas, NoActiveEntity) {
  for (bool ficheiro : {false, true}) {
    SCOPED_TRACE(ficheiro);
    TempProgramFolder pasta;
    if (ficheiro) pasta.write(QString::fromLatin1(kFicheiroEntidades), entidades({{"1", "Velho", "", "", "", 0}}));
    MessageRecorder rec;
    SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_EQ(w.Grid2->Rows(), 1);
    QTest::keyClick(w.Txt2->Text1(), Qt::Key_Return);
    QTest::keyClick(w.Txt1->Text1(), Qt::Key_Return);
    EXPECT_TRUE(rec.texts().isEmpty());
    w.Botao2_Click();
    EXPECT_EQ(rec.texts(), QStringList{etiquetas::DefinicaoTrc39().semSeleccao});
    EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
  }
}

// The assets: the active ones by description, as "0000" codes, date texts, day serials and
// numbers; written-off assets never show, neither after the load nor after the reload,
// which sorts by description again.
TEST(SelecaoEtiquetas, LoadAndReloadOfTheAssets) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  pasta.write(QString::fromLatin1(kFicheiroImoveis), imoveis({{3, "Secretária", "12-03-2019"},
                                                               {7, "Armário", "05-01-2020"},
                                                               {9, "Computador", "01-02-2021", EstadoAbatido},
                                                               {12, "Cadeira", "12-03-2019"},
                                                               {12345, "Balcão", "31-12-2022"}}));
  SelecaoEtiquetas w(etiquetas::DefinicaoIMB32());
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Impressão de Etiquetas de Imóveis"));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Imóveis por Seleccionar"));
  EXPECT_EQ(w.Label3->text(), QStringLiteral("Imóveis Seleccionados"));
  EXPECT_EQ(w.Txt2->toolTip(), QStringLiteral("Nº do Imóvel + Enter"));
  EXPECT_EQ(w.Grid1->Cols(), 5);
  const QStringList cab{"Código", "Designação do Imóvel", "Data Aquisição", "Data", "Cod"};
  const int larguras[] = {1000, 3700, 2000, 0, 0};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(w.Grid1->TextMatrix(0, c), cab[c]);
    EXPECT_EQ(w.Grid1->ColWidth(c), larguras[c]);
  }
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"Armário", "Balcão", "Cadeira", "Secretária"}));
  EXPECT_EQ(coluna(w.Grid1, 0), (QStringList{"0007", "12345", "0012", "0003"}));
  EXPECT_EQ(coluna(w.Grid1, 2), (QStringList{"05-01-2020", "31-12-2022", "12-03-2019", "12-03-2019"}));
  EXPECT_EQ(coluna(w.Grid1, 3), (QStringList{"43835", "44926", "43536", "43536"}));
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"7", "12345", "12", "3"}));
  ASSERT_EQ(w.ChBx1.size(), 2u);
  EXPECT_EQ(w.ChBx1[1]->Caption(), QStringLiteral("Ordenar por Nome"));
  EXPECT_EQ(w.Frame4->geometriaTwips(), QRect(1200, 2280, 5895, 2655));
  EXPECT_EQ(w.Botao10->geometriaTwips(), QRect(240, 1920, 1695, 615));

  // Typed as 7 or 0007 the code finds asset 7; from the second one on the chosen are in
  // the order of their date texts, character by character.
  w.Txt2->setTexto(QStringLiteral("0007"));
  QTest::keyClick(w.Txt2->Text1(), Qt::Key_Return);
  w.Txt2->setTexto(QStringLiteral("3"));
  QTest::keyClick(w.Txt2->Text1(), Qt::Key_Return);
  EXPECT_EQ(coluna(w.Grid2, 0), (QStringList{"0007", "0003"}));
  w.Botao14_Click();
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"Armário", "Balcão", "Cadeira", "Secretária"}));
  EXPECT_TRUE(rec.texts().isEmpty());
}

// Double click and Enter move the current row. The first row into an empty grid is not
// sorted; from the second on, the receiving grid is in first-address-line order with case
// distinct ("Rua C" before "rua b"); moving a grid's only row leaves its header alone.
TEST(SelecaoEtiquetas, MovingRows) {
  PastaEntidades p;
  MessageRecorder rec;
  SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
  escolher(w, w.Grid1, "Nuno");
  EXPECT_EQ(coluna(w.Grid2, 1), QStringList{"Nuno"});
  EXPECT_EQ(w.Grid2->Col(), 0);  // no sort ran
  EXPECT_EQ(w.Grid1->Rows(), 6);
  // Enter in the grid moves its current row, as the double click does.
  w.Grid1->setRow(linhaDe(w.Grid1, 1, QStringLiteral("Maria")));
  QTest::keyClick(w.Grid1, Qt::Key_Return);
  EXPECT_EQ(coluna(w.Grid2, 1), (QStringList{"Maria", "Nuno"}));
  EXPECT_EQ(w.Grid2->Col(), 2);
  EXPECT_EQ(w.ANTK->caption(), QStringLiteral("13"));
  escolher(w, w.Grid1, "Ana");
  EXPECT_EQ(coluna(w.Grid2, 2), (QStringList{"Avenida", "Rua C", "rua b"}));
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"manuel", "Marta", "Miguel"}));
  // Back up: Grid1 is then in address order too, no longer by name.
  escolher(w, w.Grid2, "Nuno");
  EXPECT_EQ(coluna(w.Grid1, 2), (QStringList{"Beco", "Largo", "Rua A", "rua b"}));
  escolher(w, w.Grid2, "Maria");
  escolher(w, w.Grid2, "Ana");
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.Grid1->Rows(), 7);
  // An empty grid moves nothing, nor does its header row.
  w.Grid2_DblClick();
  w.Grid1->setRow(0);
  w.Grid1_DblClick();
  EXPECT_EQ(w.Grid1->Rows(), 7);
  EXPECT_EQ(w.Grid2->Rows(), 1);
  // Entering a row puts its code into the box above the grid.
  w.Grid1->setRow(linhaDe(w.Grid1, 1, QStringLiteral("Marta")));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("30"));
  // The grid shows its current cell framed only while it has not the focus.
  QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
  QApplication::sendEvent(w.Grid1, &entra);
  EXPECT_EQ(w.Grid1->FocusRect(), 0);
  QApplication::sendEvent(w.Grid1, &sai);
  EXPECT_EQ(w.Grid1->FocusRect(), 1);
  EXPECT_TRUE(rec.texts().isEmpty());
}

// A code typed into a box and Enter moves the first row of equal value: 007 is 7, an
// empty box is 0 (the code "X9"), and the box starts at 1. A code not in the grid is told,
// by the box's own message, and the box's text stays, selected whole.
TEST(SelecaoEtiquetas, FindingByCode) {
  PastaEntidades p;
  const auto& d = etiquetas::DefinicaoTrc39();
  const struct {
    const char* caixa;
    const char* texto;
    const char* movida;    // the name moved; "" none
    const char* mensagem;  // "" none
  } casos[] = {
      {"Txt2", "1", "manuel", ""},       // the box's first text
      {"Txt2", "007", "Maria", ""},
      {"Txt2", "", "Ana", ""},           // no number: value 0
      {"Txt2", "007", "", "cima"},       // already chosen
      {"Txt2", "99", "", "cima"},
      {"Txt1", "12", "", "baixo"},       // not chosen
      {"Txt1", "7", "Maria", ""},
  };
  MessageRecorder rec;
  SelecaoEtiquetas w(d);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caixa) + " " + c.texto);
    rec.clear();
    const bool cima = QByteArray(c.caixa) == "Txt2";
    Txt* caixa = cima ? w.Txt2 : w.Txt1;
    plat::Grelha* de = cima ? w.Grid1 : w.Grid2;
    plat::Grelha* para = cima ? w.Grid2 : w.Grid1;
    caixa->setTexto(QString::fromLatin1(c.texto));
    const int antes = para->Rows();
    QTest::keyClick(caixa->Text1(), Qt::Key_Return);
    if (*c.movida) {
      EXPECT_EQ(para->Rows(), antes + 1);
      EXPECT_GT(linhaDe(para, 1, QString::fromUtf8(c.movida)), 0);
      EXPECT_EQ(linhaDe(de, 1, QString::fromUtf8(c.movida)), 0);
      EXPECT_TRUE(rec.texts().isEmpty());
    } else {
      EXPECT_EQ(para->Rows(), antes);
      EXPECT_EQ(rec.texts(), QStringList{QString(cima ? d.naoEncontrado : d.naoEncontradoBaixo)});
      EXPECT_EQ(caixa->Texto(), QString::fromLatin1(c.texto));
      EXPECT_EQ(caixa->SelStart(), 0);
      EXPECT_EQ(caixa->SelLength(), caixa->Texto().size());
    }
  }
  // Only Enter acts.
  rec.clear();
  w.Txt2->setTexto(QStringLiteral("12"));
  qint16 k = '5';
  w.Txt2_KeyPress(k);
  EXPECT_GT(linhaDe(w.Grid1, 1, QStringLiteral("Nuno")), 0);
  EXPECT_TRUE(rec.texts().isEmpty());
}

// The same key walks on through the rows whose text in the current column begins with it,
// upper or lower case, and stays on the last; another key (m is not M) starts again at
// row 1. The last key and row are shared by both grids.
TEST(SelecaoEtiquetas, TypeAhead) {
  PastaEntidades p;
  MessageRecorder rec;
  {
    SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
    // Ana, manuel, Maria, Marta, Miguel, Nuno
    const struct {
      char tecla;
      const char* nome;
    } passos[] = {{'M', "manuel"}, {'M', "Maria"}, {'M', "Marta"}, {'M', "Miguel"},
                  {'M', "Miguel"}, {'m', "manuel"}, {'m', "Maria"}, {'N', "Nuno"}};
    for (const auto& s : passos) {
      tecla(w.Grid1, s.tecla);
      EXPECT_EQ(w.Grid1->TextMatrix(w.Grid1->Row(), 1), QString::fromUtf8(s.nome)) << s.tecla;
      EXPECT_EQ(w.ANT->caption(), QString::number(w.Grid1->Row()));
      EXPECT_EQ(w.ANTK->caption(), QString::number(int(s.tecla)));
    }
  }
  {
    SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
    for (const char* n : {"manuel", "Maria", "Marta"}) escolher(w, w.Grid1, n);
    w.ChBx1_Click(1);  // Grid2 by name: manuel, Maria, Marta; its current column the name
    tecla(w.Grid1, 'M');  // Ana, Miguel, Nuno: row 2
    EXPECT_EQ(w.ANT->caption(), QStringLiteral("2"));
    tecla(w.Grid2, 'M');  // goes on after row 2
    EXPECT_EQ(w.Grid2->TextMatrix(w.Grid2->Row(), 1), QStringLiteral("Marta"));
  }
  EXPECT_TRUE(rec.texts().isEmpty());
}

// A click on a header sorts that grid from the clicked column to the key column; a click on
// a data row sorts nothing. A sort box unticks the others and sorts Grid2 from its column;
// "Imprimir" puts Grid2 back in code order, unticks the other boxes and leaves box 0 as it
// was; with Grid2 empty a box sorts nothing.
TEST(SelecaoEtiquetas, SortsByHeaderAndBoxes) {
  PastaEntidades p;
  MessageRecorder rec;
  SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
  w.resize(plat::twipsToPixels(SelecaoEtiquetas::kLargura), plat::twipsToPixels(SelecaoEtiquetas::kAltura));
  w.show();
  QApplication::processEvents();
  auto clicar = [](plat::Grelha* g, int linha, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(linha, col).center());
  };
  clicar(w.Grid1, 0, 4);  // the town
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"Aveiro", "Braga", "Évora", "Faro", "Lisboa", "Porto"}));
  EXPECT_EQ(w.Grid1->Col(), 4);
  clicar(w.Grid1, 2, 0);
  EXPECT_EQ(coluna(w.Grid1, 4), (QStringList{"Aveiro", "Braga", "Évora", "Faro", "Lisboa", "Porto"}));

  // With Grid2 empty the boxes only untick one another.
  QTest::mouseClick(w.ChBx1[2], Qt::LeftButton);
  EXPECT_TRUE(w.ChBx1[2]->Pressed());
  EXPECT_FALSE(w.ChBx1[0]->Pressed());
  EXPECT_EQ(w.Grid2->Rows(), 1);

  for (const char* n : {"Nuno", "Maria", "Ana", "manuel", "Miguel"}) escolher(w, w.Grid1, n);
  const struct {
    int caixa;
    QStringList nomes;
  } caixas[] = {
      {1, {"Ana", "manuel", "Maria", "Miguel", "Nuno"}},
      {2, {"Ana", "Miguel", "manuel", "Nuno", "Maria"}},  // address, case aside
      {3, {"Miguel", "Ana", "Nuno", "Maria", "manuel"}},  // second line (blank first), then town
      {0, {"manuel", "Miguel", "Maria", "Nuno", "Ana"}},  // codes as numbers, "X9" as text last
  };
  for (const auto& c : caixas) {
    SCOPED_TRACE(c.caixa);
    QTest::mouseClick(w.ChBx1[size_t(c.caixa)], Qt::LeftButton);
    EXPECT_EQ(coluna(w.Grid2, 1), c.nomes);
    EXPECT_EQ(w.Grid2->Col(), c.caixa);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.ChBx1[size_t(k)]->Pressed(), k == c.caixa) << k;
  }
  clicar(w.Grid2, 0, 1);
  EXPECT_EQ(coluna(w.Grid2, 1), (QStringList{"Ana", "manuel", "Maria", "Miguel", "Nuno"}));
  // Sorted, each row still stands for its own record: entering it gives the box its code,
  // whatever its cell says.
  w.Grid2->setTextMatrix(2, 0, QStringLiteral("99"));
  w.Txt1->setTexto(QString());
  w.Grid2->setRow(1);
  w.Grid2->setRow(2);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("1"));  // manuel
  w.Grid2->setTextMatrix(2, 0, QStringLiteral("1"));

  for (bool zeroMarcada : {false, true}) {
    SCOPED_TRACE(zeroMarcada);
    QTest::mouseClick(w.ChBx1[1], Qt::LeftButton);
    if (zeroMarcada) w.ChBx1[0]->setPressed(true);
    w.Frame4->hide();
    w.Botao2_Click();
    EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
    EXPECT_EQ(coluna(w.Grid2, 1), (QStringList{"manuel", "Miguel", "Maria", "Nuno", "Ana"}));
    EXPECT_EQ(w.ChBx1[0]->Pressed(), zeroMarcada);
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(w.ChBx1[size_t(k)]->Pressed());
  }
  w.Botao9_Click();
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
  EXPECT_TRUE(rec.texts().isEmpty());
}

// "Ver Antes" and "Imprimir" set the mode and run: the selection in the order shown, as
// record numbers (a row without a record gives 0, which the run skips), the progress
// panel shown and the panel's buttons off meanwhile. A print that went out hides the print
// panel; a preview leaves it up. Without a selection or a design file the run only says so.
TEST(SelecaoEtiquetas, PrintRunHandOff) {
  PastaEntidades p;
  MessageRecorder rec;
  SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
  Corrida c;
  c.ligar(w);
  w.Botao7_Click();
  EXPECT_EQ(rec.texts(), QStringList{etiquetas::DefinicaoTrc39().semSeleccao});
  rec.clear();
  for (const char* n : {"Nuno", "Maria", "Ana"}) escolher(w, w.Grid1, n);
  w.Botao2_Click();
  w.Botao10_Click();
  EXPECT_EQ(rec.texts(), QStringList{etiquetas::DefinicaoTrc39().semDesenho});
  EXPECT_EQ(c.vezes, 0);
  EXPECT_FALSE(w.Frame2->isVisibleTo(&w));

  p.pasta.write(QStringLiteral("EntEtiquetas.inf"), QByteArray(572, ' '));
  rec.clear();
  impressao::DefinirOrientacaoImpressora(2);
  w.Botao10_Click();
  EXPECT_EQ(c.vezes, 1);
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("0"));
  EXPECT_TRUE(c.destino.previsao);
  EXPECT_FALSE(c.destino.paisagem);
  EXPECT_EQ(c.destino.titulo, QStringLiteral("Impressão de Etiquetas"));
  EXPECT_EQ(c.pedido.ficheiroDesenho, QStringLiteral("EntEtiquetas.inf"));
  EXPECT_EQ(c.pedido.ligacao, &desenho::LigacaoEntidades());
  EXPECT_EQ(c.pedido.numeros, (std::vector<qint32>{2, 1, 5}));  // code order: 7, 12, X9
  EXPECT_EQ(c.orientacao, 1);  // labels are laid out for portrait paper
  EXPECT_TRUE(c.frame2Visivel);
  EXPECT_FALSE(c.botoesActivos);
  EXPECT_FALSE(w.Frame2->isVisibleTo(&w));
  EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao7->isEnabled());
  EXPECT_FALSE(w.FLS->Picture().isNull());

  // Each row's record is its own, whatever its cells say; a row key outside the load is
  // no record.
  w.Grid2->setTextMatrix(2, 5, QStringLiteral("x"));
  w.Grid2->setTextMatrix(1, 5, QStringLiteral("5"));
  w.Grid2->setRowData(3, 999);
  w.Botao7_Click();
  EXPECT_EQ(c.vezes, 2);
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("1"));
  EXPECT_FALSE(c.destino.previsao);
  EXPECT_EQ(c.pedido.numeros, (std::vector<qint32>{2, 1, 0}));
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));

  // A failed print (told by the run) leaves the panel for another try.
  c.resultado = false;
  w.Botao2_Click();
  w.Botao7_Click();
  EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
  EXPECT_TRUE(rec.texts().isEmpty());

  // The A4 sheets read their own file and say their own message.
  SelecaoEtiquetas a4(etiquetas::DefinicaoTrc392());
  Corrida c4;
  c4.ligar(a4);
  escolher(a4, a4.Grid1, "Ana");
  a4.Botao7_Click();
  EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Ainda não foi definido o modelo de impressão. Defina o modelo de "
                                                    "impressão e volte a tentar a impressão...")});
  p.pasta.write(QStringLiteral("EntFlha4.inf"), QByteArray(572, ' '));
  a4.Botao7_Click();
  EXPECT_EQ(c4.pedido.ficheiroDesenho, QStringLiteral("EntFlha4.inf"));
}

// While a run yields, the window stays live but cannot change what the run prints: a second
// run, row moves, sorts, "Repôr Tabelas" and the code boxes are refused; "Voltar" or a close
// waits for the end, then the window closes.
TEST(SelecaoEtiquetas, RunKeepsTheWindowStillAndDefersTheClose) {
  PastaEntidades p;
  MessageRecorder rec;
  p.pasta.write(QStringLiteral("EntEtiquetas.inf"), QByteArray(572, ' '));
  QPointer<SelecaoEtiquetas> w = etiquetas::AbrirTrc39();
  ASSERT_TRUE(w);
  Corrida c;
  c.ligar(*w);
  for (const char* n : {"Nuno", "Maria"}) escolher(*w, w->Grid1, n);
  const QStringList escolhidos = coluna(w->Grid2, 5);
  int dentro = 0;
  c.durante = [&](SelecaoEtiquetas& j) {
    ++dentro;
    j.Botao10_Click();
    j.Label1_Click();
    j.Grid2->setRow(1);
    j.Grid2_DblClick();
    j.Grid1->setRow(1);
    j.Grid1_DblClick();
    qint16 enter = 13;
    j.Grid2_KeyPress(enter);
    j.Txt2->setTexto(QStringLiteral("1"));
    j.Txt2_KeyPress(enter);
    QTest::mouseClick(j.ChBx1[1], Qt::LeftButton);
    j.Botao14_Click();
    j.Botao2_Click();
    j.Botao1_Click();
    EXPECT_FALSE(j.close());
    EXPECT_TRUE(j.isVisible());
  };
  w->Botao2_Click();
  w->Botao10_Click();
  EXPECT_EQ(dentro, 1);
  EXPECT_EQ(c.vezes, 1);
  ASSERT_TRUE(w);
  EXPECT_EQ(coluna(w->Grid2, 5), escolhidos);
  EXPECT_FALSE(w->ChBx1[1]->Pressed());
  EXPECT_EQ(w->Grid1->Rows(), 5);
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_TRUE(rec.texts().isEmpty());
}

// The designer button hands the designer its title, page-panel captions, heading and file.
TEST(SelecaoEtiquetas, DesignerSettings) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  const QStringList etiquetas{"Distãncia entre o Topo do Papel e a 1ª Etiqueta",
                              "Distãncia da Margem esquerda à 1ª Etiqueta",
                              "Distãncia entre Etiquetas na Vertical",
                              "Distãncia entre Etiquetaa na Horizontal",
                              "Nº de Etiquetas na Horizontal",
                              "Nº de Etiquetas na Vertical"};
  const QStringList impressoes{"Distãncia entre o Topo do Papel e a 1ª Impressão",
                               "Distãncia da Margem esquerda à 1ª Impressão",
                               "Distãncia entre Impressões na Vertical",
                               "Distãncia entre Impressões na Horizontal",
                               "Nº de Impressões na Horizontal",
                               "Nº de Impressões na Vertical"};
  const struct {
    const etiquetas::DefinicaoSelecao& d;
    const char* botao;
    const char* titulo;
    QStringList medidas;
    const char* ficheiro;
    const desenho::LigacaoEtiqueta& ligacao;
  } casos[] = {
      {etiquetas::DefinicaoTrc39(), "Definir Etiquetas", "Definir Etiquetas", etiquetas, "EntEtiquetas.inf",
       desenho::LigacaoEntidades()},
      {etiquetas::DefinicaoTrc392(), "Definir Mod. Impressão", "Definir Endereços em folha A-4", impressoes,
       "EntFlha4.inf", desenho::LigacaoEntidades()},
      {etiquetas::DefinicaoTrc391(), "Definir Impressão", "Definir Envelopes", {}, "TrcEenv1.inf",
       desenho::LigacaoEntidades()},
      {etiquetas::DefinicaoIMB32(), "Definir Etiquetas", "Definir Etiquetas", etiquetas, "ImbEtiquetas.inf",
       desenho::LigacaoImoveis()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.d.nome.toStdString());
    SelecaoEtiquetas w(c.d);
    EXPECT_EQ(w.Botao3->Caption(), QString::fromUtf8(c.botao));
    const AberturaEtiquetas a = w.aberturaDesenho();
    EXPECT_EQ(a.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(a.medidas, c.medidas);
    EXPECT_EQ(a.infMed, QStringLiteral("Medidas na Impressão "));
    EXPECT_EQ(a.ficheiro, QString::fromLatin1(c.ficheiro));
    EXPECT_EQ(&c.d.ligacao(), &c.ligacao);
    // The button opens that designer with those; the page-panel captions that are not
    // given stay the designer's own.
    w.Botao3_Click();
    auto* e = qobject_cast<EtqDesigner*>(JanelaAberta(c.ligacao.janela));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(&e->ligacao(), &c.ligacao);
    EXPECT_EQ(e->Lb6->Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(e->InfMed->Caption(), QStringLiteral("Medidas na Impressão "));
    EXPECT_EQ(e->OpFile->caption(), QString::fromLatin1(c.ficheiro));
    const QStringList medidas = c.medidas.isEmpty() ? QStringList{"Distância entre o topo do papel e a 1ª imagem"}
                                                    : c.medidas;
    EXPECT_EQ(e->Label20->text(), medidas[0]);
    if (!c.medidas.isEmpty()) {
      EXPECT_EQ(e->Label25->text(), medidas[5]);
    }
    if (!w.Opt.empty()) {
      // Another size while the designer is open points it at that size's file.
      w.Opt[3]->setChecked(true);
      w.Botao3_Click();
      EXPECT_EQ(JanelaAberta(c.ligacao.janela), e);
      EXPECT_EQ(e->OpFile->caption(), QStringLiteral("TrcEenv3.inf"));
    }
    DescarregarJanelas();
  }
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// The envelopes: each size its design file, read by the designer button and by the run;
// the printer turns to landscape at the load and at each run (before the selection test,
// so the message leaves it so), the preview prints across, and however the window closes
// the printer is back in portrait.
TEST(SelecaoEtiquetas, Envelopes) {
  PastaEntidades p;
  MessageRecorder rec;
  impressao::DefinirOrientacaoImpressora(1);
  QPointer<SelecaoEtiquetas> w = etiquetas::AbrirTrc391();
  ASSERT_TRUE(w);
  EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
  EXPECT_EQ(w->LB1->Caption(), QStringLiteral("Impressão de Envelopes"));
  EXPECT_EQ(w->Nimbreluro2->Caption(), QStringLiteral("Imprimir Envelopes"));
  ASSERT_TRUE(w->Frame3);
  EXPECT_EQ(w->Frame3->title(), QStringLiteral(" Mod. Envelope"));
  EXPECT_FALSE(w->Line1);
  EXPECT_FALSE(w->Line2);
  ASSERT_EQ(w->Opt.size(), 4u);
  EXPECT_TRUE(w->Opt[1]->isChecked());
  Corrida c;
  c.ligar(*w);

  // Portrait chosen in the printer dialog holds until the next run.
  impressao::DefinirDialogoImpressora([](QWidget*, const impressao::OfertaImpressora&) { return std::optional<impressao::EscolhaImpressora>(impressao::EscolhaImpressora{QString(), 1}); });
  w->Botao4_Click();
  impressao::DefinirDialogoImpressora({});
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  w->Botao7_Click();
  EXPECT_EQ(rec.texts(), QStringList{etiquetas::DefinicaoTrc391().semSeleccao});
  EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
  escolher(*w, w->Grid1, "Ana");

  const struct {
    int opcao;
    const char* legenda;
    const char* ficheiro;
  } tamanhos[] = {{2, "229 x 162mm", "TrcEenv2.inf"},
                  {0, "162 x 115mm", "TrcEenv0.inf"},
                  {1, "220 x 110mm", "TrcEenv1.inf"},
                  {3, "325 x 230mm", "TrcEenv3.inf"}};
  for (const auto& t : tamanhos) {
    SCOPED_TRACE(t.legenda);
    w->Opt[size_t(t.opcao)]->setChecked(true);
    EXPECT_EQ(w->Opt[size_t(t.opcao)]->text(), QString::fromLatin1(t.legenda));
    EXPECT_EQ(w->aberturaDesenho().ficheiro, QString::fromLatin1(t.ficheiro));
    // A size without its design says the labels' message and tries no other.
    rec.clear();
    w->Botao7_Click();
    EXPECT_EQ(rec.texts(), QStringList{etiquetas::DefinicaoTrc39().semDesenho});
    p.pasta.write(QString::fromLatin1(t.ficheiro), QByteArray(572, ' '));
    impressao::DefinirOrientacaoImpressora(1);  // as the printer dialog may leave it
    const int antes = c.vezes;
    w->Botao10_Click();
    EXPECT_EQ(c.vezes, antes + 1);
    EXPECT_EQ(c.pedido.ficheiroDesenho, QString::fromLatin1(t.ficheiro));
    EXPECT_EQ(c.orientacao, 2);
    EXPECT_TRUE(c.destino.paisagem);
  }

  // Closed other than by "Voltar", and by "Voltar".
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  w = etiquetas::AbrirTrc391();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Opt[1]->isChecked());
  EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
  w->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
}

// Laid out from the design places: a larger window widens the grids and moves the button
// column to the right edge and its lower buttons to the bottom, the panels share the extra
// height; the same size again changes nothing, and the panels stay centred.
TEST(SelecaoEtiquetas, ResizeFromTheDesignPlaces) {
  PastaEntidades p;
  MessageRecorder rec;
  SelecaoEtiquetas w(etiquetas::DefinicaoTrc39());
  w.setWindowState(Qt::WindowNoState);
  w.show();
  const int dx = 1500, dy = 900;
  for (int vez = 0; vez < 3; ++vez) {
    w.resize(plat::twipsToPixels(SelecaoEtiquetas::kLargura + dx + vez % 2 * 300),
             plat::twipsToPixels(SelecaoEtiquetas::kAltura + dy));
    if (vez % 2) continue;
    const int ex = plat::pixelsToTwips(w.width()) - SelecaoEtiquetas::kLargura;
    const int ey = plat::pixelsToTwips(w.height()) - SelecaoEtiquetas::kAltura;
    EXPECT_EQ(w.LB1->geometriaTwips(), QRect(120, 120, 9375 + ex, 495));
    EXPECT_EQ(w.LB3->geometriaTwips(), QRect(120, 3960 + ey / 2, 7335 + ex, 3135 + ey / 2));
    EXPECT_EQ(w.Frame1->geometriaTwips(), QRect(7560 + ex, 720, 1935, 6375 + ey));
    EXPECT_EQ(w.Botao1->geometriaTwips(), QRect(120, 5640 + ey, 1695, 615));
    EXPECT_EQ(w.Botao14->geometriaTwips(), QRect(120, 120, 1695, 615));
    EXPECT_EQ(w.Txt2->geometriaTwips(), QRect(6120 + ex, 120, 1095, 315));
    EXPECT_EQ(w.Grid2->geometry(), plat::twipsRect(120, 120, 6855 + ex, 2295 + ey / 2));
    EXPECT_EQ(w.Line1->y() + 1, plat::twipsToPixels(3360 + ey));
    EXPECT_NEAR(w.Frame4->x() * 2 + w.Frame4->width(), w.width(), 1);
    EXPECT_NEAR(w.Frame2->y() * 2 + w.Frame2->height(), w.height(), 1);
  }
}

// Trc39 on the demo data at its design size, with its print panel and progress panel: every
// text fits, the disabled buttons of a run look disabled.
TEST(SelecaoEtiquetas, LookOnTheDemoData) {
  plat::registerFontSubstitutions();
  TempProgramFolder pasta;
  MessageRecorder rec;
  dataset::Opcoes o;
  o.hoje = QDate(2024, 5, 20);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  const struct {
    const etiquetas::DefinicaoSelecao& d;
    const char* nome;
  } janelas[] = {{etiquetas::DefinicaoTrc39(), "Trc39"},
                 {etiquetas::DefinicaoTrc392(), "Trc392"},
                 {etiquetas::DefinicaoTrc391(), "Trc391"},
                 {etiquetas::DefinicaoIMB32(), "IMB32"}};
  for (const auto& j : janelas) {
    SCOPED_TRACE(j.nome);
    SelecaoEtiquetas w(j.d);
    w.setWindowState(Qt::WindowNoState);
    w.resize(plat::twipsToPixels(SelecaoEtiquetas::kLargura), plat::twipsToPixels(SelecaoEtiquetas::kAltura));
    w.show();
    ASSERT_GT(w.Grid1->Rows(), 2);
    w.Grid1->setRow(1);
    w.Grid1_DblClick();
    w.Grid1->setRow(1);
    w.Grid1_DblClick();
    OlharJanela(w, (std::string(j.nome) + ".png").c_str());
    w.Botao2_Click();
    ASSERT_TRUE(w.Frame4->isVisible());
    OlharJanela(w, (std::string(j.nome) + "_Frame4.png").c_str());
    Corrida c;
    c.ligar(w);
    c.durante = [&](SelecaoEtiquetas& x) {
      x.FLS->update();
      OlharJanela(x, (std::string(j.nome) + "_Frame2.png").c_str());
    };
    w.Botao10_Click();  // the demo data holds every design
    EXPECT_EQ(c.vezes, 1);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
  }
}

}  // namespace selecaoetiquetas_test
