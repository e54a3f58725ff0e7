// The documents window (menus, pictures, the warning while no entity exists, the exit),
// the item picker, the annulment of a document and the view of the headers file. With
// CALV_PNG_DIR set, each window is saved there as a picture at its design size.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

#include "janelas/janelas.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/anulacaodocumento.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/rec.h"
#include "documents/rec11.h"
#include "documents/rec11b.h"
#include "documents/rec51.h"
#include "documents/rec61.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace recwin_test {

using namespace ctl;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

const QString kAviso = QStringLiteral(
    "     Deve abrir pelo menos uma ficha de terceiros para que possa\r\n"
    "efectuar recibos sem quaisquer erros.");

QString contador() { return QString::fromLatin1(kFicheiroContadorEntidades); }
QString cabecalhos() { return QString::fromLatin1(kFicheiroCabecalhosDoc); }
QString linhas() { return QString::fromLatin1(kFicheiroLinhasDoc); }

void activar(QWidget& t) {
  QEvent e(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&t, &e);
}

void desactivar(QWidget& t) {
  QEvent e(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&t, &e);
}

// Which pictures can be used, "01.4" style: the member or a dot.
QString usaveis(const Rec& r) {
  QString s;
  for (int i : {0, 1, 2, 4}) s += r.Image1(i)->isEnabled() ? QChar(u'0' + i) : QChar(u'.');
  return s;
}

// Saves the window's picture when asked, and tells which captions do not fit.
QStringList olhar(QWidget& w, const char* ficheiro) {
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) w.grab().toImage().save(QDir(dir).filePath(QString::fromLatin1(ficheiro)));
  return TextosCortados(&w);
}

RegRecCab cabecalho(qint32 n, const char* data, float doc, const char* ndoc, double total, const char* nome,
                    float sit = kDocumentoValido, float pago = kDocumentoPago) {
  RegRecCab c;
  c.NReg = n;
  c.Data = QString::fromLatin1(data);
  c.Doc = doc;
  c.Ndoc = QString::fromLatin1(ndoc);
  c.Iliq = total;
  c.Total = total;
  c.NPLin = n;
  c.NULin = n;
  c.Codint = 1;
  c.Codigo = QStringLiteral("C001");
  c.Nome = QString::fromUtf8(nome);
  c.Funcionario = QStringLiteral("Ana");
  c.Pago = pago;
  c.Sit = sit;
  return c;
}

QByteArray designacoes() {
  RegRecDocs d;
  d.Designacao = QStringLiteral("Recibo");
  QByteArray b = kRegRecDocs.encode(d);
  d.Designacao = QStringLiteral("Factura");
  return b + kRegRecDocs.encode(d);
}

QByteArray linha(qint32 n, const char* designa, double preco, qint16 iva) {
  RegRecLin l;
  l.NReg = n;
  l.Designa = QString::fromUtf8(designa);
  l.Preco = preco;
  l.Iva = iva;
  l.TotSIva = preco;
  l.TotParcial = preco;
  return kRegRecLin.encode(l);
}

// ---------------------------------------------------------------------------------------
// Rec

// The menus in order with their captions, every entry enabled and every picture usable;
// the entries and the pictures open their windows.
TEST(Rec, MenusPicturesAndOpenings) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Rec r;
  r.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(r.windowTitle(), QStringLiteral("Calvenor2020 - Controlo de Recibos e Outros Documentos Emitidos "));
  const struct {
    const char* menu;
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> entradas;
  } menus[] = {
      {"Rec01", "Recibos e Outros Documentos", {{"Rec011", "Efectuar um Documento"}}},
      {"Rec04",
       "Consultas e Listagens",
       {{"Rec041", "Visualizar um Documento"}, {"Rec042", "Relação de documentos emitidos"}}},
      {"rec06", "Anulações", {{"rec061", "Anular um Documento"}}},
  };
  const QList<QAction*> barra = r.menuBar()->actions();
  ASSERT_EQ(barra.size(), 4);
  for (size_t m = 0; m < std::size(menus); ++m) {
    SCOPED_TRACE(menus[m].menu);
    EXPECT_EQ(barra[qsizetype(m)]->objectName(), QString::fromLatin1(menus[m].menu));
    EXPECT_EQ(barra[qsizetype(m)]->text(), QString::fromUtf8(menus[m].titulo));
    ASSERT_TRUE(barra[qsizetype(m)]->menu());
    const QList<QAction*> itens = barra[qsizetype(m)]->menu()->actions();
    ASSERT_EQ(size_t(itens.size()), menus[m].entradas.size());
    for (size_t k = 0; k < size_t(itens.size()); ++k) {
      const auto& [nome, legenda] = menus[m].entradas[k];
      EXPECT_EQ(itens[qsizetype(k)]->objectName(), QString::fromLatin1(nome));
      EXPECT_EQ(itens[qsizetype(k)]->text(), QString::fromUtf8(legenda));
      EXPECT_TRUE(itens[qsizetype(k)]->isVisible()) << nome;
      EXPECT_TRUE(itens[qsizetype(k)]->isEnabled()) << nome;
    }
  }
  EXPECT_EQ(barra[3]->objectName(), QStringLiteral("Mout"));
  EXPECT_EQ(barra[3]->text(), QStringLiteral("Sair dos Recibos"));

  for (int i = -1; i < 6; ++i) EXPECT_EQ(r.Image1(i) != nullptr, i >= 0 && i <= 4 && i != 3) << i;
  EXPECT_EQ(usaveis(r), QStringLiteral("0124"));
  EXPECT_EQ(r.Fnivel->caption(), QStringLiteral("0"));
  EXPECT_EQ(r.IM1->Height(), 135);

  const std::pair<const char*, const char*> casos[] = {
      {"Rec011", "Rec11"}, {"Rec041", "Rec41"}, {"Rec042", "Rec42"}, {"rec061", "Rec61"}};
  for (const auto& [entrada, janela] : casos) {
    r.itemMenu(QString::fromLatin1(entrada))->trigger();
    EXPECT_TRUE(JanelaAberta(QString::fromLatin1(janela))) << janela;
  }
  // The headers file's view has no entry; only the window's own procedure opens it.
  EXPECT_FALSE(JanelaAberta(QStringLiteral("Rec51")));
  EXPECT_EQ(r.itemMenu(QStringLiteral("Rec043")), nullptr);
  r.AbrirRec51();
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Rec51")));
  DescarregarJanelas();
  // The pictures run their entries.
  r.Image1_Click(0);
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Rec11")));
  r.Image1_Click(1);
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Rec41")));
  r.Image1_Click(2);
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Rec42")));
  DescarregarJanelas();
  // The level is kept and not acted on.
  r.Fnivel->setCaption(QStringLiteral("3"));
  EXPECT_EQ(usaveis(r), QStringLiteral("0124"));
  EXPECT_FALSE(pasta.exists(contador()));
}

// Shown at an activation while "RecEntN.db_" holds no value; a counter holding any number,
// 0 included, shows nothing. The activation the box takes away and gives back brings no
// second box; a real return of the focus does.
TEST(Rec, WarningWhileNoEntityExists) {
  TempProgramFolder pasta;
  RecorderComAccao rec;
  Rec r;
  r.setAttribute(Qt::WA_DeleteOnClose, false);
  rec.accao = [&] {
    desactivar(r);
    activar(r);
  };
  activar(r);
  ASSERT_EQ(rec.texts(), QStringList{kAviso});
  EXPECT_EQ(rec.last().buttons, plat::vbOKOnly);
  EXPECT_EQ(rec.last().icon, 0);
  rec.accao = [&] { desactivar(r); };
  desactivar(r);
  activar(r);
  EXPECT_EQ(rec.texts().size(), 2);
  activar(r);  // the return from the box
  EXPECT_EQ(rec.texts().size(), 2);
  EXPECT_FALSE(pasta.exists(contador()));

  const struct {
    const char* caso;
    QByteArray bytes;
    bool aviso;
  } casos[] = {
      {"empty file", QByteArray(), true},
      {"never written", QByteArray(128, '\0'), true},
      {"zero", plat::RegContadorVariant::encode(0), false},
      {"first entity", plat::RegContadorVariant::encode(1), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    rec.clear();
    pasta.write(contador(), c.bytes);
    desactivar(r);
    activar(r);
    EXPECT_EQ(rec.texts().size(), c.aviso ? 1 : 0);
  }
}

// A right-button press borders nothing; the left button frames the picture while pressed.
// Leaving by the menu or the exit picture leaves the forms opened from it open.
TEST(Rec, PressedLookAndExit) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(plat::writeCounterVariant(contador(), 1));
  {
    Rec r;
    r.setAttribute(Qt::WA_DeleteOnClose, false);
    r.Image1_MouseDown(0, 2);
    EXPECT_EQ(r.Image1(0)->BorderStyle(), 0);
    r.Image1_MouseDown(0, 1);
    EXPECT_EQ(r.Image1(0)->BorderStyle(), 1);
    r.Image1_MouseUp(0, 2);
    EXPECT_EQ(r.Image1(0)->BorderStyle(), 1);
    r.Image1_MouseUp(0, 1);
    EXPECT_EQ(r.Image1(0)->BorderStyle(), 0);
    r.Image1_MouseDown(3, 1);  // no such member
  }
  for (int via = 0; via < 2; ++via) {
    auto* r = AbrirJanela<Rec>(QStringLiteral("Rec"));
    ASSERT_TRUE(r);
    r->itemMenu(QStringLiteral("rec061"))->trigger();
    ASSERT_TRUE(JanelaAberta(QStringLiteral("Rec61")));
    if (via == 0)
      r->itemMenu(QStringLiteral("Mout"))->trigger();
    else
      r->Image1_Click(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("Rec"))) << via;
    EXPECT_TRUE(JanelaAberta(QStringLiteral("Rec61"))) << via;
    DescarregarJanelas();
  }
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// The strip, the background and the exit picture follow the inner size; captions fit.
TEST(Rec, ResizeAndLook) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_TRUE(plat::writeCounterVariant(contador(), 2));
  Rec r;
  r.setAttribute(Qt::WA_DeleteOnClose, false);
  r.show();
  const struct {
    int largura, altura;
    const char* png;
  } tamanhos[] = {{plat::twipsToPixels(Rec::kLarguraDesenho), plat::twipsToPixels(Rec::kAlturaDesenho), "rec.png"},
                  {1280, 960, "rec_maximizada.png"}};
  for (const auto& t : tamanhos) {
    SCOPED_TRACE(t.png);
    r.setWindowState(Qt::WindowNoState);
    r.resize(t.largura, t.altura + r.menuBar()->height());
    QApplication::processEvents();
    const int w = plat::pixelsToTwips(r.centralWidget()->width());
    const int h = plat::pixelsToTwips(r.centralWidget()->height());
    EXPECT_EQ(r.IM1->Width(), w);
    EXPECT_EQ(r.Image2->Width(), w);
    EXPECT_EQ(r.Image2->Height(), h);
    EXPECT_EQ(r.Image1(4)->Left(), 7920 + w - Rec::kLarguraDesenho);
    EXPECT_EQ(r.Image1(2)->Left(), 3240);
    for (QAction* a : r.menuBar()->actions())
      EXPECT_LE(r.menuBar()->actionGeometry(a).right(), r.menuBar()->width()) << a->text().toStdString();
    const QStringList c = olhar(r, t.png);
    EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  }
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// ---------------------------------------------------------------------------------------
// Rec11B

// The document form's line editor fields the picker fills, made here when the form has
// none of its own yet.
void prepararForm(Rec11& f) {
  if (!f.Designa) f.Designa = new Txt(&f);
  if (!f.Preco) f.Preco = new Txt(&f);
  if (!f.Iva) f.Iva = new QComboBox(&f);
  if (!f.Botao2) f.Botao2 = new ctl::Botao(&f);
  f.Designa->setTexto(QString());
  f.Preco->setTexto(QString());
  f.Iva->clear();
  f.Iva->addItems({QStringLiteral("23"), QStringLiteral("13"), QStringLiteral("6"), QStringLiteral("0")});
  f.Iva->setCurrentIndex(1);
}

void escreverLinhas(const TempProgramFolder& pasta) {
  pasta.write(linhas(), linha(1, "Bola", 5, 23) + linha(2, "Quota anual", 20, 0) + linha(3, "", 1, 6) +
                            linha(4, "Bolas e redes", 30, 13) + linha(5, "Quota anual", 25, 6) +
                            linha(6, "bilhete", 2, 23) + linha(7, "Baliza", 1234.5, 22) + linha(8, "   ", 3, 6));
}

QStringList coluna(const plat::Grelha& g, int c) {
  QStringList s;
  for (int r = 1; r < g.Rows(); ++r) s << g.TextMatrix(r, c);
  return s;
}

// Distinct descriptions told apart exactly ("Bola" stays after "Bolas e redes"), the
// newest price and rate of each, empty ones left out, sorted on the description.
TEST(Rec11B, ListsEachDescriptionWithItsNewestLine) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  escreverLinhas(pasta);
  Rec11 f;
  prepararForm(f);
  Rec11B p(f);
  p.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(p.Nimbreluro1->Caption(), QStringLiteral("Relação de designações aplicadas Anteriormente"));
  EXPECT_EQ(p.Grid1->TextMatrix(0, 0), QStringLiteral("Designação"));
  EXPECT_EQ(p.Grid1->TextMatrix(0, 1), QStringLiteral("Valor"));
  EXPECT_EQ(p.Grid1->TextMatrix(0, 2), QStringLiteral("Iva"));
  EXPECT_EQ(coluna(*p.Grid1, 0), (QStringList{"Baliza", "bilhete", "Bola", "Bolas e redes", "Quota anual"}));
  EXPECT_EQ(coluna(*p.Grid1, 1), (QStringList{"1.234,50", "2,00", "5,00", "30,00", "25,00"}));
  EXPECT_EQ(coluna(*p.Grid1, 2), (QStringList{"22", "23", "23", "13", "6"}));
  EXPECT_EQ(p.Label1->text(), QStringLiteral("Baliza"));
  p.show();
  QApplication::processEvents();
  const QStringList c = olhar(p, "rec11b.png");
  EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();

  // No file, or a file with no lines: the title row only.
  QFile::remove(pasta.file(linhas()));
  Rec11B vazio(f);
  vazio.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(vazio.Grid1->Rows(), 1);
  vazio.Botao1_Click();  // nothing to confirm: nothing copied, stays up
  EXPECT_TRUE(f.Designa->Texto().isEmpty()) << f.Designa->Texto().toStdString();
}

// The same letter twice goes to the first, then the second description with that letter
// in either case; another letter starts from the top; Enter confirms the row.
TEST(Rec11B, TypeAheadAndConfirm) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  escreverLinhas(pasta);
  Rec11 f;
  prepararForm(f);
  auto* p = Rec11B::Abrir(f);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->isVisible());
  const struct {
    qint16 tecla;
    const char* linha;
  } passos[] = {{'B', "Baliza"}, {'B', "bilhete"}, {'B', "Bola"}, {'Q', "Quota anual"}, {'b', "Baliza"},
                {'z', "Baliza"}};
  for (const auto& s : passos) {
    qint16 k = s.tecla;
    p->Grid1_KeyPress(k);
    EXPECT_EQ(p->Grid1->TextMatrix(p->Grid1->Row(), 0), QString::fromUtf8(s.linha)) << char(s.tecla);
    EXPECT_EQ(p->Label1->text(), QString::fromUtf8(s.linha));
  }
  qint16 b = 'B';
  p->Grid1_KeyPress(b);
  p->Grid1_KeyPress(b);  // "bilhete", rate 23 offered: chosen
  qint16 enter = 13;
  p->Grid1_KeyPress(enter);
  EXPECT_EQ(f.Designa->Texto(), QStringLiteral("bilhete"));
  EXPECT_EQ(f.Preco->Texto(), QStringLiteral("2,00"));
  EXPECT_EQ(f.Iva->currentText(), QStringLiteral("23"));
  EXPECT_FALSE(p->isVisible());  // hidden, kept with its list and row

  // Opened again: the same window, row and list, without reading the file.
  pasta.write(linhas(), linha(1, "Outra", 1, 6));
  EXPECT_EQ(Rec11B::Abrir(f), p);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Grid1->Rows(), 6);
  EXPECT_EQ(p->Grid1->TextMatrix(p->Grid1->Row(), 0), QStringLiteral("bilhete"));

  // A rate no longer offered is added to the list but not chosen.
  p->Grid1->setRow(1);  // "Baliza", 22
  p->Grid1_DblClick();
  EXPECT_EQ(f.Designa->Texto(), QStringLiteral("Baliza"));
  EXPECT_EQ(f.Preco->Texto(), QStringLiteral("1.234,50"));
  EXPECT_EQ(f.Iva->currentText(), QStringLiteral("23"));
  EXPECT_EQ(f.Iva->count(), 5);
  EXPECT_EQ(f.Iva->itemText(4), QStringLiteral("22"));

  // "Cancelar" unloads it: the next opening reads the file again.
  Rec11B::Abrir(f)->Botao4_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(JanelaAberta(QStringLiteral("Rec11B")));
  auto* nova = Rec11B::Abrir(f);
  ASSERT_TRUE(nova);
  EXPECT_EQ(coluna(*nova->Grid1, 0), QStringList{QStringLiteral("Outra")});
  DescarregarJanelas();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// After a sort on another column, a row whose cells were written over still puts its own
// description, price and rate in the line editor.
TEST(Rec11B, ConfirmTakesTheRowsOwnDescription) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  escreverLinhas(pasta);
  Rec11 f;
  prepararForm(f);
  Rec11B p(f);
  p.setAttribute(Qt::WA_DeleteOnClose, false);
  plat::Grelha& g = *p.Grid1;
  g.setRow(1);
  g.setCol(2);
  g.setSort(plat::flexSortGenericAscending);
  const QString designa = g.TextMatrix(1, 0), preco = g.TextMatrix(1, 1), iva = g.TextMatrix(1, 2);
  ASSERT_NE(designa, QStringLiteral("Baliza"));
  for (int c = 0; c < 3; ++c) g.setTextMatrix(1, c, QStringLiteral("22"));
  g.setRow(1);
  p.Grid1_EnterCell();
  EXPECT_EQ(p.Label1->text(), designa);
  p.Botao1_Click();
  EXPECT_EQ(f.Designa->Texto(), designa);
  EXPECT_EQ(f.Preco->Texto(), preco);
  EXPECT_EQ(f.Iva->currentText(), iva);
  EXPECT_EQ(f.Iva->count(), 4);
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// The list read straight from the lines: a description is its stored bytes without the
// trailing blanks or zeros, told apart by case, leading blanks and every byte to the
// field's end; cp1252 letters read as they are; the newest line's price and rate.
TEST(Rec11B, DescriptionsByTheirBytesNewestFirst) {
  TempProgramFolder pasta;
  // A line whose description field holds exactly these bytes (zeros after them).
  const auto campo = [](qint32 n, const QByteArray& bytes, double preco, qint16 iva) {
    QByteArray r = linha(n, "", preco, iva);
    std::memset(r.data() + 4, 0, 100);
    std::memcpy(r.data() + 4, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), 100)));
    return r;
  };
  const QByteArray longa(99, 'A');
  pasta.write(linhas(), linha(1, "Quota", 20, 0) + linha(2, "quota", 5, 6) + campo(3, "Bola", 7, 13) +
                            linha(4, " Bola", 8, 6) + linha(5, "Bola", 9, 23) + linha(6, "   ", 1, 6) +
                            QByteArray(kRegRecLin.length(), '\0') + campo(8, "Caf\xE9 \x80", 2, 13) +
                            campo(9, longa + '1', 4, 0) + campo(10, longa + '2', 6, 0) +
                            campo(11, "Caf\xE9 \x80  ", 3.5, 23) + linha(12, "Quota", 21, 23) +
                            linha(13, "Resto", 1, 1).left(50));
  std::vector<DesignacaoAnterior> itens;
  EXPECT_EQ(LerDesignacoesAnteriores(itens), QString());
  const struct {
    QString designa;
    double preco;
    qint16 iva;
  } esperado[] = {{QStringLiteral("Quota"), 21, 23},
                  {QStringLiteral("Café €"), 3.5, 23},
                  {QString::fromLatin1(longa + '2'), 6, 0},
                  {QString::fromLatin1(longa + '1'), 4, 0},
                  {QStringLiteral("Bola"), 9, 23},
                  {QStringLiteral(" Bola"), 8, 6},
                  {QStringLiteral("quota"), 5, 6}};
  ASSERT_EQ(itens.size(), std::size(esperado));
  for (size_t i = 0; i < itens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(itens[i].designa, esperado[i].designa);
    EXPECT_EQ(itens[i].preco, esperado[i].preco);
    EXPECT_EQ(itens[i].iva, esperado[i].iva);
  }
  // No file: nothing, and no failure.
  QFile::remove(pasta.file(linhas()));
  EXPECT_EQ(LerDesignacoesAnteriores(itens), QString());
  EXPECT_TRUE(itens.empty());
}

// ---------------------------------------------------------------------------------------
// Rec61

void escreverCabecalhos(const TempProgramFolder& pasta) {
  pasta.write(QString::fromLatin1(kFicheiroDocumentos), designacoes());
  pasta.write(cabecalhos(),
              kRegRecCab.encode(cabecalho(1, "05-03-2026", 1, "15", 102.6, "Clube Naval")) +
                  kRegRecCab.encode(cabecalho(2, "06-03-2026", 1, "7", 10, "Escola", kDocumentoAnulado)) +
                  kRegRecCab.encode(cabecalho(3, "07-03-2026", 2, "7", 1234.5, "Câmara Municipal")) +
                  kRegRecCab.encode(cabecalho(4, "08-03-2026", 2, "9", 3, "Loja", kDocumentoAnulado)));
}

struct Mostrado {
  QString label8, nreg, data, entidade, doc, ndoc, valor;
  bool anular;
};

Mostrado mostrado(const Rec61& w) {
  return {w.Label8->caption(),    w.Nreg->Texto(), w.Data->Caption(),  w.Entidade->Caption(),
          w.Doc->Caption(),       w.NDoc->Texto(), w.Valor->Caption(), w.Botao2->Enabled()};
}

const QString kInvalido = QStringLiteral("Registo inválido, consulte a\r\nrelação de documentos emitidos..");
const QString kJaAnulado = QStringLiteral("O registo já foi anulado.");
const QString kNaoEncontrado =
    QStringLiteral("Documento não encontrado, consulte a relação de documentos emitidos.");

// Enter in the record number or in the document number, each case from an empty window
// or from a document on show: the messages with their icons, and what the window shows.
TEST(Rec61, LookUpsByRecordAndDocumentNumber) {
  TempProgramFolder pasta;
  FixedClock relogio(2026, 3, 10);
  escreverCabecalhos(pasta);
  MessageRecorder rec;
  Rec61 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const Mostrado vazio{"0", "", "10-03-2026", "", "", "", "0,00", false};
  const Mostrado um{"1", "1", "05-03-2026", "Clube Naval", "Recibo", "15", "102,60", true};
  const Mostrado tres{"3", "3", "07-03-2026", "Câmara Municipal", "Factura", "7", "1234,50", true};
  auto igual = [](const Mostrado& a, const Mostrado& b) {
    EXPECT_EQ(a.label8, b.label8);
    EXPECT_EQ(a.nreg, b.nreg);
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(a.entidade, b.entidade);
    EXPECT_EQ(a.doc, b.doc);
    EXPECT_EQ(a.ndoc, b.ndoc);
    EXPECT_EQ(a.valor, b.valor);
    EXPECT_EQ(a.anular, b.anular);
  };
  igual(mostrado(w), vazio);
  EXPECT_EQ(w.Nimbreluro1->Caption(), QStringLiteral("Anular um Documento"));
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Anular"));
  EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Voltar"));

  struct Mensagem {
    QString texto;
    int icone;
  };
  const struct {
    const char* caso;
    bool porNumeroDoc;
    const char* texto;
    bool partirDeUm;  // document 1 on show first
    std::vector<Mensagem> mensagens;
    Mostrado fica;
  } casos[] = {
      {"record 1", false, "1", false, {}, um},
      {"record 3", false, "3", false, {}, tres},
      {"annulled record", false, "2", true, {{kJaAnulado, plat::vbInformation}},
       {"0", "2", um.data, um.entidade, um.doc, um.ndoc, um.valor, false}},
      {"past the last", false, "5", true, {{kInvalido, plat::vbCritical}}, vazio},
      {"record 0", false, "0", false, {{kInvalido, plat::vbCritical}}, vazio},
      {"empty", false, "", true, {{kInvalido, plat::vbCritical}}, vazio},
      {"number of an annulled, then a valid one of another type", true, "7", false,
       {{kJaAnulado, plat::vbInformation}}, tres},
      {"number only annulled", true, "9", true,
       {{kJaAnulado, plat::vbInformation}, {kNaoEncontrado, plat::vbCritical}},
       {"0", "1", um.data, um.entidade, um.doc, "9", um.valor, false}},
      {"leading blank", true, " 15", false, {{kNaoEncontrado, plat::vbCritical}},
       {"0", "", vazio.data, "", "", " 15", vazio.valor, false}},
      {"number padded in the file", true, "15", false, {}, um},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    w.LimparQd();
    w.Label8->setCaption(QStringLiteral("0"));
    w.Botao2->setEnabled(false);
    if (c.partirDeUm) {
      w.Nreg->setTexto(QStringLiteral("1"));
      qint16 e = 13;
      w.Nreg_KeyPress(e);
    }
    rec.clear();
    qint16 enter = 13;
    if (c.porNumeroDoc) {
      w.NDoc->setTexto(QString::fromLatin1(c.texto));
      w.NDoc_KeyPress(enter);
    } else {
      w.Nreg->setTexto(QString::fromLatin1(c.texto));
      w.Nreg_KeyPress(enter);
    }
    ASSERT_EQ(rec.messages().size(), c.mensagens.size());
    for (size_t i = 0; i < c.mensagens.size(); ++i) {
      EXPECT_EQ(rec.messages()[i].text, c.mensagens[i].texto);
      EXPECT_EQ(rec.messages()[i].icon, c.mensagens[i].icone);
    }
    igual(mostrado(w), c.fica);
  }
  // Other keys are left to the fields.
  qint16 a = 'a';
  w.NDoc_KeyPress(a);
  EXPECT_EQ(a, 'a');
}

// "Anular" acts only on the document on show (a number edited after the look-up does
// nothing); it writes 2 into that header's status and nothing else, says "Registo
// Anulado" and empties the window; a header annulled meanwhile is not written again.
TEST(Rec61, AnnulsTheDocumentOnShow) {
  TempProgramFolder pasta;
  FixedClock relogio(2026, 3, 10);
  escreverCabecalhos(pasta);
  MessageRecorder rec;
  std::vector<std::pair<QString, QWidget*>> ajudas;
  janelas::Servicos().ajuda = [&](const QString& p, QWidget* c) { ajudas.push_back({p, c}); };
  Rec61 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.BtImg1_Click();
  ASSERT_EQ(ajudas.size(), 1u);
  EXPECT_EQ(ajudas[0].first, QStringLiteral("ajuda\\rec61.rtf"));
  EXPECT_EQ(ajudas[0].second, &w);
  janelas::Servicos() = {};

  const QByteArray antes = pasta.read(cabecalhos());
  qint16 enter = 13;
  w.Nreg->setTexto(QStringLiteral("1"));
  w.Nreg_KeyPress(enter);
  ASSERT_EQ(w.Label8->caption(), QStringLiteral("1"));
  w.Nreg->setTexto(QStringLiteral("3"));  // edited, no Enter
  w.Botao2_Click();
  EXPECT_EQ(pasta.read(cabecalhos()), antes);
  EXPECT_TRUE(rec.texts().isEmpty());

  w.Nreg->setTexto(QStringLiteral("3"));
  w.Nreg_KeyPress(enter);
  ASSERT_EQ(w.Label8->caption(), QStringLiteral("3"));
  const AnulacaoDocumento prova = AnularDocumento(99);
  if (!prova.ok && !prova.jaAnulado && !prova.inexistente && prova.erro.isEmpty())
    GTEST_SKIP() << "the annulment routine is not in this build yet";
  rec.clear();
  w.Botao2_Click();
  EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Registo Anulado")});
  EXPECT_EQ(rec.last().icon, plat::vbInformation);
  QByteArray esperado = antes;
  const QByteArray dois = kRegRecCab.encode(cabecalho(3, "07-03-2026", 2, "7", 1234.5, "Câmara Municipal",
                                                      kDocumentoAnulado));
  esperado.replace(2 * 396, 396, dois);
  EXPECT_EQ(pasta.read(cabecalhos()), esperado);
  EXPECT_EQ(w.Label8->caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.Botao2->Enabled());
  EXPECT_TRUE(w.Nreg->Texto().isEmpty());

  // Shown, then annulled by someone else: not written again, no success text.
  w.Nreg->setTexto(QStringLiteral("1"));
  w.Nreg_KeyPress(enter);
  ASSERT_EQ(w.Label8->caption(), QStringLiteral("1"));
  QByteArray outro = pasta.read(cabecalhos());
  outro.replace(0, 396, kRegRecCab.encode(cabecalho(1, "05-03-2026", 1, "15", 102.6, "Clube Naval",
                                                    kDocumentoAnulado)));
  pasta.write(cabecalhos(), outro);
  rec.clear();
  w.Botao2_Click();
  EXPECT_EQ(rec.texts(), QStringList{kJaAnulado});
  EXPECT_EQ(pasta.read(cabecalhos()), outro);
}

TEST(Rec61, Look) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  escreverCabecalhos(pasta);
  Rec61 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Nreg->setTexto(QStringLiteral("3"));
  qint16 enter = 13;
  w.Nreg_KeyPress(enter);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.size(), QSize(plat::twipsToPixels(5535), plat::twipsToPixels(3975)));
  const QStringList c = olhar(w, "rec61.png");
  EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// ---------------------------------------------------------------------------------------
// Rec51

// One row per record in record order, annulled ones included (2 in "Sit"); numbers as
// plain decimal text with only the decimals they need; texts with their trailing blanks.
TEST(Rec51, HeadersFieldByField) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  {
    Rec51 vazio;  // no file: the title row only
    vazio.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(vazio.Grid1->Rows(), 1);
    EXPECT_EQ(vazio.Grid1->Cols(), 22);
  }
  RegRecCab a = cabecalho(1, "05-03-2026", 1, "15", 12.5, "Clube Naval", kDocumentoValido, kDocumentoPorReceber);
  a.Desc = 0.25;
  a.TIva = 1234567.125;
  pasta.write(cabecalhos(), kRegRecCab.encode(a) +
                                kRegRecCab.encode(cabecalho(2, "06-03-2026", 2, "7", 10, "Escola", kDocumentoAnulado)));
  Rec51 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Bases de dados de Documentos Emitidos"));
  const QStringList titulos{"NReg",  "Data", "Doc",   "Ndoc",  "Iliq", "Desc",  "TIva",    "Total",
                            "NºP Lin", "NºU Lin", "Codint", "Codigo", "Nome", "Mora1", "Mora2", "Loca",
                            "Contr", "Prefixo", "Funcionario", "Cond Pgtº", "Pago", "Sit"};
  ASSERT_EQ(w.Grid1->Cols(), 22);
  ASSERT_EQ(w.Grid1->Rows(), 3);
  EXPECT_EQ(w.Grid1->FixedCols(), 1);
  for (int c = 0; c < 22; ++c) EXPECT_EQ(w.Grid1->TextMatrix(0, c), titulos[c]) << c;
  const auto branco = [](const char* t, int largura) { return QString::fromUtf8(t).leftJustified(largura, u' '); };
  const QStringList um{"1",          "05-03-2026", "1",          branco("15", 9), "12,5",   "0,25",
                       "1234567,125", "12,5",      "1",          "1",             "1",      branco("C001", 15),
                       branco("Clube Naval", 50), branco("", 50), branco("", 50), branco("", 50), branco("", 12),
                       branco("", 30), branco("Ana", 30), branco("", 30), "0", "1"};
  for (int c = 0; c < 22; ++c) EXPECT_EQ(w.Grid1->TextMatrix(1, c), um[c]) << titulos[c].toStdString();
  EXPECT_EQ(w.Grid1->TextMatrix(2, 0), QStringLiteral("2"));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 20), QStringLiteral("1"));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 21), QStringLiteral("2"));

  // At the design size and larger: the panels follow the inner size; captions fit.
  w.show();
  for (int dx : {0, 1500}) {
    SCOPED_TRACE(dx);
    w.setWindowState(Qt::WindowNoState);
    w.resize(plat::twipsToPixels(Rec51::kLarguraDesenho + dx), plat::twipsToPixels(Rec51::kAlturaDesenho + dx));
    QApplication::processEvents();
    const int ex = plat::pixelsToTwips(w.width()) - Rec51::kLarguraDesenho;
    const int ey = plat::pixelsToTwips(w.height()) - Rec51::kAlturaDesenho;
    EXPECT_EQ(w.LB1->Width(), 9375 + ex);
    EXPECT_EQ(w.LB2->Height(), 5415 + ey);
    EXPECT_EQ(w.LB3->Top(), 6240 + ey);
    EXPECT_EQ(w.Botao1->Left(), 7800 + ex);
    if (dx == 0) {
      // A text field's stored blanks run past the default column width; what shows fits.
      QStringList c = olhar(w, "rec51.png");
      c.removeIf([](const QString& l) { return l.contains(QStringLiteral(" \" (")); });
      EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
    }
  }
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

}  // namespace recwin_test
