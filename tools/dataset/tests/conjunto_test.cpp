#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "common/grelharotinas.h"
#include "common/nib.h"
#include "designers/ficheirodesenho.h"
#include "designers/ficheiroetiqueta.h"
#include "platform/counters.h"
#include "platform/figura.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/zip.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "tools/dataset/conjunto.h"

namespace conjunto_test {

using namespace desenho;

using comum::EstilosNivel;
using comum::NIFValido;
using comum::RegCorNivel;
using comum::kRegCorNivel;

using calvtest::TempProgramFolder;

dataset::Opcoes opcoes() {
  dataset::Opcoes o;
  o.hoje = QDate(2024, 3, 15);
  return o;
}

// Writes the archive elsewhere and unpacks it into the program folder, as the first
// start does.
QStringList instalar(const TempProgramFolder& pasta) {
  const QString zip = pasta.windowsFolder() + "/dados_do_cvn.zip";
  QString erro;
  EXPECT_TRUE(dataset::escreverArquivo(zip, opcoes(), &erro)) << erro.toStdString();
  const plat::UnzipResult r = plat::unzipArchive(zip, pasta.path());
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  QStringList nomes;
  for (const QString& f : r.files) nomes << QDir(pasta.path()).relativeFilePath(f);
  return nomes;
}

TEST(Dataset, ArchiveUnpacksFlatIntoTheProgramFolder) {
  TempProgramFolder pasta;
  const QStringList nomes = instalar(pasta);
  QStringList gerados;
  for (const auto& f : dataset::gerarConjunto(opcoes())) gerados << f.nome;
  EXPECT_EQ(nomes, gerados);  // every generated file, nothing else
  for (const char* n : {"Ziv_CorGrid.COR", "ZivCrLst.inf", "poccab.inf", "pos2996.db_", "ZIV_Base.db_",
                        "ZIV_CCR.db_", "Ziv_His.db_"})
    EXPECT_TRUE(nomes.contains(n)) << n;
  // Flat but for the pictures the printed documents name by their folder, the members
  // product's own folder and the first folder backup.
  for (const QString& n : nomes)
    EXPECT_FALSE(n.contains('/') && !n.startsWith("imagens/") && !n.startsWith("Socios/") &&
                 !n.startsWith(QStringLiteral("Cópia de Segurança 01/")))
        << n.toStdString();
  // The marker that stops a second installation.
  EXPECT_TRUE(pasta.exists("pochis.db_"));
}

TEST(Dataset, SettingsFilesDecodeWithTheirLayouts) {
  TempProgramFolder pasta;
  instalar(pasta);

  // Listing colours: readable, not the all-black of a missing file.
  const QByteArray cores = pasta.read("ZivCrLst.inf");
  ASSERT_EQ(cores.size(), impressao::kRegCorListagem.length());
  const impressao::RegCorListagem c = impressao::LerCoresListagem();
  EXPECT_EQ(c.CorFundoDados, double(0x00FFFFFF));
  EXPECT_NE(c.CorTextoDados, c.CorFundoDados);
  EXPECT_NE(c.CorTextoColunas, c.CorFundoColunas);
  EXPECT_TRUE(c.ComandoColunas.isEmpty());

  // Level styles 1..6 through the grid's own reader.
  EXPECT_EQ(pasta.read("Ziv_CorGrid.COR").size(), 6 * kRegCorNivel.length());
  const EstilosNivel estilos;
  ASSERT_EQ(estilos.niveis(), 6);
  for (int n = 1; n <= 6; ++n) {
    const RegCorNivel* r = estilos.nivel(n);
    ASSERT_NE(r, nullptr) << n;
    EXPECT_EQ(r->Fonte, "Verdana") << n;
    EXPECT_GT(r->Tamanho, 0) << n;
    EXPECT_NE(r->CorFundo, r->CorTexto) << n;
  }
  EXPECT_NE(estilos.nivel(1)->Negrito, 0);
  EXPECT_EQ(estilos.nivel(4)->Negrito, 0);

  // Effects switch: record 7 of 128-byte records holds 1 (effects on).
  plat::RecordFile pos("pos2996.db_", plat::kCounterRecordLength, plat::RecordFile::ReadOnly);
  ASSERT_TRUE(pos.isOpen());
  EXPECT_EQ(pos.count(), 7);
  const auto v = plat::RegContadorVariant::decode(pos.readRaw(7));
  EXPECT_EQ(v.tag, 2);
  EXPECT_EQ(v.value, 1);
}

TEST(Dataset, HeaderDesignNamesTheAssociationWithAValidNif) {
  TempProgramFolder pasta;
  instalar(pasta);
  const dataset::Associacao& a = dataset::associacaoDemo();
  EXPECT_TRUE(NIFValido(a.nif));
  EXPECT_EQ(a.nif.size(), 9);

  std::vector<impressao::RegItemCabecalho> recs;
  ASSERT_TRUE(plat::scanRecords("poccab.inf", impressao::kRegItemCabecalho,
                                [&](qint64, const impressao::RegItemCabecalho& r) { recs.push_back(r); }));
  ASSERT_EQ(recs.size(), 5u);
  EXPECT_EQ(recs[0].Tipo, "MED");
  EXPECT_EQ(recs[0].BorderStyle, -1);
  EXPECT_GT(recs[0].Height, 0);
  EXPECT_LE(recs[0].Width, 19.5);  // fits an A4 page in portrait
  EXPECT_EQ(recs[1].Tipo, "FOTO");  // the logo, behind the texts
  QStringList textos;
  for (size_t i = 2; i < recs.size(); ++i) {
    const impressao::RegItemCabecalho& t = recs[i];
    EXPECT_EQ(t.Tipo, "TEXTO");
    EXPECT_EQ(t.Nreg, double(i - 2));
    EXPECT_EQ(t.Visible, -1);
    textos << t.Texto;
  }
  EXPECT_EQ(textos[0], "Clube Recreativo e Desportivo da Ribeira");
  EXPECT_TRUE(textos[1].contains(a.morada));
  EXPECT_TRUE(textos[2].contains("Contribuinte N.º " + a.nif));  // cp1252 round trip of "º"
}

// Every header design of the set shows the logo, a BMP picture of the set (the bank's an
// EMF one), and loads whole in the designer (every element inside its frame): a save writes
// the same bytes back.
TEST(Dataset, HeaderDesignsLoadWholeAndSaveUnchanged) {
  TempProgramFolder pasta;
  const QStringList nomes = instalar(pasta);
  ASSERT_TRUE(nomes.contains(dataset::kLogotipoDemo));
  QImageReader leitor(pasta.file(dataset::kLogotipoDemo));
  EXPECT_EQ(leitor.format(), "bmp");
  const QImage logo = leitor.read();
  ASSERT_FALSE(logo.isNull());
  EXPECT_NE(logo.pixel(logo.width() / 2, logo.height() / 2), logo.pixel(0, 0));

  const struct {
    const char* ficheiro;
    const char* logo;
  } casos[] = {{"poccab.inf", dataset::kLogotipoDemo},
               {"reccab.inf", dataset::kLogotipoDemo},
               {"BNKCAB.INF", dataset::kLogotipoEmfDemo},
               {"RecCab2.inf", dataset::kLogotipoDemo}};
  for (const auto& [ficheiro, logotipo] : casos) {
    SCOPED_TRACE(ficheiro);
    const QByteArray bytes = pasta.read(ficheiro);
    QString erro;
    const auto registos = desenho::LerDesenhoCabecalho(ficheiro, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(qsizetype(registos.size()) * impressao::kRegItemCabecalho.length(), bytes.size());
    const desenho::CargaDesenho c = desenho::CarregarDesenhoCabecalho(registos, 0, 0);
    ASSERT_TRUE(c.temMoldura);
    EXPECT_EQ(c.moldura.Left, 0);
    EXPECT_EQ(c.moldura.top, 0);
    ASSERT_EQ(c.elementos.size() + 1, registos.size());  // nothing dropped
    QStringList fotos;
    for (const impressao::RegItemCabecalho& r : c.elementos)
      if (r.Tipo == "FOTO") fotos << r.ToolTipText + "/" + r.Tag;
    EXPECT_EQ(fotos, QStringList{QString::fromLatin1(logotipo) + "/F1"});
    std::vector<impressao::RegItemCabecalho> gravar = {c.moldura};
    gravar.insert(gravar.end(), c.elementos.begin(), c.elementos.end());
    EXPECT_EQ(desenho::BytesDesenhoCabecalho(gravar), bytes);
  }
}

// v held in single precision. Through a real float store: GCC 12's SLP vectoriser folds a
// pair of double -> float -> double conversions of neighbouring fields into nothing.
static double simples(double v) {
  volatile float f = float(v);
  return f;
}

// Every label design of the set loads whole (every item on its card) and, its places and
// sizes held in single precision as the design surface holds them, saves the same bytes.
TEST(Dataset, LabelDesignsLoadWholeAndSaveUnchanged) {
  TempProgramFolder pasta;
  instalar(pasta);
  const struct {
    const char* ficheiro;
    qint16 nH, nV;
    QStringList itens;
  } casos[] = {
      {"EntEtiquetas.inf", 2, 7, {"CD03", "CD04", "CD05", "CD07", "CD19"}},
      {"EntFlha4.inf", 1, 3, {"CD03", "CD04", "CD05", "CD06", "CD07"}},
      {"TrcEenv0.inf", 1, 1, {}},
      {"TrcEenv1.inf", 1, 1, {}},
      {"TrcEenv2.inf", 1, 1, {}},
      {"TrcEenv3.inf", 1, 1, {}},
      {"ImbEtiquetas.inf", 3, 8, {"CD02", "CD03", "CD12"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ficheiro);
    const QByteArray bytes = pasta.read(c.ficheiro);
    QString erro;
    const auto registos = desenho::LerDesenhoEtiqueta(c.ficheiro, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(qsizetype(registos.size()) * kRegItemEtiqueta.length(), bytes.size());
    const desenho::CargaDesenho carga = desenho::CarregarDesenhoEtiqueta(registos, 0, 0);
    ASSERT_TRUE(carga.temMoldura);
    EXPECT_EQ(carga.moldura.NcardH, c.nH);
    EXPECT_EQ(carga.moldura.NcardV, c.nV);
    ASSERT_EQ(carga.elementos.size() + 1, registos.size());  // nothing dropped
    QStringList campos;
    for (const RegItemEtiqueta& r : carga.elementos) {
      if (r.Texto.startsWith("CD")) {
        campos << r.Texto;
        EXPECT_EQ(r.Tag, QString::number(r.Texto.mid(2).toInt()));
      } else {
        EXPECT_EQ(r.Tag, "1");
      }
    }
    if (!c.itens.isEmpty()) EXPECT_EQ(campos, c.itens);
    else EXPECT_EQ(campos, (QStringList{"CD03", "CD04", "CD05", "CD06", "CD07"}));  // the addressee
    std::vector<RegItemEtiqueta> gravar = {carga.moldura};
    for (RegItemEtiqueta r : carga.elementos) {
      r.Left = simples(r.Left);
      r.top = simples(r.top);
      r.Width = simples(r.Width);
      r.Height = simples(r.Height);
      gravar.push_back(r);
    }
    EXPECT_EQ(desenho::BytesDesenhoEtiqueta(gravar), bytes);
  }
}

TEST(Dataset, GeneratorNamesAreDistinctAndBadOptionsAreRefused) {
  // Every generator's names are distinct without regard to case.
  QString erro;
  const auto todos = dataset::gerarConjunto(opcoes(), &erro);
  EXPECT_TRUE(erro.isEmpty());
  QSet<QString> vistos;
  for (const auto& f : todos) {
    EXPECT_FALSE(vistos.contains(f.nome.toLower())) << f.nome.toStdString();
    vistos.insert(f.nome.toLower());
  }
  for (const auto& g : dataset::geradores()) EXPECT_GE(g.subsistema, 1);

  TempProgramFolder pasta;
  dataset::Opcoes mau = opcoes();
  mau.movimentos = -1;
  EXPECT_FALSE(dataset::escreverArquivo(pasta.file("x.zip"), mau, &erro));
  mau = opcoes();
  mau.hoje = QDate();
  EXPECT_FALSE(dataset::escreverArquivo(pasta.file("x.zip"), mau, &erro));
  EXPECT_FALSE(pasta.exists("x.zip"));
}

TEST(Dataset, ChartPicturesAreInTheSetAndLoadByTheirContent) {
  TempProgramFolder pasta;
  const QStringList nomes = instalar(pasta);
  struct Caso {
    const char* nome;
    plat::Figura::Tipo tipo;
    QSize tamanho;
  };
  // The bars are metafiles drawn as vectors; the button face is PNG bytes under ".jpg".
  const Caso casos[] = {{"Barra_verde.wmf", plat::Figura::Tipo::Wmf, {32, 256}},
                        {"Barra_verm.wmf", plat::Figura::Tipo::Wmf, {32, 256}},
                        {"Barra_amarela.wmf", plat::Figura::Tipo::Wmf, {32, 256}},
                        {"botaocremeclaro.jpg", plat::Figura::Tipo::Pixeis, {120, 40}},
                        {dataset::kLogotipoEmfDemo, plat::Figura::Tipo::Emf, {96, 96}}};
  QList<QRgb> cores;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(nomes.contains(c.nome));
    QString erro;
    const plat::Figura f = plat::Figura::deFicheiro(pasta.file(c.nome), &erro);
    ASSERT_FALSE(f.isNull()) << erro.toStdString();
    EXPECT_EQ(f.tipo(), c.tipo);
    EXPECT_NEAR(f.tamanho().width(), c.tamanho.width(), 1);
    EXPECT_NEAR(f.tamanho().height(), c.tamanho.height(), 1);
    const QImage img = f.imagem(c.tamanho);
    cores << img.pixel(img.width() / 2, img.height() / 2);
    if (c.tipo == plat::Figura::Tipo::Emf) continue;
    // A gradient, top lighter than bottom.
    const QRgb cima = img.pixel(img.width() / 2, 4), baixo = img.pixel(img.width() / 2, img.height() - 5);
    EXPECT_GT(qGray(cima), qGray(baixo));
  }
  // Green, red and yellow by their dominant channels; the button a light cream; the
  // badge's middle its gold sun's lower edge or the navy around it, never blank.
  EXPECT_GT(qGreen(cores[0]), qRed(cores[0]));
  EXPECT_GT(qRed(cores[1]), 2 * qGreen(cores[1]));
  EXPECT_GT(qRed(cores[2]), 2 * qBlue(cores[2]));
  EXPECT_GT(qGreen(cores[2]), 2 * qBlue(cores[2]));
  EXPECT_GT(qGray(cores[3]), 200);
  EXPECT_GT(qRed(cores[3]), qBlue(cores[3]));
  EXPECT_EQ(qAlpha(cores[4]), 255);
  EXPECT_NE(cores[4] & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace conjunto_test
