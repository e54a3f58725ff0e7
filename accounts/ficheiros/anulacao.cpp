#include "accounts/ficheiros/anulacao.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

#include "accounts/ficheiros/contas.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixa.h"
#include "common/datas.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/jointsave.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace contas {

namespace {

QString nome(const char* n) { return QString::fromLatin1(n); }

bool mesmoAno(const QString& data) {
  const std::optional<int> s = plat::dateTextSerial(data);
  if (!s) return false;
  return plat::serialToQDate(*s).year() == plat::today().year();
}

// Adds sinal x the movement to the balances of its accounts, in the joint save. A balance
// record past the end of the file is passed over (the rebuild makes it).
bool corrigirSaldos(plat::JointSave& s, const RegDiario& m, int sinal, ResultadoAnulacao& r) {
  const std::vector<ContaActiva> contas = ContasACorrigir(m.Codigo.trimmed(), ContasActivasPorCodigo());
  if (contas.empty()) return true;
  const bool ano = mesmoAno(m.Data);
  const QString f = nome(kFicheiroSaldos);
  const qint32 total = s.count(f, kRegSaldoConta.length());
  for (const ContaActiva& c : contas) {
    const qint32 n = NumeroRegistoConta(c.codInt);
    if (n == 0 || n > total) continue;
    RegSaldoConta sc = s.read(f, kRegSaldoConta, n);
    const plat::Currency rec = sinal < 0 ? -m.Receita : m.Receita;
    const plat::Currency desp = sinal < 0 ? -m.Despesa : m.Despesa;
    sc.ReceitasGerais += rec;
    sc.DespesasGerais += desp;
    if (ano) {
      sc.ReceitasAno += rec;
      sc.DespesasAno += desp;
    }
    if (!s.write(f, kRegSaldoConta, n, sc)) break;
    ++r.saldosCorrigidos;
  }
  if (s.failure().isEmpty()) return true;
  r.erro = s.failure();
  r.falhaEscrita = true;
  r.saldosCorrigidos = 0;
  return false;
}

// The diary record n read in the joint save; nullopt past the end. A file that cannot be
// read sets the save's failure.
std::optional<RegDiario> lerDiario(plat::JointSave& s, qint32 n) {
  const QString f = nome(kFicheiroDiario);
  if (n <= 0 || !QFileInfo::exists(plat::resolvePath(f))) return std::nullopt;
  if (n > s.count(f, kRegDiario.length())) return std::nullopt;
  return s.read(f, kRegDiario, n);
}

// The diary's status bytes of record n, the rest as read.
void mudarEstadoDiario(plat::JointSave& s, qint32 n, float estado) {
  const QString f = nome(kFicheiroDiario);
  QByteArray bytes = s.readRaw(f, kRegDiario.length(), n);
  RegDiario r = kRegDiario.decode(bytes);
  r.Estado = estado;
  constexpr int o = plat::offsetOf(kRegDiario, "Estado"), largura = plat::widthOf(kRegDiario, "Estado");
  bytes.replace(o, largura, kRegDiario.encode(r).mid(o, largura));
  s.writeRaw(f, kRegDiario.length(), n, bytes);
}

// The failure of a joint save as the result shows it: nothing was written.
ResultadoAnulacao falhou(const plat::JointSave& s) {
  ResultadoAnulacao r;
  r.erro = s.failure();
  r.falhaEscrita = true;
  return r;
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

// The bank movement, the cash movement and its totals, the diary's status and the account
// balances change in one joint save: a failure or a kill leaves all of them as they were.
// Linked records already annulled are skipped, never subtracted twice.
ResultadoAnulacao AnularMovimento(qint32 numero) {
  ResultadoAnulacao r;
  plat::JointSave s;
  const std::optional<RegDiario> lido = lerDiario(s, numero);
  if (!s.failure().isEmpty()) return falhou(s);
  if (!lido || lido->NumRegisto != numero || !lido->valido()) {
    r.jaAnulado = lido && lido->NumRegisto == numero && lido->anulado();
    r.erro = r.jaAnulado ? QStringLiteral("O registo já foi anulado.") : QStringLiteral("Registo inválido.");
    return r;
  }
  const RegDiario m = *lido;

  // Bank: only a record holding that movement, and only while it is valid.
  if (const qint32 b = banco::NumeroRegistoBanco(m.LigacaoBanco); b > 0) {
    const banco::ResultadoEstadoMov mb = banco::AnularMovBancario(s, b);
    if (mb.estado == banco::ResultadoEstadoMov::Falhou) return falhou(s);
    r.banco = mb.ok();
  }

  // Cash: the movement and, when it was still valid, its amounts out of the totals.
  if (const qint32 c = caixa::NumeroRegistoCaixa(m.LigacaoCaixa); c > 0) {
    const caixa::AnulacaoLigadaCaixa a = caixa::AnularMovimentoCaixaLigado(s, c);
    if (!a.ok) return falhou(s);
    r.caixa = a.caixa;
    r.totaisCaixa = a.totais;
  }

  mudarEstadoDiario(s, numero, kMovimentoAnulado);
  if (!corrigirSaldos(s, m, -1, r)) return falhou(s);
  if (!s.commit().isEmpty()) return falhou(s);
  r.diario = true;
  r.ok = true;
  return r;
}

// The diary's status and the balances together.
ResultadoAnulacao RestaurarMovimento(qint32 numero) {
  ResultadoAnulacao r;
  plat::JointSave s;
  const std::optional<RegDiario> lido = lerDiario(s, numero);
  if (!s.failure().isEmpty()) return falhou(s);
  if (!lido || lido->NumRegisto != numero) {
    r.erro = QStringLiteral("Registo inválido.");
    return r;
  }
  if (!lido->anulado()) {
    r.ok = true;  // already valid (a second Delete): nothing to add again
    return r;
  }
  mudarEstadoDiario(s, numero, kMovimentoValido);
  if (!corrigirSaldos(s, *lido, +1, r)) return falhou(s);
  if (!s.commit().isEmpty()) return falhou(s);
  r.diario = true;
  r.ok = true;
  return r;
}

}  // namespace contas
