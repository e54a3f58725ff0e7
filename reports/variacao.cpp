#include "reports/variacao.h"

#include "common/datas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "reports/socios.h"

namespace balanco {

namespace {

const QString kMoeda = QStringLiteral("###,##0.00");

QString rotuloMes(int mes) { return comum::NomeMes(qint16(mes)).left(3).toUpper(); }

}  // namespace

Variacao CalcularVariacao(TipoVariacao tipo, const QString& data, const ProgressoBalanco& progresso) {
  const bool meses = tipo == TipoVariacao::Meses;
  int y = 0, m = 0, d = 0;
  const bool eData = plat::parseDateText(data, y, m, d);
  const int R = eData ? int(comum::ValorData(data)) : 0;
  // A reference that is no date takes no year: the years' rows are numbered 1 to 12, and
  // only the records whose date is no date pass the bound.
  const int Y = eData ? y : 12;

  Variacao v;
  const QString zero = plat::Format(0, kMoeda);
  for (int k = 1; k <= 12; ++k) {
    auto& linha = v.celulas[size_t(k - 1)];
    linha[0] = meses ? rotuloMes(k) : plat::Format(Y - 12 + k, QStringLiteral("00"));
    for (int c = 1; c <= 9; ++c) linha[size_t(c)] = zero;
  }
  if (meses) {
    v.titulo = eData && comum::FimAno(data) == data ? QStringLiteral("Variação do Balancete por Meses do Ano %1").arg(y)
                                             : QStringLiteral("Variação do Balancete por Meses do Ano em: ") + data;
  } else if (eData) {
    v.titulo = QStringLiteral("Variação Anual do Balancete entre %1 e %2").arg(Y - 11).arg(Y);
  }

  // By months the window follows every scan; by years only the entity registers are
  // drawn, the other phases clear the bar and scale it.
  ProgressoBalanco semPassos = progresso;
  if (!meses) semPassos.passo = nullptr;
  ProgressoBalanco pSocios = semPassos;
  if (meses && progresso.estado)
    pSocios.estado = [&progresso](const QString& texto) { progresso.estado(texto + QStringLiteral("..")); };

  const EsquemaPeriodos esquema =
      meses ? EsquemaPeriodos::MesesDoAnoAte(R) : EsquemaPeriodos::AnosAte(R, Y - 11, Y);
  const Passos passos = meses ? Passos::Contagem : Passos::NumeroRegisto;
  const LinhaPeriodos caixa = LinhaCaixa(esquema, Soma::Exacta, Passos::Contagem, semPassos);
  const LinhaPeriodos bancos = LinhaBancos(esquema, Soma::Exacta, Passos::Contagem, semPassos);
  const LinhaPeriodos soc = socios::LinhaSocios(esquema, socios::Historico::Registos, pSocios, &v.erro);
  if (!v.erro.isEmpty()) return v;
  const LinhasTerceiros t = LinhasDeTerceiros(esquema, Soma::Geral, false, passos, progresso, meses);
  if (meses && progresso.fase) progresso.fase(0);
  const LinhasImobilizado i = LinhasDoImobilizado(esquema, Soma::Centimos);

  // Months: up to the reference month (none without a date); years: all twelve.
  const int ultima = meses ? (eData ? m : 0) : 12;
  for (int k = 1; k <= ultima; ++k) {
    auto& linha = v.celulas[size_t(k - 1)];
    auto& n = v.valores[size_t(k - 1)];
    auto por = [&](int c, double x) {
      linha[size_t(c)] = plat::Format(x, kMoeda);
      n[size_t(c)] = plat::amountShown(x);
    };
    auto celula = [&](int c, const LinhaPeriodos& l) {
      if (size_t(k) < l.size()) por(c, l[size_t(k)]);
    };
    celula(1, caixa);
    celula(2, bancos);
    celula(3, t.clientes);
    celula(4, t.fornecedores);
    celula(5, t.sectorPublico);
    celula(6, soc);
    celula(7, i.imobilizado);
    celula(8, i.amortizacoes);
    // The result adds the amounts as shown; what is owed to third parties carries its own
    // negative sign.
    const double activo = n[1] + n[2] + n[3] + n[6] + n[7] + n[8];
    por(9, activo + (n[4] + n[5]));
  }
  return v;
}

}  // namespace balanco
