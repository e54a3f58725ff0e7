#pragma once
// The demo data set: every file of "dados_do_cvn.zip", made from code. The model of the
// association (modelo.h) is built once; each subsystem contributes one generator that
// writes its files from it, and a later subsystem adds its function to the registry in
// conjunto.cpp. All dates are relative to Opcoes::hoje, so the data always looks recent.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

#include "tools/dataset/modelo.h"

namespace dataset {

inline constexpr const char* kArquivoDados = "dados_do_cvn.zip";

struct Opcoes {
  QDate hoje;              // the build day (plat::today() unless a test fixes it)
  qint64 movimentos = 0;   // 0: the demo set; N > 0: about N diary movements, for benchmarks
  qint64 contas = 0;       // 0: the demo chart; N: a four-level chart of about N accounts
};

// One file of the archive: a bare name, unpacked into the program folder.
struct Ficheiro {
  QString nome;
  QByteArray dados;
};

struct Gerador {
  int subsistema;
  const char* descricao;
  std::function<QList<Ficheiro>(const Modelo&)> gerar;
};

// The registry, in subsystem order.
const std::vector<Gerador>& geradores();

// The fictitious association the data set belongs to.
struct Associacao {
  QString nome;
  QString morada;
  QString codigoPostal;  // "2400-215 Ribeira de Baixo"
  QString nif;           // valid check digit
  QString email;
};
const Associacao& associacaoDemo();

// The model of the options: the demo association, or its scaled form.
Modelo modeloDe(const Opcoes& opcoes);

// Every file of every generator, in registry order. A name given twice is an error
// (two subsystems claiming one file).
QList<Ficheiro> gerarConjunto(const Modelo& modelo, QString* erro = nullptr);
QList<Ficheiro> gerarConjunto(const Opcoes& opcoes, QString* erro = nullptr);

// Writes the archive (flat entries). False with a reason on failure.
bool escreverArquivo(const QString& caminho, const Opcoes& opcoes, QString* erro = nullptr);

// The generators, one function per subsystem.
QList<Ficheiro> ficheirosUtilitarios(const Modelo& m);   // 1: "Ziv_CorGrid.COR"
QList<Ficheiro> ficheirosControlos(const Modelo& m);     // 2: none in the program folder
QList<Ficheiro> ficheirosListagens(const Modelo& m);     // 3: "ZivCrLst.inf", "poccab.inf", the logo
QList<Ficheiro> ficheirosArranque(const Modelo& m);      // 4: "pos2996.db_", "pochis.db_"
QList<Ficheiro> ficheirosPlanoContas(const Modelo& m);   // 5: chart, balances (plano.cpp)
QList<Ficheiro> ficheirosDiario(const Modelo& m);        // 6: diary, counter, types (diario.cpp)
QList<Ficheiro> ficheirosCaixa(const Modelo& m);         // 7: cash movements, totals, pictures (caixa.cpp)
// The cash charts' pictures: "Barra_verde.wmf", "Barra_verm.wmf", "Barra_amarela.wmf"
// (WMF, 32 x 256) and "botaocremeclaro.jpg" (120 x 40, PNG bytes).
QList<Ficheiro> figurasCaixa();
// 8: the bank accounts, counter, directory, cards, cheque books, types, listing colours and
// header, issued cheques and payees (contasbanco.cpp)
QList<Ficheiro> ficheirosContasBancarias(const Modelo& m);
// 8: the access rules of the bank and fixed-assets windows, "ZivNiv.Inf" (niveis.cpp)
QList<Ficheiro> ficheirosNiveisAcesso(const Modelo& m);
QList<Ficheiro> ficheirosMovBancarios(const Modelo& m);  // 9: bank movements, counter (banco.cpp)
// 10: the entities, their counter, totals and registers, the designations and payment
// methods (entidades.cpp)
QList<Ficheiro> ficheirosEntidades(const Modelo& m);
// 11: the issued documents' headers and lines, the VAT rates, the print options and
// colours, the documents' header design, the header of their list (the listings' one) and
// the band behind the total in words (documentos.cpp)
QList<Ficheiro> ficheirosDocumentos(const Modelo& m);
// 13: the asset locations and the assets, "Imb_Local.db_" and "IMBBas.db_" (imoveis.cpp)
QList<Ficheiro> ficheirosImoveis(const Modelo& m);
// 18: the members product's folder "Socios" (its files under that name) and
// "ZivFerLcPro.db_" naming it (socios.cpp)
QList<Ficheiro> ficheirosSocios(const Modelo& m);
// 21, 22: the label, envelope and address-sheet designs of entities and the asset labels
// (etiquetas.cpp)
QList<Ficheiro> ficheirosEtiquetas(const Modelo& m);
// 24: "fercopia.dbf" at 1 and the folder "Cópia de Segurança 01" of the first folder backup
// (copiasdemo.cpp)
QList<Ficheiro> ficheirosCopias(const Modelo& m);

// A members folder as the members product leaves it.
struct FichaSocioFer {  // a record of "FerSave.dbf"; record i is member i
  double membro;
  QString campoNumerico;
  qint16 estadoFicha = 0;
};
struct QuotaFer {  // an entry of "ferhis.db_", and the same line of "ferhis.dat"
  QString data;    // "dd-mm-yyyy"
  double membro;
  double devido, pago;
  float estado = 1.0f;
};
struct PastaSociosFer {
  QString pasta = QStringLiteral("Socios");  // as "ZivFerLcPro.db_" names it, relative
  double n = -1;                             // "fercod.dbf"; below 0: the records of fichas
  std::vector<FichaSocioFer> fichas;
  std::vector<QuotaFer> quotas;              // their count goes to "ferregh.dbf"
};
// "ZivFerLcPro.db_" and the folder's files, named "<pasta>/fercod.dbf" etc.
QList<Ficheiro> ficheirosPastaSocios(const PastaSociosFer& p);
// The demo members at a size: `quotas` fee entries in all, two years of monthly fees up to
// `hoje` of about quotas / 24 members (member 7's card closed, member 13's without its
// number), some unpaid, a few annulled, and the last entry for the member after the last.
inline constexpr qint64 kQuotasDemo = 25 * 24 + 1;
PastaSociosFer sociosEmEscala(const QDate& hoje, qint64 quotas);

// The headers and lines files alone at a size, for benchmarks: `cabecalhos` paid documents
// over two years up to `hoje`, `linhas` lines shared evenly among them, no model behind
// (entities 1 to 8 named by number).
QList<Ficheiro> documentosEmEscala(const QDate& hoje, qint32 cabecalhos, qint64 linhas);

// The association's logo, a BMP picture in the program folder, and the same badge as an
// EMF metafile, which the bank's header design shows.
inline constexpr const char* kLogotipoDemo = "logotipo.bmp";
inline constexpr const char* kLogotipoEmfDemo = "logotipo.emf";
QByteArray logotipoDemo();

// The association's header design of the listings ("poccab.inf", "BNKCAB.INF",
// "RecCab2.inf"), with the logo of that file name.
QByteArray cabecalhoAssociacao(const char* logotipo = kLogotipoDemo);

// A header design file as the designer saves it: its frame at the page's corner, the logo
// picture, then one line of text per element, left to right within the given width
// (alinhamento 0 left, 2 centred); bold lines take the frame's colour. Everything lies
// inside the frame and every place and size is held in single precision, as the designer
// holds them, so the designer loads it whole and saves the same bytes.
struct MolduraCabecalho {
  double largura, altura;
  double cor;
  float alinhamento;
  double leftTextos, larguraTextos;
  QRectF logo;  // cm
  const char* ficheiroLogo = kLogotipoDemo;
};
struct TextoCabecalho {
  QString texto;
  double top, altura, tamanho;
  bool negrito;
  double left = -1, largura = -1;  // -1: the frame's leftTextos and larguraTextos
};
QByteArray desenhoCabecalho(const MolduraCabecalho& m, const std::vector<TextoCabecalho>& textos);

// "dd-mm-yyyy", as every file stores a date.
QString textoData(const QDate& d);
// The internal number of a live account of the demo chart; 0 for none.
double codIntDemo(const QString& codigo);

}  // namespace dataset
