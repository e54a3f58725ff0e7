#include <gtest/gtest.h>

#include <set>

#include "accounts/diario.h"
#include "bank/movbancarios.h"
#include "cash/caixaficheiros.h"
#include "common/datas.h"
#include "platform/counters.h"
#include "tools/dataset/conjunto.h"

namespace {

QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) {
  for (const auto& f : fs)
    if (f.nome == QLatin1String(nome)) return f.dados;
  ADD_FAILURE() << nome;
  return {};
}

template <class L>
std::vector<typename L::Record> registos(const QByteArray& b, const L& layout) {
  std::vector<typename L::Record> out;
  for (qsizetype i = 0; i + layout.length() <= b.size(); i += layout.length())
    out.push_back(layout.decode(b.constData() + i));
  return out;
}

}  // namespace

TEST(DatasetDiario, TwoYearsOfMovementsConsistentWithCashAndBank) {
  dataset::Opcoes o;
  o.hoje = QDate(2024, 3, 15);
  const auto fs = dataset::ficheirosDiario(o);
  EXPECT_EQ(fs.size(), 7);
  const auto diario = registos(ficheiro(fs, kFicheiroDiario), kRegDiario);
  const auto caixa = registos(ficheiro(fs, kFicheiroCaixa), kRegCaxHis);
  const auto banco = registos(ficheiro(fs, kFicheiroMovBancarios), kRegMovBancario);
  ASSERT_GT(diario.size(), 500u);
  EXPECT_EQ(plat::RegContadorDouble::decode(ficheiro(fs, kFicheiroContadorDiario)).value, double(diario.size()));
  EXPECT_EQ(plat::RegContadorVariant::decode(ficheiro(fs, kFicheiroContadorMovBancarios)).value, double(banco.size()));

  const double hoje = ValorData("15-03-2024");
  double primeira = hoje;
  int anulados = 0;
  bool anuladoHoje = false;
  std::set<int> tiposUsados;
  for (size_t i = 0; i < diario.size(); ++i) {
    const RegDiario& m = diario[i];
    EXPECT_EQ(m.NumRegisto, double(i + 1));  // record n holds register n
    const double s = ValorData(m.Data);
    ASSERT_GT(s, 0) << m.Data.toStdString();
    EXPECT_LE(s, hoje);
    primeira = std::min(primeira, s);
    tiposUsados.insert(int(m.TipoDocumento));
    const plat::Currency valor = m.Receita - m.Despesa;
    if (m.anulado()) {
      ++anulados;
      anuladoHoje |= s == hoje;
    } else {
      EXPECT_TRUE(m.valido());
    }
    if (const qint32 c = NumeroRegistoCaixa(m.LigacaoCaixa); c > 0) {
      ASSERT_LE(size_t(c), caixa.size());
      const RegCaxHis& cx = caixa[size_t(c - 1)];
      EXPECT_EQ(cx.Data, m.Data);
      EXPECT_EQ(plat::Currency::fromDouble(cx.valor()), valor);
      EXPECT_EQ(cx.Sit, m.anulado() ? kCaixaAnulado : kCaixaValido);
    }
    if (const qint32 b = NumeroRegistoBanco(m.LigacaoBanco); b > 0) {
      ASSERT_LE(size_t(b), banco.size());
      const RegMovBancario& bk = banco[size_t(b - 1)];
      EXPECT_EQ(bk.DataMov, m.Data);
      EXPECT_EQ(plat::Currency::fromDouble(bk.valor()), valor);
      EXPECT_EQ(bk.sit, m.anulado() ? kMovBancarioAnulado : kMovBancarioValido);
    }
  }
  EXPECT_LE(primeira, hoje - 700);  // about two years
  EXPECT_GE(anulados, 3);
  EXPECT_TRUE(anuladoHoje);
  EXPECT_GE(tiposUsados.size(), 4u);
  EXPECT_GE(*tiposUsados.begin(), 1);
  EXPECT_LE(*tiposUsados.rbegin(), 7);

  // The cash totals are what a rebuild gives.
  const RegCaxCcr t = kRegCaxCcr.decode(ficheiro(fs, kFicheiroTotaisCaixa));
  const RegCaxCcr r = TotaisCaixa(caixa);
  EXPECT_DOUBLE_EQ(t.TotalEntradas, r.TotalEntradas);
  EXPECT_DOUBLE_EQ(t.TotalSaidas, r.TotalSaidas);
  EXPECT_GT(t.TotalEntradas, 0);

  // The same day gives the same files.
  const auto de_novo = dataset::ficheirosDiario(o);
  EXPECT_EQ(ficheiro(de_novo, kFicheiroDiario), ficheiro(fs, kFicheiroDiario));
}
