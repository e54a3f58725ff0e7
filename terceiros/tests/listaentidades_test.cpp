// The entity list's selection: active entities between two upper-cased name bounds (by
// character codes) and two kinds, in file order; each as its twelve list cells.
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/listaentidades.h"
#include "terceiros/tests/trc31testes.h"

namespace listaentidades_test {

using namespace terceiros;
using namespace calvtest;
using namespace trc31testes;

QStringList codigos(const std::vector<LinhaListaEntidades>& linhas) {
  QStringList out;
  for (const LinhaListaEntidades& l : linhas) out << l[0];
  return out;
}

TEST(ListaEntidades, SelectionTable) {
  TempProgramFolder pasta;
  escrever(pasta, entidadesSeleccao());
  const QString zzz = QStringLiteral("\u00FF\u00FF");  // above every upper-cased name
  const struct {
    const char* caso;
    QString de, ate;
    int tipoDe, tipoAte;
    QStringList esperados;
  } casos[] = {
      // "Estado", the digit, the blank, "Á", seven Z's and the annulled entity left out;
      // the names equal to a bound, case aside, listed.
      {"default bounds", "AAAAAA", "zzzzzz", 1, 2, {"C1", "C7", "C8", "C11", "C12"}},
      {"up to Estado", "AAAAAA", "zzzzzz", 1, 3, {"C1", "C3", "C7", "C8", "C11", "C12"}},
      {"Estado alone", "AAAAAA", "zzzzzz", 3, 3, {"C3"}},
      {"every name", "", zzz, 1, 3, {"C1", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C11", "C12"}},
      {"lower-case bounds", "ana", "bz", 1, 3, {"C1", "C12"}},
      {"the same in capitals", "ANA", "BZ", 1, 3, {"C1", "C12"}},
      {"a name as both bounds", "ana costa", "ANA COSTA", 1, 3, {"C1"}},
      {"a beginning is below the whole", "Ana", "Ana Costa", 1, 3, {"C1"}},
      {"the whole above its beginning", "Ana Costa X", "B", 1, 3, {}},
      {"accented capital above Z", "Z", "\u00C1Z", 1, 3, {"C5", "C6", "C7"}},
      {"bounds not trimmed", " ", "A", 1, 3, {"C4", "C9"}},
      {"names reversed", "zzzzzz", "AAAAAA", 1, 3, {}},
      {"kinds reversed", "AAAAAA", "zzzzzz", 2, 1, {}},
      {"no lower kind chosen", "AAAAAA", "zzzzzz", 0, 1, {"C1", "C8"}},
      {"no upper kind chosen", "AAAAAA", "zzzzzz", 1, 0, {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SeleccaoEntidades s;
    s.nomeDe = k.de;
    s.nomeAte = k.ate;
    s.tipoDe = k.tipoDe;
    s.tipoAte = k.tipoAte;
    EXPECT_EQ(codigos(SeleccionarEntidades(s)), k.esperados);
  }
  // The defaults of the selection are the window's.
  EXPECT_EQ(codigos(SeleccionarEntidades({})), casos[0].esperados);
}

// An annulled entity stays out whatever the bounds; a whole save (Activo 1) brings it back.
TEST(ListaEntidades, AnnulledNeverListed) {
  TempProgramFolder pasta;
  RegRecEnt e = entidade(1, QStringLiteral("Bruno Dias"), 1, kEntidadeAnulada);
  SeleccaoEntidades s{QString(), QStringLiteral("\u00FF"), 0, 3};
  escrever(pasta, {e});
  EXPECT_TRUE(SeleccionarEntidades(s).empty());
  e.Activo = 0.5f;
  escrever(pasta, {e});
  EXPECT_TRUE(SeleccionarEntidades(s).empty());
  e.Activo = kEntidadeActiva;
  escrever(pasta, {e});
  EXPECT_EQ(SeleccionarEntidades(s).size(), 1u);
}

// The twelve cells: texts without trailing blanks, the address lines joined by a blank,
// the kind as its shortest decimal text.
TEST(ListaEntidades, RowCells) {
  RegRecEnt e = entidade(7, QStringLiteral("Bebidas Ribeirinha, Lda."), 2);
  const LinhaListaEntidades l = LinhaEntidade(e);
  const LinhaListaEntidades esperada{"C7",        "Exmº Sr.",    "Bebidas Ribeirinha, Lda.", "Rua 7 Porta 7",
                                     "Vila 7",    "500000007",   "244 100 007",              "244 200 007",
                                     "912 000 007", "244 300 007", "e7@exemplo.pt",          "2"};
  EXPECT_EQ(l, esperada);
  e.Morada2.clear();
  e.Tipo = 1.5f;
  const LinhaListaEntidades m = LinhaEntidade(e);
  EXPECT_EQ(m[3], QStringLiteral("Rua 7 "));
  EXPECT_EQ(m[kColunaTipoEntidade], QStringLiteral("1.5"));

  // Read back from the file, the blanks that pad the fields are gone.
  TempProgramFolder pasta;
  escrever(pasta, {entidade(1, QStringLiteral("Ana Costa"), 3)});
  const auto linhas = SeleccionarEntidades({QString(), QStringLiteral("Z"), 1, 3});
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0][2], QStringLiteral("Ana Costa"));
  EXPECT_EQ(linhas[0][kColunaTipoEntidade], QStringLiteral("3"));
}

// A missing file lists nothing and is not created.
TEST(ListaEntidades, MissingFileListsNothing) {
  TempProgramFolder pasta;
  EXPECT_TRUE(SeleccionarEntidades({}).empty());
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroEntidades)));
}

// The kind's name from a row's last cell; anything but 1, 2 or 3 names nothing.
TEST(ListaEntidades, KindNames) {
  const struct {
    const char* celula;
    const char* nome;
  } casos[] = {{"1", "Cliente / Patrocinador"}, {"2", "Fornecedor"}, {"3", "Estado"}, {"0", ""}, {"4", ""},
               {"-1", ""}, {"1.5", ""}, {"", ""}, {"x", ""}, {"nan", ""}};
  for (const auto& k : casos) EXPECT_EQ(NomeTipoEntidade(QString::fromLatin1(k.celula)), QString::fromUtf8(k.nome)) << k.celula;
}

}  // namespace listaentidades_test
