/*
 * Builds the chart of accounts in memory and turns it into the texts and rows that windows and
 * prints show. MontarPlano joins accounts to balances, sorts them and marks parents; LinhasArvore
 * and TotaisClasses then work from that sorted list. Totals pass through ValoresTotais, whose
 * order the text and percentage arrays share by index. Amounts stay as Currency until they are
 * formatted, and percentages are worked out from the rounded figures so that they agree with what
 * is displayed.
 */
#include "accounts/ficheiros/planocontas.h"

#include <algorithm>
#include <cmath>

#include "accounts/ficheiros/codigos.h"
#include "common/estilosnivel.h"
#include "platform/format.h"
#include "platform/locale.h"

namespace contas {

std::vector<ContaPlano> MontarPlano(const std::vector<RegConta>& contas, const std::vector<RegSaldoConta>& saldos) {
  std::vector<ContaPlano> out;
  out.reserve(contas.size());
  for (const RegConta& c : contas) {
    if (!c.activa()) continue;
    ContaPlano p;
    p.conta = c;
    p.codigo = c.Codigo.trimmed();
    p.nivel = int(p.codigo.size());
    const qint32 n = NumeroRegistoConta(c.CodInt);
    // Records count from 1 and the vector from 0. An empty vector, as CarregarPlano passes without
    // balances, leaves every balance at zero.
    if (n >= 1 && size_t(n) <= saldos.size()) p.saldo = saldos[size_t(n - 1)];
    out.push_back(std::move(p));
  }
  // Stable, so accounts whose codes compare equal keep their record order.
  std::stable_sort(out.begin(), out.end(),
                   [](const ContaPlano& a, const ContaPlano& b) { return CodigoAntes(a.codigo, b.codigo); });
  // Looking at the next entry is enough because text order puts a code's extensions right behind
  // it: in "1", "12", "2" only "1" is marked. Writing i + 1 < size, not i < size - 1, keeps an
  // empty list from wrapping around.
  for (size_t i = 0; i + 1 < out.size(); ++i) out[i].temSubContas = out[i + 1].codigo.startsWith(out[i].codigo);
  return out;
}

std::vector<ContaPlano> CarregarPlano(bool comSaldos) {
  return MontarPlano(LerContas(true), comSaldos ? LerSaldos() : std::vector<RegSaldoConta>{});
}

TotaisPlano TotaisClasses(const std::vector<ContaPlano>& plano) {
  TotaisPlano t;
  for (const ContaPlano& p : plano) {
    if (p.nivel != 1) continue;
    t.receitasGerais += p.saldo.ReceitasGerais;
    t.despesasGerais += p.saldo.DespesasGerais;
    t.receitasAno += p.saldo.ReceitasAno;
    t.despesasAno += p.saldo.DespesasAno;
  }
  return t;
}

std::optional<QString> TextoPercentagem(double valor, double total) {
  if (!std::isfinite(valor) || !std::isfinite(total) || total == 0) return std::nullopt;
  const double q = valor * 100.0 / total;
  // Two finite inputs can still overflow: 1e307 times 100 is infinite.
  if (!std::isfinite(q)) return std::nullopt;
  return plat::Format(q, QStringLiteral("0")) + QLatin1Char('%');
}

std::optional<QString> PercentagemMostrada(plat::Currency valor, plat::Currency total) {
  // Rounding comes first, so a total of 0.004 shows as 0.00 and gives no percentage.
  return TextoPercentagem(plat::amountShown(valor.toDouble()), plat::amountShown(total.toDouble()));
}

// Index 0 must stay the revenue of all years, since PercentagensTotais divides by it.
std::array<plat::Currency, 6> ValoresTotais(const TotaisPlano& t) {
  return {t.receitasGerais, t.despesasGerais, t.resultadoGeral(), t.receitasAno, t.despesasAno, t.resultadoAno()};
}

std::array<QString, 6> TextosTotais(const TotaisPlano& t) {
  std::array<QString, 6> out;
  const std::array<plat::Currency, 6> v = ValoresTotais(t);
  for (size_t i = 0; i < 6; ++i) out[i] = plat::Format(v[i].toDouble(), QStringLiteral("0.00"));
  return out;
}

std::array<QString, 6> PercentagensTotais(const TotaisPlano& t) {
  const std::array<plat::Currency, 6> v = ValoresTotais(t);
  std::array<QString, 6> out;
  // The year's figures use this base too. Revenue 200 and expenses 50 give 100%, 25% and, for the
  // result, 75%.
  for (size_t i = 0; i < 6; ++i) out[i] = PercentagemMostrada(v[i], v[0]).value_or(QStringLiteral("100%"));
  return out;
}

QString FormatarValor(plat::Currency v) { return plat::Format(v.toDouble(), QStringLiteral("###,##0.00")); }

QString FormatarMoeda(double v) {
  if (!std::isfinite(v)) return {};
  const QString numero = plat::Format(std::fabs(v), QStringLiteral("###,##0.00"));
  const QString simbolo = plat::locale().currencySymbol(QLocale::CurrencySymbol);
  // The sign comes from the rounded value, so -0.004 shows as 0.00 without a minus.
  const bool negativo = plat::roundHalfAway(v, 2) < 0;
  return (negativo ? QStringLiteral("-") : QString()) + numero + (simbolo.isEmpty() ? QString() : QLatin1Char(' ') + simbolo);
}

std::vector<LinhaArvoreConta> LinhasArvore(const std::vector<ContaPlano>& plano, const comum::EstilosNivel& estilos,
                                           TipoArvore tipo) {
  std::vector<LinhaArvoreConta> out;
  out.reserve(plano.size());
  for (const ContaPlano& p : plano) {
    LinhaArvoreConta l;
    const QString recuo = comum::RecuoNivel(p.codigo);
    // The two added blanks deepen only the code's indent in the definition tree; the description
    // keeps the plain one.
    l.codigoMostrado = (tipo == TipoArvore::Definicao ? comum::RecuoNivel(QStringLiteral("  ") + p.codigo) : recuo) + p.codigo;
    if (p.temSubContas) l.codigoMostrado += QStringLiteral(" + ");
    l.designacaoMostrada = recuo + p.conta.Designacao;
    l.codigo = p.codigo;
    l.codInt = p.conta.CodInt;
    if (const comum::RegCorNivel* n = estilos.nivel(p.nivel)) {
      // An unset height, font or size keeps the row's default, whereas flags and colours are taken
      // as they stand. A height of 10 gives 600 twips.
      if (n->Altura > 0) l.alturaTwips = n->Altura * 60;
      if (!n->Fonte.isEmpty()) l.estilo.fonte = n->Fonte;
      if (n->Tamanho > 0) l.estilo.tamanho = n->Tamanho;
      l.estilo.negrito = n->Negrito ? -1 : 0;
      l.estilo.italico = n->Italico ? -1 : 0;
      l.estilo.sublinhado = n->Sublinhado ? -1 : 0;
      l.estilo.corFundo = n->CorFundo;
      l.estilo.corTexto = n->CorTexto;
    }
    if (tipo == TipoArvore::Saldos) {
      const RegSaldoConta& s = p.saldo;
      // Same order as ValoresTotais; the cell texts are made from this array, so both agree.
      l.montantes = {s.ReceitasGerais, s.DespesasGerais, s.resultadoGeral(),
                     s.ReceitasAno,    s.DespesasAno,    s.resultadoAno()};
      for (size_t i = 0; i < 6; ++i) l.valores[i] = FormatarValor((*l.montantes)[i]);
    }
    out.push_back(std::move(l));
  }
  return out;
}

QStringList ListaNiveis() {
  QStringList l{QStringLiteral("Todos os Níveis")};
  // Starting at 1 behind the "all" entry makes list position and level equal, as LimiteNivel
  // expects.
  for (int i = 1; i <= 6; ++i) l << QStringLiteral("%1º Nível").arg(i);
  return l;
}

}  // namespace contas
