// The documents' files: layouts against hand-written bytes, the readers, the save of a
// document and the annulment of a header.
#include "platform/errosistema.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <unistd.h>

#include "documents/ficheiros/anulacaodocumento.h"
#include "documents/ficheiros/documentos.h"
#include "documents/ficheiros/gravardocumento.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace docfiles_test {

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

// The program's file names are char constants, while the folder helpers and the snapshot map take
// QString, so each name passes through here.
QString nome(const char* f) { return QString::fromLatin1(f); }

// Stands for a field that holds no number. A NaN compares false with every value, so a range test
// alone need not catch it; the refusal cases put it in a price, a percentage and a line total.
constexpr double kNada = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinito = std::numeric_limits<double>::infinity();

// Writes v in place, low byte first. T decides how many bytes are written, so callers name it:
// por<qint16>(l, 112, 10) writes two bytes where a plain 10 would write four and run over the next
// field. The buffer must already reach offset + sizeof(T), as nothing is checked or grown.
template <class T>
void por(QByteArray& b, int offset, T v) {
  qToLittleEndian(v, b.data() + offset);
}

// Pads s with spaces to the field's width, as the records hold text. leftJustified does not cut,
// so an s longer than largura would make the array grow and shift every later field; keep s within
// the width. The bytes go in as they are, so an accented letter must be given as its single byte,
// such as \xe7 for "ç".
void texto(QByteArray& b, int offset, int largura, const char* s) {
  b.replace(offset, largura, QByteArray(s).leftJustified(largura, ' '));
}

// The files a save may touch, in the order it writes them.
const char* const kFicheirosGravacao[] = {kFicheiroLinhasDoc, kFicheiroDocumentos,     kFicheiroCabecalhosDoc,
                                          kFicheiroEntidades, kFicheiroRegistosEntidades, kFicheiroTotaisEntidades};

using Retrato = std::map<QString, std::optional<QByteArray>>;

// Every file of the program folder, by name (nullopt for none).
Retrato Retratar(const TempProgramFolder& pasta) {
  Retrato r;
  // The six names are entered first, so a missing file (nullopt) and an empty one (an empty array)
  // compare as different.
  for (const char* f : kFicheirosGravacao) r[nome(f)] = std::nullopt;
  // Any other listed file is added too, so a stray file left behind by a save makes two snapshots
  // differ.
  for (const QString& f : QDir(pasta.path()).entryList(QDir::Files)) r[f] = pasta.read(f);
  return r;
}

// One file that cannot be written for the life of the object, the others as they were.
// Root passes over permissions, so as root the effective user is nobody meanwhile, with
// the folder and its other files open to it.
class FicheiroSemEscrita {
 public:
  // Keep the object in an inner block around the call under test: the destructor gives back the
  // user and the permissions, and snapshots are best taken after that.
  FicheiroSemEscrita(const TempProgramFolder& pasta, const char* ficheiro) : pasta_(pasta.path()) {
    const QString alvo = pasta.file(nome(ficheiro));
    // A missing target is created empty, since permissions need a file to act on. That changes the
    // folder, so tests that compare snapshots first call PrepararPasta with vazios set.
    if (!QFile::exists(alvo)) pasta.write(nome(ficheiro), {});
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                       QFile::ReadOther | QFile::WriteOther;
    if (geteuid() == 0) {
      // This loop opens the target as well, so the target has to be narrowed to read-only after
      // it, not before.
      for (const QString& f : QDir(pasta_).entryList(QDir::Files)) QFile::setPermissions(pasta.file(f), todos);
      QFile::setPermissions(alvo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
      // The other user needs the execute bit to pass through the folder and the write bit to
      // create files in it. With both given, the target's own permissions are what stands in the
      // way.
      QFile::setPermissions(pasta_, todos | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
      // Each parent folder gets the search bit for others, up to but not including "/"; without it
      // the path could not be reached at all and every file would fail, not just the chosen one.
      for (QDir p(pasta_); p.cdUp() && p.absolutePath() != QStringLiteral("/");)
        QFile::setPermissions(p.absolutePath(), QFile::permissions(p.absolutePath()) | QFile::ExeOther);
      // The group changes first, because once the effective user is no longer root the process may
      // lack the right to change its group.
      if (setegid(65534) != 0 || seteuid(65534) != 0) throw std::runtime_error("seteuid");
      trocado_ = true;
    } else {
      QFile::setPermissions(alvo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
  }
  ~FicheiroSemEscrita() {
    // The user goes back first, so the group change runs with root's rights again. A destructor
    // should not throw, and going on would run the later tests as the wrong user, so a failure
    // ends the process.
    if (trocado_ && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
    // Runs after the return to root, who owns the files in that case. Every file ends with the
    // same permissions, whatever it had before.
    for (const QString& f : QDir(pasta_).entryList(QDir::Files))
      QFile::setPermissions(pasta_ + QLatin1Char('/') + f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  }

 private:
  // A copy of the path, which the destructor uses to list the folder again.
  QString pasta_;
  // Set after both identity changes have succeeded; while false, the destructor leaves user and
  // group alone.
  bool trocado_ = false;
};

// Designation 2 "Factura" with the number 15; entities 1, 2 and 3 of the types 1, 2 and 3
// with totals 10 / 4; the lines, headers and registers as given (missing by default).
void PrepararPasta(const TempProgramFolder& pasta, bool vazios = false) {
  RegRecDocs recibo{QStringLiteral("Recibo"), 1}, factura{QStringLiteral("Factura"), 15};
  // A record's place in the file is its number: records are 22 bytes long, so "Factura" starts at
  // byte 22 and is designation 2. "Recibo" before it shows whether a save touches a neighbour.
  pasta.write(nome(kFicheiroDocumentos), kRegRecDocs.encode(recibo) + kRegRecDocs.encode(factura));
  QByteArray entidades, totais;
  for (qint32 e = 1; e <= 3; ++e) {
    RegRecEnt ficha;
    ficha.codint = e;
    ficha.Codigo = QStringLiteral("E%1").arg(e);
    ficha.Nome = QStringLiteral("Entidade %1").arg(e);
    // The type equals the entity's number, which lets Documento and the checks use one value for
    // both.
    ficha.Tipo = float(e);
    ficha.Activo = kEntidadeActiva;
    entidades += kRegRecEnt.encode(ficha);
    // Totals that start above zero tell adding from replacing: a debit of 164.1 must give 174.1.
    totais += kRegEntCcr.encode(RegEntCcr{e, 10, 4});
  }
  pasta.write(nome(kFicheiroEntidades), entidades);
  pasta.write(nome(kFicheiroTotaisEntidades), totais);
  // Empty files make the starting folder complete, so a snapshot taken before a failed save can
  // equal the one after it even when a helper needs the file to exist.
  if (vazios)
    for (const char* f : {kFicheiroLinhasDoc, kFicheiroCabecalhosDoc, kFicheiroRegistosEntidades})
      pasta.write(nome(f), {});
}

// Three lines, 164,10 in all, for entity `tipo` (of that type), designation 2.
DocumentoAGravar Documento(bool pago, int tipo) {
  DocumentoAGravar d;
  d.pago = pago;
  d.designacao = 2;
  d.data = QStringLiteral("05-03-2026");
  d.codint = tipo;
  d.tipoEntidade = tipo;
  d.codigo = QStringLiteral("E%1").arg(tipo);
  // Longer than the 50 characters of the header's name field. For type 1 the cut falls just after
  // "cabe" (49 characters) and the space that follows, and that space is lost with the padding on
  // reading.
  d.nome = QStringLiteral("Entidade %1, com um nome tão comprido que não cabe nos cinquenta").arg(tipo);
  d.contribuinte = QStringLiteral("510374620");
  d.funcionario = QStringLiteral("Tesoureira");
  d.condicoes = QStringLiteral("Pronto Pgtº.");
  // Price, two discounts and VAT, in that order. The first line gives 100 less 10% = 90, less 5% =
  // 85.5, plus 20% VAT (17.1) = 102.6; the second gives 50 + 11.5 = 61.5; the third is text alone.
  // Together they make 164.1.
  d.linhas = {{QStringLiteral("Quota de Março"), 100, 10, 5, 20},
              {QStringLiteral("Bola"), 50, 0, 0, 23},
              {QStringLiteral("Nota"), 0, 0, 0, 0}};
  // Must follow the lines, from which it sums. A test that alters a line afterwards keeps these
  // totals unless it sets them itself.
  d.totais = SomarGrid(d.linhas);
  return d;
}

template <class L>
typename L::Record Registo(const TempProgramFolder& pasta, const char* f, const L& layout, int n) {
  // n counts from 1, as in the files, so record 2 of 396 bytes starts at byte 396. Past the end
  // the slice is short or empty, so a test checks the file's size where that matters.
  return layout.decode(pasta.read(nome(f)).mid((n - 1) * layout.length(), layout.length()));
}

TEST(DocFicheiros, LayoutsMatchHandWrittenBytes) {
  // The fields written below follow each other without a gap, the last one being bytes 392 to 395,
  // so this also fixes that the record has no alignment padding.
  QByteArray c(396, '\0');
  por<qint32>(c, 0, 3);
  texto(c, 4, 10, "05-03-2026");
  por<float>(c, 14, 2.0f);
  texto(c, 18, 9, "15");
  por<double>(c, 27, 150.0);
  por<double>(c, 35, 14.5);
  por<double>(c, 43, 28.6);
  por<double>(c, 51, 164.1);
  por<qint32>(c, 59, 4);
  por<qint32>(c, 63, 6);
  por<qint32>(c, 67, 7);
  texto(c, 71, 15, "C7");
  texto(c, 86, 50, "Bebidas Ribeirinha, Lda.");
  texto(c, 136, 50, "Rua do Cais, 3");
  // An empty text is 50 spaces, not zeros; leaving this out would break the comparison of the
  // encoded bytes at the end.
  texto(c, 186, 50, "");
  texto(c, 236, 50, "Ribeira");
  texto(c, 286, 12, "510374620");
  // The escape ends at "S" because that is no hexadecimal digit; a letter from a to f there would
  // be read as part of it.
  texto(c, 298, 30, "Exm\xbaSr.");
  texto(c, 328, 30, "Tesoureira");
  texto(c, 358, 30, "Pronto Pgt\xba.");
  por<float>(c, 388, 0.0f);
  por<float>(c, 392, 2.0f);
  const RegRecCab cab = kRegRecCab.decode(c);
  EXPECT_EQ(cab.NReg, 3);
  EXPECT_EQ(cab.Data, QStringLiteral("05-03-2026"));
  EXPECT_EQ(cab.Doc, 2.0f);
  EXPECT_EQ(cab.Ndoc, QStringLiteral("15"));
  EXPECT_EQ(cab.Iliq, 150.0);
  EXPECT_EQ(cab.Desc, 14.5);
  EXPECT_EQ(cab.TIva, 28.6);
  EXPECT_EQ(cab.Total, 164.1);
  EXPECT_EQ(cab.NPLin, 4);
  EXPECT_EQ(cab.NULin, 6);
  EXPECT_EQ(cab.Codint, 7);
  EXPECT_EQ(cab.Codigo, QStringLiteral("C7"));
  EXPECT_EQ(cab.Nome, QStringLiteral("Bebidas Ribeirinha, Lda."));
  EXPECT_EQ(cab.Mora1, QStringLiteral("Rua do Cais, 3"));
  EXPECT_EQ(cab.Loca, QStringLiteral("Ribeira"));
  EXPECT_EQ(cab.Contr, QStringLiteral("510374620"));
  EXPECT_EQ(cab.Prefixo, QStringLiteral("ExmºSr."));
  EXPECT_EQ(cab.Funcionario, QStringLiteral("Tesoureira"));
  EXPECT_EQ(cab.CondPgto, QStringLiteral("Pronto Pgtº."));
  EXPECT_EQ(cab.Pago, kDocumentoPorReceber);
  EXPECT_FALSE(cab.valido());
  // Encoding back must give the same bytes, which catches a field that is read properly but
  // written elsewhere or padded differently.
  EXPECT_EQ(kRegRecCab.encode(cab), c);

  // The named fields take 142 bytes; the last four stay zero from this fill.
  QByteArray l(146, '\0');
  por<qint32>(l, 0, 5);
  texto(l, 4, 100, "Quota de Mar\xe7o");
  por<double>(l, 104, 100.0);
  por<qint16>(l, 112, 10);
  // A negative discount shows that the field is signed. The amounts do not follow from these
  // percentages and need not: a layout moves bytes and calculates nothing.
  por<qint16>(l, 114, -5);
  por<qint16>(l, 116, 23);
  por<double>(l, 118, 85.5);
  por<double>(l, 126, 17.1);
  por<double>(l, 134, 102.6);
  const RegRecLin lin = kRegRecLin.decode(l);
  EXPECT_EQ(lin.NReg, 5);
  EXPECT_EQ(lin.Designa, QStringLiteral("Quota de Março"));
  EXPECT_EQ(lin.Preco, 100.0);
  EXPECT_EQ(lin.Desc1, 10);
  EXPECT_EQ(lin.Desc2, -5);
  EXPECT_EQ(lin.Iva, 23);
  EXPECT_EQ(lin.TotSIva, 85.5);
  EXPECT_EQ(lin.ValIva, 17.1);
  EXPECT_EQ(lin.TotParcial, 102.6);
  EXPECT_EQ(lin.Reservado, 0);
  EXPECT_EQ(kRegRecLin.encode(lin), l);

  // Low byte first: hexadecimal 17 is 23.
  const QByteArray t = hex("17 00");
  EXPECT_EQ(kRegTaxaIva.decode(t).Taxa, 23);
  EXPECT_EQ(kRegTaxaIva.encode(RegTaxaIva{23}), t);
}

TEST(DocFicheiros, VatRatesAreTheFirstFiveThereAre) {
  const struct {
    std::vector<qint16> noFicheiro;  // empty: no file
    std::vector<qint16> lidas;
  } casos[] = {
      {{}, {}},
      {{23, 13, 6}, {23, 13, 6}},
      {{23, 13, 6, 0, 22, 5, 9}, {23, 13, 6, 0, 22}},
  };
  for (const auto& c : casos) {
    TempProgramFolder pasta;
    // With no rates, nothing is written, so that case covers a missing file, which reads as an
    // empty list without an error.
    if (!c.noFicheiro.empty()) {
      QByteArray b;
      for (qint16 t : c.noFicheiro) b += i16(t);
      pasta.write(nome(kFicheiroTaxasIva), b);
    }
    // The 99 must be gone afterwards: the reader replaces the vector's content and does not
    // append. In the last case the zero counts as a rate, so 23, 13, 6, 0 and 22 are taken and 5
    // and 9 are left.
    std::vector<qint16> taxas{99};
    EXPECT_EQ(LerTaxasIva(taxas), QString());
    EXPECT_EQ(taxas, c.lidas) << c.noFicheiro.size();
  }
}

// "RecImp.inf" of 4 or 132 bytes reads alike; bytes 4-127 carry nothing.
TEST(DocFicheiros, PrintOptionsReadFromFourOr132Bytes) {
  // Fills bytes 4 to 127, between the two floats: 4 + 124 + 4 = 132. It is not zero, so a reader
  // that took the second value from the wrong place would show it. The last case adds it again at
  // the end, for 256 bytes.
  const QByteArray lixo(124, '\xab');
  const struct {
    QByteArray bytes;
    std::optional<float> modelo, vias;
  } casos[] = {
      {{}, std::nullopt, std::nullopt},
      {f32(kModeloA5), kModeloA5, std::nullopt},
      {f32(kModeloA5) + lixo + f32(3), kModeloA5, 3.0f},
      {f32(kModeloA4) + lixo + f32(2) + lixo, kModeloA4, 2.0f},
  };
  for (const auto& c : casos) {
    TempProgramFolder pasta;
    // The case without bytes leaves the file missing, and both options then stay without a value,
    // again with no error.
    if (!c.bytes.isEmpty()) pasta.write(nome(kFicheiroImpressaoDoc), c.bytes);
    ImpressaoDoc o;
    EXPECT_EQ(LerImpressaoDoc(o), QString());
    EXPECT_EQ(o.modelo, c.modelo) << c.bytes.size();
    EXPECT_EQ(o.vias, c.vias) << c.bytes.size();
  }
}

TEST(DocFicheiros, WritingOneOptionKeepsTheOther) {
  TempProgramFolder pasta;
  // Starts from the short form of four bytes, so saving the copies has to lengthen the file and
  // still keep the model.
  pasta.write(nome(kFicheiroImpressaoDoc), f32(kModeloA5));
  ASSERT_EQ(GravarViasDoc(4), QString());
  ImpressaoDoc o;
  ASSERT_EQ(LerImpressaoDoc(o), QString());
  EXPECT_EQ(o.modelo, kModeloA5);
  EXPECT_EQ(o.vias, 4.0f);
  ASSERT_EQ(GravarModeloDoc(kModeloA4), QString());
  ASSERT_EQ(LerImpressaoDoc(o), QString());
  EXPECT_EQ(o.modelo, kModeloA4);
  EXPECT_EQ(o.vias, 4.0f);
  const QByteArray b = pasta.read(nome(kFicheiroImpressaoDoc));
  // The write fills the file out to 256 bytes, and the gap between the two values is zeros.
  EXPECT_EQ(b.size(), 256);
  EXPECT_EQ(b.mid(4, 124), QByteArray(124, '\0'));
}

TEST(DocFicheiros, HeadersAndLinesReadWithinTheFile) {
  TempProgramFolder pasta;
  QByteArray linhas;
  for (qint32 n = 1; n <= 5; ++n) {
    RegRecLin l;
    l.NReg = n;
    linhas += kRegRecLin.encode(l);
  }
  // The four extra bytes are less than a record of 146, so the file still counts five lines; the
  // range 4 to 9 must give 4 and 5 without an attempt at a sixth.
  pasta.write(nome(kFicheiroLinhasDoc), linhas + "torn");
  const struct {
    qint32 primeira, ultima;
    std::vector<qint32> lidas;
  } casos[] = {
      {2, 4, {2, 3, 4}}, {4, 9, {4, 5}}, {-2, 2, {1, 2}}, {4, 2, {}}, {7, 9, {}}, {0, 0, {}},
  };
  // The range is cut to the records there are: -2 to 2 gives 1 and 2. A reversed range, one past
  // the end and 0 to 0 give no lines, and none of these is an error.
  for (const auto& c : casos) {
    RegRecCab cab;
    cab.NPLin = c.primeira;
    cab.NULin = c.ultima;
    std::vector<RegRecLin> lidas;
    EXPECT_EQ(LerLinhasDoc(cab, lidas), QString());
    std::vector<qint32> n;
    for (const RegRecLin& l : lidas) n.push_back(l.NReg);
    EXPECT_EQ(n, c.lidas) << c.primeira << ".." << c.ultima;
  }

  RegRecCab a, b;
  a.NReg = 1;
  a.Sit = kDocumentoValido;
  b.NReg = 2;
  b.Nome = QStringLiteral("Ana");
  pasta.write(nome(kFicheiroCabecalhosDoc), kRegRecCab.encode(a) + kRegRecCab.encode(b));
  qint32 contagem = 0;
  EXPECT_EQ(ContarCabecalhosDoc(contagem), QString());
  EXPECT_EQ(contagem, 2);
  for (qint32 n : {2, 3, 0, -1}) {
    RegRecCab cab;
    // A leftover value the reader must clear. Numbers 3, 0 and -1 name no record and give a blank
    // header with no error, so callers have to look at NReg to know whether one was found.
    cab.Sit = 9;
    EXPECT_EQ(LerCabecalhoDoc(n, cab), QString());
    EXPECT_EQ(cab.NReg, n == 2 ? 2 : 0) << n;
    EXPECT_EQ(cab.Nome, n == 2 ? QStringLiteral("Ana") : QString()) << n;
    EXPECT_EQ(cab.Sit, 0.0f) << n;
  }
}

// Paid or to be received, for an entity of each type: what is written where.
TEST(GravarDocumento, WritesTheDocumentAndPostsOnlyWhatIsToBeReceived) {
  const struct {
    bool pago;
    int tipo;
    double debito, credito;  // the register's
  } casos[] = {
      {true, 1, 0, 0}, {true, 2, 0, 0}, {true, 3, 0, 0}, {false, 1, 164.1, 0}, {false, 2, 0, 164.1}, {false, 3, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.pago ? "paid, type " : "to be received, type ") << c.tipo);
    TempProgramFolder pasta;
    // The lines, headers and registers files are missing here, so the save has to create those it
    // needs, and a paid document can be seen to create no registers file.
    PrepararPasta(pasta);
    const Retrato antes = Retratar(pasta);
    const GravacaoDocumento r = GravarDocumento(Documento(c.pago, c.tipo));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.numero, QStringLiteral("15"));
    EXPECT_EQ(r.cabecalho, 1);
    // 0 says that no register was made, as register numbers start at 1.
    EXPECT_EQ(r.registo, c.pago ? 0 : 1);

    const QByteArray docs = pasta.read(nome(kFicheiroDocumentos));
    EXPECT_EQ(kRegRecDocs.decode(docs.mid(22, 22)).Numero, 16);
    // The number is the last two bytes of the record, at 22 + 20 = 42, so everything before it
    // must stay as it was.
    EXPECT_EQ(docs.left(42), antes.at(nome(kFicheiroDocumentos))->left(42));

    ASSERT_EQ(pasta.read(nome(kFicheiroLinhasDoc)).size(), 3 * 146);
    const RegRecLin l1 = Registo(pasta, kFicheiroLinhasDoc, kRegRecLin, 1);
    EXPECT_EQ(l1.Designa, QStringLiteral("Quota de Março"));
    EXPECT_EQ(l1.Preco, 100.0);
    EXPECT_EQ(l1.Desc1, 10);
    EXPECT_EQ(l1.Desc2, 5);
    EXPECT_EQ(l1.Iva, 20);
    EXPECT_EQ(l1.TotSIva, 85.5);
    EXPECT_EQ(l1.ValIva, 17.1);
    EXPECT_EQ(l1.TotParcial, 102.6);
    const RegRecLin l3 = Registo(pasta, kFicheiroLinhasDoc, kRegRecLin, 3);
    EXPECT_EQ(l3.NReg, 3);
    EXPECT_EQ(l3.Desc1, 0);  // left empty
    EXPECT_EQ(l3.TotParcial, 0.0);

    ASSERT_EQ(pasta.read(nome(kFicheiroCabecalhosDoc)).size(), 396);
    const RegRecCab cab = Registo(pasta, kFicheiroCabecalhosDoc, kRegRecCab, 1);
    EXPECT_EQ(cab.NReg, 1);
    EXPECT_EQ(cab.Data, QStringLiteral("05-03-2026"));
    EXPECT_EQ(cab.Doc, 2.0f);
    EXPECT_EQ(cab.Ndoc, QStringLiteral("15"));
    // 150 is 100 + 50 before discounts; 14.5 is what the first line loses (100 - 85.5); 28.6 is
    // 17.1 + 11.5 of VAT; and 150 - 14.5 + 28.6 = 164.1.
    EXPECT_EQ(cab.Iliq, 150.0);
    EXPECT_EQ(cab.Desc, 14.5);
    EXPECT_EQ(cab.TIva, 28.6);
    EXPECT_EQ(cab.Total, 164.1);
    // The header points to its lines by their first and last record numbers, both included and
    // counted from 1.
    EXPECT_EQ(cab.NPLin, 1);
    EXPECT_EQ(cab.NULin, 3);
    EXPECT_EQ(cab.Codint, c.tipo);
    EXPECT_EQ(cab.Nome, QStringLiteral("Entidade %1, com um nome tão comprido que não cabe").arg(c.tipo));
    EXPECT_EQ(cab.CondPgto, QStringLiteral("Pronto Pgtº."));
    EXPECT_EQ(cab.Pago, c.pago ? kDocumentoPago : kDocumentoPorReceber);
    EXPECT_TRUE(cab.valido());

    const QByteArray entidades = pasta.read(nome(kFicheiroEntidades));
    const QByteArray totais = pasta.read(nome(kFicheiroTotaisEntidades));
    if (c.pago) {
      EXPECT_FALSE(pasta.exists(nome(kFicheiroRegistosEntidades)));
      EXPECT_EQ(entidades, *antes.at(nome(kFicheiroEntidades)));
      EXPECT_EQ(totais, *antes.at(nome(kFicheiroTotaisEntidades)));
      continue;
    }
    ASSERT_EQ(pasta.read(nome(kFicheiroRegistosEntidades)).size(), 51);
    const RegEntHis reg = Registo(pasta, kFicheiroRegistosEntidades, kRegEntHis, 1);
    EXPECT_EQ(reg.NReg, 1);
    EXPECT_EQ(reg.Data, QStringLiteral("05-03-2026"));
    EXPECT_EQ(reg.codint, c.tipo);
    EXPECT_EQ(reg.TipoDoc, 2.0f);
    EXPECT_EQ(reg.NDoc, QStringLiteral("15"));
    // Type 1 is debited and type 2 credited with the document's total. Type 3 still gets a
    // register, with zero on both sides.
    EXPECT_EQ(reg.Debito, c.debito);
    EXPECT_EQ(reg.Credito, c.credito);
    EXPECT_TRUE(reg.valido());

    // The link is the only change of the entities' file.
    QByteArray esperado = *antes.at(nome(kFicheiroEntidades));
    // Records are 395 bytes long and the link to the latest register is the integer at byte 387 of
    // each; for entity 2 that is 395 + 387 = 782. Comparing whole files shows any other byte the
    // save might rewrite.
    por<qint32>(esperado, (c.tipo - 1) * 395 + 387, 1);
    EXPECT_EQ(entidades, esperado);

    const RegEntCcr t = Registo(pasta, kFicheiroTotaisEntidades, kRegEntCcr, c.tipo);
    EXPECT_DOUBLE_EQ(t.Debitos, 10 + c.debito);
    EXPECT_DOUBLE_EQ(t.Creditos, 4 + c.credito);
    if (c.tipo == 3) {
      // Compared as bytes, since with nothing to add the totals must not change in any way.
      EXPECT_EQ(totais, *antes.at(nome(kFicheiroTotaisEntidades)));
    }
  }
}

TEST(GravarDocumento, TheNextDocumentFollows) {
  TempProgramFolder pasta;
  PrepararPasta(pasta, true);
  ASSERT_TRUE(GravarDocumento(Documento(false, 1)).ok);
  const GravacaoDocumento r = GravarDocumento(Documento(false, 1));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(r.numero, QStringLiteral("16"));
  EXPECT_EQ(r.cabecalho, 2);
  EXPECT_EQ(r.registo, 2);
  const RegRecCab cab = Registo(pasta, kFicheiroCabecalhosDoc, kRegRecCab, 2);
  EXPECT_EQ(cab.NPLin, 4);
  EXPECT_EQ(cab.NULin, 6);
  EXPECT_EQ(Registo(pasta, kFicheiroLinhasDoc, kRegRecLin, 6).NReg, 6);
  EXPECT_EQ(Registo(pasta, kFicheiroDocumentos, kRegRecDocs, 2).Numero, 17);
  // The entity points to its newest register, so the link moves from 1 to 2.
  EXPECT_EQ(Registo(pasta, kFicheiroEntidades, kRegRecEnt, 1).UltimoRegisto, 2);
  EXPECT_DOUBLE_EQ(Registo(pasta, kFicheiroTotaisEntidades, kRegEntCcr, 1).Debitos, 10 + 2 * 164.1);
}

// A refused save writes nothing and says why.
TEST(GravarDocumento, RefusesBeforeTheFirstWrite) {
  // Each case spoils one thing in an otherwise good document or folder. Percentages are stored as
  // 16-bit integers, so 40000 does not fit and 10,5 would lose its fraction. The text expected
  // shows that the refusal came for that reason and not for another.
  const struct {
    const char* caso;
    void (*mudar)(DocumentoAGravar&, const TempProgramFolder&);
    const char* razao;  // part of the message
  } casos[] = {
      {"number 32767",
       [](DocumentoAGravar&, const TempProgramFolder& p) {
         // 32767 is the largest number the 16-bit field holds, so there would be no room for the
         // one that follows.
         QByteArray d = p.read(nome(kFicheiroDocumentos));
         por<qint16>(d, 42, 32767);
         p.write(nome(kFicheiroDocumentos), d);
       },
       "32767"},
      {"designation 0", [](DocumentoAGravar& d, const TempProgramFolder&) { d.designacao = 0; }, "designação"},
      {"designation 11", [](DocumentoAGravar& d, const TempProgramFolder&) { d.designacao = 11; }, "designação"},
      {"no line", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas.clear(); }, "linhas"},
      {"percent 40000", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[1].desc1 = 40000; },
       "\"40000\""},
      {"percent 99999", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[0].iva = 99999; },
       "\"99999\""},
      {"percent 1e9", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[0].desc2 = 1e9; },
       "\"1000000000\""},
      {"percent no number", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[2].desc2 = kNada; },
       "Linha 3"},
      {"percent 10,5", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[0].desc1 = 10.5; },
       "\"10,5\""},
      {"value no number", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[0].preco = kNada; },
       "Preço Un."},
      {"line total no number", [](DocumentoAGravar& d, const TempProgramFolder&) { d.linhas[1].total = kNada; },
       "Total Parcial"},
      {"total infinite", [](DocumentoAGravar& d, const TempProgramFolder&) { d.totais.total = kInfinito; },
       "\"Total Doc.\""},
      {"entity past the end", [](DocumentoAGravar& d, const TempProgramFolder&) { d.codint = 9; }, "entidade"},
      {"entity 0", [](DocumentoAGravar& d, const TempProgramFolder&) { d.codint = 0; }, "entidade"},
      {"entity record never written",
       [](DocumentoAGravar&, const TempProgramFolder& p) {
         QByteArray e = p.read(nome(kFicheiroEntidades));
         // The record lies within the file, but a codint of 0 marks it as not in use, so its
         // position alone does not make it an entity.
         por<qint32>(e, 0, 0);
         p.write(nome(kFicheiroEntidades), e);
       },
       "entidade"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    PrepararPasta(pasta, true);
    DocumentoAGravar d = Documento(false, 1);
    c.mudar(d, pasta);
    // Taken after mudar, because some cases rewrite a file themselves.
    const Retrato antes = Retratar(pasta);
    const GravacaoDocumento r = GravarDocumento(d);
    EXPECT_FALSE(r.ok);
    // A refusal is told apart from a failed write, where recusado stays false.
    EXPECT_TRUE(r.recusado);
    EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.razao))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.endsWith(QStringLiteral("O documento não foi gravado."))) << r.erro.toStdString();
    EXPECT_EQ(Retratar(pasta), antes);
  }
}

// A paid document names an entity only as a copy: none need exist.
TEST(GravarDocumento, APaidDocumentNeedsNoEntity) {
  TempProgramFolder pasta;
  PrepararPasta(pasta);
  DocumentoAGravar d = Documento(true, 1);
  // The same entity number is refused when the document is still to be received, as there an
  // account has to be posted.
  d.codint = 0;
  EXPECT_TRUE(GravarDocumento(d).ok);
}

// A write that fails names its file, and nothing is written.
TEST(GravarDocumento, AFailedWriteStopsTheSave) {
  for (size_t i = 0; i < std::size(kFicheirosGravacao); ++i) {
    const QString falha = nome(kFicheirosGravacao[i]);
    SCOPED_TRACE(falha.toStdString());
    TempProgramFolder pasta;
    // The files must exist beforehand, or FicheiroSemEscrita would create the missing one and the
    // snapshots would differ for that alone.
    PrepararPasta(pasta, true);
    const Retrato antes = Retratar(pasta);
    GravacaoDocumento r;
    {
      FicheiroSemEscrita so(pasta, kFicheirosGravacao[i]);
      // To be received, type 1: the kind of document that touches all six files, so each can be
      // the one that fails.
      r = GravarDocumento(Documento(false, 1));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.recusado);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível gravar o ficheiro \"%1\"").arg(falha)))
        << r.erro.toStdString();
    // Holds for the last file too, so a late failure must leave no trace in the files that come
    // before it in the order.
    EXPECT_EQ(Retratar(pasta), antes);
  }
}

// An open that fails (too many open files, an I/O error) is a failure, never a missing file:
// the save stops with the file and the reason, and every file stays as it was.
TEST(GravarDocumento, AFailedOpenStopsTheSave) {
  for (const char* f : kFicheirosGravacao) {
    SCOPED_TRACE(f);
    TempProgramFolder pasta;
    PrepararPasta(pasta, true);
    const Retrato antes = Retratar(pasta);
    GravacaoDocumento r;
    {
      // The failure lasts for this block, so the snapshot after it can open every file again.
      FailingOpen falha(nome(f), EMFILE);
      r = GravarDocumento(Documento(false, 1));
    }
    EXPECT_FALSE(r.ok);
    // No number is handed out by a save that failed, so a caller cannot show one that was not
    // used.
    EXPECT_TRUE(r.numero.isEmpty());
    EXPECT_TRUE(r.erro.contains(QStringLiteral("\"%1\"").arg(nome(f)))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EMFILE))) << r.erro.toStdString();
    EXPECT_EQ(Retratar(pasta), antes);
  }
}

// Killed at any step, a document is saved whole (number, header, lines, link, register,
// totals) or not at all once the start-up has mended the folder: no gap, no unposted one.
TEST(GravarDocumento, KilledAnywhereSavesAllOrNothing) {
  for (const bool pago : {false, true}) {
    SCOPED_TRACE(pago);
    TempProgramFolder pasta;
    // The first function rebuilds the folder and the second is the save to be interrupted; the
    // result is the number of steps.
    const int passos = expectAllOrNothing(
        pasta.path(), [&] { PrepararPasta(pasta, true); }, [&] { GravarDocumento(Documento(pago, 1)); });
    // Without this the test could pass with hardly a step at which to stop the save.
    EXPECT_GT(passos, 4);
  }
}

// Only the status of the header changes, and only while it is valid.
TEST(AnularDocumento, SetsTheStatusOfAValidHeaderOnly) {
  TempProgramFolder pasta;
  QByteArray cabs(4 * 396, '\0');
  // A save that decoded and encoded a whole header would alter some of these bytes, so the test
  // demands that the status be written in its place.
  for (int i = 0; i < cabs.size(); ++i) cabs[i] = char((i * 7) % 251);  // bytes no decoding keeps
  // Header 2 starts out annulled and the others valid; the status is the float at byte 392 of each
  // record.
  for (int n = 1; n <= 4; ++n) por<float>(cabs, (n - 1) * 396 + 392, n == 2 ? kDocumentoAnulado : kDocumentoValido);
  pasta.write(nome(kFicheiroCabecalhosDoc), cabs);
  pasta.write(nome(kFicheiroLinhasDoc), QByteArray(6 * 146, '\x11'));
  pasta.write(nome(kFicheiroRegistosEntidades), QByteArray(2 * 51, '\x22'));
  const Retrato antes = Retratar(pasta);

  const AnulacaoDocumento r = AnularDocumento(3);
  EXPECT_TRUE(r.ok) << r.erro.toStdString();
  Retrato esperado = antes;
  // Four bytes differ from the first snapshot, from 2 * 396 + 392 = 1184 on; the lines and
  // registers files must be unchanged.
  por<float>(*esperado[nome(kFicheiroCabecalhosDoc)], 2 * 396 + 392, kDocumentoAnulado);
  EXPECT_EQ(Retratar(pasta), esperado);

  const struct {
    qint32 n;
    bool jaAnulado, inexistente;
  } casos[] = {{3, true, false}, {2, true, false}, {5, false, true}, {0, false, true}, {-1, false, true}};
  // Header 3 comes again because the call above has just annulled it. A header already annulled
  // and a number without a header are answers, not errors: ok is false, erro stays empty and one
  // flag tells which it was.
  for (const auto& c : casos) {
    const AnulacaoDocumento a = AnularDocumento(c.n);
    EXPECT_FALSE(a.ok) << c.n;
    EXPECT_EQ(a.jaAnulado, c.jaAnulado) << c.n;
    EXPECT_EQ(a.inexistente, c.inexistente) << c.n;
    EXPECT_EQ(a.erro, QString()) << c.n;
    EXPECT_EQ(Retratar(pasta), esperado) << c.n;
  }
}

TEST(AnularDocumento, AMissingFileOrAFailedWrite) {
  TempProgramFolder pasta;
  EXPECT_TRUE(AnularDocumento(1).inexistente);
  // Asking about a missing file must not create it.
  EXPECT_FALSE(pasta.exists(nome(kFicheiroCabecalhosDoc)));

  RegRecCab cab;
  cab.NReg = 1;
  cab.Sit = kDocumentoValido;
  pasta.write(nome(kFicheiroCabecalhosDoc), kRegRecCab.encode(cab));
  AnulacaoDocumento r;
  {
    // The block ends before the file is read back, so its permissions are restored by then.
    FicheiroSemEscrita so(pasta, kFicheiroCabecalhosDoc);
    r = AnularDocumento(1);
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível gravar o ficheiro \"Rec_Cab.db_\"")))
      << r.erro.toStdString();
  EXPECT_EQ(pasta.read(nome(kFicheiroCabecalhosDoc)), kRegRecCab.encode(cab));
}

}  // namespace docfiles_test
