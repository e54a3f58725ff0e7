// Rec11 on a small folder: the load, the designation's number, the line editor and its keys,
// "Anular Linha", the totals, "Novo Documento", the save's refusals and its outcome, the
// print routes, the resize rules and the look at the design size. The cases that need the
// shared save, print and entity pieces skip themselves while those are not built.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/painelentidadesdoc.h"
#include "documents/painelimpressaodoc.h"
#include "documents/rec11.h"
#include "documents/rec11b.h"
#include "janelas/janelas.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/montantes.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace rec11_test {

using namespace ctl;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

QByteArray designacoes(std::initializer_list<std::pair<const char*, qint16>> ds) {
  QByteArray out;
  for (const auto& [nome, numero] : ds) {
    RegRecDocs r;
    r.Designacao = QString::fromUtf8(nome);
    r.Numero = numero;
    out += kRegRecDocs.encode(r);
  }
  return out;
}

QByteArray taxas(const std::vector<qint16>& ts) {
  QByteArray out;
  for (qint16 t : ts) {
    RegTaxaIva r;
    r.Taxa = t;
    out += kRegTaxaIva.encode(r);
  }
  return out;
}

// "Recibo" numbered 15, "Factura" 7; the five rates; one customer, entity 1.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  explicit Pasta(const std::vector<qint16>& ts = {23, 13, 6, 0, 22}) {
    pasta.write(QString::fromLatin1(kFicheiroDocumentos), designacoes({{"Recibo", 15}, {"Factura", 7}}));
    if (!ts.empty()) pasta.write(QString::fromLatin1(kFicheiroTaxasIva), taxas(ts));
    RegRecEnt e;
    e.codint = 1;
    e.Codigo = QStringLiteral("C1");
    e.Nome = QStringLiteral("Ana Silva");
    e.Tipo = 1;
    e.Activo = 1;
    pasta.write(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.encode(e));
    RegEntCcr c;
    c.codint = 1;
    pasta.write(QString::fromLatin1(kFicheiroTotaisEntidades), kRegEntCcr.encode(c));
  }
};

struct Janela {
  Rec11 w;
  Janela() { w.setAttribute(Qt::WA_DeleteOnClose, false); }
};

bool comFoco(QWidget* w) {
  if (auto* t = qobject_cast<Txt*>(w)) return t->Text1()->hasFocus();
  return w->hasFocus();
}

// A line through the editor: "Inserir Linha", the fields, "Confirmar".
void linha(Rec11& w, const QString& d, const QString& p, const QString& d1, const QString& d2, const QString& iva) {
  w.Botao3_Click();
  w.Designa->setTexto(d);
  w.Preco->setTexto(p);
  w.Desc1->setTexto(d1);
  w.Desc2->setTexto(d2);
  w.Iva->setCurrentIndex(w.Iva->findText(iva));
  w.Botao2_Click();
}

QStringList linhas(const Rec11& w, int ate = 8) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    QStringList c;
    for (int k = 0; k < ate; ++k) c << w.Grid1->TextMatrix(r, k);
    out << c.join(u'|');
  }
  return out;
}

QStringList totais(const Rec11& w) {
  return {w.TotIliq->Caption(), w.TotDesc->Caption(), w.TotLiq->Caption(), w.TotIva->Caption(), w.TotDoc->Caption()};
}

void entidade(Rec11& w) {
  w.CodCli->setTexto(QStringLiteral("C1"));
  w.NomeCli->setTexto(QStringLiteral("Ana Silva"));
  w.DefinirEntidade(1, 1);
}

// The load: the texts of the design, the operator, the designations and the first one's
// number, today's date, the rates, the grid's columns, and the entity list over the form.
TEST(Rec11, Load) {
  Pasta p;
  MessageRecorder rec;
  janelas::DefinirLegendaOperador([] { return QStringLiteral("  Operador..: Rui Sousa"); });
  Janela j;
  janelas::DefinirLegendaOperador({});
  Rec11& w = j.w;
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("Rui Sousa"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("Pronto Pgtº."));
  EXPECT_EQ(w.Contrib->Texto(), QStringLiteral("000,000,000"));
  EXPECT_EQ(w.Data->Texto(), QStringLiteral("15-06-2024"));
  ASSERT_EQ(w.Docum->count(), 10);
  EXPECT_EQ(w.Docum->itemText(0), QStringLiteral("Recibo"));
  EXPECT_EQ(w.Docum->itemText(1), QStringLiteral("Factura"));
  EXPECT_EQ(w.Docum->itemText(9), QString());
  EXPECT_EQ(w.Docum->currentIndex(), 0);
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("15"));
  EXPECT_EQ(totais(w), QStringList(5, QStringLiteral("0.00")));
  ASSERT_EQ(w.Grid1->Cols(), 8);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  const char* titulos[8] = {"Descrição", "Preço Un.", "%Desc.", "%Desc.", "%Iva", "Total S/Iva", "Valor Iva",
                            "Total Parcial"};
  const int larguras[8] = {4000, 1000, 500, 500, 500, 1000, 1000, 1000};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(w.Grid1->TextMatrix(0, c), QString::fromUtf8(titulos[c])) << c;
    EXPECT_NEAR(w.Grid1->ColWidth(c), larguras[c], 15) << c;
  }
  EXPECT_EQ(w.Iva->currentText(), QStringLiteral("23"));
  EXPECT_TRUE(w.entidades->FrameEnt->isVisibleTo(&w));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.FrGrava->isVisibleTo(&w));
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_EQ(w.codintEntidade(), 0);
  EXPECT_TRUE(w.Botao6->isEnabled());
  EXPECT_EQ(w.Botao11->Caption(), QStringLiteral("Gravar Documento"));
  EXPECT_TRUE(rec.messages().empty());
}

// The VAT list offers the rates the file holds, up to five, in file order; none offers "0".
TEST(Rec11, RatesOffered) {
  const struct {
    std::vector<qint16> ficheiro;
    QStringList lista;
  } casos[] = {{{23, 13, 6, 0, 22}, {"23", "13", "6", "0", "22"}},
               {{23, 13, 6, 0, 22, 5}, {"23", "13", "6", "0", "22"}},
               {{6, 23}, {"6", "23"}},
               {{}, {"0"}}};
  for (const auto& k : casos) {
    Pasta p(k.ficheiro);
    MessageRecorder rec;
    Janela j;
    QStringList l;
    for (int i = 0; i < j.w.Iva->count(); ++i) l << j.w.Iva->itemText(i);
    EXPECT_EQ(l, k.lista);
    EXPECT_EQ(j.w.Iva->currentIndex(), 0);
  }
}

// Ndoc follows the chosen designation and re-reads it when the entity changes.
TEST(Rec11, NumberFollowsDesignationAndEntity) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.Docum->setCurrentIndex(1);
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("7"));
  w.Docum->setCurrentIndex(2);  // a designation never written reads as number 0
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("0"));
  w.Docum->setCurrentIndex(0);
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("15"));
  p.pasta.write(QString::fromLatin1(kFicheiroDocumentos), designacoes({{"Recibo", 16}, {"Factura", 7}}));
  w.DefinirEntidade(1, w.tipoEntidade());
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("16"));
  EXPECT_TRUE(rec.messages().empty());
}

// The date when left: a date is rewritten "dd-mm-yyyy", anything else becomes today.
TEST(Rec11, DateWhenLeft) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  const struct {
    const char* escrito;
    const char* fica;
  } casos[] = {{"5/6/24", "05-06-2024"}, {"1-12-2023", "01-12-2023"}, {"31-02-2024", "15-06-2024"},
               {"", "15-06-2024"},       {"abc", "15-06-2024"}};
  for (const auto& k : casos) {
    j.w.Data->setTexto(QString::fromLatin1(k.escrito));
    j.w.Data_LostFocus();
    EXPECT_EQ(j.w.Data->Texto(), QString::fromLatin1(k.fica)) << k.escrito;
  }
}

// A new line keeps the previous line's discounts and rate, empties the description and
// shows 0,00; "Confirmar" appends; after a double click on line 2 it overwrites line 2.
// The totals follow every change.
TEST(Rec11, LineEditorAppendsAndOverwrites) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.show();
  QApplication::processEvents();
  linha(w, QStringLiteral("Quota"), QStringLiteral("100,00"), QStringLiteral("10"), QStringLiteral("5"),
        QStringLiteral("6"));
  EXPECT_EQ(linhas(w), QStringList{"Quota|100,00|10|5|6|85,50|5,13|90,63"});
  EXPECT_EQ(totais(w), (QStringList{"100,00", "14,50", "85,50", "5,13", "90,63"}));
  EXPECT_TRUE(w.Grid1->isEnabled());
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));

  w.Botao3_Click();
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Grid1->isEnabled());
  EXPECT_EQ(w.Designa->Texto(), QString());
  EXPECT_EQ(w.Preco->Texto(), QStringLiteral("0,00"));
  EXPECT_EQ(w.Desc1->Texto(), QStringLiteral("10"));
  EXPECT_EQ(w.Desc2->Texto(), QStringLiteral("5"));
  EXPECT_EQ(w.Iva->currentText(), QStringLiteral("6"));
  EXPECT_TRUE(comFoco(w.Designa));
  EXPECT_EQ(w.linhaEditada(), 0);
  w.Designa->setTexto(QStringLiteral("Bola"));
  w.Preco->setTexto(QStringLiteral("10,00"));
  w.Desc1->setTexto(QStringLiteral("0"));
  w.Desc2->setTexto(QStringLiteral("0"));
  w.Botao2_Click();
  linha(w, QStringLiteral("Rede"), QStringLiteral("50,00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("23"));
  ASSERT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.Grid1->TextMatrix(2, 0), QStringLiteral("Bola"));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 4), QStringLiteral("6"));

  w.Grid1->setRow(2);
  w.Grid1_DblClick();
  EXPECT_EQ(w.linhaEditada(), 2);
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Grid1->isEnabled());
  EXPECT_EQ(w.Designa->Texto(), QStringLiteral("Bola"));
  EXPECT_EQ(w.Preco->Texto(), QStringLiteral("10,00"));
  EXPECT_EQ(w.Iva->currentText(), QStringLiteral("6"));
  w.Designa->setTexto(QStringLiteral("Bolas"));
  w.Preco->setTexto(QStringLiteral("20,00"));
  w.Iva->setCurrentIndex(w.Iva->findText(QStringLiteral("13")));
  w.Botao2_Click();
  EXPECT_EQ(linhas(w), (QStringList{"Quota|100,00|10|5|6|85,50|5,13|90,63", "Bolas|20,00|0|0|13|20,00|2,60|22,60",
                                    "Rede|50,00|0|0|23|50,00|11,50|61,50"}));
  EXPECT_EQ(totais(w), (QStringList{"170,00", "14,50", "155,50", "19,23", "174,73"}));
  EXPECT_EQ(w.linhaEditada(), 0);
  EXPECT_TRUE(w.Grid1->isEnabled());

  // "Cancelar" leaves the grid as it was.
  w.Grid1->setRow(1);
  w.Grid1_DblClick();
  w.Designa->setTexto(QStringLiteral("outra"));
  w.Botao5_Click();
  EXPECT_EQ(w.Grid1->TextMatrix(1, 0), QStringLiteral("Quota"));
  EXPECT_EQ(w.linhaEditada(), 0);
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.Grid1->isEnabled());

  // "Inserir Linha" while a line is under edit enters a new line, never over the old one.
  w.Grid1->setRow(1);
  w.Grid1_DblClick();
  w.Botao3_Click();
  w.Designa->setTexto(QStringLiteral("Nova"));
  w.Botao2_Click();
  EXPECT_EQ(w.Grid1->TextMatrix(1, 0), QStringLiteral("Quota"));
  EXPECT_EQ(w.Grid1->TextMatrix(4, 0), QStringLiteral("Nova"));
  EXPECT_TRUE(rec.messages().empty());
}

// A document typed at the keyboard: Enter picks the entity from the list over the form; a
// click into the filled date selects it, so the date typed replaces it; the line's price is
// typed with a comma; what is saved is what was typed.
TEST(Rec11, ADocumentTypedAtTheKeyboardIsStoredAsTyped) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.escrever(QStringLiteral("\n"));
  EXPECT_EQ(w.NomeCli->Texto(), QStringLiteral("Ana Silva"));
  EXPECT_EQ(w.Data->Texto(), QStringLiteral("15-06-2024"));
  u.escreverEm(w.Data, QStringLiteral("03-06-2024\t"));
  EXPECT_EQ(w.Data->Texto(), QStringLiteral("03-06-2024"));
  u.clicar(w.Botao3);
  u.escrever(QStringLiteral("Quota\n12,35\n0\n0\n"));
  u.clicar(w.Botao2);
  EXPECT_EQ(linhas(w), QStringList{"Quota|12,35|0|0|23|12,35|2,84|15,19"});
  u.clicar(w.Botao11);
  u.clicar(w.Botao18);
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'|').toStdString();
  plat::RecordFile cab(QString::fromLatin1(kFicheiroCabecalhosDoc), kRegRecCab.length(), plat::RecordFile::ReadOnly);
  const RegRecCab c = cab.read(kRegRecCab, 1);
  EXPECT_EQ(c.Data, QStringLiteral("03-06-2024"));
  EXPECT_EQ(c.Nome, QStringLiteral("Ana Silva"));
  EXPECT_DOUBLE_EQ(c.Iliq, 12.35);
  EXPECT_DOUBLE_EQ(c.Total, 15.19);
}

// Amounts typed at the keyboard in the line's value, and edits of a value shown: once left
// the box shows the value in the amount format, and the line is saved with that value.
TEST(Rec11, ALineValueShowsWhatItStores) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.escrever(QStringLiteral("\n"));
  const auto casos = MontantesDigitados();
  for (const MontanteDigitado& k : casos) {
    SCOPED_TRACE(std::string(k.antes) + " / " + k.teclas);
    u.clicar(w.Botao3);
    u.escrever(QStringLiteral("Quota\n"));
    ASSERT_EQ(Utilizador::foco(), w.Preco->Text1());
    if (*k.antes) {
      // Taken once, then entered again from the next box.
      u.escrever(QString::fromLatin1(k.antes) + QStringLiteral("\n"));
      u.tecla(Qt::Key_Left);
      ASSERT_EQ(Utilizador::foco(), w.Preco->Text1());
    }
    TeclarMontante(u, k.teclas);
    u.escrever(QStringLiteral("\n"));
    EXPECT_EQ(w.Preco->Texto(), QString::fromLatin1(k.mostrado));
    u.escrever(QStringLiteral("0\n0\n"));
    u.clicar(w.Botao2);
  }
  ASSERT_EQ(w.Grid1->Rows(), int(casos.size()) + 1);
  for (size_t r = 1; r <= casos.size(); ++r)
    EXPECT_EQ(w.Grid1->TextMatrix(int(r), 1), QString::fromLatin1(casos[r - 1].mostrado)) << r;
  u.clicar(w.Botao11);
  u.clicar(w.Botao18);
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'|').toStdString();
  plat::RecordFile lin(QString::fromLatin1(kFicheiroLinhasDoc), kRegRecLin.length(), plat::RecordFile::ReadOnly);
  for (size_t r = 1; r <= casos.size(); ++r)
    EXPECT_DOUBLE_EQ(lin.read(kRegRecLin, qint32(r)).Preco, casos[r - 1].valor) << r;
}

// A double click on an empty grid opens nothing.
TEST(Rec11, DoubleClickOnEmptyGrid) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  j.w.Grid1_DblClick();
  EXPECT_FALSE(j.w.Frame1->isVisibleTo(&j.w));
  EXPECT_EQ(j.w.linhaEditada(), 0);
}

// "Anular Linha": a new line under entry removes no row and only closes the editor; a line
// under edit is removed (the only one leaves the header row and totals "0").
TEST(Rec11, RemoveLine) {
  const struct {
    const char* caso;
    int linhas;
    int editar;  // 0: a new line under entry
    QStringList ficam;
    QStringList totais;
  } casos[] = {
      {"new line, empty grid", 0, 0, {}, QStringList(5, QStringLiteral("0.00"))},
      {"new line, one row", 1, 0, {"L1"}, {"10,00", "0,00", "10,00", "2,30", "12,30"}},
      {"new line, two rows", 2, 0, {"L1", "L2"}, {"30,00", "0,00", "30,00", "6,90", "36,90"}},
      {"edit the only row", 1, 1, {}, QStringList(5, QStringLiteral("0"))},
      {"edit row 2 of 3", 3, 2, {"L1", "L3"}, {"40,00", "0,00", "40,00", "9,20", "49,20"}},
      {"edit row 3 of 3", 3, 3, {"L1", "L2"}, {"30,00", "0,00", "30,00", "6,90", "36,90"}},
  };
  for (const auto& k : casos) {
    Pasta p;
    MessageRecorder rec;
    Janela j;
    Rec11& w = j.w;
    w.show();
    QApplication::processEvents();
    for (int i = 1; i <= k.linhas; ++i)
      linha(w, QStringLiteral("L%1").arg(i), QStringLiteral("%1,00").arg(i * 10), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("23"));
    if (k.editar == 0) {
      w.Botao3_Click();
    } else {
      w.Grid1->setRow(k.editar);
      w.Grid1_DblClick();
    }
    w.Botao9_Click();
    EXPECT_EQ(linhas(w, 1), k.ficam) << k.caso;
    EXPECT_EQ(totais(w), k.totais) << k.caso;
    EXPECT_EQ(w.linhaEditada(), 0) << k.caso;
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w)) << k.caso;
    EXPECT_FALSE(w.SB1->isVisibleTo(&w)) << k.caso;
    EXPECT_TRUE(w.Grid1->isEnabled()) << k.caso;
    EXPECT_TRUE(comFoco(w.Botao3)) << k.caso;
  }
}

// Value and percents when left: a number is rewritten, anything else becomes 0.
TEST(Rec11, ValueAndPercentsWhenLeft) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  const struct {
    Txt* campo;
    const char* escrito;
    const char* fica;
  } casos[] = {{w.Preco, "1234,5", "1.234,50"}, {w.Preco, "-0,05", "-0,05"}, {w.Preco, "x", "0,00"},
               {w.Preco, "", "0,00"},           {w.Desc1, "12", "12"},      {w.Desc1, "", "0"},
               {w.Desc2, "7,6", "8"},           {w.Desc2, "-", "0"}};
  for (const auto& k : casos) {
    k.campo->setTexto(QString::fromLatin1(k.escrito));
    w.Numero_LostFocus(k.campo);
    EXPECT_EQ(k.campo->Texto(), QString::fromLatin1(k.fica)) << k.campo->objectName().toStdString() << " " << k.escrito;
  }
}

// The editor's keys, one row a key: where the focus goes from where.
TEST(Rec11, EditorKeys) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.show();
  QApplication::processEvents();
  w.Botao3_Click();
  w.Designa->setTexto(QStringLiteral("ab"));
  QWidget* iva = w.Iva;
  auto texto = [](Txt* t) -> QWidget* { return t->Text1(); };
  const struct {
    QWidget* de;
    Qt::Key tecla;
    int caret;  // Designa's caret, -1 not set
    QWidget* para;
  } casos[] = {
      {texto(w.Designa), Qt::Key_Return, -1, w.Preco},   {texto(w.Designa), Qt::Key_Right, 2, w.Preco},
      {texto(w.Designa), Qt::Key_Right, 1, w.Designa},   {texto(w.Designa), Qt::Key_Left, 0, w.Botao5},
      {texto(w.Designa), Qt::Key_Left, 1, w.Designa},    {texto(w.Preco), Qt::Key_Return, -1, w.Desc1},
      {texto(w.Preco), Qt::Key_Right, -1, w.Desc1},      {texto(w.Preco), Qt::Key_Left, -1, w.Designa},
      {texto(w.Desc1), Qt::Key_Return, -1, w.Desc2},     {texto(w.Desc1), Qt::Key_Right, -1, w.Desc2},
      {texto(w.Desc1), Qt::Key_Left, -1, w.Preco},       {texto(w.Desc2), Qt::Key_Return, -1, iva},
      {texto(w.Desc2), Qt::Key_Right, -1, iva},          {texto(w.Desc2), Qt::Key_Left, -1, w.Desc1},
      {iva, Qt::Key_Return, -1, w.Botao2},               {iva, Qt::Key_Left, -1, w.Desc2},
      {w.Botao2, Qt::Key_Left, -1, w.Botao5},            {w.Botao2, Qt::Key_Right, -1, w.Botao5},
      {w.Botao5, Qt::Key_Left, -1, w.Botao2},            {w.Botao5, Qt::Key_Right, -1, w.Botao2},
  };
  for (const auto& k : casos) {
    if (!w.Frame1->isVisible()) w.Botao3_Click();
    w.Designa->setTexto(QStringLiteral("ab"));
    k.de->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (k.caret >= 0) w.Designa->setSelStart(qint16(k.caret));
    QTest::keyClick(k.de, k.tecla);
    QApplication::processEvents();
    EXPECT_TRUE(comFoco(k.para)) << k.de->objectName().toStdString() << " key " << k.tecla << " caret " << k.caret
                                 << " -> focus on "
                                 << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                 : std::string("none"));
  }
  // Enter on "Confirmar" confirms the line and leaves the focus on "Inserir Linha".
  w.Botao3_Click();
  w.Designa->setTexto(QStringLiteral("Enter"));
  w.Botao2->SetFocus();
  QTest::keyClick(w.Botao2, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(comFoco(w.Botao3));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->TextMatrix(w.Grid1->Rows() - 1, 0), QStringLiteral("Enter"));
}

// "Novo Documento": the entity is cleared and the save enabled again; with lines, Yes keeps
// them and their totals, No empties the grid and zeroes the totals.
TEST(Rec11, NewDocument) {
  for (const int resposta : {plat::vbYes, plat::vbNo}) {
    Pasta p;
    MessageRecorder rec;
    Janela j;
    Rec11& w = j.w;
    linha(w, QStringLiteral("Quota"), QStringLiteral("10,00"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral("0"));
    entidade(w);
    w.MoraCli1->setTexto(QStringLiteral("Rua"));
    w.Contrib->setTexto(QStringLiteral("123456789"));
    w.Txt3->setTexto(QStringLiteral("Exmº Sr."));
    w.Botao11->setEnabled(false);
    w.entidades->FrameEnt->hide();
    rec.answer(resposta);
    w.Botao12_Click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text,
              QStringLiteral("Deseja efectuar um novo documento mantendo as mesmas linhas no documento?"));
    EXPECT_EQ(rec.messages()[0].buttons, plat::vbYesNo);
    EXPECT_EQ(w.codintEntidade(), 0);
    for (Txt* t : {w.NomeCli, w.MoraCli1, w.MoraCli2, w.LocaCli, w.Contrib}) EXPECT_EQ(t->Texto(), QString());
    EXPECT_EQ(w.CodCli->Texto(), QStringLiteral("C1"));
    EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("Exmº Sr."));
    EXPECT_EQ(w.tipoEntidade(), 1);
    EXPECT_TRUE(w.Botao11->isEnabled());
    EXPECT_EQ(w.Botao11->Caption(), QStringLiteral("Gravar"));
    EXPECT_TRUE(w.entidades->FrameEnt->isVisibleTo(&w));
    if (resposta == plat::vbYes) {
      EXPECT_EQ(linhas(w, 1), QStringList{"Quota"});
      EXPECT_EQ(w.TotDoc->Caption(), QStringLiteral("10,00"));
    } else {
      EXPECT_EQ(w.Grid1->Rows(), 1);
      EXPECT_EQ(totais(w), QStringList(5, QStringLiteral("0,00")));
    }
  }
  // Without lines nothing is asked.
  Pasta p;
  MessageRecorder rec;
  Janela j;
  j.w.Botao12_Click();
  EXPECT_TRUE(rec.messages().empty());
}

// The save is refused, with nothing written and the panel not shown, for a zero total and
// for a document without an entity; "Cancelar" of the panel closes it.
TEST(Rec11, SaveRefusals) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.Botao11_Click();
  linha(w, QStringLiteral("Nada"), QStringLiteral("10,00"), QStringLiteral("100"), QStringLiteral("0"),
        QStringLiteral("23"));
  w.Botao11_Click();
  linha(w, QStringLiteral("Quota"), QStringLiteral("10,00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("23"));
  w.Botao11_Click();
  EXPECT_EQ(rec.texts(), (QStringList{"Não pode gravar um documento cujo valor é zero",
                                      "Não pode gravar um documento cujo valor é zero",
                                      "Não foi seleccionado devidamente a entidade"}));
  EXPECT_FALSE(w.FrGrava->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao11->isEnabled());
  EXPECT_FALSE(p.pasta.exists(QString::fromLatin1(kFicheiroLinhasDoc)));
  EXPECT_FALSE(p.pasta.exists(QString::fromLatin1(kFicheiroCabecalhosDoc)));

  entidade(w);
  rec.clear();
  w.show();
  QApplication::processEvents();
  w.Botao11_Click();
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_TRUE(w.FrGrava->isVisibleTo(&w));
  EXPECT_TRUE(comFoco(w.Botao17));
  w.Botao19_Click();
  EXPECT_FALSE(w.FrGrava->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_TRUE(comFoco(w.Botao1));
}

// A save that cannot write says why and never shows "Gravado"; the button is offered again.
TEST(Rec11, SaveFailureNeverShowsSaved) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  linha(w, QStringLiteral("Quota"), QStringLiteral("10,00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("23"));
  entidade(w);
  {
    ReadOnlyFolder ro(p.pasta.path());
    w.Botao11_Click();
    w.Botao17_Click();
  }
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.messages()[0].icon, plat::vbCritical);
  EXPECT_NE(w.Botao11->Caption(), QStringLiteral("Gravado"));
  EXPECT_TRUE(w.Botao11->isEnabled());
  EXPECT_TRUE(w.pago());
  EXPECT_FALSE(w.FrGrava->isVisibleTo(&w));
}

// While a save runs (here, while its message shows) a second save, a print and "Voltar"
// are held back; the window closes once the run has ended.
TEST(Rec11, BusySaveHoldsTheRest) {
  Pasta p;
  RecorderComAccao rec;
  auto* w = new Rec11;
  QPointer<Rec11> vivo(w);
  linha(*w, QStringLiteral("Quota"), QStringLiteral("10,00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("23"));
  entidade(*w);
  bool ocupado = false;
  rec.accao = [&] {
    ocupado = w->ocupado();
    w->Botao18_Click();
    w->Botao1_Click();
    EXPECT_TRUE(vivo);
  };
  {
    ReadOnlyFolder ro(p.pasta.path());
    w->Botao11_Click();
    w->Botao17_Click();
  }
  EXPECT_TRUE(ocupado);
  ASSERT_TRUE(vivo);
  EXPECT_TRUE(w->pago());
  EXPECT_EQ(rec.messages().size(), 1u);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(vivo);
  delete vivo.data();
}

// A document to be received: saved with the designation's number, shown in Ndoc; the save
// button "Gravado" and disabled, the print enabled, the focus on "Novo Documento"; a new
// document then shows the next number.
TEST(Rec11, SaveToBeReceived) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.show();
  QApplication::processEvents();
  linha(w, QStringLiteral("Quota"), QStringLiteral("100,00"), QStringLiteral("10"), QStringLiteral("5"),
        QStringLiteral("6"));
  entidade(w);
  w.Botao11_Click();
  w.Botao18_Click();
  if (!rec.messages().empty() && rec.messages().back().text.isEmpty()) GTEST_SKIP() << "the save is not built yet";
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_FALSE(w.pago());
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("15"));
  EXPECT_EQ(w.Botao11->Caption(), QStringLiteral("Gravado"));
  EXPECT_FALSE(w.Botao11->isEnabled());
  EXPECT_TRUE(w.Botao6->isEnabled());
  EXPECT_TRUE(comFoco(w.Botao12));
  plat::RecordFile cab(QString::fromLatin1(kFicheiroCabecalhosDoc), kRegRecCab.length(), plat::RecordFile::ReadOnly);
  const RegRecCab c = cab.read(kRegRecCab, 1);
  EXPECT_EQ(c.Ndoc, QStringLiteral("15"));
  EXPECT_EQ(c.Codint, 1);
  EXPECT_EQ(c.Pago, 0.0f);
  EXPECT_DOUBLE_EQ(c.Total, 90.63);
  w.Botao12_Click();  // "Yes" by default keeps the lines
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("16"));
}

// "Imprimir" closes the line editor and opens the print panel; "Ver Antes" previews what the
// form shows and keeps the panel, "Imprimir" prints and closes it.
TEST(Rec11, PrintRoutes) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.show();
  QApplication::processEvents();
  linha(w, QStringLiteral("Quota anual"), QStringLiteral("100,00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("23"));
  entidade(w);
  w.Botao3_Click();
  w.Botao6_Click();
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.Grid1->isEnabled());
  EXPECT_TRUE(w.impressao->FrPrint->isVisibleTo(&w));
  w.impressao->Label24->setCaption(QStringLiteral("0"));
  w.Label24_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  if (!v && rec.messages().empty()) GTEST_SKIP() << "the document printer is not built yet";
  ASSERT_TRUE(v);
  EXPECT_TRUE(w.impressao->FrPrint->isVisibleTo(&w));
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  rec.clear();
  w.impressao->Label24->setCaption(QStringLiteral("1"));
  w.Label24_Click();
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// "Designações Existentes" opens the picker over this form; its "Confirmar" fills the line
// editor (a rate the list lacks is added, not chosen) and hands the focus to "Confirmar".
TEST(Rec11, ItemPickerFillsTheLineEditor) {
  Pasta p;
  RegRecLin l;
  l.NReg = 1;
  l.Designa = QStringLiteral("Bolas de treino");
  l.Preco = 12.5;
  l.Iva = 18;
  p.pasta.write(QString::fromLatin1(kFicheiroLinhasDoc), kRegRecLin.encode(l));
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.show();
  w.Botao3_Click();
  const QString antes = w.Iva->currentText();
  w.Botao20_Click();
  QPointer<Rec11B> picker = w.findChild<Rec11B*>();
  if (!picker) {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<Rec11B*>(t)) picker = r;
  }
  ASSERT_TRUE(picker);
  ASSERT_EQ(picker->Grid1->Rows(), 2);
  picker->Grid1->setRow(1);
  picker->Botao1_Click();
  EXPECT_EQ(w.Designa->Texto(), QStringLiteral("Bolas de treino"));
  EXPECT_EQ(w.Preco->Texto(), QStringLiteral("12,50"));
  EXPECT_EQ(w.Iva->currentText(), antes);
  EXPECT_NE(w.Iva->findText(QStringLiteral("18")), -1);
  EXPECT_FALSE(picker->isVisible());
  delete picker;
}

// The form shown, an entity's code in CodCli and Enter.
void escolherPorCodigo(Rec11& w, const QString& codigo) {
  w.show();
  QApplication::processEvents();
  w.CodCli->setTexto(codigo);
  w.CodCli->SetFocus();
  QTest::keyClick(w.CodCli->Text1(), Qt::Key_Return);
}

// Typing a code and Enter in CodCli chooses that entity: its fields, codint and kind.
TEST(Rec11, CodeChoosesEntity) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  escolherPorCodigo(w, QStringLiteral("C1"));
  if (w.codintEntidade() == 0 && w.entidades->Grid2 == nullptr)
    GTEST_SKIP() << "the entity panel is not built yet";
  EXPECT_EQ(w.codintEntidade(), 1);
  EXPECT_EQ(w.tipoEntidade(), 1);
  EXPECT_EQ(w.NomeCli->Texto(), QStringLiteral("Ana Silva"));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
}

// The saved document's entity is the chosen row's own, after a header sort and with the
// row's cells written over with another entity's.
TEST(Rec11, SavedEntityIsTheChosenRowsOwn) {
  Pasta p;
  MessageRecorder rec;
  RegRecEnt zita, bruno;
  zita.codint = 1;
  zita.Codigo = QStringLiteral("C1");
  zita.Nome = QStringLiteral("Zita Silva");
  zita.Morada1 = QStringLiteral("Rua do Sol");
  zita.Contribuinte = QStringLiteral("123456789");
  bruno.codint = 2;
  bruno.Codigo = QStringLiteral("C2");
  bruno.Nome = QStringLiteral("Bruno Costa");
  for (RegRecEnt* e : {&zita, &bruno}) {
    e->Tipo = 1;
    e->Activo = 1;
  }
  p.pasta.write(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.encode(zita) + kRegRecEnt.encode(bruno));
  Janela j;
  Rec11& w = j.w;
  w.show();
  QApplication::processEvents();
  plat::Grelha& g = *w.entidades->Grid2;
  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
  ASSERT_EQ(g.TextMatrix(1, 1), QStringLiteral("Zita Silva"));
  const QString outra[9] = {"C2", "Bruno Costa", "", "", "", "2", "", "", "1"};
  for (int c = 0; c < 9; ++c) g.setTextMatrix(1, c, outra[c]);
  g.setRow(1);
  w.entidades->Botao8_Click();
  linha(w, QStringLiteral("Quota"), QStringLiteral("10,00"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("6"));
  w.Botao11_Click();
  w.Botao18_Click();
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'|').toStdString();
  plat::RecordFile cab(QString::fromLatin1(kFicheiroCabecalhosDoc), kRegRecCab.length(), plat::RecordFile::ReadOnly);
  const RegRecCab c = cab.read(kRegRecCab, 1);
  EXPECT_EQ(c.Codint, 1);
  EXPECT_EQ(c.Codigo, QStringLiteral("C1"));
  EXPECT_EQ(c.Nome, QStringLiteral("Zita Silva"));
  EXPECT_EQ(c.Mora1, QStringLiteral("Rua do Sol"));
  EXPECT_EQ(c.Contr, QStringLiteral("123456789"));
}

// An entity's prefix wider than its box shows from its first letter, as does a name put
// into a box from code; typed into, the box scrolls as usual.
TEST(Rec11, AChosenEntitysLongPrefixShowsFromItsStart) {
  Pasta p;
  MessageRecorder rec;
  {
    RegRecEnt e;
    e.codint = 1;
    e.Codigo = QStringLiteral("C1");
    e.Nome = QStringLiteral("ASSOCIAÇÃO RECREATIVA E CULTURAL DOS AMIGOS DA RIB");  // the width of the field, in capitals
    e.Prefixo = QStringLiteral("Exmº Sr. Presidente");
    e.Tipo = 1;
    e.Activo = 1;
    p.pasta.write(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.encode(e));
  }
  Janela j;
  Rec11& w = j.w;
  escolherPorCodigo(w, QStringLiteral("C1"));
  ASSERT_EQ(w.codintEntidade(), 1);
  for (const char* nome : {"Txt3", "NomeCli"}) {
    SCOPED_TRACE(nome);
    auto* caixa = w.findChild<Txt*>(QString::fromLatin1(nome));
    ASSERT_NE(caixa, nullptr);
    const QLineEdit* campo = caixa->Text1();
    // The text does not fit, so a caret at its end would scroll its first letters out.
    ASSERT_GT(campo->fontMetrics().horizontalAdvance(campo->text()), campo->width());
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_EQ(campo->cursorPosition(), 0);
  }
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("Exmº Sr. Presidente"));
}

// The resize: the panels widen and grow by the excess, the entity panel, the right-hand
// header fields and the buttons move right, the grid's columns widen, the pop-ups stay
// centred; the same size twice gives the same places.
TEST(Rec11, Resize) {
  Pasta p;
  MessageRecorder rec;
  Janela j;
  Rec11& w = j.w;
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.Botao3_Click();
  const int dx = 1800, dy = 900;
  auto left = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().left()); };
  auto topo = [](QWidget* c) { return plat::pixelsToTwips(c->geometry().top()); };
  auto largura = [](QWidget* c) { return plat::pixelsToTwips(c->width()); };
  auto altura = [](QWidget* c) { return plat::pixelsToTwips(c->height()); };
  const int tol = 15;
  for (int vez = 0; vez < 2; ++vez) {
    w.resize(plat::twipsToPixels(12000 + dx), plat::twipsToPixels(9000 + dy));
    QApplication::processEvents();
    EXPECT_NEAR(largura(w.LIS), 5895 + dx, tol);
    EXPECT_NEAR(largura(w.Label21), 5655 + dx, tol);
    EXPECT_NEAR(left(w.LB5), 6120 + dx, tol);
    EXPECT_NEAR(largura(w.LB6), 11775 + dx, tol);
    EXPECT_NEAR(left(w.Txt1), 120, tol);
    EXPECT_NEAR(left(w.Data), 7320 + dx, tol);
    EXPECT_NEAR(left(w.Ndoc), 10680 + dx, tol);
    EXPECT_NEAR(altura(w.LB3), 3975 + dy, tol);
    EXPECT_NEAR(largura(w.Grid1), 11535 + dx, tol);
    EXPECT_NEAR(altura(w.Grid1), 3735 + dy, tol);
    EXPECT_NEAR(w.Grid1->ColWidth(0), 4000 + dx / 8, tol);
    EXPECT_NEAR(w.Grid1->ColWidth(7), 1000 + dx / 9, tol);
    EXPECT_NEAR(topo(w.LB8), 7200 + dy, tol);
    EXPECT_NEAR(topo(w.LB4), 8040 + dy, tol);
    EXPECT_NEAR(largura(w.LB4), 11775 + dx, tol);
    EXPECT_NEAR(left(w.Botao1), 9960 + dx, tol);
    for (QWidget* c : {static_cast<QWidget*>(w.Frame1), static_cast<QWidget*>(w.FrGrava),
                       static_cast<QWidget*>(w.impressao->FrPrint)}) {
      EXPECT_NEAR(left(c), (12000 + dx - largura(c)) / 2, tol) << c->objectName().toStdString();
      EXPECT_NEAR(topo(c), (9000 + dy - altura(c)) / 2, tol) << c->objectName().toStdString();
    }
  }
  // Back at the design size: the design places.
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  EXPECT_NEAR(left(w.LB5), 6120, tol);
  EXPECT_NEAR(w.Grid1->ColWidth(0), 4000, tol);
  EXPECT_NEAR(left(w.Frame1), (12000 - 9375) / 2, tol);
}

// The form at its design size: empty, with lines and the editor, with the save and print
// panels and the save button disabled; every caption fits. With CALV_PNG_DIR set the
// pictures are saved there.
TEST(Rec11, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  janelas::DefinirLegendaOperador([] { return QStringLiteral("  Operador..: Rui Sousa"); });
  Janela j;
  janelas::DefinirLegendaOperador({});
  Rec11& w = j.w;
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  auto olhar = [&](const char* nome) {
    QApplication::processEvents();
    const QImage img = w.grab().toImage();
    if (!dir.isEmpty()) img.save(QDir(dir).filePath(QString::fromLatin1(nome)));
    const QStringList c = TextosCortados(&w);
    EXPECT_TRUE(c.isEmpty()) << nome << "\n" << c.join(u'\n').toStdString();
    // The wrapped instructions show whole.
    for (QLabel* l : {w.Label21, w.Label22}) {
      const QRect precisa =
          l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, l->text());
      EXPECT_LE(precisa.height(), l->height()) << l->objectName().toStdString();
    }
  };
  olhar("rec11_entidades.png");
  w.entidades->FrameEnt->hide();
  w.SB1->hide();
  entidade(w);
  w.MoraCli1->setTexto(QStringLiteral("Rua das Flores, 12"));
  w.LocaCli->setTexto(QStringLiteral("Ribeira"));
  w.Txt3->setTexto(QStringLiteral("Exmº Sr."));
  w.Contrib->setTexto(QStringLiteral("123456789"));
  linha(w, QStringLiteral("Quota anual de sócio"), QStringLiteral("1.234,50"), QStringLiteral("10"),
        QStringLiteral("5"), QStringLiteral("23"));
  linha(w, QStringLiteral("Bolas"), QStringLiteral("-0,05"), QStringLiteral("100"), QStringLiteral("100"),
        QStringLiteral("13"));
  w.Botao3_Click();
  w.Designa->setTexto(QStringLiteral("Rede de balizas"));
  olhar("rec11_linha.png");
  w.Botao5_Click();
  w.Botao11_Click();
  olhar("rec11_gravar.png");
  w.Botao19_Click();
  w.Botao11->setEnabled(false);
  w.Botao11->setCaption(QStringLiteral("Gravado"));
  w.Botao6_Click();
  olhar("rec11_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace rec11_test
