#include "accounts/anulacao.h"

#include <algorithm>
#include <cmath>

#include "accounts/contas.h"
#include "bank/movbancarios.h"
#include "cash/caixa.h"
#include "common/datas.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordfile.h"

namespace {

QString nome(const char* n) { return QString::fromLatin1(n); }

QString falha(const char* ficheiro, const QString& razao) { return plat::writeFailureText(nome(ficheiro), razao); }

// The record of a file that exists and reaches record n; nullopt otherwise (the file is
// never created here).
template <class L>
std::optional<typename L::Record> lerExistente(const char* ficheiro, const L& layout, qint32 n) {
  if (n <= 0) return std::nullopt;
  plat::RecordFile f(nome(ficheiro), layout.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen() || qint64(n) * layout.length() > f.sizeBytes()) return std::nullopt;
  return f.read(layout, n);
}

bool mesmoAno(const QString& data) {
  const std::optional<int> s = plat::dateTextSerial(data);
  if (!s) return false;
  return plat::serialToQDate(*s).year() == plat::today().year();
}

// Adds sinal x the movement to the balances of its accounts; stops at the first failed
// write. A balance record past the end of the file is passed over (the rebuild makes it).
bool corrigirSaldos(const RegDiario& m, int sinal, ResultadoAnulacao& r) {
  const std::vector<ContaActiva> contas = ContasACorrigir(m.Codigo.trimmed(), ContasActivasPorCodigo());
  const bool ano = mesmoAno(m.Data);
  plat::RecordFile f(nome(kFicheiroSaldos), kRegSaldoConta.length());
  if (!f.isOpen()) {
    if (contas.empty()) return true;
    r.erro = falha(kFicheiroSaldos, f.errorString());
    r.falhaEscrita = true;
    return false;
  }
  for (const ContaActiva& c : contas) {
    const qint32 n = NumeroRegistoConta(c.codInt);
    if (n == 0 || qint64(n) * kRegSaldoConta.length() > f.sizeBytes()) continue;
    RegSaldoConta s = f.read(kRegSaldoConta, n);
    const plat::Currency rec = sinal < 0 ? -m.Receita : m.Receita;
    const plat::Currency desp = sinal < 0 ? -m.Despesa : m.Despesa;
    s.ReceitasGerais += rec;
    s.DespesasGerais += desp;
    if (ano) {
      s.ReceitasAno += rec;
      s.DespesasAno += desp;
    }
    if (!f.write(kRegSaldoConta, n, s)) {
      r.erro = falha(kFicheiroSaldos, f.errorString());
      r.falhaEscrita = true;
      return false;
    }
    ++r.saldosCorrigidos;
  }
  return true;
}

}  // namespace

std::vector<ContaActiva> ContasActivasPorCodigo() {
  std::vector<ContaActiva> out;
  for (const RegConta& c : LerContas(true)) out.push_back({c.CodInt, c.Codigo.trimmed()});
  std::stable_sort(out.begin(), out.end(),
                   [](const ContaActiva& a, const ContaActiva& b) { return a.codigo.compare(b.codigo) < 0; });
  return out;
}

std::vector<ContaActiva> ContasACorrigir(const QString& codigo, const std::vector<ContaActiva>& ordenadas) {
  std::vector<ContaActiva> out;
  const QString c = codigo.trimmed();
  for (int i = 1; i <= c.size(); ++i) {
    const QString prefixo = c.left(i);
    // The list is sorted: past the first greater code no later one can equal the prefix.
    const auto inicio = std::lower_bound(ordenadas.begin(), ordenadas.end(), prefixo,
                                         [](const ContaActiva& a, const QString& p) { return a.codigo.compare(p) < 0; });
    for (auto it = inicio; it != ordenadas.end() && it->codigo == prefixo; ++it) out.push_back(*it);
  }
  return out;
}

PedidoAnulacao LerPedidoAnulacao(const QString& texto) {
  PedidoAnulacao p;
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  const qint32 total = NumeroRegistosDiario();
  if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > total) return p;
  const qint32 n = qint32(v);
  const RegDiario m = LerMovimento(n);
  if (m.NumRegisto != n) return p;  // no movement at that record
  p.numero = n;
  p.mov = m;
  if (m.valido()) p.estado = EstadoPedido::Valido;
  else if (m.anulado()) p.estado = EstadoPedido::JaAnulado;
  return p;
}

// The order of the writes: bank movement, cash movement, cash totals, diary, account
// balances. The diary's status is what the rebuild of the balances reads and what lets
// the user annul again, so it is written only after the linked movements: a stop before
// it leaves a valid movement that can be annulled again (linked records already annulled
// are then skipped, never subtracted twice), and a stop after it leaves balances that the
// rebuild of the account balances sets right. Cash totals are written after the cash
// status, so a stop between them leaves totals that the cash rebuild sets right.
ResultadoAnulacao AnularMovimento(qint32 numero) {
  ResultadoAnulacao r;
  const std::optional<RegDiario> lido = lerExistente(kFicheiroDiario, kRegDiario, numero);
  if (!lido || lido->NumRegisto != numero || !lido->valido()) {
    r.jaAnulado = lido && lido->NumRegisto == numero && lido->anulado();
    r.erro = r.jaAnulado ? QStringLiteral("O registo já foi anulado.") : QStringLiteral("Registo inválido.");
    return r;
  }
  const RegDiario m = *lido;

  // Bank: only a record holding that movement, and only while it is valid.
  if (const qint32 b = NumeroRegistoBanco(m.LigacaoBanco); b > 0) {
    const ResultadoEstadoMov mb = AnularMovBancario(b);
    if (mb.estado == ResultadoEstadoMov::Falhou) {
      r.erro = mb.erro;
      r.falhaEscrita = true;
      return r;
    }
    r.banco = mb.ok();
  }

  // Cash: the movement and, when it was still valid, its amounts out of the totals.
  if (const qint32 c = NumeroRegistoCaixa(m.LigacaoCaixa); c > 0) {
    const AnulacaoLigadaCaixa a = AnularMovimentoCaixaLigado(c);
    r.caixa = a.caixa;
    r.totaisCaixa = a.totais;
    if (!a.ok) {
      r.erro = a.erro;
      r.falhaEscrita = true;
      return r;
    }
  }

  // Diary: read again, so a movement annulled meanwhile is not taken off twice.
  const std::optional<RegDiario> agora = lerExistente(kFicheiroDiario, kRegDiario, numero);
  if (!agora || !agora->valido()) {
    r.jaAnulado = true;
    r.erro = QStringLiteral("O registo já foi anulado.");
    return r;
  }
  QString razao;
  if (!MudarEstadoMovimento(numero, kMovimentoAnulado, &razao)) {
    r.erro = falha(kFicheiroDiario, razao);
    r.falhaEscrita = true;
    return r;
  }
  r.diario = true;

  if (!corrigirSaldos(*agora, -1, r)) return r;
  r.ok = true;
  return r;
}

// Diary first, then the balances: a stop between them leaves balances that the rebuild
// sets right.
ResultadoAnulacao RestaurarMovimento(qint32 numero) {
  ResultadoAnulacao r;
  const std::optional<RegDiario> lido = lerExistente(kFicheiroDiario, kRegDiario, numero);
  if (!lido || lido->NumRegisto != numero) {
    r.erro = QStringLiteral("Registo inválido.");
    return r;
  }
  if (!lido->anulado()) {
    r.ok = true;  // already valid (a second Delete): nothing to add again
    return r;
  }
  QString razao;
  if (!MudarEstadoMovimento(numero, kMovimentoValido, &razao)) {
    r.erro = falha(kFicheiroDiario, razao);
    r.falhaEscrita = true;
    return r;
  }
  r.diario = true;
  if (!corrigirSaldos(*lido, +1, r)) return r;
  r.ok = true;
  return r;
}
