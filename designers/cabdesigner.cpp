/*
 * Builds the window for designing a listing header and moves the design between its fields, the
 * drawing surface and a file of fixed-length records. A new caption in OpFile can start a load
 * through OpFile_Change and Label16_Click, and carregar then fills the frame fields and the
 * surface. Saving and previewing both take their records from registos, so they work from the same
 * content. The hidden labels OpFile, LastFile and Ripa carry the state from an import to the next
 * save, so the order in which they are set matters.
 */
#include "designers/cabdesigner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QtEndian>

#include <algorithm>
#include <exception>
#include <limits>

#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "designers/ficheirodesenho.h"
#include "designers/previsaocabecalho.h"
#include "designers/superficie.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace desenho {

namespace {

using desenho::amostra;
using desenho::kTwipsPorCm;
using desenho::lerImagem;

constexpr const char* kTitulo = "Definições do Cabeçalho nas Listagens";
constexpr int kComprimentoRegisto = impressao::kRegItemCabecalho.length();

// The columns of the record viewer, in the viewer's own order.
const char* const kColunasVisor[] = {
    "Alinhamento", "Backcolor", "BackStile", "BorderColor", "BorderStyle", "Texto",   "DistHor",
    "DistVert",    "FontBold",  "FontItalic", "FontName",   "FontSize",    "FontUnderline", "ForeColor",
    "Height",      "Left",      "NcardH",    "NcardV",      "Nreg",        "Tag",     "Tipo",
    "ToolTipText", "top",       "Visible",   "Width"};

QString palavraLogica(bool v) {
  if (plat::locale().language() == QLocale::Portuguese)
    return v ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
  return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Decodes one field from the stored little-endian bytes, with p at the start of its record. Whole
// numbers show as true or false, NcardH and NcardV excepted, and a kind without a case leaves the
// cell empty.
QString celulaVisor(const char* p, const plat::FieldInfo& c) {
  const char* q = p + c.offset;
  const QLatin1String nome(c.name);
  switch (c.kind) {
    case plat::FieldKind::Int16: {
      const qint16 v = qFromLittleEndian<qint16>(q);
      if (nome == QLatin1String("NcardH") || nome == QLatin1String("NcardV")) return QString::number(v);
      return palavraLogica(v != 0);
    }
    case plat::FieldKind::Float32:
      // Seven significant digits are about what a 32-bit float holds; widened directly to double,
      // a stored 0.1 would bring digits such as 0.100000001490116 into the cell.
      return plat::Format(QString::number(qFromLittleEndian<float>(q), 'g', 7).toDouble(), QString());
    case plat::FieldKind::Float64:
      return plat::Format(qFromLittleEndian<double>(q), QString());
    case plat::FieldKind::Text: {
      int n = c.width;
      while (n > 0 && q[n - 1] == '\0') --n;
      return plat::cp1252::decode(q, n);
    }
    default:
      return {};
  }
}

}  // namespace

CabDesigner::CabDesigner(QWidget* parent) : JanelaDesenho(parent) {
  comum::CursorEspera();
  janelas::PrepararJanela(*this, QStringLiteral("CabDesigner"), kLarguraDesenho, kAlturaDesenho);
  criarControlos();

  QStringList tamanhos;
  for (int s = 6; s <= 30; ++s) tamanhos << QString::number(s);
  for (int s = 30; s <= 100; s += 2) tamanhos << QString::number(s);
  for (int s = 100; s <= 1000; s += 10) tamanhos << QString::number(s);
  Combo2->addItems(tamanhos);
  Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("10")));

  Txt1->setTexto(plat::Format(5.4, QString()));
  Txt2->setTexto(plat::Format(8.6, QString()));
  maximosBarras();
  // The filter sees events of the whole application, so it goes in last, when the controls exist,
  // and the destructor takes it off before the child controls are destroyed.
  qApp->installEventFilter(this);
  comum::CursorNormal();
}

CabDesigner::~CabDesigner() { qApp->removeEventFilter(this); }

void CabDesigner::criarControlos() {
  using namespace janelas;
  LB5 = Painel(this, QStringLiteral("LB5"), QString(), 0, 0, 12015, 735, kFundoJanela);
  Lb6 = Titulo(LB5, QStringLiteral("Lb6"), QString(), 120, 120, 11775, 495, 12);
  Lb6->setCaption(QString::fromUtf8(kTitulo));

  fr1 = Painel(this, QStringLiteral("fr1"), QString(), 0, 720, 1935, 8280);
  FRA1 = Painel(this, QStringLiteral("FRA1"), QString(), 1920, 720, 9975, 855);
  FRA2 = Painel(this, QStringLiteral("FRA2"), QString(), 1920, 720, 9975, 855);
  FRA2->hide();
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 1920, 1560, 9975, 6495);
  LB1 = Painel(this, QStringLiteral("LB1"), QString(), 2040, 8160, 9855, 735);

  // Element panel.
  auto inicial = [](const char* v) { return QString::fromLatin1(v).replace(QLatin1Char('.'), plat::decimalSeparator()); };
  // The start values are written with a point and inicial swaps in the locale's separator: 0.5
  // becomes 0,5 where the comma is the decimal mark.
  criarPainelElemento(inicial("0.5"), inicial("0.5"), inicial("2.0"), inicial("0.5"));
  Botao2 = BotaoSimples(fr1, QStringLiteral("Botao2"), QStringLiteral("Adicionar Campo"), 120, 6960, 1695, 495);
  Botao3 = BotaoSimples(fr1, QStringLiteral("Botao3"), QStringLiteral("Eliminar Campo"), 120, 7560, 1695, 495);

  // Frame panel.
  janelas::Rotulo(FRA1, QStringLiteral("Label10"), QStringLiteral("Altura............:"), 120, 120, 1080, 255);
  janelas::Rotulo(FRA1, QStringLiteral("Label11"), QStringLiteral("Comprimento.:"), 120, 480, 1080, 255);
  auto medida = [&](const char* nome, int top) {
    ctl::Txt* t = CaixaTexto(FRA1, QString::fromLatin1(nome), 1200, top, 855, 255, true);
    t->setTexto(QStringLiteral("0"));
    t->setValNum(true);
    t->setFormatarNum(QStringLiteral("0.0"));
    t->setAplicarFoco(true);
    t->setAlinhamento(ctl::kAlinhaCentro);
    return t;
  };
  Txt1 = medida("Txt1", 120);
  Txt2 = medida("Txt2", 480);
  ChBx7 = janelas::Marca(FRA1, QStringLiteral("ChBx7"), QStringLiteral("Com Borda"), 2160, 120, 1455, 285);
  janelas::Rotulo(FRA1, QStringLiteral("Label12"), QStringLiteral("Cor da Borda:"), 2160, 480, 960, 255);
  Txt4 = amostra(FRA1, "Txt4", 3120, 480, 495, 0x00000000);
  janelas::Rotulo(FRA1, QStringLiteral("Label13"), QStringLiteral("Imagem de Fundo em:"), 3720, 160, 3855, 255);
  Txt5 = CaixaTexto(FRA1, QStringLiteral("Txt5"), 3720, 480, 3855, 255, false);

  // Font panel.
  criarPainelLetra({2400, 2640, 3720, 1200, 1095});

  // Design area, scroll bars and the record viewer.
  Picture2 = new desenho::Superficie(LB2, desenho::PoliticaCabecalho());
  Picture2->setLugarTwips(120, 120);
  GridF = new plat::Grelha(LB2);
  GridF->setObjectName(QStringLiteral("GridF"));
  GridF->setGeometry(plat::twipsRect(2280, 600, 7335, 3375));
  GridF->hide();
  criarBarras();

  // Button bar.
  Botao4 = BotaoImagem(LB1, QStringLiteral("Botao4"), QStringLiteral("Novo"), 120, 120, 1215, 555);
  Abrir = BotaoImagem(LB1, QStringLiteral("Abrir"), QStringLiteral("Abrir"), 1440, 120, 1215, 555);
  Botao8 = BotaoImagem(LB1, QStringLiteral("Botao8"), QStringLiteral("Gravar"), 5880, 120, 1215, 555);
  Botao5 = BotaoImagem(LB1, QStringLiteral("Botao5"), QStringLiteral("Ver Teste"), 7200, 120, 1215, 555);
  Botao1 = BotaoImagem(LB1, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 8520, 120, 1215, 555);
  // These labels hold state: OpFile names the design file, LastFile the name OpFile had when
  // another design was imported, with 0 for none, and Ripa is 0 until an import. Their start
  // captions are given before the connections below, so no load starts from them.
  OpFile = new plat::RotuloOculto(QStringLiteral("OpFile"), QString(), this);
  Label16 = new plat::RotuloOculto(QStringLiteral("Label16"), QStringLiteral("0"), this);
  LastFile = new plat::RotuloOculto(QStringLiteral("LastFile"), QStringLiteral("0"), this);
  Ripa = new plat::RotuloOculto(QStringLiteral("Ripa"), QStringLiteral("0"), this);

  criarMenuPosicao();

  ligarPainel();
  connect(Botao1, &ctl::Controlo::Click, this, &CabDesigner::Botao1_Click);
  connect(Botao4, &ctl::Controlo::Click, this, &CabDesigner::Botao4_Click);
  connect(Botao8, &ctl::Controlo::Click, this, &CabDesigner::Botao8_Click);
  connect(Botao5, &ctl::Controlo::Click, this, &CabDesigner::Botao5_Click);
  connect(Abrir, &ctl::Controlo::Click, this, &CabDesigner::Abrir_Click);
  connect(Label16, &plat::RotuloOculto::clicked, this, &CabDesigner::Label16_Click);
  connect(OpFile, &plat::RotuloOculto::captionChanged, this, &CabDesigner::OpFile_Change);
  connect(LB2, &ctl::Controlo::Click, this, &JanelaDesenho::LB2_Click);
  dispor();
}

// ---- layout ----

// The design places plus the excess of the inner size over the design size; below the
// design size everything keeps its design place.
void CabDesigner::dispor() {
  if (!LB1) return;
  // An inner width of 13000 twips gives dx = 1000: LB1 grows to 10855, and Botao1, Botao5 and
  // Botao8 move 1000 to the right, keeping their distance from the right edge, while Botao4 and
  // Abrir stay at the left.
  const int dx = std::max(0, plat::pixelsToTwips(width()) - kLarguraDesenho);
  const int dy = std::max(0, plat::pixelsToTwips(height()) - kAlturaDesenho);
  LB1->Move(2040, 8160 + dy, 9855 + dx, 735);
  LB2->Move(1920, 1560, 9975 + dx, 6495 + dy);
  VS1->setGeometry(plat::twipsRect(11640 + dx, 1560, 255, 6255 + dy));
  HS1->setGeometry(plat::twipsRect(1920, 7800 + dy, 9975 + dx, 255));
  LB5->Move(0, 0, 12015 + dx, 735);
  Lb6->Move(120, 120, 11775 + dx, 495);
  Botao1->Move(8520 + dx, 120, 1215, 555);
  Botao5->Move(7200 + dx, 120, 1215, 555);
  Botao8->Move(5880 + dx, 120, 1215, 555);
  Botao2->Move(120, 6960 + dy, 1695, 495);
  Botao3->Move(120, 7560 + dy, 1695, 495);
  FRA1->Move(1920, 720, 9975 + dx, 855);
  FRA2->Move(1920, 720, 9975 + dx, 855);
  fr1->Move(0, 720, 1935, 8280 + dy);
  // The scroll bars overlap the edges of LB2: at the design size LB2 reaches down to 8055 and HS1
  // starts at 7800. Unless they are raised, the panel could cover them.
  HS1->raise();
  VS1->raise();
}

// ---- keys ----

void CabDesigner::Form_KeyDown(qint16 tecla, qint16) {
  // Key 46 goes on to the surface's Botao3_Click only while Txt3 is hidden and CampoSeleccionado
  // is set. Key 123 shows the record viewer and, pressed again, hides it.
  if (tecla == 46 && Picture2->Txt3->isHidden() && Picture2->CampoSeleccionado) Picture2->Botao3_Click();
  if (tecla != 123) return;
  if (!GridF->isHidden()) {
    GridF->hide();
    return;
  }
  mostrarRegistos();
}

// The design file as it stands, one row per record, each field as stored.
bool CabDesigner::mostrarRegistos() {
  comum::CursorEspera();
  // The grid is cut back to its heading row first, so a failed read leaves no rows of an earlier
  // file; that path returns without showing the grid.
  GridF->setRows(1);
  GridF->setCols(int(std::size(kColunasVisor)));
  GridF->setFixedRows(1);
  for (int c = 0; c < GridF->Cols(); ++c) GridF->setTextMatrix(0, c, QString::fromLatin1(kColunasVisor[c]));
  const QString nome = OpFile->caption().trimmed();
  QFile f(plat::resolvePath(nome));
  QByteArray dados;
  if (!nome.isEmpty() && !QFileInfo::exists(f.fileName())) {
    // A missing file comes into being empty, as any record file opened for reading does;
    // where it cannot, the viewer shows no record all the same.
    if (f.open(QIODevice::WriteOnly)) f.close();
  } else if (f.open(QIODevice::ReadOnly)) {
    dados = f.readAll();
    f.close();
  } else {
    comum::CursorNormal();
    plat::MsgBox(plat::readFailureText(nome, f.errorString()), plat::vbCritical);
    return false;
  }
  const std::vector<plat::FieldInfo> campos = impressao::kRegItemCabecalho.fields();
  // Ties each viewer column to the record field of the same name, as the two orders can differ. A
  // column with no such field stays blank. The entries point into campos, which must not change
  // while they are used.
  std::vector<const plat::FieldInfo*> ordem;
  for (const char* c : kColunasVisor) {
    const auto it = std::find_if(campos.begin(), campos.end(),
                                 [c](const plat::FieldInfo& i) { return qstrcmp(i.name, c) == 0; });
    ordem.push_back(it == campos.end() ? nullptr : &*it);
  }
  // The division drops an incomplete record at the end: a file of two and a half records gives n =
  // 2 and three grid rows, row 0 being the headings.
  const int n = int(dados.size() / kComprimentoRegisto);
  GridF->setRows(n + 1);
  for (int r = 0; r < n; ++r) {
    const char* p = dados.constData() + qsizetype(r) * kComprimentoRegisto;
    for (int c = 0; c < int(ordem.size()); ++c)
      if (ordem[size_t(c)]) GridF->setTextMatrix(r + 1, c, celulaVisor(p, *ordem[size_t(c)]));
  }
  GridF->show();
  GridF->raise();
  comum::CursorNormal();
  return true;
}

// ---- frame ----

void CabDesigner::Txt4_Click() {
  Txt4->setBackcolor(plat::ui().colorDialog(Txt4->Backcolor()).value_or(Txt4->Backcolor()));
}

// ---- buttons ----

void CabDesigner::Botao1_Click() {
  // Only this window closes; files other windows hold open stay open.
  hide();
  close();
}

void CabDesigner::Botao4_Click() {
  Picture2->Limpar();
  Picture2->setImagemFundo({});
}

std::vector<impressao::RegItemCabecalho> CabDesigner::registos() const {
  impressao::RegItemCabecalho q;
  q.Tipo = QStringLiteral("MED");
  bool ok = false;
  // A measure that is no number leaves the field at the value a new record starts with.
  const double a = plat::parseTypedNumber(Txt1->Texto(), &ok);
  if (ok) q.Height = a;
  const double l = plat::parseTypedNumber(Txt2->Texto(), &ok);
  if (ok) q.Width = l;
  return comElementos(q);
}

void CabDesigner::Botao8_Click() {
  // Once a design has been imported, OpFile is set back to the name it had at that moment if it
  // has changed since. The caption change runs OpFile_Change, where Ripa, set to 1 by the import,
  // keeps the old file from being read over the surface about to be saved.
  if (LastFile->caption() != QLatin1String("0") && LastFile->caption() != OpFile->caption())
    OpFile->setCaption(LastFile->caption());
  gravarDesenho([this](const QString& ficheiro, QString* erro) {
    return desenho::GravarDesenhoCabecalho(ficheiro, registos(), erro);
  });
}

void CabDesigner::carregar(const QString& ficheiro) {
  comum::CursorEspera();
  // The surface is emptied before the read, so a failed read does not keep the former design. An
  // exception leaves regs empty, while an error reported through erro still lets the returned
  // records be placed; its message comes last.
  Picture2->Limpar();
  QString erro;
  std::vector<impressao::RegItemCabecalho> regs;
  try {
    regs = desenho::LerDesenhoCabecalho(ficheiro, &erro);
  } catch (const std::exception& x) {
    erro = QString::fromLocal8Bit(x.what());
  }
  // Elements before any frame record are measured against the frame the fields hold; a
  // field that is no number keeps them out, as that frame cannot be told.
  double altura = 0, largura = 0;
  medidasCaixas(altura, largura);
  const desenho::CargaDesenho carga = desenho::CarregarDesenhoCabecalho(regs, altura, largura);
  // A design without a frame record leaves the frame fields as they are. Elements are created in
  // list order; FOTO makes a picture and any other Tipo a text.
  if (carga.temMoldura) mostrarMoldura(carga.moldura);
  for (const impressao::RegItemCabecalho& r : carga.elementos) {
    if (r.Tipo == QLatin1String("FOTO")) Picture2->criarFoto(r);
    else Picture2->criarTexto(r);
  }
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(plat::readFailureText(ficheiro, erro), plat::vbCritical);
}

void CabDesigner::Label16_Click() { carregar(OpFile->caption()); }

void CabDesigner::OpFile_Change() {
  // A load needs Ripa to read as the number 0 and the named file to exist; otherwise the surface
  // stays as it is, and a name not yet on disk brings no error message here.
  bool ok = false;
  const int ripa = Ripa->caption().trimmed().toInt(&ok);
  if (ok && ripa == 0 && comum::FicheiroExiste(plat::resolvePath(OpFile->caption()))) Label16_Click();
}

void CabDesigner::Abrir_Click() {
  Picture2->UltimoCaminho = plat::programFolder();
  const std::optional<QString> f =
      plat::ui().openFileDialog(QString(), QStringLiteral("*.inf"), plat::programFolder());
  // A cancelled import leaves the surface and every file as they were.
  if (!f || f->trimmed().isEmpty()) return;
  // Only the content comes from the chosen file: with OpFile at a.inf and b.inf picked, the
  // surface shows b.inf while OpFile and LastFile both hold a.inf. The import thus does not change
  // which file the design belongs to.
  LastFile->setCaption(OpFile->caption());
  carregar(*f);
  Ripa->setCaption(QStringLiteral("1"));
  update();
}

void CabDesigner::Botao5_Click() {
  // The preview uses the fields and surface as they stand, with no save before it. Exceptions are
  // caught here because Qt does not support one leaving a slot into its event loop.
  try {
    desenho::PrevisualizarCabecalho(registos());
  } catch (const std::exception& x) {
    comum::CursorNormal();
    plat::MsgBox(QString::fromLocal8Bit(x.what()), plat::vbCritical);
  }
}


CabDesigner* AbrirCabDesigner(const QString& ficheiro, const QString& titulo) {
  // Setting the caption is what starts the load, through OpFile_Change, so the constructor must
  // have made the connections by then. An empty titulo leaves the heading as it stands.
  return ctl::AbrirJanela<CabDesigner>(QStringLiteral("CabDesigner"), [&](CabDesigner& c) {
    c.OpFile->setCaption(ficheiro);
    if (!titulo.isEmpty()) c.Lb6->setCaption(titulo);
  });
}

}  // namespace desenho
