// Header design files: the bytes a save writes, save and load, the load's bounds, the
// preview read back from its spool, and a save that fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include <cerrno>
#include <cstring>
#include <cmath>
#include <limits>

#include "controls/nimbreluro/nimbreluro.h"
#include "designers/ficheirodesenho.h"
#include "designers/previsaocabecalho.h"
#include "designers/tests/registos.h"
#include "platform/fonts.h"
#include "platform/hiddenlabel.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "tools/dataset/conjunto.h"
#include "platform/errosistema.h"

namespace ficheirodesenho_test {

using impressao::FecharSpoolEscrita;
using impressao::IndiceSpool;
using impressao::RegItemCabecalho;
using impressao::VaBvx;

using namespace calvtest;

// One record field by field, texts as their exact bytes.
struct Bytes {
  double nreg = 0;
  QByteArray tipo{}, texto{}, fonte{}, tag{}, dica{};  // null: zero bytes
  float alinhamento = 0;
  double backcolor = 0;
  float backStile = 0, borderStyle = 0;
  double borderColor = 0;
  double fontSize = 0;
  qint16 bold = 0, italic = 0, underline = 0;
  double foreColor = 0;
  double height = 0, width = 0, left = 0;
  double top = 0;
  qint16 visible = 0;

  QByteArray registo() const {
    auto campo = [](const QByteArray& b, int w) { return b.isNull() ? QByteArray(w, '\0') : b; };
    const QByteArray r = f64(nreg) + campo(tipo, 10) + f32(alinhamento) + f64(backcolor) + f32(backStile) +
                         f32(borderStyle) + f64(borderColor) + campo(texto, 100) + campo(fonte, 50) +
                         f64(fontSize) + i16(bold) + i16(italic) + i16(underline) + f64(foreColor) + f64(height) +
                         f64(width) + f64(left) + f64(0) + f64(0) + i16(0) + i16(0) + campo(tag, 100) + f64(top) +
                         i16(visible) + campo(dica, 100);
    EXPECT_EQ(r.size(), 472);
    return r;
  }
};

using registos::moldura;

RegItemCabecalho texto(const QString& t, double left, double top, double largura, double altura) {
  return registos::texto(t, left, top, largura, altura, QStringLiteral("0"));
}

RegItemCabecalho foto(const QString& ficheiro, double left, double top, double largura, double altura) {
  return registos::foto(QStringLiteral("F1"), ficheiro, left, top, largura, altura);
}

// What tells an element apart in the tables: a text's text, a picture's file.
QString nome(const RegItemCabecalho& r) { return r.Tipo == QLatin1String("TEXTO") ? r.Texto : r.ToolTipText; }

QStringList nomes(const std::vector<RegItemCabecalho>& rs) {
  QStringList l;
  for (const auto& r : rs) l << nome(r);
  return l;
}

// Every field of an element but the spool's name.
QByteArray semSpool(impressao::RegElementoImpressao e) {
  e.Spool.clear();
  return impressao::kRegElementoImpressao.encode(e);
}

// Per record only the fields of its kind; the rest repeat the record before, and the
// frame's texts that nobody set are zero bytes.
TEST(FicheiroDesenho, EachKindSetsItsFieldsTheRestCarry) {
  RegItemCabecalho med = moldura(3, 19);
  med.BorderStyle = -1;
  med.BorderColor = 255;
  med.ToolTipText = QStringLiteral("fundo.bmp");
  // Values the frame does not write.
  med.Texto = QStringLiteral("lixo");
  med.FontName = QStringLiteral("Courier");
  med.Tag = QStringLiteral("X");
  med.Alinhamento = 1;
  med.Left = 5;
  med.top = 2;
  med.Visible = -1;
  med.Nreg = 7;
  med.DistVert = 4;
  med.NcardH = 3;

  RegItemCabecalho f1 = foto(QStringLiteral("logo.bmp"), 1, 0.2, 2.5, 2);
  f1.Texto = QStringLiteral("nada");  // not a picture's field
  f1.BorderStyle = 1;
  f1.FontName = QStringLiteral("Verdana");
  f1.FontSize = 12;

  RegItemCabecalho t = texto(QStringLiteral("Clube"), 4.5, 0.5, 10, 0.6);
  t.Nreg = 3;
  t.Alinhamento = 2;
  t.Backcolor = 65535;
  t.BackStile = -1;
  t.BorderStyle = 1;
  t.BorderColor = 128;
  t.FontName = QStringLiteral("Verdana");
  t.FontSize = 9.75;
  t.FontBold = -1;
  t.FontUnderline = -1;
  t.ForeColor = 16711680;
  t.ToolTipText = QStringLiteral("dica");

  RegItemCabecalho f2 = foto(QStringLiteral("c:\\fotos\\sede.jpg"), 12, 0.1, 3, 2.5);
  f2.Nreg = 1;
  f2.Visible = 0;

  RegItemCabecalho t2 = texto(QStringLiteral("Sem borda"), 0, 2, 5, 0.5);
  t2.Nreg = 4;
  t2.BorderColor = 999;  // no border: the colour is not written

  const QByteArray bytes = desenho::BytesDesenhoCabecalho({med, f1, t, f2, t2});

  Bytes e1{.tipo = text("MED", 10), .dica = text("fundo.bmp", 100), .borderStyle = -1, .borderColor = 255,
           .height = 3, .width = 19};
  Bytes e2 = e1;  // carries the frame's BorderStyle and BorderColor
  e2.tipo = text("FOTO", 10);
  e2.fonte = text("Arial", 50);
  e2.fontSize = 10;
  e2.height = 2, e2.width = 2.5, e2.left = 1, e2.top = 0.2;
  e2.tag = text("F1", 100);
  e2.visible = -1;
  e2.dica = text("logo.bmp", 100);
  Bytes e3{.nreg = 3, .tipo = text("TEXTO", 10), .texto = text("Clube", 100), .fonte = text("Verdana", 50),
           .tag = text("0", 100), .dica = text("dica", 100), .alinhamento = 2, .backcolor = 65535,
           .backStile = -1, .borderStyle = 1, .borderColor = 128, .fontSize = 9.75, .bold = -1,
           .underline = -1, .foreColor = 16711680, .height = 0.6, .width = 10, .left = 4.5, .top = 0.5,
           .visible = -1};
  Bytes e4 = e3;  // carries the text's Texto, Alinhamento, colours, styles
  e4.nreg = 1;
  e4.tipo = text("FOTO", 10);
  e4.fonte = text("Arial", 50);
  e4.fontSize = 10;
  e4.height = 2.5, e4.width = 3, e4.left = 12, e4.top = 0.1;
  e4.tag = text("F1", 100);
  e4.visible = 0;
  e4.dica = text("c:\\fotos\\sede.jpg", 100);
  Bytes e5 = e4;
  e5.nreg = 4;
  e5.tipo = text("TEXTO", 10);
  e5.texto = text("Sem borda", 100);
  e5.alinhamento = 0, e5.backcolor = 0, e5.backStile = 0, e5.borderStyle = 0;  // BorderColor stays 128
  e5.bold = 0, e5.underline = 0, e5.foreColor = 0;
  e5.tag = text("0", 100);
  e5.dica = text("", 100);
  e5.height = 0.5, e5.width = 5, e5.left = 0, e5.top = 2;
  e5.visible = -1;

  const QByteArray esperado = e1.registo() + e2.registo() + e3.registo() + e4.registo() + e5.registo();
  ASSERT_EQ(bytes.size(), esperado.size());
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r + 1);
    for (const plat::FieldInfo& f : impressao::kRegItemCabecalho.fields())
      EXPECT_EQ(bytes.mid(r * 472 + f.offset, f.width).toHex(), esperado.mid(r * 472 + f.offset, f.width).toHex())
          << f.name;
  }
  // A design without elements is the frame record alone.
  EXPECT_EQ(desenho::BytesDesenhoCabecalho({med}), e1.registo());
}

// Save and load give back the frame, the order, the exact positions and the texts without
// trailing blanks; a text of 101 characters keeps 100. A missing file is not created.
TEST(FicheiroDesenho, SaveThenLoadGivesTheDesignBack) {
  TempProgramFolder pasta;
  RegItemCabecalho med = moldura(2.75, 18.5);
  med.BorderStyle = -1;
  med.BorderColor = 8421504;
  med.ToolTipText = QStringLiteral("fundo.bmp");
  const QString longo = QString(100, QLatin1Char('a')) + QLatin1Char('b');
  std::vector<RegItemCabecalho> design = {
      med,
      texto(QStringLiteral("  Associação  "), 1.2349, 0.126, 7.5, 0.6),
      foto(QStringLiteral("logo.bmp"), 0.1, 0.1, 2, 2),
      texto(longo, 3, 1.5, 15.5, 0.6),
      foto(QStringLiteral("/tmp/outra.jpg"), 16.25, 0.75, 2.25, 2),
  };
  design[3].Nreg = 5;
  design[4].Nreg = 3;

  EXPECT_TRUE(desenho::LerDesenhoCabecalho(QStringLiteral("reccab.inf")).empty());
  EXPECT_FALSE(pasta.exists(QStringLiteral("reccab.inf")));

  QString erro;
  ASSERT_TRUE(desenho::GravarDesenhoCabecalho(QStringLiteral("reccab.inf"), design, &erro)) << erro.toStdString();
  EXPECT_EQ(pasta.read(QStringLiteral("reccab.inf")).size(), 5 * 472);
  // The name matches the file on disk whatever its letter case.
  const auto lidos = desenho::LerDesenhoCabecalho(QStringLiteral("RecCab.Inf"), &erro);
  EXPECT_TRUE(erro.isEmpty());
  const desenho::CargaDesenho c = desenho::CarregarDesenhoCabecalho(lidos, 3, 19);
  ASSERT_TRUE(c.temMoldura);
  EXPECT_EQ(c.moldura.Height, 2.75);
  EXPECT_EQ(c.moldura.Width, 18.5);
  EXPECT_EQ(c.moldura.BorderStyle, -1.0f);
  EXPECT_EQ(c.moldura.BorderColor, 8421504.0);
  EXPECT_EQ(c.moldura.ToolTipText, QStringLiteral("fundo.bmp"));
  EXPECT_EQ(nomes(c.elementos), (QStringList{QStringLiteral("  Associação"), QStringLiteral("logo.bmp"),
                                             longo.left(100), QStringLiteral("/tmp/outra.jpg")}));
  ASSERT_EQ(c.elementos.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const RegItemCabecalho& a = design[i + 1];
    const RegItemCabecalho& b = c.elementos[i];
    EXPECT_EQ(b.Tipo, a.Tipo);
    EXPECT_EQ(b.Nreg, a.Nreg);
    EXPECT_EQ((std::vector<double>{b.Left, b.top, b.Width, b.Height}),
              (std::vector<double>{a.Left, a.top, a.Width, a.Height}));
    EXPECT_EQ(b.Tag, a.Tag);
  }
  // Loaded and saved again: the same bytes.
  std::vector<RegItemCabecalho> outraVez = {c.moldura};
  outraVez.insert(outraVez.end(), c.elementos.begin(), c.elementos.end());
  EXPECT_EQ(desenho::BytesDesenhoCabecalho(outraVez), pasta.read(QStringLiteral("reccab.inf")));
}

// Which elements a load keeps, measured against a 3 x 19 cm frame: a text may reach
// 0.1 cm past the right and bottom edges, a picture not at all; nothing starts before
// the frame. What a load drops is gone after the next save.
TEST(FicheiroDesenho, LoadKeepsWhatLiesInsideTheFrame) {
  const struct {
    RegItemCabecalho r;
    bool fica;
  } casos[] = {
      {texto("texto no fundo", 1, 2.5, 5, 0.5), true},
      {texto("texto 0.05 abaixo", 1, 2.5, 5, 0.55), true},
      {texto("texto 0.05 à direita", 14.05, 1, 5, 0.5), true},
      {texto("texto 0.15 abaixo", 1, 2.5, 5, 0.65), false},
      {texto("texto 0.15 à direita", 14.15, 1, 5, 0.5), false},
      {texto("texto left negativo", -0.01, 1, 5, 0.5), false},
      {texto("texto top negativo", 1, -0.01, 5, 0.5), false},
      {foto("foto no fundo", 1, 1, 2, 2), true},
      {foto("foto 0.05 abaixo", 1, 1.05, 2, 2), false},
      {foto("foto 0.05 à direita", 17.05, 0, 2, 2), false},
      {foto("foto left negativo", -0.5, 0, 2, 2), false},
      {foto("foto top negativo", 0, -0.5, 2, 2), false},
      {texto("texto left sem número", std::numeric_limits<double>::quiet_NaN(), 1, 5, 0.5), false},
  };
  std::vector<RegItemCabecalho> ficheiro = {moldura(3, 19)};
  QStringList ficam;
  for (const auto& c : casos) {
    EXPECT_EQ(desenho::ElementoCabeNaMoldura(c.r, 3, 19), c.fica) << nome(c.r).toStdString();
    ficheiro.push_back(c.r);
    if (c.fica) ficam << nome(c.r);
  }
  const desenho::CargaDesenho carga = desenho::CarregarDesenhoCabecalho(ficheiro, 0, 0);
  EXPECT_EQ(nomes(carga.elementos), ficam);

  // The ends are summed in the surface's single precision: a picture the surface made as
  // wide and as high as a 5.4 x 8.6 frame stays, though in double it lies past the edges.
  EXPECT_TRUE(desenho::ElementoCabeNaMoldura(foto("foto rente", 0, 0, double(8.6f), double(5.4f)), 5.4, 8.6));
  EXPECT_FALSE(desenho::ElementoCabeNaMoldura(foto("foto rente", 0, 0, double(8.6f), double(5.4f)), 5.3, 8.6));

  // A frame size that is no number keeps nothing; elements before any frame record are
  // measured against the window's fields; another record kind is never an element.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(desenho::ElementoCabeNaMoldura(casos[0].r, nan, 19));
  RegItemCabecalho linha = casos[0].r;
  linha.Tipo = QStringLiteral("LINHA");
  const desenho::CargaDesenho antes =
      desenho::CarregarDesenhoCabecalho({casos[0].r, linha, moldura(1, 1), casos[7].r}, 3, 19);
  EXPECT_TRUE(antes.temMoldura);
  EXPECT_EQ(nomes(antes.elementos), QStringList{QStringLiteral("texto no fundo")});

  // Saved after the load: the dropped elements are gone from the file.
  TempProgramFolder pasta;
  std::vector<RegItemCabecalho> gravar = {carga.moldura};
  gravar.insert(gravar.end(), carga.elementos.begin(), carga.elementos.end());
  ASSERT_TRUE(desenho::GravarDesenhoCabecalho(QStringLiteral("poccab.inf"), gravar));
  EXPECT_EQ(nomes(desenho::CarregarDesenhoCabecalho(desenho::LerDesenhoCabecalho(QStringLiteral("poccab.inf")), 0, 0)
                      .elementos),
            ficam);
}

// The preview's spool: the background, the frame's border, then the elements in stacking
// order, hidden and outside ones too and every picture whatever its Tag; the same
// elements as the header printer gives from the saved design.
TEST(PrevisaoCabecalho, WritesTheDesignAsThePrinterDoes) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  FecharSpoolEscrita();
  RegItemCabecalho med = moldura(3, 19);
  med.BorderStyle = -1;
  med.BorderColor = 255;
  med.ToolTipText = QStringLiteral("fundo.bmp");
  RegItemCabecalho transparente = texto(QStringLiteral("Transparente"), 1, 0.5, 8, 0.6);
  transparente.BackStile = -1;
  transparente.BorderStyle = 1;
  transparente.BorderColor = 128;
  transparente.FontSize = 9.75;  // 10 whatever the locale's decimal separator
  transparente.Alinhamento = 2;
  transparente.ForeColor = 16711680;
  transparente.Backcolor = 65535;
  RegItemCabecalho opaco = texto(QStringLiteral("Opaco"), 1, 1.2, 8, 0.6);
  opaco.Visible = 0;  // hidden
  opaco.FontSize = 8.5;
  RegItemCabecalho fora = texto(QStringLiteral("Fora"), 17, 2.8, 4, 0.6);  // past the frame
  RegItemCabecalho logo = foto(QStringLiteral("logo.bmp"), 0.2, 0.2, 2, 2);
  RegItemCabecalho outra = foto(QStringLiteral("outra.bmp"), 10, 0.2, 2, 2);
  outra.Tag = QStringLiteral("F2");  // printed only in the preview
  const std::vector<RegItemCabecalho> design = {med, logo, transparente, opaco, outra, fora};

  ASSERT_TRUE(desenho::PrevisualizarCabecalho(design));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const std::vector<impressao::RegElementoImpressao> e = IndiceSpool::ler(v->Directorio->caption()).elementos();
  EXPECT_EQ(v->Combo1->count(), 1);
  EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
  EXPECT_EQ(v->Info->Caption(), QStringLiteral("Visualizar uma Listagem"));
  fecharPreview();
  EXPECT_TRUE(msgs.texts().isEmpty());

  ASSERT_EQ(e.size(), 7u);
  QStringList comandos;
  for (const auto& x : e) {
    comandos << x.Comando;
    EXPECT_EQ(x.Pagina, 1);
  }
  EXPECT_EQ(comandos, (QStringList{"fundo.bmp", "", "logo.bmp", "", "", "outra.bmp", ""}));
  EXPECT_EQ(e[1].Borda, -1);
  EXPECT_EQ(e[1].CorBorda, 255.0);
  EXPECT_EQ(e[2].FundoTransparente, -1);
  EXPECT_EQ(e[3].Texto, QStringLiteral("Transparente"));
  EXPECT_EQ(e[3].FundoTransparente, -1);
  EXPECT_EQ(e[3].Borda, -1);
  EXPECT_EQ(e[3].Tamanho, 10);
  EXPECT_EQ(e[4].Texto, QStringLiteral("Opaco"));
  EXPECT_EQ(e[4].FundoTransparente, 0);
  EXPECT_EQ(e[4].Borda, 0);
  EXPECT_EQ(e[4].Tamanho, 8);
  EXPECT_EQ(e[4].CorBorda, 128.0);  // carried from the text before, not drawn
  EXPECT_EQ(e[6].Texto, QStringLiteral("Fora"));
  EXPECT_DOUBLE_EQ(e[6].Y2, 3.4);

  // The printer over the saved design: the same elements but the picture whose Tag is not "F1".
  ASSERT_TRUE(desenho::GravarDesenhoCabecalho(QStringLiteral("reccab.inf"), design));
  const QString spool = pasta.windowsFolder() + QStringLiteral("/impresso.tmp");
  impressao::ImprimirCabecalho(QStringLiteral("reccab.inf"), spool, 1);
  FecharSpoolEscrita();
  const std::vector<impressao::RegElementoImpressao> p = IndiceSpool::ler(spool).elementos();
  ASSERT_EQ(p.size(), 6u);
  for (size_t i = 0, j = 0; i < e.size(); ++i) {
    if (i == 5) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(semSpool(e[i]), semSpool(p[j++]));
  }
}

// A frame without background or border and no elements: nothing written, the preview
// still opens on its page "1".
TEST(PrevisaoCabecalho, NothingToWriteStillOpensPageOne) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  ASSERT_TRUE(desenho::PrevisualizarCabecalho({moldura(3, 19)}));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const QString spool = v->Directorio->caption();
  EXPECT_TRUE(QFile::exists(spool));
  EXPECT_EQ(IndiceSpool::ler(spool).contagem(), 0);
  EXPECT_EQ(v->Combo1->count(), 1);
  EXPECT_EQ(v->Combo1->itemText(0), QStringLiteral("1"));
  fecharPreview();
  EXPECT_FALSE(QFile::exists(spool));
}

// A text whose size no font has is left out; the rest is written.
TEST(PrevisaoCabecalho, ATextSizeOutOfRangeLeavesThatTextOut) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  RegItemCabecalho enorme = texto(QStringLiteral("Enorme"), 1, 0.5, 5, 0.5);
  enorme.FontSize = 1e6;
  RegItemCabecalho semNumero = texto(QStringLiteral("Sem número"), 1, 1, 5, 0.5);
  semNumero.FontSize = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(desenho::PrevisualizarCabecalho(
      {moldura(3, 19), enorme, texto(QStringLiteral("Normal"), 1, 1.5, 5, 0.5), semNumero}));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1), QStringList{QStringLiteral("Normal")});
  fecharPreview();
}

// A spool that cannot be written: the user is told, no preview opens and no spool is
// left behind.
TEST(PrevisaoCabecalho, SpoolThatCannotBeWrittenIsReported) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  FecharSpoolEscrita();
  std::vector<RegItemCabecalho> design = {moldura(3, 19)};
  for (int i = 0; i < 20; ++i) design.push_back(texto(QStringLiteral("Linha %1").arg(i), 1, 0.1 * i, 5, 0.5));
  bool ok;
  {
    FullDisk cheio(1000);
    ok = desenho::PrevisualizarCabecalho(design);
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EFBIG))) << msgs.texts()[0].toStdString();
  const QDir temp(pasta.windowsFolder() + QStringLiteral("/temp"));
  ASSERT_TRUE(temp.exists());
  EXPECT_TRUE(temp.entryList(QDir::Files).isEmpty());
}

// A save that fails keeps the old file byte for byte, leaves no temporary file and says
// why.
TEST(FicheiroDesenho, FailedSaveKeepsTheOldFile) {
  TempProgramFolder pasta;
  const QByteArray antigo = desenho::BytesDesenhoCabecalho({moldura(2, 10), texto("Antigo", 1, 1, 5, 0.5)});
  pasta.write(QStringLiteral("BNKCAB.INF"), antigo);
  const std::vector<RegItemCabecalho> novo = {moldura(3, 19), texto("Novo", 1, 1, 5, 0.5),
                                              foto("logo.bmp", 0, 0, 1, 1)};
  const struct {
    const char* caso;
    int erro;
  } casos[] = {{"rename refused", EIO}, {"full disk", EFBIG}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QString erro;
    bool ok;
    if (c.erro == EIO) {
      FailingReplacement recusa(1, EIO);
      ok = desenho::GravarDesenhoCabecalho(QStringLiteral("Bnkcab.inf"), novo, &erro);
    } else {
      FullDisk cheio(600);
      ok = desenho::GravarDesenhoCabecalho(QStringLiteral("Bnkcab.inf"), novo, &erro);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(erro, plat::razaoSistema(c.erro));
    EXPECT_EQ(pasta.read(QStringLiteral("BNKCAB.INF")), antigo);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"BNKCAB.INF"});
  }
}

// The preview page of the demo documents' header, drawn as the preview shows it: the logo
// painted in its place and the name in the frame's colour. With CALV_PNG_DIR set the
// page goes there.
TEST(PrevisaoCabecalho, LookDemoDocumentsHeader) {
  TempProgramFolder pasta;
  plat::registerFontSubstitutions();
  QString erro;
  for (const auto& f : dataset::gerarConjunto(dataset::Opcoes{QDate(2024, 3, 15), 0}, &erro))
    pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  const desenho::CargaDesenho c =
      desenho::CarregarDesenhoCabecalho(desenho::LerDesenhoCabecalho(QStringLiteral("reccab.inf")), 0, 0);
  std::vector<RegItemCabecalho> design = {c.moldura};
  design.insert(design.end(), c.elementos.begin(), c.elementos.end());
  FecharSpoolEscrita();
  ASSERT_TRUE(desenho::PrevisualizarCabecalho(design));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const double dpi = 150;
  const QImage pagina = impressao::DesenharPaginaImagem(IndiceSpool::ler(v->Directorio->caption()), 1, QSizeF(21, 29.7), dpi);
  const QImage mostrada = v->superficie();
  fecharPreview();
  auto px = [&](double cm) { return int(cm / 2.54 * dpi); };
  // The logo's gold sun is painted, about as large as the logo's box makes it (the
  // badge's sun is 26 / 96 of the picture across).
  int fotos = 0, ouro = 0;
  double esperado = 0;
  for (const auto& r : c.elementos)
    if (r.Tipo == QLatin1String("FOTO")) {
      ++fotos;
      esperado = 3.14159 / 4 * (26.0 / 96 * px(r.Width)) * (26.0 / 96 * px(r.Height));
    }
  for (int y = 0; y < pagina.height(); ++y)
    for (int x = 0; x < pagina.width(); ++x) {
      const QRgb p = pagina.pixel(x, y);
      ouro += qRed(p) > 200 && qGreen(p) > 140 && qBlue(p) < 100;
    }
  EXPECT_EQ(fotos, 1);
  EXPECT_NEAR(ouro, esperado, esperado * 0.2);
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty()) {
    pagina.copy(0, 0, px(12), px(6)).save(QDir(dir).filePath(QStringLiteral("previsaocabecalho_reccab.png")));
    mostrada.save(QDir(dir).filePath(QStringLiteral("previsaocabecalho_reccab_ecra.png")));
  }
}

}  // namespace ficheirodesenho_test
