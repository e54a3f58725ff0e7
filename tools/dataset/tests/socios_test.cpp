// The members product's folder of the demo data set, read as the balance reads it: its
// files agree with one another and hold the cases the balance statements show.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <map>

#include "platform/counters.h"
#include "platform/dates.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "reports/socios.h"
#include "tools/dataset/conjunto.h"

namespace socios_test {

using calvtest::TempProgramFolder;

TEST(DatasetSocios, FilesAgreeAndHoldTheCases) {
  for (const QDate hoje : {QDate(2024, 3, 15), QDate(2025, 12, 31)}) {
    SCOPED_TRACE(hoje.toString(Qt::ISODate).toStdString());
    TempProgramFolder pasta;
    QString erro;
    for (const dataset::Ficheiro& f : dataset::gerarConjunto(dataset::Opcoes{hoje, 0}, &erro)) pasta.write(f.nome, f.dados);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const QString local = socios::PastaSocios();
    ASSERT_EQ(local, "Socios");

    // N is the number of member records; about 25 members, two of them not counting.
    std::vector<socios::RegFerSave> fichas;
    ASSERT_TRUE(plat::scanRecords(socios::CaminhoSocios(local, socios::kFicheiroFichas), socios::kRegFerSave,
                                  [&](qint64, const socios::RegFerSave& r) { fichas.push_back(r); }));
    const double n = plat::readCounterVariant(socios::CaminhoSocios(local, socios::kFicheiroCodigos));
    EXPECT_EQ(n, double(fichas.size()));
    EXPECT_GE(fichas.size(), 20u);
    EXPECT_LE(fichas.size(), 30u);
    std::vector<bool> conta(fichas.size() + 1, false);
    int fechadas = 0, semNumero = 0;
    for (size_t i = 0; i < fichas.size(); ++i) {
      EXPECT_EQ(fichas[i].Membro, double(i + 1));
      fechadas += fichas[i].EstadoFicha != 0;
      semNumero += fichas[i].CampoNumerico.trimmed().isEmpty();
      conta[i + 1] = fichas[i].EstadoFicha == 0 && !fichas[i].CampoNumerico.trimmed().isEmpty();
    }
    EXPECT_EQ(fechadas, 1);
    EXPECT_EQ(semNumero, 1);

    // The text history holds the record history's entries, one a line, their count in
    // "ferregh.dbf".
    std::vector<socios::RegFerHis> registos;
    ASSERT_TRUE(plat::scanRecords(socios::CaminhoSocios(local, socios::kFicheiroHistorico), socios::kRegFerHis,
                                  [&](qint64, const socios::RegFerHis& r) { registos.push_back(r); }));
    QFile dat(socios::CaminhoSocios(local, socios::kFicheiroHistoricoTexto));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = dat.readAll().split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    EXPECT_EQ(plat::readCounterVariant(socios::CaminhoSocios(local, socios::kFicheiroRegistosTexto)),
              double(linhas.size()));
    ASSERT_EQ(qsizetype(registos.size()), linhas.size());

    int porPagar = 0, anuladas = 0, foraDeN = 0;
    double devidoTodas = 0, devidoValidas = 0;  // due less paid of the counting members
    const int inicio = *plat::dateSerial(QDate(hoje.year() - 1, hoje.month(), 1).addMonths(-11));
    const int fim = *plat::dateSerial(hoje);
    for (size_t k = 0; k < registos.size(); ++k) {
      const socios::RegFerHis& r = registos[k];
      const socios::LinhaFerHis l = socios::LerLinhaFerHis(linhas[qsizetype(k)]);
      ASSERT_EQ(l.data, r.Data) << k;
      ASSERT_EQ(l.membro, r.Membro) << k;
      ASSERT_EQ(l.devido, r.ValorDevido) << k;
      ASSERT_EQ(l.pago, r.ValorPago) << k;
      const int s = plat::dateTextSerial(r.Data).value_or(0);
      EXPECT_TRUE(s >= inicio && s <= fim) << r.Data.toStdString();
      porPagar += r.ValorPago < r.ValorDevido;
      anuladas += r.Estado == 2.0f;
      EXPECT_TRUE(r.Estado == 2.0f || r.Estado == socios::EstadoQuotaValida);
      if (r.Membro > n) {
        ++foraDeN;
        continue;
      }
      if (!conta[size_t(r.Membro)]) continue;
      devidoTodas += r.ValorDevido - r.ValorPago;
      if (r.Estado == socios::EstadoQuotaValida) devidoValidas += r.ValorDevido - r.ValorPago;
    }
    EXPECT_GE(porPagar, 10);
    EXPECT_GE(anuladas, 2);
    EXPECT_LE(anuladas, int(registos.size()) / 20);
    EXPECT_EQ(foraDeN, 1);
    EXPECT_GT(devidoValidas, 0);
    EXPECT_LT(devidoValidas, devidoTodas);  // the annulled entries count only in the text history

    // The balance's members line reads the same from either history.
    const auto naData = socios::LinhaSocios(balanco::EsquemaPeriodos::NaData(fim), socios::Historico::Registos);
    ASSERT_EQ(naData.size(), 1u);
    EXPECT_NEAR(naData[0], devidoValidas, 0.001);
    const auto meses = socios::LinhaSocios(balanco::EsquemaPeriodos::MesesDoAnoAte(fim), socios::Historico::Texto);
    ASSERT_EQ(meses.size(), 13u);
    EXPECT_NEAR(meses[size_t(hoje.month())], devidoTodas, 0.001);
  }
}

}  // namespace socios_test
