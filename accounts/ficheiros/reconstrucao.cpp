#include "accounts/ficheiros/reconstrucao.h"


#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "platform/clock.h"
#include "platform/codigosvistos.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace contas {

namespace {

constexpr qint64 kIntervaloProgresso = 4096;
constexpr int kLargData = plat::widthOf(kRegDiario, "Data"), kLargCodigo = plat::widthOf(kRegDiario, "Codigo");
static_assert(kLargCodigo == 12);  // the codes seen are keyed by 12 bytes

struct Somas {
  qint64 recG = 0, despG = 0, recA = 0, despA = 0;
};

struct HashTexto {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using MapaCodigos = std::unordered_map<std::string, std::vector<qint32>, HashTexto, std::equal_to<>>;

// The sums of one movement code (trailing blanks removed).
struct SomasCodigo {
  std::string codigo;
  Somas somas;
};

using plat::f32;
using plat::f64;

// A stored text without its trailing blanks (and the zeros of a never-written field).
std::string_view textoSemBrancos(const char* p, int largura) {
  int n = largura;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return {p, size_t(n)};
}

bool digito(char c) { return c >= '0' && c <= '9'; }

// The year of a date text, 0 when the text is no date. "dd-mm-yyyy" is read straight
// from the bytes; any other form goes through the general date parser.
int anoDaData(const char* p) {
  if (digito(p[0]) && digito(p[1]) && p[2] == '-' && digito(p[3]) && digito(p[4]) && p[5] == '-' &&
      digito(p[6]) && digito(p[7]) && digito(p[8]) && digito(p[9])) {
    const int d = (p[0] - '0') * 10 + (p[1] - '0');
    const int m = (p[3] - '0') * 10 + (p[4] - '0');
    const int y = (p[6] - '0') * 1000 + (p[7] - '0') * 100 + (p[8] - '0') * 10 + (p[9] - '0');
    return plat::isValidDate(y, m, d) ? y : 0;
  }
  const std::string_view t = textoSemBrancos(p, kLargData);
  int y, m, d;
  if (plat::parseDateText(plat::cp1252::decode(t.data(), int(t.size())), y, m, d)) return y;
  return 0;
}

// Whether a date text falls in `ano`, whose four digits are `digitos`. A "dd-mm-yyyy" of
// another year is told by its year's bytes alone; only the dates of that year are checked
// for being dates.
bool doAno(const char* p, int ano, const char* digitos) {
  if (digito(p[0]) && digito(p[1]) && p[2] == '-' && digito(p[3]) && digito(p[4]) && p[5] == '-' &&
      digito(p[6]) && digito(p[7]) && digito(p[8]) && digito(p[9]) && std::memcmp(p + 6, digitos, 4) != 0)
    return false;
  return anoDaData(p) == ano;
}

void somar(qint64& a, qint64 b, bool& transbordo) {
  qint64 r;
  if (__builtin_add_overflow(a, b, &r)) {
    transbordo = true;
    r = b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  a = r;
}

void somar(Somas& a, const Somas& b, bool& t) {
  somar(a.recG, b.recG, t);
  somar(a.despG, b.despG, t);
  somar(a.recA, b.recA, t);
  somar(a.despA, b.despA, t);
}

// A file that could not be read whole: the old balances stay.
ResultadoReconstrucao& falhaLeitura(ResultadoReconstrucao& res, const char* ficheiro, const QString& razao) {
  res.erro = plat::readFailureText(QString::fromLatin1(ficheiro), razao);
  res.falhaLeitura = true;
  return res;
}

}  // namespace

ResultadoReconstrucao ReconstruirSaldos(const ProgressoReconstrucaoFn& progresso) {
  ResultadoReconstrucao res;
  auto avisar = [&](ProgressoReconstrucao::Fase fase, qint64 valor, double escala) {
    if (!progresso || progresso({fase, valor, escala})) return true;
    res.interrompida = true;
    res.erro = QStringLiteral("interrompida");
    return false;
  };

  // A counter that cannot be read is no count of 0: every balance would be lost.
  bool lido = true;
  QString razao;
  double n = UltimoCodInt(&lido, &razao);
  if (!lido) return falhaLeitura(res, kFicheiroContadorContas, razao);
  if (!std::isfinite(n) || n < 0) n = 0;
  n = std::floor(n);
  if (n > kMaxContasReconstrucao) {
    res.erro = QStringLiteral("O contador de contas \"%1\" é inválido (%2); os saldos não foram alterados.")
                   .arg(QString::fromLatin1(kFicheiroContadorContas))
                   .arg(n, 0, 'f', 0);
    res.falhaLeitura = true;
    return res;
  }
  const qint32 N = qint32(n);
  res.contas = N;
  res.registosDiario = ContadorDiario(&lido, &razao);
  if (!lido) return falhaLeitura(res, kFicheiroContadorDiario, razao);

  // First pass: the code of every account number, deleted accounts included.
  MapaCodigos linhasPorCodigo;
  {
    const plat::RecordView contas(QString::fromLatin1(kFicheiroContas), kRegConta.length());
    constexpr int oCodInt = plat::offsetOf(kRegConta, "CodInt"), oCodigo = plat::offsetOf(kRegConta, "Codigo");
    bool parar = false;
    const bool lido = contas.forEach([&](qint64 i, const char* p) {
      const double codInt = f64(p + oCodInt);
      if (!(codInt > 0)) return true;
      const qint32 linha = NumeroRegistoConta(codInt);
      if (linha >= 1 && linha <= N) {
        const std::string_view codigo = textoSemBrancos(p + oCodigo, kLarguraCodigo);
        // An account without a code is the prefix of nothing: it keeps zeros.
        if (!codigo.empty()) linhasPorCodigo[std::string(codigo)].push_back(linha);
      }
      if (i % kIntervaloProgresso == 0 && !avisar(ProgressoReconstrucao::Contas, qint64(codInt), N)) parar = true;
      return !parar;
    });
    if (parar) return res;
    if (!lido && !contas.errorString().isEmpty()) return falhaLeitura(res, kFicheiroContas, contas.errorString());
    // No account counted while the chart holds accounts: the counter is lost, not the
    // accounts; emptying every balance would be no rebuild.
    if (N == 0 && contas.count() > 0) {
      res.erro = QStringLiteral("O contador de contas \"%1\" está a zero, mas o plano de contas \"%2\" tem "
                                "contas; os saldos não foram alterados.")
                     .arg(QString::fromLatin1(kFicheiroContadorContas), QString::fromLatin1(kFicheiroContas));
      res.falhaLeitura = true;
      return res;
    }
    if (!avisar(ProgressoReconstrucao::Contas, N, N)) return res;
  }

  // Second pass: the valid movements, summed by account code first, so each distinct code
  // is rolled up to its prefixes once. A code is found by its stored bytes (two spellings
  // of one code, blanks or zeros after it, are two entries rolled up alike).
  std::vector<SomasCodigo> somasPorCodigo;
  {
    plat::CodigosVistos porBytes;
    const int anoCorrente = plat::today().year();
    const plat::RecordView diario(QString::fromLatin1(kFicheiroDiario), kRegDiario.length());
    constexpr int oNum = plat::offsetOf(kRegDiario, "NumRegisto"), oData = plat::offsetOf(kRegDiario, "Data"),
                  oCodInt = plat::offsetOf(kRegDiario, "CodInt"), oCodigo = plat::offsetOf(kRegDiario, "Codigo"),
                  oRec = plat::offsetOf(kRegDiario, "Receita"), oDesp = plat::offsetOf(kRegDiario, "Despesa"),
                  oEstado = plat::offsetOf(kRegDiario, "Estado");
    // The last code seen, as stored: a diary books runs of movements on few accounts.
    char ultimo[kLargCodigo];
    Somas* somasUltimo = nullptr;
    // The last date seen, as stored, and whether it falls in the current year: a diary
    // books its movements in runs of one day.
    char ultimaData[kLargData];
    bool ultimaDoAno = false, comData = false;
    // The current year's digits as a date text holds them (none beyond four digits).
    char digitosAno[4] = {'x', 'x', 'x', 'x'};
    if (anoCorrente >= 0 && anoCorrente <= 9999)
      for (int k = 3, a = anoCorrente; k >= 0; --k, a /= 10) digitosAno[k] = char('0' + a % 10);
    bool parar = false;
    const bool lido = diario.forEach([&](qint64, const char* p) {
      if (f32(p + oEstado) != kMovimentoValido || !(f64(p + oNum) > 0)) return true;
      if (f64(p + oCodInt) > 0) {
        if (!somasUltimo || std::memcmp(p + oCodigo, ultimo, kLargCodigo) != 0) {
          qint32& k = porBytes.em(p + oCodigo);
          if (k < 0) {
            k = qint32(somasPorCodigo.size());
            somasPorCodigo.push_back({std::string(textoSemBrancos(p + oCodigo, kLargCodigo)), Somas{}});
          }
          somasUltimo = &somasPorCodigo[size_t(k)].somas;
          std::memcpy(ultimo, p + oCodigo, kLargCodigo);
        }
        Somas& s = *somasUltimo;
        const qint64 rec = plat::campoLE<qint64>(p + oRec);
        const qint64 desp = plat::campoLE<qint64>(p + oDesp);
        somar(s.recG, rec, res.transbordo);
        somar(s.despG, desp, res.transbordo);
        if (!comData || std::memcmp(p + oData, ultimaData, kLargData) != 0) {
          ultimaDoAno = doAno(p + oData, anoCorrente, digitosAno);
          std::memcpy(ultimaData, p + oData, kLargData);
          comData = true;
        }
        if (ultimaDoAno) {
          somar(s.recA, rec, res.transbordo);
          somar(s.despA, desp, res.transbordo);
        }
        ++res.somados;
      }
      ++res.contados;
      if (res.contados % kIntervaloProgresso == 0 &&
          !avisar(ProgressoReconstrucao::Diario, res.contados, res.registosDiario))
        parar = true;
      return !parar;
    });
    if (parar) return res;
    if (!lido && !diario.errorString().isEmpty()) return falhaLeitura(res, kFicheiroDiario, diario.errorString());
    if (!avisar(ProgressoReconstrucao::Diario, res.contados, res.registosDiario)) return res;
  }

  // Roll-up: each distinct movement code adds to the accounts of its code and of every
  // prefix of it.
  std::vector<Somas> tabela(size_t(N) + 1);
  for (const auto& [codigo, somas] : somasPorCodigo) {
    for (size_t k = 1; k <= codigo.size(); ++k) {
      const auto it = linhasPorCodigo.find(std::string_view(codigo).substr(0, k));
      if (it == linhasPorCodigo.end()) continue;
      for (qint32 linha : it->second) somar(tabela[size_t(linha)], somas, res.transbordo);
    }
  }

  // Third pass: the new file, records 1 to N, replacing the old one in one rename.
  const int len = kRegSaldoConta.length();
  QByteArray novo(qsizetype(N) * len, '\0');
  for (qint32 j = 1; j <= N; ++j) {
    const Somas& s = tabela[size_t(j)];
    RegSaldoConta r;
    r.ReceitasGerais = plat::Currency::fromRaw(s.recG);
    r.DespesasGerais = plat::Currency::fromRaw(s.despG);
    r.ReceitasAno = plat::Currency::fromRaw(s.recA);
    r.DespesasAno = plat::Currency::fromRaw(s.despA);
    r.Ano = 0;
    kRegSaldoConta.encode(r, novo.data() + qsizetype(j - 1) * len);
    if (j % kIntervaloProgresso == 0 && !avisar(ProgressoReconstrucao::Escrita, j, N)) return res;
  }
  if (!avisar(ProgressoReconstrucao::Escrita, N, N)) return res;
  QString erro;
  if (!plat::rewriteFile(QString::fromLatin1(kFicheiroSaldos), novo, &erro)) {
    res.erro = erro;
    res.falhaEscrita = true;
    return res;
  }
  res.concluida = true;
  return res;
}

}  // namespace contas
