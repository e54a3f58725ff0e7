// The label print run read back from its spool: the card places across, down and onto
// pages, rows that print no card, each card's elements in design order, the field codes
// of entities and assets, the preview and the printer, and the files that cannot be read
// or written; and a page of the demo labels drawn (kept in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "assets/ficheiros/imoveis.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "designers/ficheiroetiqueta.h"
#include "designers/tests/registos.h"
#include "labels/impressaoetiquetas.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/alvoimagem.h"
#include "printing/impressao.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"
#include "platform/errosistema.h"

namespace impressaoetiquetas_test {

using namespace desenho;

using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::VaBvx;

using namespace imobilizado;
using namespace terceiros;
using namespace calvtest;
using etiquetas::PedidoEtiquetas;

constexpr double kBranco = 16777215;
const QString kDesenho = QStringLiteral("EntEtiquetas.inf");

RegItemEtiqueta cartao(double w, double h, double l, double t, double dh, double dv, qint16 nh, qint16 nv) {
  RegItemEtiqueta r = registos::moldura(h, w);
  r.Left = l;
  r.top = t;
  r.DistHor = dh;
  r.DistVert = dv;
  r.NcardH = nh;
  r.NcardV = nv;
  return r;
}

RegItemEtiqueta texto(const QString& t, double left = 0.2, double top = 0.2, double w = 5, double h = 0.5) {
  RegItemEtiqueta r = registos::texto(t, left, top, w, h, QStringLiteral("1"));
  r.BackStile = -1;
  return r;
}

RegItemEtiqueta foto(const QString& tag, const QString& ficheiro, double left = 6, double top = 0.1) {
  RegItemEtiqueta r = registos::foto(tag, ficheiro, left, top, 1.5, 1.2);
  r.FontName = QStringLiteral("Arial");
  r.FontSize = 10;
  return r;
}

RegRecEnt entidade(qint32 n, const QString& codigo, const QString& nome, bool activa = true) {
  RegRecEnt e;
  e.codint = n;
  e.Codigo = codigo;
  e.Nome = nome;
  e.Morada1 = QStringLiteral("Rua %1").arg(n);
  e.Localidade = QStringLiteral("Ribeira");
  e.Prefixo = QStringLiteral("Exmº Sr.");
  e.Activo = activa ? kEntidadeActiva : kEntidadeAnulada;
  return e;
}

// Records 1..max of a file, each at its own number, zeros where none is given.
template <class L, class R>
QByteArray ficheiro(const L& layout, const std::vector<std::pair<qint32, R>>& regs) {
  qint32 ultimo = 0;
  for (const auto& [n, r] : regs) ultimo = std::max(ultimo, n);
  QByteArray b(qsizetype(ultimo) * layout.length(), '\0');
  for (const auto& [n, r] : regs) b.replace(qsizetype(n - 1) * layout.length(), layout.length(), layout.encode(r));
  return b;
}

// `n` active entities numbered 1..n.
QByteArray entidades(int n) {
  std::vector<std::pair<qint32, RegRecEnt>> v;
  for (int i = 1; i <= n; ++i) v.push_back({i, entidade(i, QString::number(i), QStringLiteral("Sócio %1").arg(i))});
  return ficheiro(kRegRecEnt, v);
}

std::vector<qint32> ate(int n) {
  std::vector<qint32> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

const QDateTime kAgora(QDate(2026, 3, 5), QTime(9, 7, 30));

struct Corrida {
  etiquetas::SaidaEtiquetas saida;
  std::vector<RegElementoImpressao> elementos;
  std::vector<int> progresso;
};

class ImpressaoEtiquetas : public ::testing::Test {
 protected:
  TempProgramFolder pasta;
  QString temp() const { return pasta.windowsFolder() + "/temp"; }

  void desenho(const std::vector<RegItemEtiqueta>& regs, const QString& nome = kDesenho) {
    pasta.write(nome, desenho::BytesDesenhoEtiqueta(regs));
  }

  Corrida correr(const std::vector<qint32>& numeros,
                 const desenho::LigacaoEtiqueta& l = desenho::LigacaoEntidades(), const QString& nome = kDesenho) {
    Corrida c;
    const QString spool = pasta.file(QStringLiteral("etq.tmp"));
    QFile::remove(spool);
    c.saida = etiquetas::EscreverEtiquetas({&l, nome, numeros}, spool, kAgora,
                                           [&](int r) { c.progresso.push_back(r); });
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    c.elementos = IndiceSpool::ler(spool).elementos();
    return c;
  }
};

struct Lugar {
  double x1, y1;
  int pagina;
};

void lugar(const RegElementoImpressao& e, const Lugar& l, double w, double h) {
  EXPECT_NEAR(e.X1, l.x1, 1e-9);
  EXPECT_NEAR(e.Y1, l.y1, 1e-9);
  EXPECT_NEAR(e.X2, l.x1 + w, 1e-9);
  EXPECT_NEAR(e.Y2, l.y1 + h, 1e-9);
  EXPECT_EQ(e.Pagina, l.pagina);
}

// Bordered cards of 8.6 x 5.4 from the margins 1 and 1.5, 0.2 apart across: the places
// across, down and onto the next page, and the page count, for grids with and without
// cards across or down.
TEST_F(ImpressaoEtiquetas, CardsGoAcrossThenDownThenOntoANewPage) {
  const struct {
    qint16 nh, nv;
    int cartoes, paginas;
    std::vector<Lugar> primeiros;
    Lugar ultimo;
  } casos[] = {
      {2, 5, 10, 1, {{1, 1.5, 1}, {9.8, 1.5, 1}, {1, 6.9, 1}}, {9.8, 1.5 + 4 * 5.4, 1}},
      {2, 5, 11, 2, {{1, 1.5, 1}, {9.8, 1.5, 1}, {1, 6.9, 1}}, {1, 1.5, 2}},
      {0, 5, 3, 1, {{1, 1.5, 1}, {1, 6.9, 1}}, {1, 12.3, 1}},  // every card a new row
      {2, 0, 3, 3, {{1, 1.5, 1}, {1, 1.5, 2}}, {1, 1.5, 3}},   // every card alone on its page
  };
  pasta.write(QString::fromLatin1(kFicheiroEntidades), entidades(11));
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.nh << " x " << c.nv << ", " << c.cartoes << " cards");
    RegItemEtiqueta med = cartao(8.6, 5.4, 1, 1.5, 0.2, 0, c.nh, c.nv);
    med.BorderStyle = -1;
    desenho({med});
    const Corrida r = correr(ate(c.cartoes));
    EXPECT_EQ(r.saida.cartoes, c.cartoes);
    EXPECT_EQ(r.saida.paginas, c.paginas);
    ASSERT_EQ(r.elementos.size(), size_t(c.cartoes));  // one border a card
    for (size_t i = 0; i < c.primeiros.size(); ++i) lugar(r.elementos[i], c.primeiros[i], 8.6, 5.4);
    lugar(r.elementos.back(), c.ultimo, 8.6, 5.4);
  }
}

// Rows that print no card (an annulled entity, a record never written, a number that is
// no record) use no place: the next card takes it. The progress counts every row.
TEST_F(ImpressaoEtiquetas, RowsWithoutACardUseNoPlace) {
  pasta.write(QString::fromLatin1(kFicheiroEntidades),
              ficheiro(kRegRecEnt, std::vector<std::pair<qint32, RegRecEnt>>{
                                       {1, entidade(1, "1", "Ana")},
                                       {2, entidade(2, "2", "Rui", false)},
                                       {3, entidade(3, "3", "Eva")},
                                       {5, entidade(0, "5", "Sem número")}}));
  RegItemEtiqueta med = cartao(8.6, 5.4, 1, 1.5, 0.2, 0, 2, 5);
  desenho({med, texto(QStringLiteral("CD04"))});
  const Corrida r = correr({1, 2, 0, 4, 5, 99, -3, 3});
  EXPECT_EQ(r.progresso, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(r.saida.cartoes, 2);
  EXPECT_EQ(r.saida.paginas, 1);
  ASSERT_EQ(r.elementos.size(), 2u);
  EXPECT_EQ(r.elementos[0].Texto, QStringLiteral("Ana"));
  EXPECT_EQ(r.elementos[1].Texto, QStringLiteral("Eva"));
  EXPECT_NEAR(r.elementos[1].X1, 9.8 + 0.2, 1e-9);  // the second place
  EXPECT_NEAR(r.elementos[1].Y1, 1.5 + 0.2, 1e-9);
}

// Per card: the background picture and the border on the card's rectangle, then the
// items in the order of the file, each on its own rectangle with its own styles.
TEST_F(ImpressaoEtiquetas, EachCardWritesBackgroundBorderThenItemsInFileOrder) {
  pasta.write(QString::fromLatin1(kFicheiroEntidades), entidades(2));
  RegItemEtiqueta med = cartao(8.6, 5.4, 1, 1.5, 0.2, 0, 2, 5);
  med.ToolTipText = QStringLiteral("fundo.bmp");
  med.BorderStyle = -1;
  med.BorderColor = 255;
  RegItemEtiqueta nome = texto(QStringLiteral("CD04"), 0.3, 0.7, 6, 0.5);
  nome.Alinhamento = 1;
  nome.ForeColor = 11;
  nome.Backcolor = 12;
  nome.BorderColor = 13;
  nome.BorderStyle = 1;
  nome.BackStile = 0;
  nome.FontName = QStringLiteral("Times New Roman");
  nome.FontSize = 12;
  nome.FontBold = -1;
  nome.FontUnderline = -1;
  RegItemEtiqueta fixo = texto(QStringLiteral("Sócio"), 0.3, 1.2, 3, 0.4);
  fixo.FontItalic = -1;
  desenho({med, nome, foto(QStringLiteral("F0"), QStringLiteral("logo.bmp"), 6.5, 0.2), fixo});
  const Corrida r = correr({1, 2});
  ASSERT_EQ(r.elementos.size(), 10u);

  const auto el = [](const QString& t, float al, double x1, double y1, double w, double h, double ct, double cf,
                     double cb, const QString& fonte, qint16 tam, qint16 neg, qint16 ita, qint16 sub, qint16 ft,
                     qint16 borda, const QString& cmd) {
    RegElementoImpressao e;
    e.Texto = t;
    e.Alinhamento = al;
    e.X1 = x1;
    e.X2 = x1 + w;
    e.Y1 = y1;
    e.Y2 = y1 + h;
    e.CorTexto = ct;
    e.CorFundo = cf;
    e.CorBorda = cb;
    e.Fonte = fonte;
    e.Tamanho = tam;
    e.Negrito = neg;
    e.Italico = ita;
    e.Sublinhado = sub;
    e.FundoTransparente = ft;
    e.Borda = borda;
    e.Comando = cmd;
    return e;
  };
  const QString arial = QStringLiteral("Arial");
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const double x = 1 + c * 8.8, y = 1.5;
    const RegElementoImpressao esperados[] = {
        el({}, 2, x, y, 8.6, 5.4, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, 0, 0, "fundo.bmp"),
        el({}, 2, x, y, 8.6, 5.4, kBranco, kBranco, 255, arial, 10, 0, 0, 0, -1, -1, {}),
        el(QStringLiteral("Sócio %1").arg(c + 1), 1, x + 0.3, y + 0.7, 6, 0.5, 11, 12, 13, "Times New Roman", 12,
           -1, 0, -1, 0, -1, {}),
        el({}, 2, x + 6.5, y + 0.2, 1.5, 1.2, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, -1, 0, "logo.bmp"),
        // A borderless text's file record carries the border colour of the text before it.
        el(QStringLiteral("Sócio"), 0, x + 0.3, y + 1.2, 3, 0.4, 0, 0, 13, arial, 10, 0, -1, 0, -1, 0, {}),
    };
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const RegElementoImpressao& e = r.elementos[size_t(c * 5 + i)];
      const RegElementoImpressao& s = esperados[i];
      EXPECT_EQ(e.Texto, s.Texto);
      EXPECT_EQ(e.Alinhamento, s.Alinhamento);
      EXPECT_NEAR(e.X1, s.X1, 1e-9);
      EXPECT_NEAR(e.X2, s.X2, 1e-9);
      EXPECT_NEAR(e.Y1, s.Y1, 1e-9);
      EXPECT_NEAR(e.Y2, s.Y2, 1e-9);
      EXPECT_EQ(e.CorTexto, s.CorTexto);
      EXPECT_EQ(e.CorFundo, s.CorFundo);
      EXPECT_EQ(e.CorBorda, s.CorBorda);
      EXPECT_EQ(e.Fonte, s.Fonte);
      EXPECT_EQ(e.Tamanho, s.Tamanho);
      EXPECT_EQ(e.Negrito, s.Negrito);
      EXPECT_EQ(e.Italico, s.Italico);
      EXPECT_EQ(e.Sublinhado, s.Sublinhado);
      EXPECT_EQ(e.FundoTransparente, s.FundoTransparente);
      EXPECT_EQ(e.Borda, s.Borda);
      EXPECT_EQ(e.Pagina, 1);
      EXPECT_EQ(e.Comando.trimmed(), s.Comando);
    }
  }
}

// What each item of an entity's card prints, in the order of the design: fields without
// trailing blanks, the clock's date, a fixed text's leading blanks, the bar codes of a
// short and of a long code, a code that names no field, and the pictures by their tag.
TEST_F(ImpressaoEtiquetas, EntityItemsPrintTheirFields) {
  pasta.write(QString::fromLatin1(kFicheiroEntidades),
              ficheiro(kRegRecEnt, std::vector<std::pair<qint32, RegRecEnt>>{
                                       {1, entidade(1, "123", "Ana Lopes   ")},
                                       {2, entidade(2, "123456789", "Rui")}}));
  const QStringList itens = {"CD04", "CD99", "CD14", "CD15", "CD16", "CD17", "  Sr. ", "CD02", "CD19",
                             "CD18", "CDxy", "CD03", "CD05"};
  std::vector<RegItemEtiqueta> regs{cartao(9, 9, 0, 0, 0, 0, 1, 1)};
  for (const QString& t : itens) regs.push_back(texto(t));
  regs.push_back(foto(QStringLiteral("F0"), QStringLiteral("a.bmp")));
  regs.push_back(foto(QStringLiteral("F1"), QStringLiteral("b.bmp")));
  regs.push_back(foto(QStringLiteral("F2"), QStringLiteral("c.bmp")));
  desenho(regs);
  const Corrida r = correr({1, 2});
  const auto pagina = [&](int p) {
    QStringList l;
    for (const RegElementoImpressao& e : r.elementos)
      if (e.Pagina == p) l << e.Texto + "|" + e.Comando.trimmed();
    return l;
  };
  EXPECT_EQ(pagina(1), QStringList({"Ana Lopes|", "CD99|", "2026|", "2027|", "05-03-2026|", "09:07|", "  Sr.|",
                                    "123|", "0000000001236|CodBar", "00001236|CodBar8", "CDxy|", "Exmº Sr.|",
                                    "Rua 1|", "|a.bmp", "|c.bmp"}));
  const QStringList dois = pagina(2);
  ASSERT_EQ(dois.size(), 15);
  EXPECT_EQ(dois[8], impressao::DigitoControloEAN13(QStringLiteral("123456789")) + "|CodBar");
  // Over 7 digits the EAN-8 text carries the check digit of its own 7 digits.
  EXPECT_EQ(dois[9], impressao::DigitoControloEAN8(QStringLiteral("123456789")) + "|CodBar8");
  EXPECT_EQ(dois[9], QStringLiteral("34567890|CodBar8"));
}

// The asset labels: the number as "0000" (or longer), the acquisition date, the value
// in currency, the life, the bar codes of asset 12; an asset written off prints nothing.
TEST_F(ImpressaoEtiquetas, AssetItemsPrintTheirFields) {
  const auto imovel = [](qint32 n, const QString& desc, double valor, float estado = EstadoActivo) {
    RegImovel i;
    i.Numero = n;
    i.Descricao = desc;
    i.DataAquisicao = QStringLiteral("05-01-2020");
    i.Duracao = 10;
    i.Valor = valor;
    i.Estado = estado;
    return i;
  };
  pasta.write(QString::fromLatin1(kFicheiroImoveis),
              ficheiro(kRegImovel, std::vector<std::pair<qint32, RegImovel>>{
                                       {7, imovel(7, "Mesa", 1234.5)},
                                       {8, imovel(8, "Cadeira", 10, EstadoAbatido)},
                                       {12, imovel(12, "Armário", 99.99)},
                                       {12345, imovel(12345, "Viatura", 15000)}}));
  std::vector<RegItemEtiqueta> regs{cartao(9, 9, 0, 0, 0, 0, 1, 1)};
  for (const char* t : {"CD02", "CD03", "CD04", "CD05", "CD06", "CD08", "CD12", "CD11", "CD19"})
    regs.push_back(texto(QString::fromLatin1(t)));
  const QString ficheiroImb = QStringLiteral("ImbEtiquetas.inf");
  desenho(regs, ficheiroImb);
  const Corrida r = correr({7, 8, 12, 12345}, desenho::LigacaoImoveis(), ficheiroImb);
  EXPECT_EQ(r.saida.cartoes, 3);
  EXPECT_EQ(r.saida.paginas, 3);
  const auto pagina = [&](int p) {
    QStringList l;
    for (const RegElementoImpressao& e : r.elementos)
      if (e.Pagina == p) l << e.Texto + "|" + e.Comando.trimmed();
    return l;
  };
  const QString ean7 = impressao::DigitoControloEAN13(QStringLiteral("7"));
  EXPECT_EQ(pagina(1), QStringList({"0007|", "Mesa|", "05-01-2020|", "10|", plat::FormatCurrency(1234.5) + "|",
                                    "2027|", ean7 + "|CodBar", ean7.right(8) + "|CodBar8", "CD19|"}));
  const QStringList doze = pagina(2);
  ASSERT_EQ(doze.size(), 9);
  EXPECT_EQ(doze[0], QStringLiteral("0012|"));
  EXPECT_EQ(doze[6], QStringLiteral("0000000000123|CodBar"));
  EXPECT_EQ(doze[7], QStringLiteral("00000123|CodBar8"));
  EXPECT_EQ(pagina(3).value(0), QStringLiteral("12345|"));
}

// The preview: its pages, the title, `Portrait` and the printer's orientation (an
// envelope run in landscape, a label run back in portrait); with no card, the one blank
// page "1". Then the same runs on the printer (here PDF files): no spool is left once the
// preview closes and the prints are done.
TEST_F(ImpressaoEtiquetas, PreviewThenPrinterLeaveNoSpool) {
  MessageRecorder ui;
  pasta.write(QString::fromLatin1(kFicheiroEntidades),
              ficheiro(kRegRecEnt, std::vector<std::pair<qint32, RegRecEnt>>{
                                       {1, entidade(1, "1", "Ana")}, {2, entidade(2, "2", "Rui", false)}}));
  desenho({cartao(20, 25, 0.5, 0.5, 0, 0, 1, 1), texto(QStringLiteral("CD04"))});
  const struct {
    std::vector<qint32> numeros;
    bool paisagem;
    int elementos;
  } casos[] = {{{1, 1, 1}, true, 1}, {{2}, false, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.paisagem);
    impressao::DefinirOrientacaoImpressora(c.paisagem ? 1 : 2);
    const PedidoEtiquetas p{&desenho::LigacaoEntidades(), kDesenho, c.numeros};
    int recusadas = 0;  // a run asked for from inside a run
    ASSERT_TRUE(etiquetas::ImprimirEtiquetas(p, {true, QStringLiteral("Impressão de Etiquetas"), c.paisagem},
                                             kAgora, [&](int) { recusadas += !etiquetas::ImprimirEtiquetas(p, {}, kAgora); }));
    EXPECT_EQ(recusadas, int(c.numeros.size()));
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    QStringList paginas;
    for (int i = 0; i < v->Combo1->count(); ++i) paginas << v->Combo1->itemText(i);
    EXPECT_EQ(paginas, c.elementos ? QStringList({"1", "2", "3"}) : QStringList({"1"}));
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(v->Info->Caption(), QStringLiteral("Impressão de Etiquetas"));
    EXPECT_EQ(v->Portrait->caption(), c.paisagem ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(impressao::OrientacaoImpressora(), c.paisagem ? 2 : 1);
    const QString spool = v->Directorio->caption();
    EXPECT_EQ(IndiceSpool::ler(spool).elementosDaPagina(1).size(), size_t(c.elementos));
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(spool));

    impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
    impressao::DefinirOrientacaoImpressora(c.paisagem ? 1 : 2);
    EXPECT_TRUE(etiquetas::ImprimirEtiquetas(p, {false, QStringLiteral("Impressão de Etiquetas"), c.paisagem},
                                             kAgora));
    impressao::DefinirFonteImpressoras({});
    EXPECT_EQ(impressao::OrientacaoImpressora(), c.paisagem ? 2 : 1);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    EXPECT_EQ(QDir(temp()).entryList(QDir::Files), QStringList());
  }
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
}

// A design or data file that cannot be read, and a spool that cannot be written: one
// message naming the file and the system's reason, no preview, no spool left, the
// engine holding no spool open.
TEST_F(ImpressaoEtiquetas, UnreadableFilesAndAFullDiskAreToldAndLeaveNoSpool) {
  const struct {
    const char* nome;
    QString ficheiro;  // what the message names
    std::function<void(const TempProgramFolder&)> preparar;
    QString razao;
  } casos[] = {
      {"no design", kDesenho, [](const TempProgramFolder& p) { QFile::remove(p.file(kDesenho)); },
       plat::razaoSistema(ENOENT)},
      {"design a folder", kDesenho,
       [](const TempProgramFolder& p) {
         QFile::remove(p.file(kDesenho));
         QDir(p.path()).mkdir(kDesenho);
       },
       {}},
      {"entities a folder", QString::fromLatin1(kFicheiroEntidades),
       [](const TempProgramFolder& p) {
         QFile::remove(p.file(QString::fromLatin1(kFicheiroEntidades)));
         QDir(p.path()).mkdir(QString::fromLatin1(kFicheiroEntidades));
       },
       {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder p;
    p.write(QString::fromLatin1(kFicheiroEntidades), entidades(3));
    p.write(kDesenho, desenho::BytesDesenhoEtiqueta({cartao(8, 5, 1, 1, 0, 0, 2, 5), texto("CD04")}));
    c.preparar(p);
    MessageRecorder ui;
    EXPECT_FALSE(etiquetas::ImprimirEtiquetas({&desenho::LigacaoEntidades(), kDesenho, ate(3)}, {}, kAgora));
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(c.ficheiro)) << ui.texts()[0].toStdString();
    EXPECT_TRUE(ui.texts()[0].contains(c.razao)) << ui.texts()[0].toStdString();
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(p.windowsFolder() + "/temp").entryList(QDir::Files), QStringList());
  }

  pasta.write(QString::fromLatin1(kFicheiroEntidades), entidades(400));
  desenho({cartao(8, 5, 1, 1, 0, 0, 2, 5), texto("CD04"), texto("CD05"), texto("CD07")});
  MessageRecorder ui;
  {
    const FullDisk limite(20000);
    EXPECT_FALSE(etiquetas::ImprimirEtiquetas({&desenho::LigacaoEntidades(), kDesenho, ate(400)}, {}, kAgora));
  }
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  ASSERT_EQ(ui.texts().size(), 1);
  EXPECT_TRUE(ui.texts()[0].contains(temp())) << ui.texts()[0].toStdString();
  EXPECT_TRUE(ui.texts()[0].contains(plat::razaoSistema(EFBIG))) << ui.texts()[0].toStdString();
  EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
  EXPECT_EQ(QDir(temp()).entryList(QDir::Files), QStringList());
}

// A page of each demo design as printed (entity labels, an envelope on landscape paper,
// asset labels): cards of the demo records, each text drawn inside its own item, every
// element on the paper.
TEST_F(ImpressaoEtiquetas, LookDemoPages) {
  plat::registerFontSubstitutions();
  QString erro;
  const QList<dataset::Ficheiro> fs = dataset::gerarConjunto(dataset::Opcoes{QDate(2026, 3, 5), 0}, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  for (const dataset::Ficheiro& f : fs) pasta.write(f.nome, f.dados);
  const struct {
    const desenho::LigacaoEtiqueta& ligacao;
    const char* desenho;
    QSizeF papel;
    int minimo;  // cards on page 1
    const char* png;
  } casos[] = {
      {desenho::LigacaoEntidades(), "EntEtiquetas.inf", {21, 29.7}, 6, "etiquetas_entidades.png"},
      {desenho::LigacaoEntidades(), "TrcEenv1.inf", {29.7, 21}, 1, "etiquetas_envelope.png"},
      {desenho::LigacaoImoveis(), "ImbEtiquetas.inf", {21, 29.7}, 6, "etiquetas_imoveis.png"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desenho);
    const QString spool = pasta.file(QStringLiteral("etq.tmp"));
    QFile::remove(spool);
    const etiquetas::SaidaEtiquetas s =
        etiquetas::EscreverEtiquetas({&c.ligacao, QString::fromLatin1(c.desenho), ate(60)}, spool, kAgora);
    const IndiceSpool ix = IndiceSpool::ler(spool);
    const int cartoes = s.paginas > 1 ? c.minimo : s.cartoes;
    EXPECT_GE(cartoes, c.minimo);
    QImage pagina = impressao::AlvoImagem::novaPagina(c.papel, 150);
    AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
    if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
      pagina.save(QDir(dir).filePath(QString::fromLatin1(c.png)));
    int vistos = 0;
    for (const RegElementoImpressao& e : ix.elementosDaPagina(1)) {
      EXPECT_LE(e.X2, c.papel.width());
      EXPECT_LE(e.Y2, c.papel.height());
      const QString tx = e.Texto.trimmed();
      if (tx.isEmpty() || e.Comando.trimmed().startsWith(QLatin1String("CodBar"))) continue;
      const auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(), [&](const auto& a) {
        return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2;
      });
      ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString();
      ++vistos;
    }
    EXPECT_GE(vistos, 2 * cartoes);
  }
}

}  // namespace impressaoetiquetas_test
