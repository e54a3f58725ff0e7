// The fixed assets of the demo data set, checked on the files as the program reads them:
// locations and assets agree on every build day, and the cases the asset windows show
// are there.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/ficheiros/imoveis.h"
#include "controls/base/niveisacesso.h"
#include "platform/testsupport/testsupport.h"
#include "tools/dataset/conjunto.h"

namespace imoveis_test {

using namespace ctl;

using namespace imobilizado;
using calvtest::TempProgramFolder;

QDate data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd-MM-yyyy")); }

// What is wrong with the asset files of that build day; empty when nothing is.
QString conferir(const QDate& hoje) {
  QString erro;
  // Zero movements asks for the demo set, not a scaled one.
  const QList<dataset::Ficheiro> fs = dataset::gerarConjunto(dataset::Opcoes{hoje, 0}, &erro);
  if (!erro.isEmpty()) return erro;
  TempProgramFolder pasta;
  // The flags tell a file that was not generated from one that a reader could not make sense of.
  bool temLocais = false, temImoveis = false;
  for (const dataset::Ficheiro& f : fs) {
    temLocais |= f.nome == QLatin1String(kFicheiroLocais);
    temImoveis |= f.nome == QLatin1String(kFicheiroImoveis);
    pasta.write(f.nome, f.dados);
  }
  if (!temLocais || !temImoveis) return QStringLiteral("ficheiros em falta");

  // Through the readers the windows use.
  const Locais l = LerLocais();
  if (!l.erro.isEmpty()) return l.erro;
  if (TextosLocais(l.locais) != QStringList({QStringLiteral("01 - Sede"), QStringLiteral("02 - Pavilhão"),
                                             QStringLiteral("03 - Campo de Jogos"), QStringLiteral("04 - Armazém"),
                                             QStringLiteral("05 - Bar")}))
    return QStringLiteral("locais: ") + TextosLocais(l.locais).join(u'|');
  // The raw size is checked as well as the list: with exactly five texts above and five records
  // here, no record can be in the file without showing in the list.
  if (pasta.read(QString::fromLatin1(kFicheiroLocais)).size() != 5 * kRegLocalImovel.length())
    return QStringLiteral("locais inactivos no ficheiro");

  const Imoveis im = LerImoveis();
  if (!im.erro.isEmpty()) return im.erro;
  const auto& v = im.imoveis;
  if (v.size() < 10 || v.size() > 15) return QStringLiteral("%1 imóveis").arg(v.size());
  int varios = 0, passados = 0, vidaUm = 0, desteAno = 0, semLocal = 0, valorDiferente = 0, abatidos = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const RegImovel& r = v[i];
    const QString onde = QStringLiteral("imóvel %1: ").arg(i + 1);
    // Numbers run from 1 in file order, without gaps or repeats.
    if (r.Numero != qint32(i + 1)) return onde + QStringLiteral("número %1").arg(r.Numero);
    // 0 stands for an asset without a location, 1 to 5 for the locations checked above.
    if (r.Local < 0 || r.Local > 5) return onde + QStringLiteral("local %1").arg(r.Local);
    if (r.Estado != EstadoActivo && r.Estado != EstadoAbatido) return onde + QStringLiteral("estado");
    if (r.Descricao.trimmed().isEmpty()) return onde + QStringLiteral("sem descrição");
    const QDate d = data(r.DataAquisicao);
    // At most 15 years old: for 20-05-2024 the earliest date accepted is 20-05-2009.
    if (!d.isValid() || d > hoje || d < hoje.addYears(-15)) return onde + QStringLiteral("data ") + r.DataAquisicao;
    if (r.Duracao < 1 || r.Quantidade < 1 || r.PrecoUnitario <= 0 || r.Valor <= 0) return onde + QStringLiteral("valores");
    // Compared in whole cents, so that 3 x 19.99 against 59.97 is 5997 on both sides and binary
    // remainders do not count as a difference.
    if (std::round(r.Valor * 100) != std::round(r.Quantidade * r.PrecoUnitario * 100)) ++valorDiferente;
    varios += r.Quantidade > 1;
    const Amortizacao a = RegraAmortizacao(r.Valor, r.Duracao, r.DataAquisicao, hoje);
    // Both conditions are needed: the age is beyond the asset's life and the rule gives 0 in
    // actual for the build day.
    passados += a.idade > r.Duracao && a.actual == 0;
    vidaUm += r.Duracao == 1;
    // Goes by calendar year. On the build day 01-01-2024 the asset of this year must therefore be
    // dated that very day, since later dates were refused above.
    desteAno += d.year() == hoje.year();
    semLocal += r.Local == 0;
    abatidos += r.Estado == EstadoAbatido;
  }
  // The first two cases need a minimum only; the four below must occur exactly once, so an asset
  // added to the demo must not repeat one of them.
  if (varios < 2) return QStringLiteral("lotes de várias unidades");
  if (passados < 1) return QStringLiteral("nenhum para além da vida");
  if (vidaUm != 1) return QStringLiteral("vida de um ano");
  if (desteAno != 1) return QStringLiteral("comprados este ano: %1").arg(desteAno);
  if (semLocal != 1) return QStringLiteral("sem local: %1").arg(semLocal);
  if (valorDiferente != 1) return QStringLiteral("valor diferente de quantidade x preço: %1").arg(valorDiferente);
  if (abatidos != 1) return QStringLiteral("abatidos: %1").arg(abatidos);
  return {};
}

// New Year's Day, a leap day, an ordinary day and the last day of a year.
TEST(DatasetImoveis, FilesAgreeOnEveryBuildDay) {
  for (const QDate& hoje : {QDate(2024, 1, 1), QDate(2024, 2, 29), QDate(2024, 5, 20), QDate(2025, 12, 31)}) {
    SCOPED_TRACE(hoje.toString(Qt::ISODate).toStdString());
    const QString e = conferir(hoje);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
  }
}

// The fixed-assets rules: level 0 keeps every entry, levels 1 and 2 only hide entries
// (nothing is enabled by a rule), and the written rules name entries that exist.
TEST(DatasetImoveis, AccessRulesOfTheAssetsWindow) {
  dataset::Modelo m;
  // The rules are generated from a model with only the day set, without building the whole set.
  m.hoje = QDate(2024, 5, 20);
  const QList<dataset::Ficheiro> fs = dataset::ficheirosNiveisAcesso(m);
  ASSERT_EQ(fs.size(), 1);
  const QByteArray& b = fs[0].dados;
  // Fatal, because the loop below decodes at every step without testing that a full record is
  // left.
  ASSERT_EQ(b.size() % kRegNivelAcesso.length(), 0);
  const QStringList entradas{"imb01", "imb012", "imb011", "imb013", "imb03", "imb031", "imb033", "imb032"};
  QStringList porNivel[3];
  for (qsizetype i = 0; i < b.size(); i += kRegNivelAcesso.length()) {
    const RegNivelAcesso r = kRegNivelAcesso.decode(b.constData() + i);
    // The prefix is matched in any case but the list of entries exactly, so a rule written as
    // IMB01 is picked up here and then fails instead of being passed over.
    if (!r.NomeControlo.startsWith(QLatin1String("imb"), Qt::CaseInsensitive)) continue;
    EXPECT_TRUE(entradas.contains(r.NomeControlo)) << r.NomeControlo.toStdString();
    // A rule that is not active still has its name checked above, but counts for no level.
    if (r.Activa != 1) continue;
    // Must precede the indexing of porNivel, which has room for levels 0 to 2 only.
    ASSERT_TRUE(r.Nivel == 1 || r.Nivel == 2) << r.NomeControlo.toStdString();
    EXPECT_EQ(r.Activar, 0) << r.NomeControlo.toStdString();
    porNivel[int(r.Nivel)] << r.NomeControlo;
  }
  EXPECT_TRUE(porNivel[0].isEmpty());
  // The lists compare in file order too. Level 2 hides what level 1 hides and imb011 besides.
  EXPECT_EQ(porNivel[1], QStringList({"imb012", "imb013"}));
  EXPECT_EQ(porNivel[2], QStringList({"imb012", "imb013", "imb011"}));
}

}  // namespace imoveis_test
