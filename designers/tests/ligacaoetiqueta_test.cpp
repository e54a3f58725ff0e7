// The entity and asset label bindings: kind and size lists, the value of an item for one
// record, the card-grid stepper, and the test page read back from its spool.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "assets/ficheiros/imoveis.h"
#include "designers/ficheiroetiqueta.h"
#include "designers/ligacaoetiqueta.h"
#include "designers/tests/registos.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"
#include "platform/errosistema.h"

namespace ligacaoetiqueta_test {

using namespace desenho;

using impressao::RegElementoImpressao;
using impressao::VaBvx;

using namespace imobilizado;
using namespace terceiros;
using namespace calvtest;

// The clock is fixed so that date and time texts can be compared as literals: it gives "2024",
// "2025", "15-03-2024" and "09:05". The 30 seconds show that the printed time drops seconds rather
// than rounding up to 09:06.
const QDateTime kAgora(QDate(2024, 3, 15), QTime(9, 5, 30));

// One record of a data file as the fixtures write it.
struct Registo {
  // Goes to the entity's codint or the asset's Numero. The tests use 0 and -4 here for records
  // that must get no card even though they may be active.
  qint32 numero;
  QString texto;        // entity name / asset description
  bool activo = true;
  QString codigo = {};  // entity code; the asset's is its number
};

QByteArray entidades(const std::vector<Registo>& rs) {
  QByteArray out;
  for (const Registo& r : rs) {
    RegRecEnt e;
    e.codint = r.numero;
    // An empty code falls back to the number, so a fixture that sets only a number and a text
    // still gives the entity a code to print.
    e.Codigo = r.codigo.isEmpty() ? QString::number(r.numero) : r.codigo;
    e.Nome = r.texto;
    e.Activo = r.activo ? 1.0f : 0.0f;
    out += kRegRecEnt.encode(e);
  }
  return out;
}

QByteArray imoveis(const std::vector<Registo>& rs) {
  QByteArray out;
  for (const Registo& r : rs) {
    RegImovel i;
    i.Numero = r.numero;
    i.Descricao = r.texto;
    i.DataAquisicao = QStringLiteral("01-02-2020");
    // codigo is not used for assets, and an inactive record gets state 2, which the page tests
    // expect to be passed over just like an entity with Activo 0.
    i.Estado = r.activo ? EstadoActivo : 2.0f;
    out += kRegImovel.encode(i);
  }
  return out;
}

// What differs between the two bindings for these tests.
struct Ligacao {
  const char* nome;
  // Kept as a function pointer and called inside the tests, so building this table at program
  // start does not call into the bindings.
  const LigacaoEtiqueta& (*ligacao)();
  QByteArray (*ficheiro)(const std::vector<Registo>&);
  // A code's number is the position in the binding's kind list, counted from 0: "Nome" is entry 4
  // of the entity list, hence "CD04", and "Designação" is entry 3 of the asset list, hence "CD03".
  QString campoTexto;  // the code of the name / description field
  QString ean8, ean13;
};

const Ligacao kLigacoes[] = {
    {"EntDef", desenho::LigacaoEntidades, entidades, "CD04", "CD18", "CD19"},
    {"ImbDef", desenho::LigacaoImoveis, imoveis, "CD03", "CD11", "CD12"},
};

RegItemEtiqueta texto(const QString& legenda, double left, double top, double largura, double altura) {
  RegItemEtiqueta r = registos::texto(legenda, left, top, largura, altura, QStringLiteral("1"));
  // A non-zero BackStile prints as a transparent background, so tests that want an opaque one set
  // it back to 0.
  r.BackStile = -1;
  return r;
}

RegItemEtiqueta foto(const QString& tag, const QString& ficheiro, double left, double top) {
  // The tag decides whether the picture prints: the page tests expect "F0" on the page and "F1"
  // and "F2" left out.
  return registos::foto(tag, ficheiro, left, top, 1, 1);
}

// A card of 2 x 4 cm, 2 across and 5 down from (1.5, 0.5), gaps 0.25 and 0.5, with a
// border and one item.
DesenhoCartao cartaoDe(const std::vector<RegItemEtiqueta>& itens, int across = 2, int down = 5) {
  DesenhoCartao d;
  d.cartao.Tipo = QStringLiteral("MED");
  d.cartao.Height = 2;
  d.cartao.Width = 4;
  d.cartao.BorderStyle = -1;
  d.cartao.BorderColor = 255;
  d.itens = itens;
  // The vertical value comes before the horizontal one in each pair: top, left, vertical gap,
  // horizontal gap, height, width, then the counts across and down. All are plain numbers, so a
  // swap would still compile. Here a column step is 4 + 0.5 = 4.5 cm and a row step 2 + 0.25 =
  // 2.25 cm.
  d.grelha = GrelhaCartoes{0.5, 1.5, 0.25, 0.5, 2, 4, across, down};
  return d;
}

// The design of a label file, as the window holds one read from it.
DesenhoCartao desenhoDoFicheiro(const std::vector<RegItemEtiqueta>& regs) {
  DesenhoCartao d;
  for (const RegItemEtiqueta& r : regs) {
    if (r.Tipo == QLatin1String("MED")) {
      d.cartao = r;
      // The grid is built from the card record alone, in the same vertical-first order as in
      // cartaoDe. Without a "MED" record the card and grid keep their defaults, and with several
      // the last one wins.
      d.grelha = GrelhaCartoes{r.top, r.Left, r.DistVert, r.DistHor, r.Height, r.Width, r.NcardH, r.NcardV};
    } else {
      d.itens.push_back(r);
    }
  }
  return d;
}

QStringList listaPaginas(const VaBvx* v) {
  QStringList out;
  for (int i = 0; i < v->Combo1->count(); ++i) out << v->Combo1->itemText(i);
  return out;
}

// The test page's elements, read back from the spool the preview shows; the preview closed.
struct Pagina {
  bool aberta = false;
  QStringList paginas;
  std::vector<RegElementoImpressao> elementos;
};

Pagina mostrar(const LigacaoEtiqueta& l, const DesenhoCartao& d, const QString& png = {}) {
  // Closes any spool still open for writing from an earlier page, so that what is read back below
  // belongs to this call.
  impressao::FecharSpoolEscrita();
  Pagina p;
  p.aberta = desenho::MostrarPaginaTeste(l, d, kAgora);
  // When no preview opened there is no instance, and the page list and elements stay empty;
  // callers check aberta to tell that apart from a preview of an empty page.
  if (VaBvx* v = VaBvx::instancia()) {
    p.paginas = listaPaginas(v);
    // The preview's Directorio label carries the name under which its spool is found. The elements
    // are copied out here, before fecharPreview() ends the preview.
    p.elementos = impressao::IndiceSpool::ler(v->Directorio->caption()).elementos();
    // The picture is saved when the environment variable is set and the caller also gave a file
    // name, so ordinary runs write none.
    if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty() && !png.isEmpty())
      v->superficie().save(QDir(dir).filePath(png));
  }
  fecharPreview();
  return p;
}

struct Retangulo {
  double x1, y1, x2, y2;
  // Compares the doubles exactly. That works for the card positions used here because 0.5, 2.25,
  // 4.5 and their sums have exact binary forms; sizes such as 0.1 would need the same order of
  // additions on both sides.
  bool operator==(const Retangulo&) const = default;
};
// Lets a failed EXPECT_EQ print the coordinates instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& o, const Retangulo& r) {
  return o << '(' << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ')';
}
Retangulo retangulo(const RegElementoImpressao& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }

TEST(LigacaoEtiqueta, KindAndSizeLists) {
  const desenho::LigacaoEtiqueta& e = desenho::LigacaoEntidades();
  const desenho::LigacaoEtiqueta& i = desenho::LigacaoImoveis();
  EXPECT_EQ(e.janela, QStringLiteral("EntDef"));
  EXPECT_EQ(e.ficheiroDados, QStringLiteral("RecEnt.db_"));
  // Twenty kinds mean that the highest entity code is 19, which is why "CD20" prints as plain text
  // in ValueOfAnItem.
  ASSERT_EQ(e.tipos.size(), 20);
  EXPECT_EQ(e.tipos.mid(0, 5), (QStringList{"Imagem do Ficheiro", "Texto Fixo", "Código", "Prefixo", "Nome"}));
  EXPECT_EQ(e.tipos.mid(11, 9), (QStringList{"Telemóvel", "Fax", "Email", "Ano Actual", "Ano Seguinte", "Data",
                                            "Hora", "Cód.Barras EAN-8", "Cód.Barras EAN-13"}));
  EXPECT_EQ(i.janela, QStringLiteral("ImbDef"));
  EXPECT_EQ(i.ficheiroDados, QStringLiteral("IMBBas.db_"));
  EXPECT_EQ(i.tipos, (QStringList{"Imagem do Ficheiro", "Texto Fixo", "Código", "Designação", "Data Aquisição",
                                  "Duração", "P.Compra", "Ano Actual", "Ano Seguinte", "Data", "Hora",
                                  "Cód.Barras EAN-8", "Cód.Barras EAN-13"}));
  for (const LigacaoEtiqueta* l : {&e, &i}) {
    // tipoEAN8 and tipoEAN13 are positions in tipos and must move with the list: 18 and 19 for
    // entities, 11 and 12 for assets, the same numbers as in their "CD" codes.
    EXPECT_EQ(l->tipos.at(l->tipoEAN8), QStringLiteral("Cód.Barras EAN-8"));
    EXPECT_EQ(l->tipos.at(l->tipoEAN13), QStringLiteral("Cód.Barras EAN-13"));
    EXPECT_EQ(l->tamanhos.first(), QStringLiteral("6"));
    EXPECT_EQ(l->tamanhos.last(), QStringLiteral("1000"));
  }
  // The asset list holds each size once; the entity list keeps "30" and "100" twice.
  EXPECT_EQ(i.tamanhos.size(), 150);
  EXPECT_EQ(i.tamanhos.mid(24, 3), (QStringList{"30", "32", "34"}));
  EXPECT_EQ(i.tamanhos.mid(58, 3), (QStringList{"98", "100", "110"}));
  EXPECT_EQ(QSet<QString>(i.tamanhos.begin(), i.tamanhos.end()).size(), 150);
  // 150 different sizes plus the second "30" and the second "100" make 152.
  EXPECT_EQ(e.tamanhos.size(), 152);
  EXPECT_EQ(e.tamanhos.count(QStringLiteral("30")), 2);
  EXPECT_EQ(e.tamanhos.count(QStringLiteral("100")), 2);
}

// What one item prints for one record, over both bindings: fixed texts, fields, the clock,
// barcodes and codes that name no field.
TEST(LigacaoEtiqueta, ValueOfAnItem) {
  RegRecEnt ent;
  ent.codint = 3;
  // The trailing blanks imitate a fixed-width field. They must be gone from the printed text, and
  // the barcode must be built from "123" alone.
  ent.Codigo = QStringLiteral("123            ");
  ent.Nome = QStringLiteral("Ana Sousa   ");
  ent.Prefixo = QStringLiteral("Exma. Sra.");
  ent.Morada1 = QStringLiteral("Rua Direita, 4");
  ent.Localidade = QStringLiteral("Beja");
  ent.Contribuinte = QStringLiteral("123456789");
  ent.Telemovel = QStringLiteral("912345678");
  ent.Fax = QStringLiteral("284000000");
  ent.Email = QStringLiteral("ana@exemplo.pt");
  const CamposRegisto e = desenho::CamposEntidade(ent, kAgora);
  RegRecEnt longa = ent;
  // Eight digits are one more than an EAN-8 can carry beside its check digit. The last seven,
  // 2345678, are kept: weighted 3, 1, 3... they sum to 75, so the check digit is 5 and the result
  // "23456785". The EAN-13 has room for all eight and pads with zeros on the left.
  longa.Codigo = QStringLiteral("12345678");
  const CamposRegisto el = desenho::CamposEntidade(longa, kAgora);

  RegImovel imb;
  imb.Numero = 7;
  imb.Descricao = QStringLiteral("Fotocopiadora   ");
  // Written without leading zeros to show that a readable date is printed in the form dd-mm-yyyy,
  // here "01-02-2020". Text that is not a date, as in the next record, is printed as it stands
  // without its trailing blanks.
  imb.DataAquisicao = QStringLiteral("1-2-2020");
  imb.Duracao = 5;
  imb.Valor = 1234.5;
  imb.Estado = EstadoActivo;
  const CamposRegisto i = desenho::CamposImovel(imb, kAgora);
  RegImovel outro = imb;
  // The number 123 gives the same barcodes as the entity code "123": the weighted sum is 1x3 + 2x1
  // + 3x3 = 14, so the check digit is 6 in both EAN-8 and EAN-13.
  outro.Numero = 123;
  outro.DataAquisicao = QStringLiteral("sem data  ");
  const CamposRegisto io = desenho::CamposImovel(outro, kAgora);
  RegImovel grande = imb;
  // The asset number is padded to four digits but not cut to four: 7 prints as "0007" and 12345 in
  // full.
  grande.Numero = 12345;
  const CamposRegisto ig = desenho::CamposImovel(grande, kAgora);

  const LigacaoEtiqueta& E = desenho::LigacaoEntidades();
  const LigacaoEtiqueta& I = desenho::LigacaoImoveis();
  const struct {
    const LigacaoEtiqueta& l;
    const CamposRegisto& campos;
    const char* legenda;
    QString texto;
    // Empty for ordinary text; for a barcode it names the drawing command that goes with the
    // digits.
    const char* comando;
  } casos[] = {
      {E, e, "Olá, sócio  ", "Olá, sócio", ""},
      {E, e, "cd04", "cd04", ""},
      {E, e, "CD02", "123", ""},
      {E, e, "CD03", "Exma. Sra.", ""},
      {E, e, "CD04", "Ana Sousa", ""},
      // The code is what the last two characters read as.
      {E, e, "CD04 e mais", "CD04 e mais", ""},
      {E, e, "CD Player 04", "Ana Sousa", ""},
      {E, e, "CD04xy", "CD04xy", ""},
      {E, e, "CDs do ano 13", "ana@exemplo.pt", ""},
      {E, e, "CD 4", "Ana Sousa", ""},
      {E, e, "CD-4", "CD-4", ""},
      {E, e, "CD05", "Rua Direita, 4", ""},
      {E, e, "CD07", "Beja", ""},
      {E, e, "CD08", "123456789", ""},
      {E, e, "CD11", "912345678", ""},
      {E, e, "CD12", "284000000", ""},
      {E, e, "CD13", "ana@exemplo.pt", ""},
      {E, e, "CD14", "2024", ""},
      {E, e, "CD15", "2025", ""},
      {E, e, "CD16", "15-03-2024", ""},
      {E, e, "CD17", "09:05", ""},
      {E, e, "CD18", "00001236", "CodBar8"},
      {E, e, "CD19", "0000000001236", "CodBar"},
      {E, el, "CD18", "23456785", "CodBar8"},  // the EAN-8 check digit over the 7 digits printed
      {E, el, "CD19", "0000123456784", "CodBar"},
      {E, e, "CD20", "CD20", ""},  // codes that name no field print as they read
      {E, e, "CD01", "CD01", ""},
      {E, e, "CD", "CD", ""},
      {E, e, "CD4", "CD4", ""},
      {I, i, "CD02", "0007", ""},
      {I, ig, "CD02", "12345", ""},
      {I, i, "CD03", "Fotocopiadora", ""},
      {I, i, "CD04", "01-02-2020", ""},
      {I, io, "CD04", "sem data", ""},
      {I, i, "CD05", "5", ""},
      {I, i, "CD06", QStringLiteral("1.234,50 €"), ""},
      {I, i, "CD07", "2024", ""},
      {I, i, "CD08", "2025", ""},
      {I, i, "CD09", "15-03-2024", ""},
      {I, i, "CD10", "09:05", ""},
      {I, io, "CD11", "00001236", "CodBar8"},
      {I, io, "CD12", "0000000001236", "CodBar"},
      {I, i, "CD13", "CD13", ""},  // an entity code on an asset label
      {I, i, "CD16", "CD16", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.l.janela, QString::fromUtf8(c.legenda)).toStdString());
    // A caption counts as a code when it starts with capital "CD" and its last two characters read
    // as the number of a field. " 4" reads as 4, so "CD 4" gives the name, while the "D4" of
    // "CD4", the "-4" of "CD-4" and the "is" of "CD04 e mais" do not, and those captions print
    // unchanged.
    const desenho::ValorItem v = desenho::ValorDoItem(c.l, QString::fromUtf8(c.legenda), c.campos);
    EXPECT_EQ(v.texto, c.texto);
    EXPECT_EQ(v.comando, QString::fromLatin1(c.comando));
  }
  // Values of a record read short of the kind list stay captions.
  EXPECT_EQ(desenho::ValorDoItem(E, QStringLiteral("CD04"), CamposRegisto(3)).texto, QStringLiteral("CD04"));
}

// Across, then down, then onto the next page; a count of 0 or less ends the row (across)
// or the page (down) after every card.
TEST(PassoCartoes, AcrossThenDownThenNextPage) {
  struct Lugar {
    double x, y;
    int pagina;
    bool operator==(const Lugar&) const = default;
  };
  const auto lugares = [](const GrelhaCartoes& g, int n) {
    desenho::PassoCartoes p(g);
    std::vector<Lugar> out;
    // Each place is noted before avancar(), so the first entry is where the stepper starts and n
    // cards take n - 1 meaningful steps.
    for (int i = 0; i < n; ++i, p.avancar()) out.push_back({p.x(), p.y(), p.pagina()});
    return out;
  };
  const GrelhaCartoes g{1, 0.5, 0.25, 0.5, 2, 4, 2, 2};
  // From left 0.5 the second column is at 0.5 + 4 + 0.5 = 5, and from top 1 the second row at 1 +
  // 2 + 0.25 = 3.25. The fifth card goes back to the first place, on page 2.
  EXPECT_EQ(lugares(g, 6), (std::vector<Lugar>{{0.5, 1, 1}, {5, 1, 1}, {0.5, 3.25, 1}, {5, 3.25, 1},
                                               {0.5, 1, 2}, {5, 1, 2}}));
  const std::vector<Lugar> linhas = {{0.5, 1, 1}, {0.5, 3.25, 1}, {0.5, 5.5, 1}};
  const std::vector<Lugar> paginas = {{0.5, 1, 1}, {0.5, 1, 2}, {0.5, 1, 3}};
  const struct {
    int across, down;
    // Three cards are placed in each case, so with 5 down the single column stays on page 1. A
    // down count of 0 or less turns the page after each card even though two would fit across.
    const std::vector<Lugar>& lugares;
  } casos[] = {{0, 5, linhas}, {-1, 5, linhas}, {2, 0, paginas}, {2, -3, paginas}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
    GrelhaCartoes h = g;
    h.porLinha = c.across;
    h.porColuna = c.down;
    EXPECT_EQ(lugares(h, 3), c.lugares);
  }
}

// The cards of a test page, over both bindings: how many, where, which records, the page
// list; the data file is not created when it is missing.
TEST(PaginaTeste, CardsOfTheActiveRecordsInFileOrder) {
  const auto registos = [](int n, bool inactivos) {
    std::vector<Registo> rs;
    for (int k = 1; k <= n; ++k) {
      // Puts an inactive record and an active one numbered 0 ahead of k = 1, 4, 7 and so on. With
      // n = 6 that makes ten records in the file, of which six may print.
      if (inactivos && k % 3 == 1) {
        rs.push_back({100 + k, QStringLiteral("Inactivo %1").arg(k), false});
        rs.push_back({0, QStringLiteral("Sem número %1").arg(k)});
      }
      rs.push_back({k, QStringLiteral("Registo %1").arg(k)});
    }
    return rs;
  };
  // Card k (from 0) on 2 across from (1.5, 0.5), cards 4 wide and 2 high, gaps 0.5 and 0.25.
  const auto lugar = [](int k) {
    // k / 2 is an integer division and gives the row, k % 2 the column. Card 3 is thus in row 1,
    // column 1, at x = 1.5 + 4.5 = 6 and y = 0.5 + 2.25 = 2.75.
    const double x = 1.5 + (k % 2) * 4.5, y = 0.5 + (k / 2) * 2.25;
    return Retangulo{x, y, x + 4, y + 2};
  };
  const struct {
    const char* caso;
    std::optional<std::vector<Registo>> ficheiro;  // none: no data file
    int across, down;
    // The test page stops at one page: twelve records on 2 x 5 give ten cards. A count of 0 either
    // way gives a single card, although the stepper by itself would go on to further rows or
    // pages.
    int cartoes;
  } casos[] = {
      {"three on 2 x 5", registos(3, false), 2, 5, 3},
      {"twelve on 2 x 5", registos(12, false), 2, 5, 10},
      {"inactive and unnumbered leave no gap", registos(6, true), 2, 5, 6},
      {"0 across", registos(3, false), 0, 5, 1},
      {"0 down", registos(3, false), 2, 0, 1},
      {"no data file", std::nullopt, 2, 5, 0},
      {"no active record", std::vector<Registo>{{1, "Inactivo", false}, {-4, "Negativo"}}, 2, 5, 0},
  };
  for (const Ligacao& b : kLigacoes) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(b.nome) + ": " + c.caso);
      TempProgramFolder pasta;
      MessageRecorder msgs;
      const LigacaoEtiqueta& l = b.ligacao();
      if (c.ficheiro) pasta.write(l.ficheiroDados, b.ficheiro(*c.ficheiro));
      const Pagina p = mostrar(l, cartaoDe({texto(b.campoTexto, 0.25, 0.5, 3.5, 0.5)}, c.across, c.down));
      EXPECT_TRUE(p.aberta);
      // Holds for the case without a data file too: a missing file gives an empty page without a
      // message, unlike one that exists but cannot be read.
      EXPECT_TRUE(msgs.texts().isEmpty());
      EXPECT_EQ(p.paginas, QStringList{"1"});
      EXPECT_EQ(pasta.exists(l.ficheiroDados), c.ficheiro.has_value());
      // A card gives two elements, its border and its one text; there is no background element
      // because the design names no picture. This is an ASSERT because the loop below indexes the
      // list.
      ASSERT_EQ(p.elementos.size(), size_t(2 * c.cartoes));
      for (int k = 0; k < c.cartoes; ++k) {
        SCOPED_TRACE(k);
        const RegElementoImpressao& borda = p.elementos[size_t(2 * k)];
        const RegElementoImpressao& nome = p.elementos[size_t(2 * k + 1)];
        EXPECT_EQ(retangulo(borda), lugar(k));
        EXPECT_EQ(borda.Borda, -1);
        EXPECT_EQ(borda.Pagina, 1);
        const Retangulo r = lugar(k);
        // The item lies 0.25 right of and 0.5 below the card's corner and measures 3.5 x 0.5, so
        // it ends 3.75 right and 1 below.
        EXPECT_EQ(retangulo(nome), (Retangulo{r.x1 + 0.25, r.y1 + 0.5, r.x1 + 3.75, r.y1 + 1}));
        // Active records are numbered from 1 without gaps, so a skipped record that used up a
        // place would shift the text against the card number.
        EXPECT_EQ(nome.Texto, QStringLiteral("Registo %1").arg(k + 1));
        EXPECT_EQ(nome.Pagina, 1);
      }
    }
  }
}

// Every element of one card, field by field, over both bindings: background, border,
// pictures with Tag "F0" only, texts with their value, style and barcode command.
TEST(PaginaTeste, ElementsOfOneCard) {
  for (const Ligacao& b : kLigacoes) {
    SCOPED_TRACE(b.nome);
    TempProgramFolder pasta;
    const LigacaoEtiqueta& l = b.ligacao();
    // Both the number and the code are 123, so the entity binding, which uses the code, and the
    // asset binding, which uses the number, must print the same barcodes.
    pasta.write(l.ficheiroDados, b.ficheiro({{123, QStringLiteral("Único"), true, QStringLiteral("123")}}));

    RegItemEtiqueta ean13 = texto(b.ean13, 0.1, 0.1, 3, 1);
    RegItemEtiqueta ean8 = texto(b.ean8, 0.1, 1.1, 2, 0.8);
    RegItemEtiqueta fixo = texto(QStringLiteral("Fixo  "), 3, 0, 1, 0.5);
    fixo.FontSize = 8.25;
    fixo.FontName = QStringLiteral("Courier New   ");
    fixo.FontBold = -1;
    fixo.FontUnderline = -1;
    fixo.Alinhamento = 1;
    fixo.ForeColor = 128;
    fixo.Backcolor = 65535;
    fixo.BackStile = 0;  // opaque
    fixo.BorderStyle = 1;
    fixo.BorderColor = 32768;
    RegItemEtiqueta meio = texto(QStringLiteral("Meio"), 3, 0.5, 1, 0.5);
    // Font sizes are rounded to whole points with halves going to the even number: 10.5 becomes 10
    // and 11.5 below becomes 12. The 8.25 above simply becomes 8.
    meio.FontSize = 10.5;
    meio.FontItalic = -1;
    meio.Alinhamento = 2;
    meio.Backcolor = 255;
    RegItemEtiqueta onze = texto(QStringLiteral("Onze"), 3, 1, 1, 0.5);
    onze.FontSize = 11.5;
    onze.Visible = 0;  // hidden on the surface, printed all the same
    RegItemEtiqueta enorme = texto(QStringLiteral("Enorme"), 3, 1.5, 1, 0.5);
    enorme.FontSize = 1e6;  // no font has it: left out
    // Pictures that must not print stand between items that must, so the expected list also checks
    // that leaving them out does not disturb the order of the rest.
    DesenhoCartao d = cartaoDe({foto(QStringLiteral("F1"), QStringLiteral("um.bmp"), 0, 0), ean13,
                               foto(QStringLiteral("F0"), QStringLiteral("logo.bmp  "), 2.5, 0.5), ean8,
                               foto(QStringLiteral("F2"), QStringLiteral("dois.bmp"), 1, 1), fixo, meio, onze,
                               enorme});
    d.cartao.ToolTipText = QStringLiteral("fundo.jpg   ");
    d.cartao.BorderColor = 16711680;
    const Pagina p = mostrar(l, d);
    ASSERT_TRUE(p.aberta);
    EXPECT_EQ(p.paginas, QStringList{"1"});

    RegElementoImpressao base;  // what the card's own elements and pictures share
    base.Alinhamento = 2;
    base.CorTexto = base.CorFundo = base.CorBorda = 16777215;
    base.Fonte = QStringLiteral("Arial");
    base.Tamanho = 10;
    base.Pagina = 1;
    const auto elemento = [&](Retangulo r, const std::function<void(RegElementoImpressao&)>& f) {
      RegElementoImpressao e = base;
      e.X1 = r.x1;
      e.Y1 = r.y1;
      e.X2 = r.x2;
      e.Y2 = r.y2;
      f(e);
      return e;
    };
    const auto item = [](const RegItemEtiqueta& i) {
      // Item positions are relative to the card, so the origin (1.5, 0.5) is added first, then the
      // offset, then the size. The results are compared as encoded bytes, where another order of
      // additions could round differently.
      return Retangulo{1.5 + i.Left, 0.5 + i.top, 1.5 + i.Left + i.Width, 0.5 + i.top + i.Height};
    };
    const auto textoDe = [&](const RegItemEtiqueta& i, const QString& valor, const char* comando) {
      return elemento(item(i), [&](RegElementoImpressao& e) {
        e.Texto = valor;
        e.Alinhamento = i.Alinhamento;
        e.CorTexto = i.ForeColor;
        e.CorFundo = i.Backcolor;
        e.CorBorda = i.BorderColor;
        e.Negrito = i.FontBold;
        e.Italico = i.FontItalic;
        e.Sublinhado = i.FontUnderline;
        // Flags on the page are -1 or 0, whatever non-zero value the design holds: a BorderStyle
        // of 1 is printed as a Borda of -1.
        e.FundoTransparente = i.BackStile != 0 ? -1 : 0;
        e.Borda = i.BorderStyle != 0 ? -1 : 0;
        e.Comando = QString::fromLatin1(comando);
      });
    };
    const Retangulo cartao{1.5, 0.5, 5.5, 2.5};
    // The background comes first and the border next, both over the whole card, followed by the
    // items in design order.
    std::vector<RegElementoImpressao> esperados = {
        elemento(cartao, [](RegElementoImpressao& e) { e.Comando = QStringLiteral("fundo.jpg"); }),
        elemento(cartao,
                 [](RegElementoImpressao& e) {
                   e.CorBorda = 16711680;
                   e.FundoTransparente = -1;
                   e.Borda = -1;
                 }),
        textoDe(ean13, QStringLiteral("0000000001236"), "CodBar"),
        elemento(Retangulo{4, 1, 5, 2},
                 [](RegElementoImpressao& e) {
                   e.FundoTransparente = -1;
                   e.Comando = QStringLiteral("logo.bmp");
                 }),
        textoDe(ean8, QStringLiteral("00001236"), "CodBar8"),
        textoDe(fixo, QStringLiteral("Fixo"), ""),
        textoDe(meio, QStringLiteral("Meio"), ""),
        textoDe(onze, QStringLiteral("Onze"), ""),
    };
    // Indexes 5, 6 and 7 are fixo, meio and onze, after two card elements, two barcodes and a
    // picture. A new entry earlier in the list means moving these numbers.
    esperados[5].Fonte = QStringLiteral("Courier New");
    esperados[5].Tamanho = 8;
    esperados[6].Tamanho = 10;
    esperados[7].Tamanho = 12;
    // Nine items lose two pictures and the oversized text, which leaves six; background and border
    // make eight.
    ASSERT_EQ(p.elementos.size(), esperados.size());
    for (size_t k = 0; k < esperados.size(); ++k) {
      SCOPED_TRACE(k);
      RegElementoImpressao e = p.elementos[k];
      // The spool name is not predictable, so it is only checked to be filled in and then cleared
      // to match the expected elements.
      EXPECT_FALSE(e.Spool.trimmed().isEmpty());
      e.Spool.clear();
      // Each field is compared by its encoded bytes, so a failure names the field that differs and
      // covers what the spool really stores.
      for (const plat::FieldInfo& f : impressao::kRegElementoImpressao.fields())
        EXPECT_EQ(impressao::kRegElementoImpressao.encode(e).mid(f.offset, f.width).toHex(),
                  impressao::kRegElementoImpressao.encode(esperados[k]).mid(f.offset, f.width).toHex())
            << f.name;
    }
  }
}

// The card's border comes with a BorderStyle of -1 only; any other value draws none.
TEST(PaginaTeste, CardBorderOnlyForBorderStyleMinusOne) {
  TempProgramFolder pasta;
  const Ligacao& b = kLigacoes[0];
  const LigacaoEtiqueta& l = b.ligacao();
  pasta.write(l.ficheiroDados, b.ficheiro({{123, QStringLiteral("Único"), true, QStringLiteral("123")}}));
  const struct {
    float estilo;
    bool borda;
  } casos[] = {{-1, true}, {0, false}, {1, false}, {2, false}, {-2, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estilo);
    DesenhoCartao d = cartaoDe({texto(QStringLiteral("Fixo"), 0, 0, 1, 0.5)});
    d.cartao.BorderStyle = c.estilo;
    const Pagina p = mostrar(l, d);
    ASSERT_TRUE(p.aberta);
    // The border is recognised by its flag and the full card rectangle, so the text, which spans
    // only 1 x 0.5 cm, cannot be mistaken for it.
    const qsizetype bordas = std::count_if(p.elementos.begin(), p.elementos.end(), [](const RegElementoImpressao& e) {
      return e.Borda == -1 && e.X1 == 1.5 && e.X2 == 5.5 && e.Y1 == 0.5 && e.Y2 == 2.5;
    });
    EXPECT_EQ(bordas, c.borda ? 1 : 0);
    EXPECT_EQ(p.elementos.size(), c.borda ? 2u : 1u);
  }
}

// A spool that cannot be written: the user is told the file and the reason, no preview
// opens and no spool is left behind.
TEST(PaginaTeste, SpoolThatCannotBeWrittenIsReported) {
  for (const Ligacao& b : kLigacoes) {
    SCOPED_TRACE(b.nome);
    TempProgramFolder pasta;
    MessageRecorder msgs;
    const LigacaoEtiqueta& l = b.ligacao();
    std::vector<Registo> rs;
    for (int k = 1; k <= 10; ++k) rs.push_back({k, QStringLiteral("Registo %1").arg(k)});
    pasta.write(l.ficheiroDados, b.ficheiro(rs));
    impressao::FecharSpoolEscrita();
    bool ok;
    {
      // The inner block ends the write limit before the checks, so it applies to the test page
      // alone and not to the folder and message handling after it.
      FullDisk cheio(1000);
      ok = desenho::MostrarPaginaTeste(l, cartaoDe({texto(b.campoTexto, 0, 0, 3, 0.5)}), kAgora);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EFBIG)))
        << msgs.texts()[0].toStdString();
    const QDir temp(pasta.windowsFolder() + QStringLiteral("/temp"));
    // An unfinished spool would show up here, in the temp folder under the test's Windows folder.
    EXPECT_TRUE(temp.entryList(QDir::Files).isEmpty());
    fecharPreview();
  }
}

// A data file that exists but cannot be read is told, not shown as an empty file alone.
TEST(PaginaTeste, UnreadableDataFileIsReported) {
  for (const Ligacao& b : kLigacoes) {
    SCOPED_TRACE(b.nome);
    TempProgramFolder pasta;
    MessageRecorder msgs;
    const LigacaoEtiqueta& l = b.ligacao();
    // A folder passes for an existing entry of that name but cannot be read as a file, which
    // forces the read error without touching permissions.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(l.ficheiroDados));  // a folder where the file should be
    const Pagina p = mostrar(l, cartaoDe({texto(b.campoTexto, 0, 0, 3, 0.5)}));
    // The error does not stop the preview: it opens with an empty page, and the single message is
    // what tells this case from a file without records.
    EXPECT_TRUE(p.aberta);
    EXPECT_TRUE(p.elementos.empty());
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(l.ficheiroDados)) << msgs.texts()[0].toStdString();
  }
}

// The demo entity labels and asset labels filled from the demo data: every card inside
// the page and every text filled. With CALV_PNG_DIR set the first page goes there.
TEST(PaginaTeste, DemoDesignsOnTheDemoData) {
  const struct {
    const LigacaoEtiqueta& (*ligacao)();
    const char* desenho;
    const char* png;
  } casos[] = {
      {desenho::LigacaoEntidades, "EntEtiquetas.inf", "etiquetas_teste_entidades.png"},
      {desenho::LigacaoImoveis, "ImbEtiquetas.inf", "etiquetas_teste_imoveis.png"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desenho);
    TempProgramFolder pasta;
    MessageRecorder msgs;
    QString erro;
    // All the demo files are written to the temporary folder first, because both the design and
    // its data file are then looked up there by bare name. The date is that of kAgora.
    for (const auto& f : dataset::gerarConjunto(dataset::Opcoes{QDate(2024, 3, 15), 0}, &erro))
      pasta.write(f.nome, f.dados);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const DesenhoCartao d = desenhoDoFicheiro(desenho::LerDesenhoEtiqueta(QString::fromLatin1(c.desenho), &erro));
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // With more than one card to a page, the limits checked below also test the grid and not just
    // the first card.
    ASSERT_GT(d.grelha.porLinha * d.grelha.porColuna, 1);
    const Pagina p = mostrar(c.ligacao(), d, QString::fromLatin1(c.png));
    ASSERT_TRUE(p.aberta);
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(p.paginas, QStringList{"1"});
    ASSERT_FALSE(p.elementos.empty());
    for (const RegElementoImpressao& e : p.elementos) {
      // A text that still starts with "CD" is a field code that found no value and was printed as
      // its caption.
      EXPECT_FALSE(e.Texto.trimmed().startsWith(QLatin1String("CD"))) << e.Texto.toStdString();
      // The page is A4 upright, 21 x 29.7 cm.
      EXPECT_LE(e.X2, 21.0);
      EXPECT_LE(e.Y2, 29.7);
      EXPECT_EQ(e.Pagina, 1);
    }
  }
}

}  // namespace ligacaoetiqueta_test
