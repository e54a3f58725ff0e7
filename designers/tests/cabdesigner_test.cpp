// The header designer window on a temporary program folder: its defaults, the mouse editing
// of the elements with their edge zones, the element list, the style controls, the frame
// settings, the keys, the save and import guards, the layout on resize and its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "designers/cabdesigner.h"
#include "designers/superficie.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/metaficheiros.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/cabecalho.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/vabvx.h"
#include "tools/dataset/conjunto.h"

namespace cabdesigner_test {

using namespace desenho;

using namespace ctl;

using impressao::RegItemCabecalho;
using impressao::kRegItemCabecalho;

using namespace calvtest;

constexpr float kT = 567.0f;  // twips to the centimetre

// The fixture the tests drive: a temporary program folder, a recorder that answers and logs
// dialogs, and the window itself. Members are destroyed in reverse order, so the window goes
// first, while the folder and the recorder still exist. The window is not shown here; tests that
// need real events or true visibility call show() themselves.
struct Janela {
  TempProgramFolder pasta;
  MessageRecorder rec;
  std::unique_ptr<CabDesigner> w;
  Superficie* s = nullptr;
  Janela() {
    plat::registerFontSubstitutions();
    w = std::make_unique<CabDesigner>();
    // The unique_ptr owns the window. If closing also deleted it, a test that closes it would have
    // it destroyed a second time at the end of the test.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(plat::twipsToPixels(CabDesigner::kLarguraDesenho), plat::twipsToPixels(CabDesigner::kAlturaDesenho));
    // Borrowed from the window and valid only while w lives.
    s = w->Picture2;
  }
  // A new element of the kind, placed and sized through the boxes.
  int texto(float l, float t, float largura, float altura) {
    // Entry 0 of the kind list makes a text and entry 1 a picture. The button then adds an element
    // of the kind shown, so the list has to be set first.
    w->Combo1->setCurrentIndex(0);
    s->Botao2_Click();
    // Texts and pictures are counted apart, and the count rises with each addition, so the newest
    // text has the last number. It is also the selected element at this point, which is why the
    // boxes written next act on it.
    const int n = s->NumCampos - 1;
    caixas(l, t, largura, altura);
    return n;
  }
  int foto(float l, float t, float largura, float altura) {
    w->Combo1->setCurrentIndex(1);
    s->Botao2_Click();
    const int n = s->NumFotos - 1;
    caixas(l, t, largura, altura);
    return n;
  }
  // Each box written afresh, so its change runs even when the text was already there.
  void caixas(float l, float t, float largura, float altura) {
    for (Txt* c : {w->Esq, w->Topo, w->Comp, w->Alt}) c->setTexto(QString());
    // Two decimals, so a place or size passed in reaches the element rounded to a hundredth of a
    // centimetre: 0.15 arrives whole, 0.125 would not.
    w->Esq->setTexto(plat::Format(l, QStringLiteral("0.00")));
    w->Topo->setTexto(plat::Format(t, QStringLiteral("0.00")));
    w->Comp->setTexto(plat::Format(largura, QStringLiteral("0.00")));
    w->Alt->setTexto(plat::Format(altura, QStringLiteral("0.00")));
  }
  // Grid1 as "place:number:kind" rows.
  QStringList lista() const {
    QStringList out;
    // Row 0 is the header, so an empty surface gives an empty list while the grid still has one
    // row.
    for (int r = 1; r < s->Grid1->Rows(); ++r)
      out << s->Grid1->TextMatrix(r, 0) + u':' + s->Grid1->TextMatrix(r, 1) + u':' + s->Grid1->TextMatrix(r, 2);
    return out;
  }
  // Order: left, top, width, height. The texts come back as displayed, with a decimal comma.
  QStringList quatroCaixas() const {
    return {w->Esq->Texto(), w->Topo->Texto(), w->Comp->Texto(), w->Alt->Texto()};
  }
};

TEST(CabDesigner, OpensWithTheDefaultFrameAndLists) {
  Janela j;
  // Txt1 is the height and Txt2 the width, both in centimetres. The surface follows in whole
  // twips: 8.6 x 567 = 4876.2 gives 4876, and 5.4 x 567 = 3061.8 gives 3062.
  EXPECT_EQ(j.w->Txt1->Texto(), QStringLiteral("5,4"));
  EXPECT_EQ(j.w->Txt2->Texto(), QStringLiteral("8,6"));
  EXPECT_EQ(j.w->Combo1->currentText(), QStringLiteral("Texto Fixo"));
  EXPECT_EQ(j.w->Combo2->count(), 152);
  EXPECT_EQ(j.w->Combo2->currentText(), QStringLiteral("10"));
  EXPECT_EQ(j.s->larguraTwips(), 4876);
  EXPECT_EQ(j.s->alturaTwips(), 3062);
  // The ranges count hundreds of twips: 4876 / 100 = 48.76 is expected as 49, 3062 / 100 = 30.62
  // as 31, and the 5670 further down as 57.
  EXPECT_EQ(j.w->HS1->maximum(), 49);
  EXPECT_EQ(j.w->VS1->maximum(), 31);
  // The size follows the text at once, with no button or focus change: 10 cm x 567 = 5670 twips.
  j.w->Txt1->setTexto(QStringLiteral("10"));
  EXPECT_EQ(j.s->alturaTwips(), 5670);
  EXPECT_EQ(j.w->VS1->maximum(), 57);
  j.w->Txt1->setTexto(QStringLiteral("-"));  // no number: the size stays
  EXPECT_EQ(j.s->alturaTwips(), 5670);
  // Looked up by object name and type, because the window keeps state in the captions of these
  // hidden labels: the file name, the last file and a flag. The two checks below fix their
  // starting value, "0".
  for (const char* n : {"OpFile", "LastFile", "Ripa", "Label16"})
    EXPECT_TRUE(j.w->findChild<plat::RotuloOculto*>(QString::fromLatin1(n))) << n;
  EXPECT_EQ(j.w->Ripa->caption(), QStringLiteral("0"));
  EXPECT_EQ(j.w->LastFile->caption(), QStringLiteral("0"));
}

TEST(CabDesigner, EdgeZonesAreStrict) {
  // X / 567 against W - 0.2, both in single precision.
  const float w = 3.0f, borda = w - 0.2f;
  const float x = borda * kT;
  // Guards the test itself: the round trip from centimetres to twips and back must give the very
  // same float, otherwise the checks below would not sit exactly on the limit.
  ASSERT_EQ(x / kT, borda);
  const auto z = desenho::Zonas(w, 1.0f, x, 0.5f * kT);
  EXPECT_FALSE(z.direita);
  EXPECT_FALSE(z.interior);
  // One representable float above the limit is already the edge zone, and one below is still the
  // interior, so the comparison is a strict "greater than" with no tolerance.
  EXPECT_TRUE(desenho::Zonas(w, 1.0f, std::nextafter(x, 1e9f), 0.5f * kT).direita);
  EXPECT_TRUE(desenho::Zonas(w, 1.0f, std::nextafter(x, 0.f), 0.5f * kT).interior);
  // An element narrower than 0.2 cm has a negative limit, 0.15 - 0.2 = -0.05, so even x = 0 lies
  // in the right zone.
  EXPECT_TRUE(desenho::Zonas(0.15f, 1.0f, 0.f, 0.5f * kT).direita);
}

// One table of element size x press point x buttons x drag: what the press decides and
// what the drag changes, for texts and pictures.
TEST(CabDesigner, PressAndDragByEdgeZone) {
  struct Caso {
    const char* nome;
    bool foto;
    float largura, altura;
    float px, py;      // press, cm from the element's corner
    qint16 botao;
    float mx, my;      // one move, cm from the element's corner as it stands
    bool redimensionar;
    float l, t, w, h;  // after the move
  };
  // Each element starts at (1, 1). A resize takes the pointer's own distance as the new size, so a
  // move to 3.5 gives width 3.5. A move adds the pointer's shift from the press: 1 + (2.5 - 1.5) =
  // 2. The rows with buttons 2, 4 and 3 show that a drag wants the left button alone, although a
  // press with two buttons still decides the zone. In the inward jumps the pointer lands at 2.5,
  // below the limit of 2.8, and the width stays 3.
  const Caso casos[] = {
      {"right edge, 0.1 cm in: width", false, 3, 1, 2.9f, 0.5f, 1, 3.5f, 0.5f, true, 1, 1, 3.5f, 1},
      {"exactly W - 0.2: a move", false, 3, 1, 2.8f, 0.5f, 1, 3.3f, 0.5f, false, 1.5f, 1, 3, 1},
      {"right edge of a picture", true, 3, 1, 2.9f, 0.5f, 1, 3.25f, 0.5f, true, 1, 1, 3.25f, 1},
      {"bottom edge: height", false, 3, 1, 1.0f, 0.9f, 1, 1.0f, 1.4f, true, 1, 1, 3, 1.4f},
      {"corner: width only", false, 3, 1, 2.9f, 0.9f, 1, 3.3f, 1.3f, true, 1, 1, 3.3f, 1},
      {"0.15 cm wide: always resize", false, 0.15f, 1, 0.01f, 0.5f, 1, 0.6f, 0.5f, true, 1, 1, 0.6f, 1},
      {"interior: move", false, 3, 1, 1.5f, 0.5f, 1, 2.5f, 1.0f, false, 2, 1.5f, 3, 1},
      {"picture interior: move", true, 3, 1, 1.5f, 0.5f, 1, 1.0f, 0.0f, false, 0.5f, 0.5f, 3, 1},
      {"right button", false, 3, 1, 1.5f, 0.5f, 2, 2.5f, 1.0f, false, 1, 1, 3, 1},
      {"middle button", false, 3, 1, 1.5f, 0.5f, 4, 2.5f, 1.0f, false, 1, 1, 3, 1},
      {"two buttons", false, 3, 1, 2.9f, 0.5f, 3, 3.5f, 0.5f, true, 1, 1, 3, 1},
      {"inward jump past the zone", false, 3, 1, 2.9f, 0.5f, 1, 2.5f, 0.5f, true, 1, 1, 3, 1},
      {"picture inward jump", true, 3, 1, 2.9f, 0.5f, 1, 2.5f, 0.5f, true, 1, 1, 3, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh window for each row, so that no selection, zone or press point is carried from one
    // case to the next.
    Janela j;
    const int n = c.foto ? j.foto(1, 1, c.largura, c.altura) : j.texto(1, 1, c.largura, c.altura);
    // The two pointer types have no common type of their own, so one side is cast to the base
    // class and the other then converts by itself.
    desenho::Elemento* e = c.foto ? static_cast<desenho::Elemento*>(j.s->Foto(n)) : j.s->XCampo(n);
    if (c.foto) {
      // The handlers take twips measured from the element's own corner, not from the surface,
      // hence centimetres times kT.
      j.s->Foto_MouseDown(n, c.botao, 0, c.px * kT, c.py * kT);
      j.s->Foto_MouseMove(n, c.botao, 0, c.mx * kT, c.my * kT);
    } else {
      j.s->XCampo_MouseDown(n, c.botao, 0, c.px * kT, c.py * kT);
      j.s->XCampo_MouseMove(n, c.botao, 0, c.mx * kT, c.my * kT);
    }
    EXPECT_EQ(j.s->Redimensionar, c.redimensionar);
    // Places pass through single precision and back from twips, so they are compared with a small
    // margin rather than exactly.
    EXPECT_NEAR(e->Left(), c.l, 1e-5);
    EXPECT_NEAR(e->Top(), c.t, 1e-5);
    EXPECT_NEAR(e->Width(), c.w, 1e-5);
    EXPECT_NEAR(e->Height(), c.h, 1e-5);
    // The width box follows while the drag is still going on, before any click. Rows whose width
    // does not change are left out, among them the height drag and the inward jumps.
    if (c.botao == 1 && c.redimensionar && c.w != c.largura) {
      EXPECT_EQ(j.w->Comp->Texto(), plat::Format(c.w, QStringLiteral("0.00")));
    }
    if (c.botao == 2) {
      EXPECT_TRUE(j.w->Px->isVisible());
      j.w->Px->hide();
    }
  }
}

TEST(CabDesigner, PointerOverTheZones) {
  Janela j;
  // At 3 x 1 cm the right zone starts beyond 2.8 and the bottom zone beyond 0.8, so (2.9, 0.9)
  // lies in both, (2.9, 0.5) only in the right one and (1.0, 0.5) in neither.
  const int n = j.texto(1, 1, 3, 1);
  ElementoTexto* t = j.s->XCampo(n);
  j.s->XCampo_MouseMove(n, 0, 0, 2.9f * kT, 0.9f * kT);  // the corner: north-south
  EXPECT_EQ(t->cursor().shape(), Qt::SizeVerCursor);
  j.s->XCampo_MouseMove(n, 0, 0, 2.9f * kT, 0.5f * kT);
  EXPECT_EQ(t->cursor().shape(), Qt::SizeHorCursor);
  j.s->XCampo_MouseMove(n, 1, 0, 1.0f * kT, 0.5f * kT);  // a button held: the pointer stays
  EXPECT_EQ(t->cursor().shape(), Qt::SizeHorCursor);
  j.s->XCampo_MouseMove(n, 0, 0, 1.0f * kT, 0.5f * kT);
  EXPECT_EQ(t->cursor().shape(), Qt::SizeAllCursor);
  // The corner drag changes the width only.
  j.s->XCampo_MouseDown(n, 1, 0, 2.9f * kT, 0.9f * kT);
  j.s->XCampo_MouseMove(n, 1, 0, 3.4f * kT, 1.4f * kT);
  EXPECT_EQ(t->cursor().shape(), Qt::SizeVerCursor);
  EXPECT_NEAR(t->Width(), 3.4f, 1e-5);
  EXPECT_NEAR(t->Height(), 1.0f, 1e-5);
}

TEST(CabDesigner, MoveThenClickWritesTheFourBoxes) {
  Janela j;
  const int n = j.texto(1, 1, 3, 1);
  // A press, not yet a click, is enough to bring up the element panel in place of the frame panel.
  // The window is not shown in this test, so visibility is asked relative to it.
  j.s->XCampo_MouseDown(n, 1, 0, 1.5f * kT, 0.5f * kT);
  EXPECT_TRUE(j.w->FRA2->isVisibleTo(j.w.get()));
  EXPECT_FALSE(j.w->FRA1->isVisibleTo(j.w.get()));
  // The pointer is given relative to the text, which moves under it. The first call shifts the
  // text by 2.0 - 1.5 = 0.5 and 0.75 - 0.5 = 0.25; the same point on the moved text then means the
  // same shift again, to 2.0 and 1.5.
  j.s->XCampo_MouseMove(n, 1, 0, 2.0f * kT, 0.75f * kT);
  j.s->XCampo_MouseMove(n, 1, 0, 2.0f * kT, 0.75f * kT);  // 1 cm right, 0.5 cm down in all
  // The click that ends the drag writes the final place into the boxes.
  j.s->XCampo_Click(n);
  EXPECT_EQ(j.quatroCaixas(), (QStringList{"2,00", "1,50", "3,00", "1,00"}));
  EXPECT_FLOAT_EQ(j.s->XCampo(n)->Left(), 2.0f);
  // The border outline follows the text.
  j.w->ChBx10->setPressed(true);
  j.s->ChBx10_Click();
  j.s->XCampo_MouseDown(n, 1, 0, 0.5f * kT, 0.5f * kT);
  j.s->XCampo_MouseMove(n, 1, 0, 1.5f * kT, 0.5f * kT);
  // The outline is a separate control with the text's number, so the drag has to move both. The
  // text goes from 2.0 to 3.0 here, and an outline left behind would differ by 1 cm.
  EXPECT_FLOAT_EQ(j.s->SBorda(n)->Left(), j.s->XCampo(n)->Left());
  EXPECT_FALSE(j.s->SBorda(n)->isHidden());
}

TEST(CabDesigner, RealMousePressSelectsAndDrags) {
  Janela j;
  j.w->show();
  QApplication::processEvents();
  const int n = j.texto(1, 1, 3, 1);
  ElementoTexto* t = j.s->XCampo(n);
  // Adding a text leaves it selected. The selection is cleared first, so that the check after the
  // press proves that the press itself selects.
  j.s->Picture2_Click();
  ASSERT_FALSE(j.s->CampoSeleccionado);
  // At 15 twips to the pixel, (20, 10) is about 0.53 and 0.26 cm into a text of 3 x 1 cm, well
  // inside the interior, so the press starts a move and not a resize.
  QTest::mousePress(t, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_TRUE(j.s->CampoSeleccionado);
  EXPECT_FALSE(j.s->Redimensionar);
  QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(j.w->Esq->Texto(), QStringLiteral("1,00"));
  // A drag of 30 pixels right and 15 down in two steps (15, 8 then 15, 7: each point is taken
  // on the text where it then lies), then the release.
  QTest::mousePress(t, Qt::LeftButton, {}, QPoint(20, 10));
  QTest::mouseMove(t, QPoint(35, 18));
  QTest::mouseMove(t, QPoint(35, 17));
  QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(35, 17));
  // 30 pixels are 450 twips or 0.794 cm, so the left box reads 1,79; 15 pixels down are 0.397 cm
  // and the top box reads 1,40. The width check after them shows that the drag did not resize.
  EXPECT_EQ(j.w->Esq->Texto(), plat::Format(1 + 30 * 15 / 567.0, QStringLiteral("0.00")));
  EXPECT_EQ(j.w->Topo->Texto(), plat::Format(1 + 15 * 15 / 567.0, QStringLiteral("0.00")));
  EXPECT_FLOAT_EQ(t->Width(), 3.0f);
  // A click on the empty surface clears the selection and shows the frame panel.
  QTest::mouseClick(j.s, Qt::LeftButton, {}, QPoint(j.s->width() - 3, j.s->height() - 3));
  EXPECT_FALSE(j.s->CampoSeleccionado);
  EXPECT_TRUE(j.w->FRA1->isVisible());
  EXPECT_FALSE(j.s->Shape[0]->isVisible());
  // A click on the design area beside the surface clears the selection and closes the editor.
  j.s->XCampo_Click(0);
  j.s->XCampo_DblClick(0);
  QTest::mouseClick(j.w->LB2, Qt::LeftButton, {}, QPoint(j.w->LB2->width() - 30, 3));
  EXPECT_TRUE(j.s->Txt3->isHidden());
  EXPECT_FALSE(j.s->CampoSeleccionado);
  // A click on the surface commits an open editor.
  j.s->XCampo_DblClick(0);
  j.s->Txt3->setTexto(QStringLiteral("Sede"));
  QTest::mouseClick(j.s, Qt::LeftButton, {}, QPoint(j.s->width() - 3, j.s->height() - 3));
  EXPECT_TRUE(j.s->Txt3->isHidden());
  EXPECT_EQ(t->Caption(), QStringLiteral("Sede"));
}

// The element list: adding, deleting, bringing to the front and sending to the back.
TEST(CabDesigner, ElementListOrder) {
  {
    SCOPED_TRACE("add and delete");
    Janela j;
    j.texto(0, 0, 2, 0.5f);
    j.foto(1, 0, 1, 1);
    j.texto(0, 1, 2, 0.5f);
    j.texto(0, 2, 2, 0.5f);
    // The rows follow the stacking from back to front. The number counts within one kind, so the
    // first picture is 0 although a text 0 is there already.
    EXPECT_EQ(j.lista(), (QStringList{"1:0:T", "2:0:F", "3:1:T", "4:2:T"}));
    j.s->XCampo_Click(1);
    j.s->Botao3_Click();
    // Deleting hides the control and takes its row out, but the element object stays reachable
    // under its number. The places after it close up.
    EXPECT_TRUE(j.s->XCampo(1)->isHidden());
    EXPECT_EQ(j.lista(), (QStringList{"1:0:T", "2:0:F", "3:2:T"}));
    j.texto(0, 3, 2, 0.5f);  // numbers are not reused
    EXPECT_EQ(j.lista(), (QStringList{"1:0:T", "2:0:F", "3:2:T", "4:3:T"}));
    j.s->Picture2_Click();
    // The row stands for its picture whatever its cells say.
    j.s->Grid1->setTextMatrix(2, 1, QStringLiteral("3"));
    j.s->Grid1->setTextMatrix(2, 2, QStringLiteral("T"));
    // Only the surface's own record of which element a row stands for can lead to the picture
    // here, since the cells were overwritten to name text 3.
    j.s->Grid1_EnterCell(2);  // the handles alone go to the picture of that row
    EXPECT_TRUE(j.s->CampoSeleccionado);
    EXPECT_EQ(j.s->Shape[4]->geometry(), j.s->Foto(0)->geometry());
    EXPECT_EQ(j.s->FotoSeleccionada, 0);
    // A picture added while a text was selected is what Delete removes.
    j.s->XCampo_Click(0);
    j.foto(3, 0, 1, 1);
    // 46 is the key code of Delete. Text 0 was selected just before the picture was added, so this
    // shows that adding moves the selection to the new element.
    j.w->Form_KeyDown(46, 0);
    EXPECT_TRUE(j.s->Foto(1)->isHidden());
    // Texts 0, 2 and 3 and picture 0 are left.
    EXPECT_EQ(j.lista().size(), 4);
    // Deleting the only rows leaves the header alone; with nothing selected nothing goes.
    for (int r : {0, 2, 3}) {
      j.s->XCampo_Click(r);
      j.s->Botao3_Click();
    }
    j.s->Foto_MouseDown(0, 1, 0, 1, 1);
    j.s->Botao3_Click();
    EXPECT_EQ(j.s->Grid1->Rows(), 1);
    // Even with the list empty the numbering goes on: the new text is 4, not 0. The delete that
    // follows has no selection to act on, so its row must survive.
    j.texto(0, 0, 1, 1);
    j.s->Picture2_Click();
    j.s->Botao3_Click();
    EXPECT_EQ(j.lista(), QStringList{"1:4:T"});
  }
  struct Caso {
    const char* nome;
    int lugar;  // 1-based place of the element acted on
    int item;   // 0 front, 1 back
    int novoLugar;
  };
  // Twelve rows take the places into two digits, where an ordering by text would put "10" before
  // "2". Places 3 and 9 hold pictures and place 2 a text, so both kinds are moved.
  for (const Caso& c : {Caso{"front of place 2 of 12", 2, 0, 12}, Caso{"back of place 9 of 12", 9, 1, 1},
                        Caso{"front of a picture, place 3", 3, 0, 12}}) {
    SCOPED_TRACE(c.nome);
    Janela j;
    QStringList antes;
    // Every third element is a picture: the list starts with texts 0 and 1, picture 0, texts 2 and
    // 3, picture 1.
    for (int i = 0; i < 12; ++i) i % 3 == 2 ? j.foto(0, 0, 1, 1) : j.texto(0, 0, 1, 0.5f);
    // The place is cut off and "number:kind" kept, because the places are renumbered by the move
    // while the number and the kind stay with the element.
    for (const QString& l : j.lista()) antes << l.section(u':', 1);
    const QString alvo = antes[c.lugar - 1];
    const int n = alvo.section(u':', 0, 0).toInt();
    if (alvo.endsWith(u'F')) j.s->Foto_MouseDown(n, 1, 0, 1, 1);
    else j.s->XCampo_Click(n);
    j.s->Pxs_Click(c.item);
    QStringList depois, lugares;
    for (const QString& l : j.lista()) {
      depois << l.section(u':', 1);
      lugares << l.section(u':', 0, 0);
    }
    // The expected order is the old one with the target lifted out and put in at its new place.
    // All the others must keep their order among themselves; a plain swap of two rows would fail.
    QStringList esperado = antes;
    esperado.removeAt(c.lugar - 1);
    esperado.insert(c.novoLugar - 1, alvo);
    EXPECT_EQ(depois, esperado);
    EXPECT_EQ(lugares, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  }
}

TEST(CabDesigner, FirstTextAndFirstPicture) {
  Janela k;
  // A first text: the caption and the size of element 0.
  k.s->Botao2_Click();
  EXPECT_EQ(k.s->XCampo(0)->Caption(), QStringLiteral("Escreva o Texto"));
  // With no earlier text to copy from, the size is that of element 0 itself: 975 twips are about
  // 1.72 cm.
  EXPECT_NEAR(k.s->XCampo(0)->Width(), 975 / 567.0, 1e-5);
  EXPECT_EQ(k.lista(), QStringList{"1:0:T"});
  EXPECT_EQ(k.s->XCampo(0)->Tag, QStringLiteral("0"));
  // A new picture: 2.5 by 2.8 cm, tagged "F1", listed "F".
  k.w->Combo1->setCurrentIndex(1);
  k.s->Botao2_Click();
  EXPECT_FLOAT_EQ(k.s->Foto(0)->Width(), 2.5f);
  EXPECT_FLOAT_EQ(k.s->Foto(0)->Height(), 2.8f);
  EXPECT_EQ(k.s->Foto(0)->Tag, QStringLiteral("F1"));
  EXPECT_EQ(k.lista(), (QStringList{"1:0:T", "2:0:F"}));
}

TEST(CabDesigner, NewTextCopiesCaptionAndSizeOfTheOneBelow) {
  Janela j;
  const int a = j.texto(0, 0, 4, 0.8f);
  j.s->XCampo(a)->setCaption(QStringLiteral("Associação Recreativa"));
  j.s->XCampo_Click(a);
  // The text to copy from is deleted first. The new text gets number 1 and still takes the caption
  // and size of number 0, so the source is the element one number lower, whether or not it is on
  // the list.
  j.s->Botao3_Click();
  j.w->Combo1->setCurrentIndex(0);
  j.s->Botao2_Click();
  ElementoTexto* t = j.s->XCampo(1);
  EXPECT_EQ(t->Caption(), QStringLiteral("Associação Recreativa"));
  EXPECT_FLOAT_EQ(t->Width(), 4.0f);
  EXPECT_FLOAT_EQ(t->Height(), 0.8f);
}

TEST(CabDesigner, NewElementAtTheVisibleCorner) {
  Janela j;
  // The surface is pushed 1130 twips to the left and 120 down. The hidden strip is 1130 / 567 =
  // 1.993 cm, yet the text is expected at 2.0, so the raw quotient is not used. Nothing is cut off
  // at the top, so the top is 0 and not negative.
  j.s->setLugarTwips(-1130, 120);
  j.s->Botao2_Click();
  EXPECT_FLOAT_EQ(j.s->XCampo(0)->Left(), 2.0f);
  EXPECT_FLOAT_EQ(j.s->XCampo(0)->Top(), 0.0f);
  j.w->HS1->setValue(5);  // 200 - 500
  EXPECT_EQ(j.s->LeftTwips(), -300);
}

// The style controls: what each changes, also after the selection is cleared.
TEST(CabDesigner, StyleControls) {
  {
    SCOPED_TRACE("unticking the ticked alignment");
    Janela j;
    const int n = j.texto(0, 0, 3, 1);
    j.s->XCampo_Click(n);
    j.w->ChBx5->setPressed(true);
    j.s->ChBx5_Click();
    // The three alignment boxes act as one group: ticking ChBx6 below must release ChBx5.
    EXPECT_EQ(j.s->XCampo(n)->Alignment, 2);
    j.w->ChBx6->setPressed(true);
    j.s->ChBx6_Click();
    EXPECT_EQ(j.s->XCampo(n)->Alignment, 1);
    EXPECT_FALSE(j.w->ChBx5->Pressed());
    // Unticking the ticked box does not bring back another alignment: the text keeps 1 and no box
    // of the group is left ticked.
    j.w->ChBx6->setPressed(false);
    j.s->ChBx6_Click();
    EXPECT_EQ(j.s->XCampo(n)->Alignment, 1);
    EXPECT_FALSE(j.w->ChBx4->Pressed() || j.w->ChBx5->Pressed() || j.w->ChBx6->Pressed());
  }
  {
    SCOPED_TRACE("swatches after the selection is cleared");
    Janela j;
    const int n = j.texto(0, 0, 3, 1);
    // The press makes this text the current one. Clearing the selection hides its panel, but the
    // swatches go on acting on the last current text, which the checks below rely on.
    j.s->XCampo_MouseDown(n, 1, 0, 10, 10);
    j.s->XCampo_Click(n);
    j.s->Picture2_Click();
    EXPECT_FALSE(j.w->FRA2->isVisibleTo(j.w.get()));
    // The answers are used up in order, one per dialog: text colour, background, border, and the
    // cancel for the second call of Letra_Click. The values hold red in the low byte, so 0x0000FF
    // is red.
    j.rec.answerColor(0x0000FF).answerColor(0x00FF00).answerColor(0xFF0000).answerCancel();
    j.s->Letra_Click();
    j.s->Fundo_DblClick();
    j.s->Borda_Click();
    EXPECT_EQ(j.s->XCampo(n)->ForeColor, 0x0000FFu);
    EXPECT_EQ(j.s->XCampo(n)->BackColor, 0x00FF00u);
    EXPECT_EQ(j.s->SBorda(n)->BorderColor, 0xFF0000u);
    j.s->Letra_Click();  // cancelled: nothing changes
    EXPECT_EQ(j.s->XCampo(n)->ForeColor, 0x0000FFu);
    j.w->ChBx9->setPressed(true);
    // Ticking this box turns the background off: BackStyle goes to 0, while the background colour
    // was set separately above.
    j.s->ChBx9_Click();
    EXPECT_EQ(j.s->XCampo(n)->BackStyle, 0);
    j.w->ChBx10->setPressed(true);
    j.s->ChBx10_Click();
    EXPECT_EQ(j.s->XCampo(n)->BorderStyle, 1);
    EXPECT_FALSE(j.s->SBorda(n)->isHidden());
    // Bold alone wants a selection.
    j.w->ChBx1->setPressed(true);
    j.s->ChBx1_Click();
    EXPECT_FALSE(j.s->XCampo(n)->Fonte.bold());
  }
  {
    SCOPED_TRACE("a picture selected: no border on the text of its number");
    Janela j;
    const int n = j.texto(0, 0, 3, 1);
    j.foto(0, 0, 1, 1);
    // Text 0 and picture 0 share the number 0. The border must look at the kind as well as the
    // number, or the text would get a border meant for the picture.
    j.s->Foto_MouseDown(0, 1, 0, 10, 10);
    EXPECT_EQ(j.w->Combo1->currentIndex(), 1);
    j.w->ChBx10->setPressed(true);
    j.s->ChBx10_Click();
    EXPECT_EQ(j.s->XCampo(n)->BorderStyle, 0);
  }
  {
    SCOPED_TRACE("size list and a cancelled font dialog");
    Janela j;
    const int n = j.texto(0, 0, 1, 0.3f);
    j.s->XCampo_Click(n);
    const int i = j.w->Combo2->findText(QStringLiteral("20"));
    j.w->Combo2->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the signal is emitted by hand.
    emit j.w->Combo2->activated(i);
    EXPECT_EQ(j.s->XCampo(n)->Fonte.pointSizeF(), 20.0);
    EXPECT_FLOAT_EQ(j.s->XCampo(n)->Width(), 1.0f);  // the size list does not refit
    j.rec.answerCancel();
    // Even a cancelled font dialog fits the box to its text. The font stays at 20 points, and the
    // box grows from 1 x 0.3 cm to more than 3 x 0.5, because the size list before had left it too
    // small.
    j.s->Txt11_DblClick();
    EXPECT_EQ(j.rec.last().kind, UiMessage::Kind::Font);
    EXPECT_EQ(j.s->XCampo(n)->Fonte.pointSizeF(), 20.0);
    EXPECT_GT(j.s->XCampo(n)->Width(), 3.0f);  // refitted to its text
    EXPECT_GT(j.s->XCampo(n)->Height(), 0.5f);
    EXPECT_EQ(j.w->Txt11->Texto(), QStringLiteral("Arial"));
  }
}

TEST(CabDesigner, InPlaceEditorAndDeleteKey) {
  Janela j;
  const int n = j.texto(0, 0, 3, 1);
  j.s->XCampo_Click(n);
  j.s->XCampo_DblClick(n);
  ASSERT_TRUE(j.s->Txt3->isVisibleTo(j.s));
  j.s->Txt3->setTexto(QStringLiteral("Recibo"));
  j.w->Form_KeyDown(46, 0);  // the editor is open: nothing is deleted
  EXPECT_FALSE(j.s->XCampo(n)->isHidden());
  // A click on the empty surface commits the editor's text to the element. After that the same
  // Delete key, ignored a moment ago, removes the element.
  j.s->Picture2_Click();  // commits
  EXPECT_EQ(j.s->XCampo(n)->Caption(), QStringLiteral("Recibo"));
  EXPECT_EQ(j.s->XCampo(n)->Tag, QStringLiteral("0"));
  EXPECT_FALSE(j.s->Txt3->isVisibleTo(j.s));
  j.s->XCampo_Click(n);
  j.w->Form_KeyDown(46, 0);
  EXPECT_TRUE(j.s->XCampo(n)->isHidden());
  EXPECT_EQ(j.s->Grid1->Rows(), 1);
  // An editor open on a thin text, then "Novo": the editor goes and writes nowhere.
  const int m = j.texto(0, 0, 0.05f, 0.05f);
  j.s->XCampo_DblClick(m);
  EXPECT_FALSE(j.s->Txt3->isHidden());
  j.s->Txt3->setTexto(QStringLiteral("perdido"));
  j.w->Botao4_Click();
  EXPECT_TRUE(j.s->Txt3->isHidden());
  // After "Novo" the numbering starts again, so this new text is number 0, the same as the one the
  // editor was opened on. The late loss of focus must not write the abandoned words into it.
  j.s->Botao2_Click();
  j.s->Txt3_LostFocus();
  EXPECT_NE(j.s->XCampo(0)->Caption(), QStringLiteral("perdido"));
  EXPECT_TRUE(j.rec.texts().isEmpty());
}

TEST(CabDesigner, DeleteKeyFromAnyBoxAlsoClearsTheBackground) {
  Janela j;
  j.w->show();
  QApplication::processEvents();
  const int n = j.texto(0, 0, 3, 1);
  j.s->XCampo_Click(n);
  j.s->setImagemFundo(QImage(4, 4, QImage::Format_RGB32));
  j.w->Txt5->SetFocus();
  // The key goes to the inner edit control, as it would from the keyboard. It has to reach the
  // window as well, since one press removes the selected text and clears the background picture.
  QTest::keyClick(j.w->Txt5->Text1(), Qt::Key_Delete);
  EXPECT_TRUE(j.s->XCampo(n)->isHidden());
  EXPECT_TRUE(j.s->imagemFundo().isNull());
}

TEST(CabDesigner, SurfaceRecordsInListOrderAndBack) {
  Janela j;
  j.w->ChBx7->setPressed(true);
  j.w->Txt5->setTexto(QStringLiteral("fundo.bmp"));
  const int a = j.texto(0.5f, 0.25f, 3, 0.75f);
  j.s->XCampo(a)->setCaption(QStringLiteral("Associação"));
  j.w->ChBx10->setPressed(true);
  j.s->ChBx10_Click();
  j.foto(4, 0, 2, 1.5f);
  j.texto(0, 2, 5, 0.5f);
  // Text 0 is brought to the front, so it becomes the last record. The records follow the list and
  // not the numbers: frame, picture, text 1, text 0.
  j.s->XCampo_Click(a);
  j.s->Pxs_Click(0);
  const std::vector<RegItemCabecalho> r = j.w->registos();
  ASSERT_EQ(r.size(), 4u);
  // The frame comes first with its size in centimetres and the background's file name in
  // ToolTipText. Its flag is written as -1, whereas the border of a text is written as 1 (see
  // r[3]).
  EXPECT_EQ(r[0].Tipo, QStringLiteral("MED"));
  EXPECT_DOUBLE_EQ(r[0].Height, 5.4);
  EXPECT_DOUBLE_EQ(r[0].Width, 8.6);
  EXPECT_EQ(r[0].BorderStyle, -1);
  EXPECT_EQ(r[0].ToolTipText, QStringLiteral("fundo.bmp"));
  EXPECT_EQ(r[1].Tipo, QStringLiteral("FOTO"));
  EXPECT_EQ(r[1].Tag, QStringLiteral("F1"));
  // Pictures have no text, yet their records still carry a font name and size.
  EXPECT_EQ(r[1].FontName, QStringLiteral("Arial"));
  EXPECT_EQ(r[1].FontSize, 10);
  EXPECT_EQ(r[1].Visible, -1);
  EXPECT_EQ(r[2].Tipo, QStringLiteral("TEXTO"));
  EXPECT_EQ(r[2].Nreg, 1);
  EXPECT_EQ(r[3].Texto, QStringLiteral("Associação"));
  EXPECT_EQ(r[3].BorderStyle, 1);
  EXPECT_EQ(r[3].BackStile, 0);
  EXPECT_DOUBLE_EQ(r[3].Left, 0.5);
  EXPECT_DOUBLE_EQ(r[3].top, 0.25);
  // Read back onto a cleared surface: the same records.
  j.s->Limpar();
  // Starts at 1 because record 0 is the frame and not an element to create.
  for (size_t i = 1; i < r.size(); ++i) {
    if (r[i].Tipo == QLatin1String("FOTO")) j.s->criarFoto(r[i]);
    else j.s->criarTexto(r[i]);
  }
  const std::vector<RegItemCabecalho> d = j.w->registos();
  ASSERT_EQ(d.size(), r.size());
  for (size_t i = 1; i < r.size(); ++i) {
    EXPECT_EQ(d[i].Tipo, r[i].Tipo);
    EXPECT_EQ(d[i].Texto, r[i].Texto);
    // Compared exactly and not within a margin, so that a design loaded and saved again does not
    // drift.
    EXPECT_EQ(d[i].Left, r[i].Left);
    EXPECT_EQ(d[i].top, r[i].top);
    EXPECT_EQ(d[i].Width, r[i].Width);
    EXPECT_EQ(d[i].Height, r[i].Height);
    EXPECT_EQ(d[i].BorderStyle, r[i].BorderStyle);
  }
  // The numbers are given afresh in the order of creation after the clear: the text that was
  // number 1 is now 0, and the one brought to the front is 1.
  EXPECT_EQ(j.lista(), (QStringList{"1:0:F", "2:0:T", "3:1:T"}));
}

TEST(CabDesigner, FailedSaveShowsNoSuccess) {
  Janela j;
  // The size of one record but with meaningless content, so that any write to the file would show
  // in the comparison at the end.
  const QByteArray antes(472, 'x');
  j.pasta.write(QStringLiteral("RecCab.Inf"), antes);
  j.w->Ripa->setCaption(QStringLiteral("1"));  // keep the odd file off the surface
  j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
  j.texto(0, 0, 2, 0.5f);
  {
    // The folder is read-only just for this block; its guard ends before the file is read back.
    ReadOnlyFolder so(j.pasta.path());
    j.w->Botao8_Click();
  }
  ASSERT_EQ(j.rec.texts().size(), 1);
  EXPECT_TRUE(j.rec.texts()[0].contains(QStringLiteral("RecCab.Inf")));
  EXPECT_FALSE(j.rec.texts()[0].contains(QStringLiteral("sucesso")));
  EXPECT_EQ(j.rec.messages()[0].icon, plat::vbCritical);
  // A failed save must leave the old design byte for byte, so the file may not be emptied or cut
  // before the new one can be written.
  EXPECT_EQ(j.pasta.read(QStringLiteral("RecCab.Inf")), antes);
}

TEST(CabDesigner, CancelledImportChangesNothing) {
  Janela j;
  j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
  j.texto(0, 0, 2, 0.5f);
  j.foto(2, 0, 1, 1);
  const QStringList antes = j.lista();
  // Queued before the call, because the dialog is answered while Abrir_Click runs.
  j.rec.answerCancel();
  j.w->Abrir_Click();
  EXPECT_EQ(j.rec.last().kind, UiMessage::Kind::OpenFile);
  EXPECT_EQ(j.lista(), antes);
  EXPECT_FALSE(j.s->XCampo(0)->isHidden());
  // Neither naming the file nor the cancelled import may create it. The flag and the last file
  // name also stay as they were, so a later save goes where it would have gone before.
  EXPECT_FALSE(j.pasta.exists(QStringLiteral("RecCab.Inf")));
  EXPECT_EQ(j.w->LastFile->caption(), QStringLiteral("0"));
  EXPECT_EQ(j.w->Ripa->caption(), QStringLiteral("0"));
  EXPECT_EQ(j.w->OpFile->caption(), QStringLiteral("RecCab.Inf"));
}

TEST(CabDesigner, RecordViewerByF12) {
  Janela j;
  RegItemCabecalho q;
  q.Tipo = QStringLiteral("MED");
  q.Height = 5.4;
  q.Width = 8.6;
  RegItemCabecalho t;
  t.Tipo = QStringLiteral("TEXTO");
  t.Texto = QStringLiteral("Olá");
  t.FontBold = -1;
  t.FontSize = 9.75;
  // A design is a plain run of 472-byte records with no header, the frame first.
  j.pasta.write(QStringLiteral("RecCab.Inf"), kRegItemCabecalho.encode(q) + kRegItemCabecalho.encode(t));
  // With the flag at "1" the name set next is not loaded onto the surface, so the viewer is tested
  // reading the file by itself.
  j.w->Ripa->setCaption(QStringLiteral("1"));
  j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
  // 123 is the key code of F12. The same key opens the viewer and closes it.
  j.w->Form_KeyDown(123, 0);
  plat::Grelha* g = j.w->GridF;
  ASSERT_TRUE(g->isVisibleTo(j.w.get()));
  // One header row and one row for each record.
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->Cols(), 25);
  EXPECT_EQ(g->TextMatrix(0, 14), QStringLiteral("Height"));
  EXPECT_EQ(g->TextMatrix(1, 14), QStringLiteral("5,4"));
  // Text fields have a fixed width and are shown with their padding: "TEXTO" is filled with blanks
  // to ten characters. Numbers use the decimal comma, and the flag -1 is shown as "Verdadeiro".
  EXPECT_EQ(g->TextMatrix(2, 20), QStringLiteral("TEXTO     "));
  EXPECT_EQ(g->TextMatrix(2, 5).left(4), QStringLiteral("Olá "));
  EXPECT_EQ(g->TextMatrix(2, 8), QStringLiteral("Verdadeiro"));
  EXPECT_EQ(g->TextMatrix(2, 11), QStringLiteral("9,75"));
  j.w->Form_KeyDown(123, 0);
  EXPECT_FALSE(g->isVisibleTo(j.w.get()));
  {
    ReadOnlyFolder so(j.pasta.path());  // a read-only design is still shown
    j.w->Form_KeyDown(123, 0);
    EXPECT_EQ(g->Rows(), 3);
    j.w->Form_KeyDown(123, 0);
  }
  EXPECT_TRUE(j.rec.texts().isEmpty());
  // A file that cannot be opened is told, and the viewer stays hidden.
  QDir(j.pasta.path()).mkdir(QStringLiteral("Bnkcab.inf"));
  j.w->OpFile->setCaption(QStringLiteral("Bnkcab.inf"));
  j.w->Form_KeyDown(123, 0);
  EXPECT_FALSE(g->isVisibleTo(j.w.get()));
  ASSERT_EQ(j.rec.texts().size(), 1);
  EXPECT_TRUE(j.rec.texts()[0].contains(QStringLiteral("Bnkcab.inf")));
  // A missing file: the header row alone, and the file made empty.
  j.w->OpFile->setCaption(QStringLiteral("poccab.inf"));
  j.w->Form_KeyDown(123, 0);
  EXPECT_TRUE(g->isVisibleTo(j.w.get()));
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(j.pasta.read(QStringLiteral("poccab.inf")), QByteArray());
  // Still the one message from the folder case: a missing file is not reported as an error.
  EXPECT_EQ(j.rec.texts().size(), 1);
}

TEST(CabDesigner, NovoKeepsTheFrameAndVoltarClosesOnlyTheWindow) {
  Janela j;
  j.w->Txt1->setTexto(QStringLiteral("3"));
  j.texto(0, 0, 2, 0.5f);
  j.foto(2, 0, 1, 1);
  j.s->setImagemFundo(QImage(4, 4, QImage::Format_RGB32));
  j.w->Botao4_Click();
  EXPECT_EQ(j.s->Grid1->Rows(), 1);
  // "Novo" sets the counts back to zero, unlike a delete, which leaves them. Element 0 stays as a
  // hidden object, ready for the next first text.
  EXPECT_EQ(j.s->NumCampos, 0);
  EXPECT_EQ(j.s->NumFotos, 0);
  EXPECT_TRUE(j.s->XCampo(0)->isHidden());
  EXPECT_FALSE(j.s->XCampo(1));
  EXPECT_TRUE(j.s->imagemFundo().isNull());
  EXPECT_EQ(j.w->Txt1->Texto(), QStringLiteral("3"));
  // "Voltar": this window goes, another file held open stays usable.
  QFile outro(j.pasta.file(QStringLiteral("aberto.tmp")));
  ASSERT_TRUE(outro.open(QIODevice::ReadWrite));
  j.w->show();
  j.w->Botao1_Click();
  EXPECT_FALSE(j.w->isVisible());
  EXPECT_TRUE(outro.isOpen());
  EXPECT_EQ(outro.write("1"), 1);
}

TEST(CabDesigner, LaysOutFromTheDesignPlaces) {
  Janela j;
  j.w->show();
  QApplication::processEvents();
  // Taken after the first layout, as the reference for the return to the design size.
  const QRect lb2 = j.w->LB2->geometry(), voltar = j.w->Botao1->geometry(), hs1 = j.w->HS1->geometry();
  j.w->resize(1600, 1000);
  QApplication::processEvents();
  EXPECT_GT(j.w->LB2->width(), lb2.width());
  EXPECT_GT(j.w->Botao1->x(), voltar.x());
  EXPECT_GT(j.w->HS1->y(), hs1.y());
  j.w->resize(plat::twipsToPixels(CabDesigner::kLarguraDesenho), plat::twipsToPixels(CabDesigner::kAlturaDesenho));
  QApplication::processEvents();
  // Exact equality after growing and shrinking: each layout has to start from the design places,
  // since one that adjusted the current places step by step could gather rounding errors.
  EXPECT_EQ(j.w->LB2->geometry(), lb2);
  EXPECT_EQ(j.w->Botao1->geometry(), voltar);
  EXPECT_EQ(j.w->HS1->geometry(), hs1);
}

TEST(CabDesigner, OpenerSetsFileAndTitle) {
  // No Janela here, because the opener creates the window itself. The folder and the recorder are
  // still needed, for the files and the dialogs.
  TempProgramFolder pasta;
  MessageRecorder rec;
  CabDesigner* c = AbrirCabDesigner(QStringLiteral("RecCab.Inf"), QStringLiteral("Definir cabeçalho nos documentos"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->OpFile->caption(), QStringLiteral("RecCab.Inf"));
  EXPECT_EQ(c->Lb6->Caption(), QStringLiteral("Definir cabeçalho nos documentos"));
  // A second call gives back the same window and points it to the new file. Merely opening it must
  // not create that file.
  EXPECT_EQ(AbrirCabDesigner(QStringLiteral("Bnkcab.inf")), c);  // one window
  EXPECT_EQ(c->OpFile->caption(), QStringLiteral("Bnkcab.inf"));
  EXPECT_FALSE(pasta.exists(QStringLiteral("Bnkcab.inf")));
  c->close();
}

// The window at its design size with a text selected and with a picture selected; every
// caption fits. With CALV_PNG_DIR set the pictures are saved there.
TEST(CabDesigner, Look) {
  Janela j;
  // The window state is reset so that the pictures are taken at the design size and not maximised.
  j.w->setWindowState(Qt::WindowNoState);
  j.w->show();
  QApplication::processEvents();
  const int a = j.texto(0.3f, 0.3f, 6, 0.8f);
  j.s->XCampo(a)->setCaption(QStringLiteral("Associação Recreativa"));
  j.s->XCampo(a)->Fonte.setPointSizeF(14);
  j.s->XCampo(a)->Fonte.setBold(true);
  j.w->Borda->setBackcolor(0x00800000);
  j.w->ChBx10->setPressed(true);
  j.s->ChBx10_Click();
  const int b = j.texto(0.3f, 1.3f, 6, 0.5f);
  j.s->XCampo(b)->setCaption(QStringLiteral("Rua do Mercado, 12 - Santarém"));
  j.foto(6.5f, 0.3f, 1.8f, 1.8f);
  // Press and then click, the order a real mouse gives: the press selects and shows the panel, the
  // click fills the boxes.
  j.s->XCampo_MouseDown(a, 1, 0, 100, 100);
  j.s->XCampo_Click(a);
  OlharJanela(*j.w, "cabdesigner_texto.png");
  j.s->Foto_MouseDown(0, 1, 0, 100, 100);
  OlharJanela(*j.w, "cabdesigner_imagem.png");
}

// The demo documents' header opened as Rec11 opens it: its elements on the surface, a save
// to another name writes the same bytes, and "Ver Teste" gives the elements the header
// printer gives from the saved file. With CALV_PNG_DIR set the window and the preview go there.
TEST(CabDesigner, DemoDesignLoadsSavesAndPreviewsUnchanged) {
  Janela j;
  QString erro;
  for (const auto& f : dataset::gerarConjunto(dataset::Opcoes{QDate(2024, 3, 15), 0}, &erro))
    j.pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  const QByteArray original = j.pasta.read(QStringLiteral("reccab.inf"));
  ASSERT_EQ(original.size() % 472, 0);
  const int registos = int(original.size() / 472);
  // At least the frame, the logo and one text, which the counts below take for granted.
  ASSERT_GE(registos, 3);

  j.w->setWindowState(Qt::WindowNoState);
  j.w->show();
  // Setting the caption is what loads the design; no button is pressed.
  j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
  j.w->Lb6->setCaption(QStringLiteral("Definir cabeçalho nos documentos"));
  // The frame has no row of its own, so the list has one entry less than the file has records. The
  // texts are one less again, because of the logo.
  EXPECT_EQ(j.lista().size(), registos - 1);  // every element inside its frame
  EXPECT_EQ(j.lista().first(), QStringLiteral("1:0:F"));
  EXPECT_EQ(j.s->NumFotos, 1);
  EXPECT_EQ(j.s->NumCampos, registos - 2);
  EXPECT_FALSE(j.s->Foto(0)->isHidden());
  EXPECT_FALSE(j.s->Foto(0)->Picture.isNull());  // the logo read from the program folder
  EXPECT_EQ(j.s->XCampo(0)->Caption(), dataset::associacaoDemo().nome);
  EXPECT_TRUE(j.w->ChBx7->Pressed());
  OlharJanela(*j.w, "cabdesigner_reccab.png");
  j.s->XCampo_MouseDown(0, 1, 0, 100, 100);
  j.s->XCampo_Click(0);
  OlharJanela(*j.w, "cabdesigner_reccab_texto.png");

  // Naming a file that does not exist leaves the surface alone, so the save that follows writes
  // the loaded design under the new name.
  j.w->OpFile->setCaption(QStringLiteral("copia.inf"));  // no such file: the surface stays
  EXPECT_EQ(j.lista().size(), registos - 1);
  j.w->Botao8_Click();
  ASSERT_EQ(j.rec.texts().size(), 1);
  EXPECT_EQ(j.rec.texts()[0], QStringLiteral("O ficheiro copia.inf foi gravado com sucesso."));
  const QByteArray copia = j.pasta.read(QStringLiteral("copia.inf"));
  ASSERT_EQ(copia.size(), original.size());
  // Compared field by field and in hexadecimal, so that a difference names its record and field
  // instead of just saying that the files differ.
  for (int r = 0; r < registos; ++r)
    for (const plat::FieldInfo& f : kRegItemCabecalho.fields())
      EXPECT_EQ(copia.mid(r * 472 + f.offset, f.width).toHex(), original.mid(r * 472 + f.offset, f.width).toHex())
          << "record " << r + 1 << ", " << f.name;

  // Ends any spool still being written, so that the preview starts from its own.
  impressao::FecharSpoolEscrita();
  j.w->Botao5_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  // The preview's elements are read from the spool whose path it keeps in a caption. They are
  // taken now, before the preview is closed below.
  const std::vector<impressao::RegElementoImpressao> vistos = impressao::IndiceSpool::ler(v->Directorio->caption()).elementos();
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
    v->superficie().save(QDir(dir).filePath(QStringLiteral("cabdesigner_reccab_previsao.png")));
  v->Botao3_Click();
  // A deletion left to the event loop would not happen here, since no loop runs in the test. The
  // posted deletions are carried out by hand before the header is printed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString spool = j.pasta.windowsFolder() + QStringLiteral("/impresso.tmp");
  impressao::ImprimirCabecalho(QStringLiteral("copia.inf"), spool, 1);
  // The spool is closed for writing before its index is read, so that the elements just printed
  // are in the file.
  impressao::FecharSpoolEscrita();
  const std::vector<impressao::RegElementoImpressao> impressos = impressao::IndiceSpool::ler(spool).elementos();
  ASSERT_EQ(vistos.size(), impressos.size());
  ASSERT_GE(vistos.size(), size_t(registos));  // the frame's border, the logo, the texts
  for (size_t i = 0; i < vistos.size(); ++i) {
    SCOPED_TRACE(i);
    impressao::RegElementoImpressao a = vistos[i], b = impressos[i];
    // The Spool field is left out of the comparison. The rest of each element must match byte for
    // byte, so the preview shows what the printer gets.
    a.Spool.clear();
    b.Spool.clear();
    EXPECT_EQ(impressao::kRegElementoImpressao.encode(a), impressao::kRegElementoImpressao.encode(b));
  }
}

// A text's border in the file: any BorderStyle but 0 shows its frame, and the save writes
// BorderStyle 1 with the frame's colour; without a border the colour is not written.
TEST(CabDesigner, TextBorderLoadsAndSavesWithItsColour) {
  Janela j;
  RegItemCabecalho q;
  q.Tipo = QStringLiteral("MED");
  q.Height = 3;
  q.Width = 10;
  const struct {
    float estilo;
    bool moldura;
    float gravado;
    double cor;
  } casos[] = {{1, true, 1, 255}, {-1, true, 1, 255}, {0, false, 0, 0}};
  // One window serves all the rows, so each reload must replace the element of the row before.
  // NumCampos being 1 each time shows that nothing piles up.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estilo);
    RegItemCabecalho t;
    t.Tipo = QStringLiteral("TEXTO");
    t.Texto = QStringLiteral("Com borda");
    t.FontName = QStringLiteral("Arial");
    t.FontSize = 10;
    t.Width = 4;
    t.Height = 0.5;
    t.Visible = -1;
    t.BorderStyle = c.estilo;
    t.BorderColor = 255;
    j.pasta.write(QStringLiteral("RecCab.Inf"), kRegItemCabecalho.encode(q) + kRegItemCabecalho.encode(t));
    j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
    // From the second row on the file name is the same as before, so the reload is asked for
    // explicitly instead of relying on the caption.
    j.w->Label16_Click();  // reads the file again
    ASSERT_EQ(j.s->NumCampos, 1);
    EXPECT_EQ(!j.s->SBorda(0)->isHidden(), c.moldura);
    j.w->Botao8_Click();
    const QByteArray b = j.pasta.read(QStringLiteral("RecCab.Inf"));
    ASSERT_EQ(b.size(), 2 * 472);
    // The text is the second record, 472 bytes in. A style of -1 comes back as 1, and in the row
    // without a border the 255 that was in the file comes back as 0.
    const RegItemCabecalho lido = kRegItemCabecalho.decode(b.constData() + 472);
    EXPECT_EQ(lido.BorderStyle, c.gravado);
    EXPECT_EQ(lido.BorderColor, c.cor);
  }
}

// A picture's file: by bare name from the program folder, by its whole path from any other;
// a cancel keeps what it had; a picture of another tag ignores the double click.
TEST(CabDesigner, PictureFileChooser) {
  Janela j;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(j.pasta.file(QStringLiteral("logo.bmp"))));
  QTemporaryDir outra;
  ASSERT_TRUE(img.save(outra.filePath(QStringLiteral("selo.bmp"))));
  const int n = j.foto(0, 0, 1, 1);
  ElementoFoto* f = j.s->Foto(n);
  // The canonical path, with any links in the temporary folder's path resolved, must still be
  // recognised as the program folder and cut down to the bare name.
  j.rec.answerFile(QDir(j.pasta.path()).canonicalPath() + QStringLiteral("/logo.bmp"));
  j.s->Foto_DblClick(n);
  EXPECT_EQ(j.rec.last().filter, QStringLiteral("*.bmp;*.jpg;*.gif;*.wmf;*.emf;*.ico"));
  EXPECT_EQ(f->ToolTipText, QStringLiteral("logo.bmp"));
  EXPECT_EQ(f->Picture.imagem().pixelColor(0, 0), QColor(Qt::red));
  j.rec.answerCancel();
  j.s->Foto_DblClick(n);
  EXPECT_EQ(f->ToolTipText, QStringLiteral("logo.bmp"));
  const QString selo = outra.filePath(QStringLiteral("selo.bmp"));
  // From any other folder the whole path is kept, as the bare name would not find the picture
  // again.
  j.rec.answerFile(selo);
  j.s->Foto_DblClick(n);
  EXPECT_EQ(f->ToolTipText, selo);
  EXPECT_EQ(j.s->UltimoCaminho, selo);
  // A file that is no picture: the name is taken, the picture stays.
  j.pasta.write(QStringLiteral("nada.bmp"), "nada");
  j.rec.answerFile(j.pasta.file(QStringLiteral("nada.bmp")));
  j.s->Foto_DblClick(n);
  EXPECT_EQ(f->ToolTipText, QStringLiteral("nada.bmp"));
  EXPECT_FALSE(f->Picture.isNull());
  f->Tag = QStringLiteral("F2");
  // A dialog would add an entry to the recorder, so an unchanged count proves that none was opened
  // for the tag "F2".
  const size_t vistos = j.rec.messages().size();
  j.s->Foto_DblClick(n);
  EXPECT_EQ(j.rec.messages().size(), vistos);
}

// Metafiles chosen for a picture show on the surface as the element's box stretches them.
TEST(CabDesigner, MetafilePicturesShowOnTheSurface) {
  Janela j;
  // Each metafile fills just one half of its box, so a picture that is drawn unstretched or
  // mirrored puts its colour in the wrong place.
  j.pasta.write(QStringLiteral("esquerda.wmf"), calvtest::wmfMeiaCaixa(0x0000FF));  // red left half
  j.pasta.write(QStringLiteral("direita.emf"), calvtest::emfMeiaCaixa(0xFF0000));   // blue right half
  j.w->setWindowState(Qt::WindowNoState);
  j.w->show();
  const int n = j.foto(0.5f, 0.5f, 3, 2);
  ElementoFoto* f = j.s->Foto(n);
  const struct {
    const char* ficheiro;
    plat::Figura::Tipo tipo;
    QColor cor;
    bool esquerda;
  } casos[] = {{"esquerda.wmf", plat::Figura::Tipo::Wmf, Qt::red, true},
               {"direita.emf", plat::Figura::Tipo::Emf, Qt::blue, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ficheiro);
    j.rec.answerFile(QDir(j.pasta.path()).canonicalPath() + u'/' + QString::fromLatin1(c.ficheiro));
    j.s->Foto_DblClick(n);
    EXPECT_EQ(f->ToolTipText, QString::fromLatin1(c.ficheiro));
    ASSERT_EQ(f->Picture.tipo(), c.tipo);
    QApplication::processEvents();
    const QImage img = f->grab().toImage();
    // The samples lie a quarter and three quarters across, in the middle of each half and away
    // from the line between them, where stretching may blend the colours.
    const int y = img.height() / 2, cheia = c.esquerda ? img.width() / 4 : 3 * img.width() / 4,
              vazia = c.esquerda ? 3 * img.width() / 4 : img.width() / 4;
    EXPECT_EQ(img.pixelColor(cheia, y), c.cor);
    EXPECT_NE(img.pixelColor(vazia, y), c.cor);
  }
}

TEST(CabDesigner, KindListSwitchedByHand) {
  Janela j;
  j.texto(0, 0, 1, 0.5f);
  j.texto(0, 1, 1, 0.5f);
  j.texto(0, 2, 1, 0.5f);
  j.foto(2, 0, 1, 1);
  j.foto(2, 1, 1, 1);
  j.foto(2, 2, 1, 1);
  // A tag that is not the usual "0", so that the check below can tell that switching the list
  // writes the tag again.
  j.s->XCampo(2)->Tag = QStringLiteral("x");
  j.s->Foto_MouseDown(2, 1, 0, 10, 10);
  // Picture 2 is selected while the list is turned to texts. The selection keeps its number and
  // changes its kind, so text 2 becomes the one addressed.
  j.w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(j.s->XCampo(2)->Tag, QStringLiteral("0"));
  EXPECT_EQ(j.s->XCampo(2)->ToolTipText.size(), 101);
  EXPECT_EQ(j.s->Foto(2)->Tag, QStringLiteral("F1"));
  // The boxes now address the text of the picture's number.
  j.w->Topo->setTexto(QStringLiteral("3,25"));
  EXPECT_FLOAT_EQ(j.s->XCampo(2)->Top(), 3.25f);
  // The picture of the same number must not follow: it stays at the 2.0 it was given.
  EXPECT_FLOAT_EQ(j.s->Foto(2)->Top(), 2.0f);
  // Elements of foreign tags: the kind list still names their own kind.
  j.s->Foto(1)->Tag = QStringLiteral("F7");
  j.s->Foto_MouseDown(1, 1, 0, 10, 10);
  EXPECT_EQ(j.w->Combo1->currentIndex(), 1);
  j.s->XCampo(1)->Tag = QStringLiteral("1");
  j.s->XCampo_MouseDown(1, 1, 0, 10, 10);
  EXPECT_EQ(j.w->Combo1->currentIndex(), 0);
  // Text 1 was chosen by a press although its tag is foreign, so the box has to reach it and not
  // picture 1, which stays at 2.0.
  j.w->Esq->setTexto(QStringLiteral("4,5"));
  EXPECT_FLOAT_EQ(j.s->XCampo(1)->Left(), 4.5f);
  EXPECT_FLOAT_EQ(j.s->Foto(1)->Left(), 2.0f);
}

TEST(CabDesigner, F12FromAFocusedBoxTogglesOnce) {
  Janela j;
  RegItemCabecalho q;
  q.Tipo = QStringLiteral("MED");
  j.pasta.write(QStringLiteral("RecCab.Inf"), kRegItemCabecalho.encode(q));
  j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
  j.w->show();
  QApplication::processEvents();
  j.w->Txt2->SetFocus();
  // Sent to the inner edit of a focused box, where both the box and the window could act on the
  // key. If both did, the viewer would open and close again in one press and the next check would
  // fail.
  QTest::keyClick(j.w->Txt2->Text1(), Qt::Key_F12);
  EXPECT_FALSE(j.w->GridF->isHidden());
  // The header row and the one frame record.
  EXPECT_EQ(j.w->GridF->Rows(), 2);
  QTest::keyClick(j.w->Txt2->Text1(), Qt::Key_F12);
  EXPECT_TRUE(j.w->GridF->isHidden());
}

// After an import the save goes to the file the window was opened on, never the imported one.
TEST(CabDesigner, ImportThenSaveWritesTheOpenedFile) {
  Janela j;
  RegItemCabecalho q;
  q.Tipo = QStringLiteral("MED");
  q.Height = 3;
  q.Width = 6;
  const QByteArray fer = kRegItemCabecalho.encode(q);
  j.pasta.write(QStringLiteral("Fer1.inf"), fer);
  j.w->OpFile->setCaption(QStringLiteral("RecCab.Inf"));
  j.rec.answerFile(j.pasta.file(QStringLiteral("Fer1.inf")));
  j.w->Abrir_Click();
  EXPECT_EQ(j.rec.last().filter, QStringLiteral("*.inf"));
  // The import raises the flag and notes the name of the opened file, while the target for saving
  // keeps that name too.
  EXPECT_EQ(j.w->Ripa->caption(), QStringLiteral("1"));
  EXPECT_EQ(j.w->LastFile->caption(), QStringLiteral("RecCab.Inf"));
  EXPECT_EQ(j.w->OpFile->caption(), QStringLiteral("RecCab.Inf"));
  // Drops the entry of the file dialog, so that the count after the save covers the save alone.
  j.rec.clear();
  j.w->Botao8_Click();
  ASSERT_EQ(j.rec.texts().size(), 1);
  EXPECT_TRUE(j.rec.texts()[0].contains(QStringLiteral("RecCab.Inf")));
  EXPECT_FALSE(j.rec.texts()[0].contains(QStringLiteral("Fer1")));
  // The imported file is only read: its bytes are the same after the save.
  EXPECT_EQ(j.pasta.read(QStringLiteral("Fer1.inf")), fer);
}

TEST(CabDesigner, BackgroundPictureDialog) {
  Janela j;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(j.pasta.file(QStringLiteral("fundo.bmp"))));
  j.rec.answerFile(j.pasta.file(QStringLiteral("fundo.bmp")));
  j.w->Txt5_DblClick();
  EXPECT_EQ(j.rec.last().filter, QStringLiteral("*.bmp;*.jpg"));
  // The background keeps its whole path even inside the program folder, unlike the picture of an
  // element, which is cut to its bare name there.
  EXPECT_EQ(j.w->Txt5->Texto(), j.pasta.file(QStringLiteral("fundo.bmp")));
  EXPECT_FALSE(j.s->imagemFundo().isNull());
  // Delete in this box takes the picture off the surface; the dialog below can then bring it back
  // by the name already there.
  j.w->Txt5_KeyDown(46);
  EXPECT_TRUE(j.s->imagemFundo().isNull());
  j.rec.answerCancel();  // the preset name is taken like a choice
  j.w->Txt5_DblClick();
  EXPECT_EQ(j.w->Txt5->Texto(), j.pasta.file(QStringLiteral("fundo.bmp")));
  EXPECT_FALSE(j.s->imagemFundo().isNull());
  // The border colour swatch: a cancel keeps it.
  j.rec.answerColor(0x000080).answerCancel();
  j.w->Txt4_Click();
  j.w->Txt4_Click();
  EXPECT_EQ(j.w->Txt4->Backcolor(), 0x000080u);
}

}  // namespace cabdesigner_test
