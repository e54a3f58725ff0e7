#include "thirdparty/balanceteentidades.h"

#include <QCollator>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "cash/caixabytes.h"
#include "common/datas.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/locale.h"
#include "platform/recordscan.h"
#include "thirdparty/entidades.h"
#include "thirdparty/entidadesficheiros.h"
#include "thirdparty/gravarentidade.h"
#include "platform/errosistema.h"

namespace {

// Offsets in the 51-byte register (entidadesficheiros.h; its layout test pins them).
constexpr int kOffData = 4, kOffCodint = 14, kOffDebito = 31, kOffCredito = 39, kOffSituacao = 47;
// And in the 395-byte entity record: only the four fields listed are decoded.
constexpr int kOffEntCodint = 0, kOffEntNome = 19, kLarguraNome = 50, kOffEntTipo = 383, kOffEntActivo = 391;
constexpr qint64 kPassoProgresso = 4096;

const QString kFormatoValor = QStringLiteral("###,##0.00");

QString valor(double v) { return plat::Format(v, kFormatoValor); }

// The serial of a stored date; 0 when it is no date.
int serialDosBytes(const char* p) {
  int y, m, d;
  if (!caixabytes::diaDosBytes(p, y, m, d)) return 0;
  return plat::dateSerial(y, m, d).value_or(0);
}

bool listada(TipoBalancete tipo, float t) {
  switch (tipo) {
    case TipoBalancete::Clientes: return t == kEntidadeCliente;
    case TipoBalancete::Fornecedores: return t == kEntidadeFornecedor;
    case TipoBalancete::Todas: break;
  }
  return true;
}

QString falhaLeitura(const char* ficheiro) {
  return TextoFalhaLeitura(QString::fromLatin1(ficheiro), plat::razaoSistema(EIO));
}

// The grid's generic ascending key of a cell: empty, then numbers by value, then text
// ignoring case.
struct Chave {
  qint8 classe = 0;  // 0 empty, 1 number, 2 text
  double numero = 0;
  std::optional<QCollatorSortKey> texto;
};

Chave chave(const QString& t, const QCollator& collator) {
  Chave c;
  if (t.isEmpty()) return c;
  bool ok = false;
  const double v = plat::parseNumber(t, &ok);
  if (ok) {
    c.classe = 1;
    c.numero = v;
  } else {
    c.classe = 2;
    c.texto = collator.sortKey(t);
  }
  return c;
}

int comparar(const Chave& a, const Chave& b) {
  if (a.classe != b.classe) return a.classe < b.classe ? -1 : 1;
  if (a.classe == 1) return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
  if (a.classe == 2) return a.texto->compare(*b.texto);
  return 0;
}

}  // namespace

QString NomeTipoBalancete(TipoBalancete tipo, double codigo) {
  if (!std::isfinite(codigo)) return {};
  const double n = plat::roundHalfEven(codigo);
  if (n == 1) return QStringLiteral("Cliente / Patrocinador");
  if (n == 2) return QStringLiteral("Fornecedor");
  if (n == 3 && tipo == TipoBalancete::Todas) return QStringLiteral("Estado");
  return {};
}

BalanceteEntidades CalcularBalanceteEntidades(const plat::RecordView& registos, const plat::RecordView& entidades,
                                              const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso) {
  BalanceteEntidades out;
  // Sums by entity number 0..N, N the entity record count: no search per register.
  const qint64 n = entidades.isOpen() ? entidades.count() : 0;
  std::vector<double> debitos(size_t(n) + 1, 0.0), creditos(size_t(n) + 1, 0.0);
  const double limite = ValorData(data);

  const qint64 total = registos.isOpen() ? registos.count() : 0;
  if (registos.isOpen()) {
    // Registers come mostly in date order: the last date's verdict is kept.
    char ultimaData[10];
    bool temUltima = false, ateAoLimite = false;
    const bool lido = registos.forEach([&](qint64 r, const char* p) {
      if (caixabytes::f32(p + kOffSituacao) != kRegistoEntValido) return;
      if (progresso && r % kPassoProgresso == 0) progresso(r, total);
      if (!temUltima || std::memcmp(p + kOffData, ultimaData, sizeof ultimaData) != 0) {
        std::memcpy(ultimaData, p + kOffData, sizeof ultimaData);
        temUltima = true;
        ateAoLimite = serialDosBytes(p + kOffData) <= limite;
      }
      if (!ateAoLimite) return;
      const qint32 codint = qFromLittleEndian<qint32>(p + kOffCodint);
      if (codint < 0 || codint > n) return;
      debitos[size_t(codint)] += caixabytes::f64(p + kOffDebito);
      creditos[size_t(codint)] += caixabytes::f64(p + kOffCredito);
    });
    // Part of the sums would look like a whole balance: none is shown.
    if (!lido) {
      out.erro = falhaLeitura(kFicheiroRegistosEntidades);
      return out;
    }
  }
  if (progresso) progresso(total, total);

  struct Linha {
    LinhaBalancete celulas;
    Chave tipo, nome;
    double debito = 0, credito = 0;  // the sums columns 3 and 4 show
  };
  std::vector<Linha> linhas;
  QCollator collator(plat::locale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  if (entidades.isOpen()) {
    const bool lido = entidades.forEach([&](qint64, const char* p) {
      if (caixabytes::f32(p + kOffEntActivo) != kEntidadeActiva) return;
      RegRecEnt e;
      e.codint = qFromLittleEndian<qint32>(p + kOffEntCodint);
      e.Tipo = caixabytes::f32(p + kOffEntTipo);
      if (e.codint <= 0 || !listada(tipo, e.Tipo)) return;
      int largura = kLarguraNome;  // without trailing blanks
      while (largura > 0 && (p[kOffEntNome + largura - 1] == ' ' || p[kOffEntNome + largura - 1] == '\0')) --largura;
      e.Nome = plat::cp1252::decode(p + kOffEntNome, largura);
      Linha l;
      l.celulas[0] = plat::Format(e.Tipo, QString());
      l.celulas[1] = e.Nome;
      l.celulas[2] = NomeTipoBalancete(tipo, e.Tipo);
      // An entity number past the file has no sums (its record lies elsewhere).
      const bool comSomas = e.codint <= n;
      l.debito = comSomas ? debitos[size_t(e.codint)] : 0.0;
      l.credito = comSomas ? creditos[size_t(e.codint)] : 0.0;
      l.celulas[3] = valor(l.debito);
      l.celulas[4] = valor(l.credito);
      l.celulas[8] = QString::number(e.codint);
      l.tipo = chave(l.celulas[0], collator);
      l.nome = chave(l.celulas[1], collator);
      linhas.push_back(std::move(l));
    });
    if (!lido) {
      out.erro = falhaLeitura(kFicheiroEntidades);
      return out;
    }
  }

  std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
    const int c = comparar(a.tipo, b.tipo);
    return c != 0 ? c < 0 : comparar(a.nome, b.nome) < 0;
  });

  // The balances from the totals as shown, to the cent.
  out.linhas.reserve(linhas.size());
  double soma = 0;
  for (Linha& l : linhas) {
    LinhaBalancete& c = l.celulas;
    const double saldo = plat::amountShown(l.debito) - plat::amountShown(l.credito);
    c[5] = valor(saldo > 0 ? saldo : 0.0);
    c[6] = valor(saldo < 0 ? -saldo : 0.0);
    soma += saldo;
    c[7] = valor(soma);
    out.linhas.push_back(std::move(c));
  }
  return out;
}

BalanceteEntidades CalcularBalanceteEntidades(const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso) {
  // A file that exists but cannot be opened would read as an empty one: told instead.
  for (const char* f : {kFicheiroEntidades, kFicheiroRegistosEntidades}) {
    const QString nome = QString::fromLatin1(f);
    if (const QString r = RazaoIlegivel(nome); !r.isEmpty()) return {{}, TextoFalhaLeitura(nome, r)};
  }
  const plat::RecordView entidades(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.length());
  const plat::RecordView registos(QString::fromLatin1(kFicheiroRegistosEntidades), kRegEntHis.length());
  return CalcularBalanceteEntidades(registos, entidades, data, tipo, progresso);
}
