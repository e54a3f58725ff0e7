// The design surface as the label designers use it, on a small harness of bare panel
// controls: the kinds and the kind list's rule, what an add copies, the mouse where the label
// surface differs from the header one, the stacking order, captions set without the kind
// stamp, the built-in picture and the look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>

#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "designers/paineldesenho.h"
#include "designers/superficie.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/cabecalho.h"

namespace superficieetiqueta_test {

using namespace desenho;

using namespace ctl;

using namespace calvtest;

constexpr float kT = 567.0f;  // twips to the centimetre

const QStringList& tiposEntidade() {
  static const QStringList t = {"Imagem do Ficheiro", "Texto Fixo", "Código", "Prefixo", "Nome",
                                "Morada 1", "Morada 2", "Localidade", "Contribuinte", "Telefone 1",
                                "Telefone 2", "Telemóvel", "Fax", "Email", "Ano Actual",
                                "Ano Seguinte", "Data", "Hora", "Cód.Barras EAN-8", "Cód.Barras EAN-13"};
  return t;
}

const QString kDicaCampo = QStringLiteral(
    "Este campo automático vai ler a informação na ficha de sócio imprimi-la nos espaços seleccionados...");
const QString kDicaFixo = QStringLiteral(
    "Faça duplo clique sobre o texto e escreva o que quizer... Esse texto será fixo em todos os cartões...");

// A window holding a card surface of 8.6 x 5.4 cm and the panel's bare controls.
struct Cartao {
  TempProgramFolder pasta;
  MessageRecorder rec;
  std::unique_ptr<QWidget> janela;
  Superficie* s = nullptr;
  QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
  Txt *NCampo = nullptr, *Topo = nullptr, *Esq = nullptr, *Comp = nullptr, *Alt = nullptr, *Txt11 = nullptr;
  ctl::Nimbreluro *Fundo = nullptr, *Borda = nullptr, *Letra = nullptr;
  ctl::ChBx *ChBx1 = nullptr, *ChBx2 = nullptr, *ChBx3 = nullptr, *ChBx4 = nullptr, *ChBx5 = nullptr,
            *ChBx6 = nullptr, *ChBx9 = nullptr, *ChBx10 = nullptr;
  QWidget *FRA1 = nullptr, *FRA2 = nullptr, *LB2 = nullptr;
  QPushButton* Botao2 = nullptr;
  QMenu* Px = nullptr;

  explicit Cartao(bool etiqueta = true) {
    janela = std::make_unique<QWidget>();
    janela->resize(plat::twipsToPixels(10320), plat::twipsToPixels(5400));
    auto caixa = [&](const char* nome, int top) {
      auto* t = new Txt(janela.get());
      t->setObjectName(QString::fromLatin1(nome));
      t->setGeometry(plat::twipsRect(120, top, 900, 285));
      return t;
    };
    NCampo = caixa("NCampo", 120);
    NCampo->setTexto(QStringLiteral("0"));
    Topo = caixa("Topo", 480);
    Esq = caixa("Esq", 840);
    Comp = caixa("Comp", 1200);
    Alt = caixa("Alt", 1560);
    Txt11 = caixa("Txt11", 1920);
    Txt11->setTexto(QStringLiteral("Arial"));
    auto amostra = [&](const char* nome, int top, quint32 cor) {
      auto* n = new ctl::Nimbreluro(janela.get());
      n->setObjectName(QString::fromLatin1(nome));
      n->setCaption(QString());
      n->setBackcolor(cor);
      n->Move(120, top, 900, 255);
      return n;
    };
    Fundo = amostra("Fundo", 2280, 0x00FFFFFF);
    Borda = amostra("Borda", 2640, 0x00FFFFFF);
    Letra = amostra("Letra", 3000, 0x00800000);
    ctl::ChBx** marcas[] = {&ChBx1, &ChBx2, &ChBx3, &ChBx4, &ChBx5, &ChBx6, &ChBx9, &ChBx10};
    for (ctl::ChBx** m : marcas) {
      *m = new ctl::ChBx(janela.get());
      (*m)->setCaption(QString());
      (*m)->hide();
    }
    Combo1 = new QComboBox(janela.get());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(plat::twipsRect(120, 3360, 1815, 315));
    Combo2 = new QComboBox(janela.get());
    for (int i = 6; i <= 30; ++i) Combo2->addItem(QString::number(i));
    Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("10")));
    Combo2->hide();
    FRA1 = new QWidget(janela.get());
    FRA2 = new QWidget(janela.get());
    FRA2->hide();
    Botao2 = new QPushButton(QStringLiteral("Adicionar Campo"), janela.get());
    Botao2->setObjectName(QStringLiteral("Botao2"));
    Botao2->setGeometry(plat::twipsRect(120, 3840, 1815, 400));
    LB2 = new QWidget(janela.get());
    LB2->setObjectName(QStringLiteral("LB2"));
    LB2->setGeometry(plat::twipsRect(2040, 0, 8280, 5400));
    Px = new QMenu(QStringLiteral("Posicionamento"), janela.get());
    for (const char* i : {"Enviar para a Frente", "Enviar Para Tráz", "Eliminar"}) Px->addAction(QString::fromUtf8(i));

    const QStringList cab = {QStringLiteral("Texto Fixo"), QStringLiteral("Imagem")};
    s = new Superficie(LB2, etiqueta ? desenho::PoliticaEtiqueta(tiposEntidade()) : desenho::PoliticaCabecalho());
    s->setLugarTwips(120, 120);
    s->setTamanhoTwips(plat::roundToInt(8.6 * 567), plat::roundToInt(5.4 * 567));
    s->ligar(desenho::painelElemento(*this));
  }

  // A new item of the kind, placed and sized through the boxes. The kind is chosen with
  // nothing selected, since a choice with a selection changes the selected text.
  int item(int tipo, float l, float t, float largura, float altura) {
    s->Picture2_Click();
    Combo1->setCurrentIndex(tipo);
    s->Botao2_Click();
    const bool foto = tipo == s->politica().entradaFoto;
    const int n = foto ? s->NumFotos - 1 : s->NumCampos - 1;
    for (Txt* c : {Esq, Topo, Comp, Alt}) c->setTexto(QString());
    Esq->setTexto(plat::Format(l, QStringLiteral("0.00")));
    Topo->setTexto(plat::Format(t, QStringLiteral("0.00")));
    Comp->setTexto(plat::Format(largura, QStringLiteral("0.00")));
    Alt->setTexto(plat::Format(altura, QStringLiteral("0.00")));
    return n;
  }
  int texto(float l, float t, float largura, float altura) {
    return item(s->politica().tagTextoFixo.toInt(), l, t, largura, altura);
  }
  int foto(float l, float t, float largura, float altura) {
    return item(s->politica().entradaFoto, l, t, largura, altura);
  }
  // Grid1 as "place:number:kind" rows.
  QStringList lista() const {
    QStringList out;
    for (int r = 1; r < s->Grid1->Rows(); ++r)
      out << s->Grid1->TextMatrix(r, 0) + u':' + s->Grid1->TextMatrix(r, 1) + u':' + s->Grid1->TextMatrix(r, 2);
    return out;
  }
};

// The kinds a new item gets, and the kind list's rule on the selected text.
TEST(SuperficieEtiqueta, KindsAndTheKindListRule) {
  Cartao c;
  EXPECT_EQ(c.Combo1->count(), 20);
  EXPECT_EQ(c.Combo1->currentText(), QStringLiteral("Imagem do Ficheiro"));
  struct Caso {
    int tipo;
    const char* caption;
    const char* tag;
  };
  for (const Caso& k : {Caso{1, "Escreva o Texto", "1"}, Caso{2, "CD02", "2"}, Caso{4, "CD04", "4"},
                        Caso{17, "CD17", "17"}, Caso{19, "CD19", "19"}}) {
    SCOPED_TRACE(k.tipo);
    c.s->Picture2_Click();
    c.Combo1->setCurrentIndex(k.tipo);
    c.s->Botao2_Click();
    const ElementoTexto* t = c.s->XCampo(c.s->NumCampos - 1);
    EXPECT_EQ(t->Caption(), QString::fromLatin1(k.caption));
    EXPECT_EQ(t->Tag, QString::fromLatin1(k.tag));
    if (k.tipo >= 2) {
      EXPECT_EQ(t->ToolTipText, kDicaCampo);
    }
  }
  c.Combo1->setCurrentIndex(0);
  c.s->Botao2_Click();
  EXPECT_EQ(c.s->Foto(0)->Tag, QStringLiteral("F0"));
  EXPECT_EQ(c.lista().last(), QStringLiteral("6:0:F"));

  // A fixed text chosen as "Nome" becomes the field; back to "Texto Fixo" it keeps the code.
  const int n = c.texto(0, 0, 3, 0.5f);
  c.s->XCampo(n)->setCaption(QStringLiteral("Sócio"));
  c.s->XCampo_Click(n);
  c.Combo1->setCurrentIndex(4);
  EXPECT_EQ(c.s->XCampo(n)->Caption(), QStringLiteral("CD04"));
  EXPECT_EQ(c.s->XCampo(n)->Tag, QStringLiteral("4"));
  EXPECT_EQ(c.s->XCampo(n)->ToolTipText, kDicaCampo);
  c.Combo1->setCurrentIndex(1);
  EXPECT_EQ(c.s->XCampo(n)->Caption(), QStringLiteral("CD04"));
  EXPECT_EQ(c.s->XCampo(n)->Tag, QStringLiteral("1"));
  EXPECT_EQ(c.s->XCampo(n)->ToolTipText, kDicaFixo);
  // The picture entry leaves the text alone; nothing selected, the list only chooses.
  c.Combo1->setCurrentIndex(0);
  EXPECT_EQ(c.s->XCampo(n)->Tag, QStringLiteral("1"));
  c.s->Picture2_Click();
  c.Combo1->setCurrentIndex(7);
  EXPECT_EQ(c.s->XCampo(n)->Caption(), QStringLiteral("CD04"));
}

// A text loaded from a header carries "0"; pictures of every tag put the list on the picture
// entry, so the boxes address what is selected; "F1" shows the built-in picture.
TEST(SuperficieEtiqueta, LoadedTagsSelectTheirEntry) {
  Cartao c;
  impressao::RegItemCabecalho r;
  r.Texto = QStringLiteral("Associação");
  r.Width = 3;
  r.Height = 0.5;
  r.Left = 1;
  r.top = 1;
  r.Visible = -1;
  r.Tag = QStringLiteral("0");
  c.s->criarTexto(r);
  EXPECT_EQ(c.s->XCampo(0)->Tag, QStringLiteral("0"));  // the file's tag, not the list's
  c.s->XCampo_Click(0);
  EXPECT_EQ(c.Combo1->currentIndex(), 1);
  c.s->XCampo_DblClick(0);  // now a fixed text: the editor opens
  EXPECT_FALSE(c.s->Txt3->isHidden());
  c.s->Picture2_Click();

  for (const char* tag : {"F0", "F1", "F2"}) {
    SCOPED_TRACE(tag);
    impressao::RegItemCabecalho f;
    f.Width = 2;
    f.Height = 1;
    f.Visible = -1;
    f.Tag = QString::fromLatin1(tag);
    c.s->criarFoto(f);
    const int m = c.s->NumFotos - 1;
    const ElementoFoto* e = c.s->Foto(m);
    EXPECT_EQ(e->Picture == c.s->imagemInterna, f.Tag == QLatin1String("F1"));
    c.Combo1->setCurrentIndex(1);
    c.s->Foto_MouseDown(m, 1, 0, 100, 100);
    EXPECT_EQ(c.Combo1->currentIndex(), 0);
    c.Alt->setTexto(QStringLiteral("1,5"));  // the height box sizes the picture
    EXPECT_FLOAT_EQ(e->Height(), 1.5f);
    c.ChBx10->setPressed(true);  // and the border box leaves every text alone
    c.s->ChBx10_Click();
    EXPECT_EQ(c.s->XCampo(0)->BorderStyle, 0);
    c.ChBx10->setPressed(false);
    // Only a picture from a file takes another file.
    c.rec.clear();
    c.s->Foto_DblClick(m);
    EXPECT_EQ(c.rec.messages().size(), f.Tag == QLatin1String("F0") ? 1u : 0u);
  }
  EXPECT_FALSE(c.s->imagemInterna.isNull());

  // The list put back on the picture entry while a text is selected: the top box moves the
  // picture of that number, not the text.
  c.s->XCampo_Click(0);
  ASSERT_EQ(c.Combo1->currentIndex(), 1);
  c.Combo1->setCurrentIndex(0);
  c.Topo->setTexto(QStringLiteral("1,25"));
  EXPECT_FLOAT_EQ(c.s->Foto(0)->Top(), 1.25f);
  EXPECT_FLOAT_EQ(c.s->XCampo(0)->Top(), 1.0f);
}

// What a new fixed text, field or picture takes from the items already on the card.
TEST(SuperficieEtiqueta, WhatAnAddCopies) {
  struct Caso {
    const char* nome;
    std::function<void(Cartao&)> antes;  // then the add of `tipo`
    int tipo;
    const char* caption;
    float largura, altura;
    quint32 letra;
    bool negrito;
  };
  // The panel's colour and font as they stand; the first text (number 0) is 4 x 0.6 cm.
  const quint32 panelLetra = 0x00800000;
  auto vermelhoNegrito = [](Cartao& c, int n) {
    ElementoTexto* t = c.s->XCampo(n);
    t->setCaption(QStringLiteral("Caro sócio"));
    t->ForeColor = 0x000000FF;
    t->Fonte.setBold(true);
  };
  const Caso casos[] = {
      {"first text copies nothing", [](Cartao&) {}, 1, "Escreva o Texto", 975 / 567.f, 255 / 567.f, panelLetra,
       false},
      {"fixed text after a selected red bold one",
       [&](Cartao& c) {
         c.texto(0, 0, 4, 0.6f);
         const int n = c.texto(0, 1, 3, 0.7f);
         vermelhoNegrito(c, n);
         c.texto(0, 2, 2, 0.5f);
         c.s->XCampo_Click(n);
       },
       1, "Caro sócio", 3, 0.7f, 0x000000FF, true},
      {"fixed text right after another copies the one just added",
       [&](Cartao& c) {
         const int n = c.texto(0, 0, 4, 0.6f);
         vermelhoNegrito(c, n);
       },
       1, "Caro sócio", 4, 0.6f, 0x000000FF, true},
      {"fixed text while a field is selected",
       [](Cartao& c) {
         c.texto(0, 0, 4, 0.6f);
         c.item(4, 0, 1, 3, 0.7f);
       },
       1, "Escreva o Texto", 4, 0.6f, panelLetra, false},
      {"fixed text after a picture: the text of the picture's number",
       [&](Cartao& c) {
         c.texto(0, 0, 4, 0.6f);
         const int n = c.texto(0, 1, 3, 0.7f);
         vermelhoNegrito(c, n);
         c.texto(0, 2, 2, 0.5f);
         c.foto(5, 0, 1, 1);
         c.foto(5, 1, 1, 1);  // picture 1: NCampo 1
       },
       1, "Caro sócio", 3, 0.7f, 0x000000FF, true},
      {"fixed text after a deleted one", [&](Cartao& c) {
         c.texto(0, 0, 4, 0.6f);
         const int n = c.texto(0, 1, 3, 0.7f);
         c.s->XCampo(n)->setCaption(QStringLiteral("Apagado"));
         c.s->XCampo_Click(n);
         c.s->Botao3_Click();
       },
       1, "Apagado", 3, 0.7f, panelLetra, false},
      {"Nome after the field CD02: its size, its own code",
       [](Cartao& c) {
         c.texto(0, 0, 4, 0.6f);
         c.item(2, 0, 1, 2.5f, 0.45f);
       },
       4, "CD04", 2.5f, 0.45f, panelLetra, false},
      {"field after a fixed text: the size it starts with",
       [](Cartao& c) {
         c.texto(0, 0, 4, 0.6f);
         c.item(2, 0, 1, 2.5f, 0.45f);
         c.texto(0, 2, 1, 1);
       },
       4, "CD04", 4, 0.6f, panelLetra, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Cartao c;
    k.antes(c);
    c.s->Picture2_Click();  // the current item stays in NCampo
    c.Combo1->setCurrentIndex(k.tipo);
    c.s->Botao2_Click();
    const ElementoTexto* t = c.s->XCampo(c.s->NumCampos - 1);
    EXPECT_EQ(t->Caption(), QString::fromUtf8(k.caption));
    EXPECT_NEAR(t->Width(), k.largura, 1e-5);
    EXPECT_NEAR(t->Height(), k.altura, 1e-5);
    EXPECT_EQ(t->ForeColor, k.letra);
    EXPECT_EQ(t->Fonte.bold(), k.negrito);
    EXPECT_EQ(t->Tag, QString::number(k.tipo));
    EXPECT_EQ(c.lista().last(), QStringLiteral("%1:%2:T").arg(c.lista().size()).arg(c.s->NumCampos - 1));
  }
}

// A new picture is as large as the one numbered below it, deleted or not; the first one
// keeps picture element 0's size.
TEST(SuperficieEtiqueta, NewPictureSize) {
  Cartao c;
  c.Combo1->setCurrentIndex(0);
  c.s->Botao2_Click();
  EXPECT_NEAR(c.s->Foto(0)->Width(), 855 / 567.0, 1e-5);
  EXPECT_NEAR(c.s->Foto(0)->Height(), 975 / 567.0, 1e-5);
  EXPECT_EQ(c.s->Foto(0)->Picture, c.s->imagemMarcador);
  c.foto(1, 1, 3, 2);
  c.s->Foto_MouseDown(1, 1, 0, 100, 100);
  c.s->Botao3_Click();
  c.Combo1->setCurrentIndex(0);
  c.s->Botao2_Click();
  EXPECT_FLOAT_EQ(c.s->Foto(2)->Width(), 3.0f);
  EXPECT_FLOAT_EQ(c.s->Foto(2)->Height(), 2.0f);
  EXPECT_EQ(c.lista(), (QStringList{"1:0:F", "2:2:F"}));
  // After a clear the first picture again takes element 0 as it stands.
  c.s->Foto(0)->setWidth(1.25f);
  c.s->Limpar();
  c.s->Botao2_Click();
  EXPECT_FLOAT_EQ(c.s->Foto(0)->Width(), 1.25f);
}

// The mouse and the editor where the label surface differs from the header one: each row is
// run on both and read back as a text.
TEST(SuperficieEtiqueta, MouseRowsAgainstTheHeaderSurface) {
  struct Caso {
    const char* nome;
    std::function<QString(Cartao&)> passo;
    const char* cabecalho;
    const char* etiqueta;
  };
  auto geometria = [](const desenho::Elemento* e) {
    return plat::Format(e->Left(), QStringLiteral("0.00")) + u' ' + plat::Format(e->Width(), QStringLiteral("0.00"));
  };
  const Caso casos[] = {
      {"left press on a text after a picture: selection, picture, kind",
       [](Cartao& c) {
         const int n = c.texto(1, 1, 3, 1);
         c.foto(5, 1, 1, 1);
         c.s->Foto_MouseDown(0, 1, 0, 100, 100);
         c.s->Picture2_Click();
         c.s->Foto_MouseDown(0, 1, 0, 100, 100);
         c.s->Shape[0]->hide();
         c.s->XCampo_MouseDown(n, 1, 0, 1.5f * kT, 0.5f * kT);
         return QStringLiteral("%1 %2 %3 %4 %5")
             .arg(c.s->Shape[0]->isHidden() ? "no handles" : "handles")
             .arg(c.s->FotoSeleccionada)
             .arg(c.Combo1->currentIndex() == c.s->politica().entradaFoto ? "picture" : "text")
             .arg(c.NCampo->Texto())
             .arg(c.FRA2->isHidden() ? "FRA1" : "FRA2");
       },
       "handles 0 text 0 FRA2", "no handles 1 picture 0 FRA2"},
      {"right press on a text after a picture: the current item",
       [](Cartao& c) {
         const int n = c.texto(1, 1, 3, 1);
         c.foto(5, 1, 1, 1);
         c.s->Foto_MouseDown(0, 1, 0, 100, 100);
         c.s->XCampo_MouseDown(n, 2, 0, 1.5f * kT, 0.5f * kT);
         c.Px->hide();
         return QString::number(c.s->FotoSeleccionada);
       },
       "0", "0"},
      {"picture pressed inside, dragged into the right zone",
       [&](Cartao& c) {
         const int m = c.foto(1, 1, 3, 1);
         c.s->Foto_MouseDown(m, 1, 0, 1.5f * kT, 0.5f * kT);
         c.s->Foto_MouseMove(m, 1, 0, 2.9f * kT, 0.5f * kT);
         return geometria(c.s->Foto(m));
       },
       "2,40 3,00", "1,00 2,90"},
      {"picture pressed on its edge, dragged inwards",
       [&](Cartao& c) {
         const int m = c.foto(1, 1, 3, 1);
         c.s->Foto_MouseDown(m, 1, 0, 2.9f * kT, 0.5f * kT);
         c.s->Foto_MouseMove(m, 1, 0, 2.5f * kT, 0.5f * kT);
         return geometria(c.s->Foto(m));
       },
       "1,00 3,00", "0,60 3,00"},
      {"text pressed inside, dragged into the right zone: still a move",
       [&](Cartao& c) {
         const int n = c.texto(1, 1, 3, 1);
         c.s->XCampo_MouseDown(n, 1, 0, 1.5f * kT, 0.5f * kT);
         c.s->XCampo_MouseMove(n, 1, 0, 2.9f * kT, 0.5f * kT);
         return geometria(c.s->XCampo(n));
       },
       "2,40 3,00", "2,40 3,00"},
      {"double click on a text whose tag is no number",
       [](Cartao& c) {
         const int n = c.texto(1, 1, 3, 1);
         c.s->XCampo(n)->Tag = QStringLiteral("x");
         c.s->XCampo_DblClick(n);
         return QString::fromLatin1(c.s->Txt3->isHidden() ? "closed" : "open");
       },
       "open", "closed"},
      {"double click on a data field",
       [](Cartao& c) {
         const int n = c.texto(1, 1, 3, 1);
         c.s->XCampo(n)->Tag = QStringLiteral("4");
         c.s->XCampo_DblClick(n);
         return QString::fromLatin1(c.s->Txt3->isHidden() ? "closed" : "open");
       },
       "closed", "closed"},
      {"editor left on a text beyond the card",
       [&](Cartao& c) {
         const int n = c.texto(9, 6, 3, 1);
         c.s->XCampo_Click(n);
         c.s->XCampo_DblClick(n);
         c.s->XCampo(n)->hide();
         c.s->Txt3->setTexto(QStringLiteral("Fora"));
         c.s->Txt3_LostFocus();
         return geometria(c.s->XCampo(n)) + u' ' + plat::Format(c.s->XCampo(n)->Top(), QStringLiteral("0.00")) +
                QLatin1String(c.s->XCampo(n)->isHidden() ? " hidden" : " shown");
       },
       "9,00 3,00 6,00 hidden", "0,00 3,00 0,00 shown"},
      {"editor left on a text inside the card",
       [&](Cartao& c) {
         const int n = c.texto(8, 5, 3, 1);
         c.s->XCampo_Click(n);
         c.s->XCampo_DblClick(n);
         c.s->Txt3->setTexto(QString());
         c.s->Txt3_LostFocus();
         return geometria(c.s->XCampo(n)) + u' ' + c.s->XCampo(n)->Caption();
       },
       "8,00 3,00 ", "8,00 3,00 "},
  };
  for (const Caso& k : casos) {
    for (bool etiqueta : {false, true}) {
      SCOPED_TRACE(std::string(k.nome) + (etiqueta ? ", label" : ", header"));
      Cartao c(etiqueta);
      EXPECT_EQ(k.passo(c), QString::fromUtf8(etiqueta ? k.etiqueta : k.cabecalho));
    }
  }
}

// A click on the empty surface commits the editor and, on the label surface, hands the
// focus to the add button.
TEST(SuperficieEtiqueta, SurfaceClickCommitsAndFocusesTheAddButton) {
  Cartao c;
  c.janela->show();
  QApplication::setActiveWindow(c.janela.get());
  QApplication::processEvents();
  const int n = c.texto(1, 1, 3, 1);
  c.s->XCampo_Click(n);
  c.s->XCampo_DblClick(n);
  c.s->Txt3->setTexto(QStringLiteral("Quota"));
  c.s->Picture2_Click();
  EXPECT_TRUE(c.s->Txt3->isHidden());
  EXPECT_EQ(c.s->XCampo(n)->Caption(), QStringLiteral("Quota"));
  EXPECT_EQ(c.s->XCampo(n)->Tag, QStringLiteral("1"));
  EXPECT_FALSE(c.s->CampoSeleccionado);
  EXPECT_TRUE(c.Botao2->hasFocus());
}

// Front and back on A, B, C: the list is the stacking order and its places stay 1..N, so
// no two items ever share a place.
TEST(SuperficieEtiqueta, StackingKeepsPlacesOneToN) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<char, int>> passos;  // item, 0 front / 1 back / 2 delete
    QStringList lista;
  };
  const Caso casos[] = {
      {"B to the front", {{'B', 0}}, {"1:A", "2:C", "3:B"}},
      {"B to the back", {{'B', 1}}, {"1:B", "2:A", "3:C"}},
      {"B back, then A front", {{'B', 1}, {'A', 0}}, {"1:B", "2:C", "3:A"}},
      {"B back, then C front", {{'B', 1}, {'C', 0}}, {"1:B", "2:A", "3:C"}},
      {"the last to the front", {{'C', 0}}, {"1:A", "2:B", "3:C"}},
      {"A deleted, C back, B front", {{'A', 2}, {'C', 1}, {'B', 0}}, {"1:C", "2:B"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Cartao c;
    // A a text, B a picture of the same number as C, C a text.
    const int a = c.texto(0, 0, 2, 0.5f);
    const int b = c.foto(3, 0, 1, 1);
    const int t = c.texto(0, 1, 2, 0.5f);
    ASSERT_EQ(b, 0);
    ASSERT_EQ(t, 1);
    const QString nomes[] = {QStringLiteral("0:T"), QStringLiteral("0:F"), QStringLiteral("1:T")};
    for (const auto& [item, accao] : k.passos) {
      // A right press makes the item current, then the menu runs; a picture by its press.
      if (item == 'B') c.s->Foto_MouseDown(b, 2, 0, 100, 100);
      else c.s->XCampo_MouseDown(item == 'A' ? a : t, 2, 0, 100, 100);
      c.Px->hide();
      c.s->Pxs_Click(accao);
    }
    QStringList lista;
    for (const QString& l : c.lista()) {
      const QString resto = l.section(u':', 1);
      const int i = resto == nomes[0] ? 0 : resto == nomes[1] ? 1 : 2;
      lista << l.section(u':', 0, 0) + u':' + QChar(u'A' + i);
    }
    EXPECT_EQ(lista, k.lista);
  }
}

// A caption set for the user's own words keeps the item's kind; every other change stamps
// the kind list's entry.
TEST(SuperficieEtiqueta, CaptionWithoutTheKindStamp) {
  Cartao c;
  const int fixo = c.texto(0, 0, 3, 0.5f);
  const int campo = c.item(4, 0, 1, 3, 0.5f);
  c.s->Picture2_Click();
  c.Combo1->setCurrentIndex(0);
  c.s->setCaptionMantendoTipo(fixo, QStringLiteral("Caro associado"));
  c.s->setCaptionMantendoTipo(campo, QStringLiteral("CD05"));
  EXPECT_EQ(c.s->XCampo(fixo)->Caption(), QStringLiteral("Caro associado"));
  EXPECT_EQ(c.s->XCampo(fixo)->Tag, QStringLiteral("1"));
  EXPECT_EQ(c.s->XCampo(campo)->Tag, QStringLiteral("4"));
  c.s->setCaptionMantendoTipo(99, QStringLiteral("nada"));  // no such text: nothing
  c.s->XCampo(fixo)->setCaption(QStringLiteral("Outro"));
  EXPECT_EQ(c.s->XCampo(fixo)->Tag, QStringLiteral("0"));
}

// The card with a fixed text, two fields, a file picture and the built-in one, a field
// selected. With CALV_PNG_DIR set the picture is saved there.
TEST(SuperficieEtiqueta, Look) {
  Cartao c;
  c.janela->show();
  QApplication::processEvents();
  const int a = c.texto(0.3f, 0.3f, 5, 0.6f);
  c.s->XCampo(a)->setCaption(QStringLiteral("Associação Recreativa"));
  c.s->XCampo(a)->Fonte.setPointSizeF(12);
  c.s->XCampo(a)->Fonte.setBold(true);
  c.Borda->setBackcolor(0x00800000);
  c.ChBx10->setPressed(true);
  c.s->ChBx10_Click();
  c.ChBx10->setPressed(false);
  c.item(4, 0.3f, 1.5f, 4, 0.5f);
  const int m = c.item(7, 0.3f, 2.2f, 4, 0.5f);
  c.foto(6.2f, 0.3f, 1.9f, 1.9f);
  impressao::RegItemCabecalho r;
  r.Left = 6.2;
  r.top = 2.5;
  r.Width = 1.9;
  r.Height = 1.4;
  r.Visible = -1;
  r.Tag = QStringLiteral("F1");
  c.s->criarFoto(r);
  c.s->XCampo_MouseDown(m, 1, 0, 100, 100);
  c.s->XCampo_Click(m);
  EXPECT_EQ(c.Combo1->currentText(), QStringLiteral("Localidade"));
  OlharJanela(*c.janela, "superficie_etiqueta.png");
}

}  // namespace superficieetiqueta_test
