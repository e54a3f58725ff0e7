// The label designer window on a temporary program folder: opened on the demo designs of
// both bindings, saved back unchanged, a save that fails, the layout on resize, the bulk
// replacements and the scaling, a header design applied to the card, the keys, the page
// panel, another design file, and its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "designers/etqdesigner.h"
#include "designers/ficheiroetiqueta.h"
#include "designers/superficie.h"
#include "designers/tests/registos.h"
#include "printing/impressao.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "tools/dataset/conjunto.h"

namespace etqdesigner_test {

using namespace desenho;

using namespace ctl;

using namespace terceiros;
using namespace calvtest;

struct Janela {
  TempProgramFolder pasta;
  MessageRecorder rec;
  std::unique_ptr<EtqDesigner> w;
  Superficie* s = nullptr;
  explicit Janela(const desenho::LigacaoEtiqueta& l = desenho::LigacaoEntidades()) {
    plat::registerFontSubstitutions();
    w = std::make_unique<EtqDesigner>(l);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(plat::twipsToPixels(EtqDesigner::kLarguraDesenho), plat::twipsToPixels(EtqDesigner::kAlturaDesenho));
    s = w->Picture2;
  }
  void abrir(const QString& ficheiro, const QByteArray& bytes) {
    pasta.write(ficheiro, bytes);
    w->OpFile->setCaption(QString());
    w->OpFile->setCaption(ficheiro);
  }
  QStringList legendas() const {
    QStringList out;
    for (int i = 0; i < s->NumCampos; ++i) out << s->XCampo(i)->Caption();
    return out;
  }
  QStringList tags() const {
    QStringList out;
    for (int i = 0; i < s->NumCampos; ++i) out << s->XCampo(i)->Tag;
    return out;
  }
};

QByteArray demo(const QString& nome) {
  for (const auto& f : dataset::ficheirosEtiquetas(dataset::modeloDe(dataset::Opcoes{QDate(2024, 3, 15), 0})))
    if (f.nome == nome) return f.dados;
  ADD_FAILURE() << "no demo design " << nome.toStdString();
  return {};
}

RegItemEtiqueta cartao(double altura, double largura) {
  RegItemEtiqueta r = registos::moldura(altura, largura);
  r.NcardH = 2;
  r.NcardV = 5;
  return r;
}

RegItemEtiqueta texto(const QString& t, const QString& tag, double left, double top, double largura = 2,
                      double altura = 0.5) {
  RegItemEtiqueta r = registos::texto(t, left, top, largura, altura, tag);
  r.Backcolor = 0x00FFFFFF;
  r.ForeColor = 0x00800000;
  return r;
}

using registos::foto;

QByteArray bytes(const std::vector<RegItemEtiqueta>& v) { return desenho::BytesDesenhoEtiqueta(v); }

// Both bindings through the opener, on their demo designs: the window of the binding, the
// captions the opener sets, the items, the card and page boxes; saved unchanged, the file
// keeps every byte. A second opening of the same binding finds the window and keeps the
// captions it does not set.
TEST(EtqDesigner, OpenerLoadsTheDemoDesignsOfBothBindings) {
  const struct {
    const desenho::LigacaoEtiqueta& l;
    const char* ficheiro;
    QStringList legendas;
    QStringList cartao;  // Txt1, Txt2, Txt6, Txt7, Txt8, Txt9, Txt10, Txt12
    int tipos, tamanhos;
  } casos[] = {
      {desenho::LigacaoEntidades(),
       "EntEtiquetas.inf",
       {"CD03", "CD04", "CD05", "CD07", "CD19"},
       {"3,8", "9,9", "1,55", "0,5", "0", "0,2", "2", "7"},
       20,
       152},
      {desenho::LigacaoImoveis(),
       "ImbEtiquetas.inf",
       {"CD02", "CD03", "CD12"},
       {"3,4", "6,6", "1,2", "0,5", "0", "0,2", "3", "8"},
       13,
       150},
  };
  const QStringList medidas{QStringLiteral("Distãncia entre o Topo do Papel e a 1ª Etiqueta"),
                            QStringLiteral("Distãncia da Margem esquerda à 1ª Etiqueta"),
                            QStringLiteral("Distãncia entre Etiquetas na Vertical"),
                            QStringLiteral("Distãncia entre Etiquetaa na Horizontal"),
                            QStringLiteral("Nº de Etiquetas na Horizontal"),
                            QStringLiteral("Nº de Etiquetas na Vertical")};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ficheiro);
    TempProgramFolder pasta;
    MessageRecorder rec;
    plat::registerFontSubstitutions();
    const QString nome = QString::fromLatin1(c.ficheiro);
    const QByteArray original = demo(nome);
    pasta.write(nome, original);
    EtqDesigner* e = AbrirEtqDesigner(
        c.l, {nome, QStringLiteral("Definir Etiquetas"), medidas, QStringLiteral("Medidas na Impressão ")});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->objectName(), c.l.janela);
    EXPECT_EQ(JanelaAberta(c.l.janela), e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->Lb6->Caption(), QStringLiteral("Definir Etiquetas"));
    const QLabel* legendas[] = {e->Label20, e->Label21, e->Label22, e->Label23, e->Label24, e->Label25};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(legendas[i]->text(), medidas[i]);
    EXPECT_EQ(e->InfMed->Caption(), QStringLiteral("Medidas na Impressão "));
    EXPECT_EQ(e->OpFile->caption(), nome);
    EXPECT_EQ(e->Combo1->count(), c.tipos);
    EXPECT_EQ(e->Combo1->itemText(0), QStringLiteral("Imagem do Ficheiro"));
    EXPECT_EQ(e->Combo2->count(), c.tamanhos);
    EXPECT_EQ(e->Combo2->currentText(), QStringLiteral("10"));

    Superficie* s = e->Picture2;
    ASSERT_EQ(s->NumCampos, c.legendas.size());
    EXPECT_EQ(s->Grid1->Rows(), c.legendas.size() + 1);
    for (int i = 0; i < s->NumCampos; ++i) {
      EXPECT_EQ(s->XCampo(i)->Caption(), c.legendas[i]);
      EXPECT_EQ(s->XCampo(i)->Tag, QString::number(c.legendas[i].mid(2).toInt()));
      EXPECT_FALSE(s->XCampo(i)->isHidden());
    }
    const Txt* caixas[] = {e->Txt1, e->Txt2, e->Txt6, e->Txt7, e->Txt8, e->Txt9, e->Txt10, e->Txt12};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(caixas[i]->Texto(), c.cartao[i]) << caixas[i]->objectName().toStdString();
    EXPECT_EQ(s->alturaTwips(), plat::roundToInt(plat::parseNumber(c.cartao[0]) * 567));
    EXPECT_FALSE(e->ChBx7->Pressed());

    e->Botao8_Click();
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(rec.texts()[0], QStringLiteral("O ficheiro ") + nome + QStringLiteral(" foi gravado com sucesso."));
    EXPECT_EQ(pasta.read(nome).toHex(), original.toHex());

    // Opened again by another caller: the same window, its own file and title, the page
    // captions of the first caller.
    pasta.write(QStringLiteral("TrcEenv0.inf"), demo(QStringLiteral("TrcEenv0.inf")));
    EXPECT_EQ(AbrirEtqDesigner(c.l, {QStringLiteral("TrcEenv0.inf"), QStringLiteral("Definir Envelopes"), {},
                                     QStringLiteral("Medidas na Impressão ")}),
              e);
    EXPECT_EQ(e->Lb6->Caption(), QStringLiteral("Definir Envelopes"));
    EXPECT_EQ(e->Label20->text(), medidas[0]);
    EXPECT_EQ(s->NumCampos, 8);
    EXPECT_EQ(e->Txt2->Texto(), QStringLiteral("16,2"));
    DescarregarJanelas();
  }
}

// A design file that does not exist: the window's own defaults, and no file made.
TEST(EtqDesigner, MissingDesignKeepsTheDefaults) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  EtqDesigner* e = AbrirEtqDesigner(desenho::LigacaoImoveis(), {QStringLiteral("ImbEtiquetas.inf"), {}, {}, {}});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->objectName(), QStringLiteral("ImbDef"));
  EXPECT_EQ(e->Lb6->Caption(), QStringLiteral("Definições"));
  EXPECT_EQ(e->InfMed->Caption(), QStringLiteral("Distância entre Impressões"));
  EXPECT_EQ(e->Label21->text(), QStringLiteral("Distância entre a margem esquerda e a 1ª imagem"));
  const QStringList esperado{"5,4", "8,6", "1,00", "1,00", "1,00", "1,00", "2", "5"};
  const Txt* caixas[] = {e->Txt1, e->Txt2, e->Txt6, e->Txt7, e->Txt8, e->Txt9, e->Txt10, e->Txt12};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(caixas[i]->Texto(), esperado[i]) << i;
  EXPECT_EQ(e->Picture2->larguraTwips(), 4876);
  EXPECT_EQ(e->HS1->maximum(), 49);
  EXPECT_EQ(e->VS1->maximum(), 31);
  EXPECT_EQ(e->Picture2->NumCampos, 0);
  EXPECT_TRUE(e->FRA1->isVisible());
  EXPECT_FALSE(e->FRA2->isVisible());
  EXPECT_FALSE(e->FRame2->isVisible());
  for (QWidget* oculto : {static_cast<QWidget*>(e->Botao13), static_cast<QWidget*>(e->Command1),
                          static_cast<QWidget*>(e->Command2)})
    EXPECT_TRUE(oculto->isHidden()) << oculto->objectName().toStdString();
  EXPECT_FALSE(pasta.exists(QStringLiteral("ImbEtiquetas.inf")));
  EXPECT_TRUE(rec.texts().isEmpty());
  DescarregarJanelas();
}

// A save that cannot be written keeps the old file and tells the file and the reason,
// never the success text.
TEST(EtqDesigner, FailedSaveKeepsTheOldFileAndTellsWhy) {
  Janela j;
  const QByteArray antes = demo(QStringLiteral("EntEtiquetas.inf"));
  j.abrir(QStringLiteral("EntEtiquetas.inf"), antes);
  j.w->Txt1->setTexto(QStringLiteral("4"));
  {
    ReadOnlyFolder so(j.pasta.path());
    j.w->Botao8_Click();
  }
  ASSERT_EQ(j.rec.texts().size(), 1);
  EXPECT_TRUE(j.rec.texts()[0].contains(QStringLiteral("EntEtiquetas.inf")));
  EXPECT_FALSE(j.rec.texts()[0].contains(QStringLiteral("sucesso")));
  EXPECT_EQ(j.rec.messages()[0].icon, plat::vbCritical);
  EXPECT_EQ(j.pasta.read(QStringLiteral("EntEtiquetas.inf")), antes);
}

// The card record from the boxes and the items as the surface holds them: a box that is
// no number writes 0; the counts are whole numbers. A card border and a picture file's
// name go with the card; "F1" pictures show the stock picture whatever file they name.
TEST(EtqDesigner, CardRecordAndPicturesRoundTrip) {
  Janela j;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(j.pasta.file(QStringLiteral("logo.bmp"))));
  RegItemEtiqueta med = cartao(4, 9);
  med.BorderStyle = -1;
  med.BorderColor = 255;
  med.ToolTipText = QStringLiteral("logo.bmp");
  med.top = 1.25;
  med.Left = 0.75;
  med.DistVert = 0.1;
  med.DistHor = 0.3;
  j.abrir(QStringLiteral("Etq.inf"), bytes({med, foto(QStringLiteral("F0"), QStringLiteral("logo.bmp"), 0, 0, 1, 1),
                                            foto(QStringLiteral("F1"), QStringLiteral("logo.bmp"), 1, 0, 1, 1),
                                            texto(QStringLiteral("Olá"), QStringLiteral("1"), 2, 0)}));
  ASSERT_EQ(j.s->NumFotos, 2);
  EXPECT_EQ(j.s->Foto(0)->Picture.imagem().pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(j.s->Foto(1)->Picture, j.w->Image2);
  EXPECT_TRUE(j.w->ChBx7->Pressed());
  EXPECT_EQ(j.w->Txt4->Backcolor(), 255u);
  EXPECT_EQ(j.w->Txt5->Texto(), QStringLiteral("logo.bmp"));
  EXPECT_FALSE(j.s->imagemFundo().isNull());
  EXPECT_EQ(j.w->Txt6->Texto(), QStringLiteral("1,25"));

  j.w->Txt8->setTexto(QStringLiteral("x"));
  j.w->Txt10->setTexto(QStringLiteral("3,6"));
  const desenho::DesenhoCartao d = j.w->desenhoActual();
  EXPECT_EQ(d.cartao.Tipo, QStringLiteral("MED"));
  EXPECT_DOUBLE_EQ(d.cartao.top, 1.25);
  EXPECT_DOUBLE_EQ(d.cartao.Left, 0.75);
  EXPECT_DOUBLE_EQ(d.cartao.DistVert, 0);
  EXPECT_DOUBLE_EQ(d.cartao.DistHor, 0.3);
  EXPECT_EQ(d.cartao.NcardH, 4);
  EXPECT_EQ(d.cartao.NcardV, 5);
  EXPECT_EQ(d.cartao.BorderStyle, -1);
  EXPECT_EQ(d.cartao.ToolTipText, QStringLiteral("logo.bmp"));
  ASSERT_EQ(d.itens.size(), 3u);
  EXPECT_EQ(d.itens[1].Tag, QStringLiteral("F1"));
  EXPECT_EQ(d.itens[2].Texto, QStringLiteral("Olá"));
  EXPECT_DOUBLE_EQ(d.grelha.altura, 4);
  EXPECT_DOUBLE_EQ(d.grelha.largura, 9);
  EXPECT_DOUBLE_EQ(d.grelha.topo, 1.25);
  EXPECT_DOUBLE_EQ(d.grelha.distHor, 0.3);
  EXPECT_EQ(d.grelha.porLinha, 4);
  EXPECT_EQ(d.grelha.porColuna, 5);
  j.w->Botao5_Click();  // the test page of the design as it stands, saved or not
}

// Every place comes from the design places and the current size: a resize to the same
// size after others gives the same layout, the design size the design places, and the
// page panel stays centred.
TEST(EtqDesigner, ResizePlacesFromTheDesignPlaces) {
  Janela j;
  j.w->show();
  QApplication::processEvents();
  const QWidget* controlos[] = {j.w->LB1, j.w->Botao1, j.w->LB2, j.w->VS1, j.w->HS1, j.w->LB5, j.w->Lb6,
                                j.w->FRA1, j.w->FRA2, j.w->fr1, j.w->Botao2, j.w->Botao3, j.w->FRame2, j.w->Botao5};
  auto lugares = [&] {
    std::vector<QRect> v;
    for (const QWidget* c : controlos) v.push_back(c->geometry());
    return v;
  };
  const std::vector<QRect> desenho = lugares();
  EXPECT_EQ(j.w->LB1->geometry(), plat::twipsRect(1920, 6480, 7695, 735));
  EXPECT_EQ(j.w->LB2->geometry(), plat::twipsRect(1920, 1560, 7695, 4935));
  EXPECT_EQ(j.w->VS1->geometry(), plat::twipsRect(9360, 1560, 255, 4935));
  EXPECT_EQ(j.w->Botao3->geometry(), plat::twipsRect(120, 6600, 1695, 495));
  j.w->resize(900, 700);
  QApplication::processEvents();
  const std::vector<QRect> grande = lugares();
  EXPECT_EQ(j.w->LB1->geometry(), desenho[0].adjusted(0, 220, 260, 220));
  EXPECT_EQ(j.w->Botao1->geometry(), desenho[1].translated(260, 0));
  EXPECT_EQ(j.w->Botao5->geometry(), desenho[13]);
  EXPECT_EQ(j.w->FRame2->geometry().center(), j.w->rect().center());
  j.w->resize(1200, 800);
  QApplication::processEvents();
  j.w->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(lugares(), grande);
  j.w->resize(600, 400);  // smaller: moved and shrunk by the shortfall
  QApplication::processEvents();
  EXPECT_EQ(j.w->LB2->geometry(), desenho[2].adjusted(0, 0, -40, -80));
  j.w->resize(plat::twipsToPixels(EtqDesigner::kLarguraDesenho), plat::twipsToPixels(EtqDesigner::kAlturaDesenho));
  QApplication::processEvents();
  const std::vector<QRect> outra = lugares();
  for (size_t i = 0; i < std::size(controlos); ++i) {
    if (controlos[i] == j.w->FRame2) continue;
    EXPECT_EQ(outra[i], desenho[i]) << controlos[i]->objectName().toStdString();
  }
  // "Definir Medidas" shows the page panel where the last resize centred it; its
  // "Voltar" hides it.
  j.w->Botao6_Click();
  EXPECT_TRUE(j.w->FRame2->isVisible());
  EXPECT_EQ(j.w->FRame2->geometry().center(), j.w->rect().center());
  j.w->Botao4_Click();
  EXPECT_FALSE(j.w->FRame2->isVisible());
}

// One text replaced on every text item: the whole caption in any case, hidden and deleted
// items too, the new text as typed (empty too); each item keeps its kind.
TEST(EtqDesigner, ReplacesATextOnEveryItem) {
  const struct {
    const char* nome;
    std::optional<QString> velho, novo;  // nullopt: the box cancelled
    int contados;
    QStringList depois;
  } casos[] = {
      {"nome for Nome", QStringLiteral("nome"), QStringLiteral("Sócio"), 3,
       {"Sócio", "Sócio", "O Nome do sócio", "CD04", "Sócio"}},
      {"emptied", QStringLiteral("NOME"), QStringLiteral(""), 3, {"", "", "O Nome do sócio", "CD04", ""}},
      {"a field code", QStringLiteral("cd04"), QStringLiteral("Nome"), 1,
       {"Nome", "NOME", "O Nome do sócio", "Nome", "nome"}},
      {"both cancelled", std::nullopt, std::nullopt, 0, {"Nome", "NOME", "O Nome do sócio", "CD04", "nome"}},
      {"first cancelled", std::nullopt, QStringLiteral("x"), 0, {"Nome", "NOME", "O Nome do sócio", "CD04", "nome"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Janela j;
    j.abrir(QStringLiteral("Etq.inf"),
            bytes({cartao(5, 9), texto(QStringLiteral("Nome"), QStringLiteral("1"), 0, 0),
                   texto(QStringLiteral("NOME"), QStringLiteral("0"), 0, 1),
                   texto(QStringLiteral("O Nome do sócio"), QStringLiteral("1"), 0, 2, 4),
                   texto(QStringLiteral("CD04"), QStringLiteral("4"), 0, 3),
                   texto(QStringLiteral("nome"), QStringLiteral("1"), 0, 4)}));
    // The last one deleted: hidden, without its row, still held.
    j.s->XCampo_Click(4);
    j.s->Botao3_Click();
    ASSERT_TRUE(j.s->XCampo(4)->isHidden());
    ASSERT_EQ(j.s->Grid1->Rows(), 5);
    j.w->Combo1->setCurrentIndex(0);  // the picture kind stamps no replaced text
    j.rec.clear();
    if (c.velho) j.rec.answerInput(*c.velho);
    else j.rec.answerCancel();
    if (c.novo) j.rec.answerInput(*c.novo);
    else j.rec.answerCancel();
    j.w->Botao10_Click();
    ASSERT_EQ(j.rec.messages().size(), 3u);
    const UiMessage& p1 = j.rec.messages()[0];
    EXPECT_EQ(p1.kind, UiMessage::Kind::Input);
    EXPECT_EQ(p1.text, QStringLiteral("Texto a Substituir?"));
    EXPECT_EQ(p1.title, QStringLiteral("Escreva o Texto a Substituir"));
    EXPECT_EQ(p1.defaultText, QStringLiteral("1"));
    const UiMessage& p2 = j.rec.messages()[1];
    EXPECT_EQ(p2.kind, UiMessage::Kind::Input);
    EXPECT_EQ(p2.text, QStringLiteral("Substituir:\n\n") + c.velho.value_or(QString()) + QStringLiteral("\n\nPor:"));
    EXPECT_EQ(p2.title, QStringLiteral("Substituir Texto Por:"));
    EXPECT_EQ(p2.defaultText, QString());
    EXPECT_EQ(j.rec.texts(), QStringList{QStringLiteral("Foram substituidos %1 textos").arg(c.contados)});
    EXPECT_EQ(j.legendas(), c.depois);
    EXPECT_EQ(j.tags(), (QStringList{"1", "0", "1", "4", "1"}));
  }
}

// A back or letter colour replaced on every text item; with both dialogs cancelled the
// dialog's own colour is put back on the items of that colour, and counted.
TEST(EtqDesigner, ReplacesAColourOnEveryItem) {
  Janela j;
  RegItemEtiqueta a = texto(QStringLiteral("A"), QStringLiteral("1"), 0, 0);
  RegItemEtiqueta b = texto(QStringLiteral("B"), QStringLiteral("1"), 0, 1);
  RegItemEtiqueta c = texto(QStringLiteral("C"), QStringLiteral("1"), 0, 2);
  a.Backcolor = 0x0000FF;
  b.Backcolor = 0x0000FF;
  c.ForeColor = 0x0000FF;
  j.abrir(QStringLiteral("Etq.inf"), bytes({cartao(5, 9), a, b, c}));
  j.rec.answer(plat::vbOK).answerColor(0x0000FF).answer(plat::vbOK).answerColor(0x00FF00);
  j.w->Botao11_Click();
  EXPECT_EQ(j.rec.texts(), (QStringList{QStringLiteral("Indique a cor a ser substituida."),
                                        QStringLiteral("Indique a cor a aplicar."),
                                        QStringLiteral("Foram substituidos 2 campos.")}));
  EXPECT_EQ(j.s->XCampo(0)->BackColor, 0x00FF00u);
  EXPECT_EQ(j.s->XCampo(1)->BackColor, 0x00FF00u);
  EXPECT_EQ(j.s->XCampo(2)->BackColor, 0xFFFFFFu);
  EXPECT_EQ(j.s->XCampo(2)->ForeColor, 0x0000FFu);
  // The dialog now holds green: cancelling both puts green back on the green letters.
  j.s->XCampo(0)->ForeColor = 0x00FF00;
  j.rec.clear();
  j.rec.answer(plat::vbOK).answerCancel().answer(plat::vbOK).answerCancel();
  j.w->Botao12_Click();
  ASSERT_EQ(j.rec.messages().size(), 5u);
  EXPECT_EQ(j.rec.messages()[1].defaultText.toUInt(nullptr, 16), 0x00FF00u);
  EXPECT_EQ(j.rec.texts().last(), QStringLiteral("Foram substituidos 1 campos."));
  EXPECT_EQ(j.s->XCampo(0)->ForeColor, 0x00FF00u);
  EXPECT_EQ(j.s->XCampo(2)->ForeColor, 0x0000FFu);
}

// "-" halves and "+" doubles every item, border and the surface; the card boxes keep the
// card, so a save after "-" stores the whole card with half items.
TEST(EtqDesigner, HalvesAndDoublesTheDesign) {
  Janela j;
  RegItemEtiqueta t = texto(QStringLiteral("Borda"), QStringLiteral("1"), 1, 2, 4, 1);
  t.BorderStyle = 1;
  j.abrir(QStringLiteral("Etq.inf"), bytes({cartao(5, 9), t, foto(QStringLiteral("F0"), {}, 5, 1, 2, 3)}));
  j.s->setImagemFundo(QImage(4, 4, QImage::Format_RGB32));
  const int largura = j.s->larguraTwips(), altura = j.s->alturaTwips();
  j.w->Command1_Click();
  ElementoTexto* x = j.s->XCampo(0);
  EXPECT_FLOAT_EQ(x->Left(), 0.5f);
  EXPECT_FLOAT_EQ(x->Top(), 1.0f);
  EXPECT_FLOAT_EQ(x->Width(), 2.0f);
  EXPECT_FLOAT_EQ(x->Height(), 0.5f);
  EXPECT_DOUBLE_EQ(x->Fonte.pointSizeF(), 5.0);
  EXPECT_FLOAT_EQ(j.s->SBorda(0)->Width(), 2.0f);
  EXPECT_FLOAT_EQ(j.s->Foto(0)->Height(), 1.5f);
  EXPECT_EQ(j.s->larguraTwips(), plat::roundToInt(largura * 0.5));
  EXPECT_TRUE(j.s->imagemFundo().isNull());
  EXPECT_EQ(j.w->Txt1->Texto(), QStringLiteral("5"));
  j.w->Botao8_Click();
  const std::vector<RegItemEtiqueta> gravado = desenho::LerDesenhoEtiqueta(QStringLiteral("Etq.inf"));
  ASSERT_EQ(gravado.size(), 3u);
  EXPECT_DOUBLE_EQ(gravado[0].Height, 5);
  EXPECT_DOUBLE_EQ(gravado[1].Width, 2);
  j.w->Command2_Click();
  EXPECT_FLOAT_EQ(x->Left(), 1.0f);
  EXPECT_FLOAT_EQ(x->Width(), 4.0f);
  EXPECT_DOUBLE_EQ(x->Fonte.pointSizeF(), 10.0);
  EXPECT_FLOAT_EQ(j.s->Foto(0)->Left(), 5.0f);
  EXPECT_FLOAT_EQ(j.s->SBorda(0)->Top(), 2.0f);
  EXPECT_NEAR(j.s->larguraTwips(), largura, 1);  // twips are whole
  EXPECT_NEAR(j.s->alturaTwips(), altura, 1);
}

// The header design "fer2004cab.imf" added in front of the card's items: places as the
// header has them, a text may pass the card by up to 0.1 cm, a picture not at all; its
// pictures become "F2", its texts keep their tags; its background becomes the card's.
// A missing file adds nothing and is not made.
TEST(EtqDesigner, AppliesTheHeaderDesign) {
  Janela j;
  j.abrir(QStringLiteral("Etq.inf"), bytes({cartao(5, 9), texto(QStringLiteral("Antes"), QStringLiteral("4"), 0, 0)}));
  j.w->Txt5->setTexto(QStringLiteral("velho.bmp"));
  j.w->Botao13_Click();
  EXPECT_EQ(j.s->NumCampos, 1);
  EXPECT_EQ(j.w->Txt5->Texto(), QStringLiteral("velho.bmp"));
  EXPECT_FALSE(j.pasta.exists(QStringLiteral("fer2004cab.imf")));

  impressao::RegItemCabecalho med;
  med.Tipo = QStringLiteral("MED");
  med.Height = 20;  // the header's frame does not count
  med.Width = 20;
  auto cab = [](const RegItemEtiqueta& r) {
    impressao::RegItemCabecalho c = r;
    return c;
  };
  const QString longo = QString(100, u'x');
  const std::vector<impressao::RegItemCabecalho> regs{
      med,
      cab(texto(QStringLiteral("Dentro"), QStringLiteral("0"), 0.123, 0.2, 3, 0.5)),
      cab(texto(QStringLiteral("Passa 0,05"), QStringLiteral("0"), 6.05, 1, 3, 0.5)),
      cab(texto(QStringLiteral("Passa 0,15"), QStringLiteral("0"), 6.15, 1, 3, 0.5)),
      cab(foto(QStringLiteral("F1"), QStringLiteral("logo.bmp"), 1, 1, 2, 2)),
      cab(foto(QStringLiteral("F1"), QStringLiteral("logo.bmp"), 7.05, 1, 2, 2)),
      cab(texto(longo, QStringLiteral("0"), 0, 4, 8.9, 0.5)),
  };
  QByteArray b;
  for (const impressao::RegItemCabecalho& r : regs) b += impressao::kRegItemCabecalho.encode(r);
  j.pasta.write(QStringLiteral("fer2004cab.imf"), b);
  j.w->Botao13_Click();
  EXPECT_EQ(j.w->Txt5->Texto(), QString());  // the header names no background
  ASSERT_EQ(j.s->NumCampos, 4);
  EXPECT_EQ(j.legendas(), (QStringList{"Antes", "Dentro", "Passa 0,05", longo}));
  EXPECT_EQ(j.tags(), (QStringList{"4", "0", "0", "0"}));
  EXPECT_FLOAT_EQ(j.s->XCampo(1)->Left(), 0.123f);  // not rounded
  ASSERT_EQ(j.s->NumFotos, 1);
  EXPECT_EQ(j.s->Foto(0)->Tag, QStringLiteral("F2"));
  QStringList lista;
  for (int r = 1; r < j.s->Grid1->Rows(); ++r)
    lista << j.s->Grid1->TextMatrix(r, 0) + u':' + j.s->Grid1->TextMatrix(r, 1) + u':' + j.s->Grid1->TextMatrix(r, 2);
  EXPECT_EQ(lista, (QStringList{"1:0:T", "2:1:T", "3:2:T", "4:0:F", "5:3:T"}));
  // Twice adds twice; the long text is saved whole.
  j.w->Botao13_Click();
  EXPECT_EQ(j.s->NumCampos, 7);
  EXPECT_EQ(j.s->NumFotos, 2);
  j.w->Botao8_Click();
  const std::vector<RegItemEtiqueta> gravado = desenho::LerDesenhoEtiqueta(QStringLiteral("Etq.inf"));
  ASSERT_EQ(gravado.size(), 10u);
  EXPECT_EQ(gravado[5].Texto, longo);
  EXPECT_EQ(gravado[4].Tag, QStringLiteral("F2"));
  EXPECT_EQ(j.rec.texts().size(), 1);
}

// Delete deletes the selected item from any box that has the focus; "Novo Projecto"
// empties the design and keeps the card; "Voltar" closes the window.
TEST(EtqDesigner, KeysNewDesignAndVoltar) {
  Janela j;
  j.abrir(QStringLiteral("Etq.inf"), bytes({cartao(4, 9), texto(QStringLiteral("A"), QStringLiteral("1"), 0, 0),
                                            texto(QStringLiteral("B"), QStringLiteral("1"), 0, 1)}));
  j.w->show();
  QApplication::processEvents();
  j.w->Txt6->SetFocus();
  QTest::keyClick(j.w->Txt6->Text1(), Qt::Key_Delete);  // nothing selected
  EXPECT_EQ(j.s->Grid1->Rows(), 3);
  j.s->XCampo_Click(1);
  j.w->Txt6->SetFocus();
  QTest::keyClick(j.w->Txt6->Text1(), Qt::Key_Delete);
  EXPECT_TRUE(j.s->XCampo(1)->isHidden());
  EXPECT_EQ(j.s->Grid1->Rows(), 2);
  // From the in-place editor too: the editor closes without writing the item back.
  j.s->XCampo_Click(0);
  j.s->Txt3->setTag(QStringLiteral("0"));
  j.s->Txt3->show();
  j.s->Txt3->setTexto(QStringLiteral("Ax"));
  j.s->Txt3->SetFocus();
  QTest::keyClick(j.s->Txt3->Text1(), Qt::Key_Delete);
  j.w->Txt6->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(j.s->Txt3->isHidden());
  EXPECT_TRUE(j.s->XCampo(0)->isHidden());
  EXPECT_EQ(j.s->XCampo(0)->Caption(), QStringLiteral("A"));
  EXPECT_EQ(j.s->Grid1->Rows(), 1);

  j.s->setImagemFundo(QImage(4, 4, QImage::Format_RGB32));
  j.w->Botao9_Click();
  EXPECT_EQ(j.s->Grid1->Rows(), 1);
  EXPECT_EQ(j.s->NumCampos, 0);
  EXPECT_TRUE(j.s->imagemFundo().isNull());
  EXPECT_EQ(j.w->Txt1->Texto(), QStringLiteral("4"));
  EXPECT_EQ(j.w->OpFile->caption(), QStringLiteral("Etq.inf"));
  j.w->Botao1_Click();
  EXPECT_FALSE(j.w->isVisible());
  EXPECT_TRUE(j.rec.texts().isEmpty());
}

// "Abrir Ficheiro": a chosen design is read and takes the next saves, the old file stays
// as it was; a name of no file keeps the design to be saved there; a cancel keeps all.
TEST(EtqDesigner, AbrirFicheiroSwitchesTheDesignFile) {
  Janela j;
  const QByteArray um = bytes({cartao(4, 9), texto(QStringLiteral("Um"), QStringLiteral("1"), 0, 0)});
  const QByteArray dois = bytes({cartao(3, 7), texto(QStringLiteral("Dois"), QStringLiteral("1"), 0, 0),
                                 texto(QStringLiteral("Três"), QStringLiteral("1"), 0, 1)});
  j.abrir(QStringLiteral("EntEtiquetas.inf"), um);
  j.pasta.write(QStringLiteral("Outro.inf"), dois);
  j.rec.answerCancel();
  j.w->Botao7_Click();
  EXPECT_EQ(j.rec.last().filter, QStringLiteral("*.inf"));
  EXPECT_EQ(j.w->OpFile->caption(), QStringLiteral("EntEtiquetas.inf"));
  EXPECT_EQ(j.legendas(), QStringList{QStringLiteral("Um")});

  const QString outro = j.pasta.file(QStringLiteral("Outro.inf"));
  j.rec.answerFile(outro);
  j.w->Botao7_Click();
  EXPECT_EQ(j.w->OpFile->caption(), outro);
  EXPECT_EQ(j.legendas(), (QStringList{"Dois", "Três"}));
  EXPECT_EQ(j.w->Txt2->Texto(), QStringLiteral("7"));
  j.w->Txt1->setTexto(QStringLiteral("3,5"));
  j.w->Botao8_Click();
  EXPECT_EQ(j.pasta.read(QStringLiteral("EntEtiquetas.inf")), um);
  EXPECT_DOUBLE_EQ(desenho::LerDesenhoEtiqueta(outro).front().Height, 3.5);

  const QString novo = j.pasta.file(QStringLiteral("Novo.inf"));
  j.rec.answerFile(novo);
  j.w->Botao7_Click();
  EXPECT_EQ(j.legendas(), (QStringList{"Dois", "Três"}));
  j.w->Botao8_Click();
  EXPECT_EQ(j.pasta.read(QStringLiteral("Novo.inf")), j.pasta.read(QStringLiteral("Outro.inf")));
}

// EntDef on the demo labels at its design size: as opened, with a text selected (font
// panel) and with the page panel shown; every caption fits. With CALV_PNG_DIR set the
// pictures are saved there.
TEST(EtqDesigner, Look) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  pasta.write(QStringLiteral("EntEtiquetas.inf"), demo(QStringLiteral("EntEtiquetas.inf")));
  AberturaEtiquetas a;
  a.ficheiro = QStringLiteral("EntEtiquetas.inf");
  a.titulo = QStringLiteral("Definir Etiquetas Autocolantes");
  a.infMed = QStringLiteral("Distribuição das Etiquetas");
  EtqDesigner* e = AbrirEtqDesigner(desenho::LigacaoEntidades(), a);
  ASSERT_TRUE(e);
  e->setWindowState(Qt::WindowNoState);
  e->resize(plat::twipsToPixels(EtqDesigner::kLarguraDesenho), plat::twipsToPixels(EtqDesigner::kAlturaDesenho));
  OlharJanela(*e, "etqdesigner_entdef.png");
  e->Picture2->XCampo_MouseDown(1, 1, 0, 100, 100);
  e->Picture2->XCampo_Click(1);
  OlharJanela(*e, "etqdesigner_texto.png");
  e->Botao6_Click();
  OlharJanela(*e, "etqdesigner_medidas.png");
  AbrirEtqDesigner(desenho::LigacaoEntidades(),
                   {QStringLiteral("EntEtiquetas.inf"), {},
                    {QStringLiteral("Distãncia entre o Topo do Papel e a 1ª Etiqueta"),
                     QStringLiteral("Distãncia da Margem esquerda à 1ª Etiqueta"),
                     QStringLiteral("Distãncia entre Etiquetas na Vertical"),
                     QStringLiteral("Distãncia entre Etiquetaa na Horizontal"),
                     QStringLiteral("Nº de Etiquetas na Horizontal"), QStringLiteral("Nº de Etiquetas na Vertical")},
                    QStringLiteral("Medidas na Impressão ")});
  OlharJanela(*e, "etqdesigner_medidas_etiquetas.png");
  DescarregarJanelas();
}

// "Ver Teste" prints the design as the window holds it over the entity file: every item of a
// demo card on each active entity, the code's bars among them.
TEST(EtqDesigner, VerTesteFillsTheDemoCardsWithTheEntities) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  pasta.write(QStringLiteral("EntEtiquetas.inf"), demo(QStringLiteral("EntEtiquetas.inf")));
  QByteArray ents;
  for (int i = 1; i <= 3; ++i) {
    RegRecEnt r;
    r.codint = i;
    r.Codigo = QString::number(100 + i);
    r.Nome = QStringLiteral("Entidade %1").arg(i);
    r.Activo = i == 2 ? 0.0f : 1.0f;
    ents += kRegRecEnt.encode(r);
  }
  pasta.write(QStringLiteral("RecEnt.db_"), ents);
  AberturaEtiquetas abertura;
  abertura.ficheiro = QStringLiteral("EntEtiquetas.inf");
  EtqDesigner* e = AbrirEtqDesigner(desenho::LigacaoEntidades(), abertura);
  ASSERT_TRUE(e);
  impressao::FecharSpoolEscrita();
  e->Botao5_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const auto elementos = impressao::IndiceSpool::ler(v->Directorio->caption()).elementos();
  QStringList nomes, barras;
  for (const impressao::RegElementoImpressao& el : elementos) {
    if (el.Texto.startsWith(QStringLiteral("Entidade"))) nomes << el.Texto;
    if (el.Comando.trimmed() == QStringLiteral("CodBar")) barras << el.Texto.trimmed();
  }
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("Entidade 1"), QStringLiteral("Entidade 3")}));
  EXPECT_EQ(barras, (QStringList{impressao::DigitoControloEAN13(QStringLiteral("101")), impressao::DigitoControloEAN13(QStringLiteral("103"))}));
  EXPECT_EQ(elementos.size(), 2 * e->Picture2->registos().size());
  EXPECT_TRUE(rec.texts().isEmpty());
  v->Botao3_Click();
  e->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace etqdesigner_test
