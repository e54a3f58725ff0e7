#include "terceiros/ficheiros/balanceteentidades.h"

#include <QCollator>
#include <QStringView>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/linhassobpedido.h"
#include "platform/locale.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/gravarentidade.h"
#include "platform/errosistema.h"

namespace terceiros {

namespace {

using namespace enthis;
// The entity record: only the four fields listed are decoded.
constexpr int kOffEntCodint = plat::offsetOf(kRegRecEnt, "codint"), kOffEntNome = plat::offsetOf(kRegRecEnt, "Nome"),
              kLarguraNome = plat::widthOf(kRegRecEnt, "Nome"), kOffEntTipo = plat::offsetOf(kRegRecEnt, "Tipo"),
              kOffEntActivo = plat::offsetOf(kRegRecEnt, "Activo");
constexpr qint64 kPassoProgresso = 4096;

const QString kFormatoValor = QStringLiteral("###,##0.00");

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
// ignoring case. A text is kept in a pool of texts and compared there by the collator,
// which orders as the collator's sort keys do, without a key made for every name.
struct Chave {
  qint8 classe = 0;  // 0 empty, 1 number, 2 text
  double numero = 0;
  qsizetype inicio = 0, largura = 0;  // the text in the pool
};

Chave chave(const QString& t, QString& textos) {
  Chave c;
  if (t.isEmpty()) return c;
  bool ok = false;
  const double v = plat::parseNumber(t, &ok);
  if (ok) {
    c.classe = 1;
    c.numero = v;
  } else {
    c.classe = 2;
    c.inicio = textos.size();
    c.largura = t.size();
    textos += t;
  }
  return c;
}

// The names' collator, made once while the locale stays the same.
const QCollator& collatorSemCaixa() {
  thread_local std::optional<QCollator> c;
  if (!c || c->locale() != plat::locale()) {
    c.emplace(plat::locale());
    c->setCaseSensitivity(Qt::CaseInsensitive);
  }
  return *c;
}

int comparar(const Chave& a, const Chave& b, const QCollator& collator, const QString& textos) {
  if (a.classe != b.classe) return a.classe < b.classe ? -1 : 1;
  if (a.classe == 1) return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
  if (a.classe == 2)
    return collator.compare(QStringView(textos).sliced(a.inicio, a.largura),
                            QStringView(textos).sliced(b.inicio, b.largura));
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
  const double limite = comum::ValorData(data);

  const qint64 total = registos.isOpen() ? registos.count() : 0;
  if (registos.isOpen()) {
    // Registers come mostly in date order: the last date's serial is kept.
    caixabytes::UltimaData data;
    const bool lido = registos.forEach([&](qint64 r, const char* p) {
      if (caixabytes::f32(p + kOffSituacao) != kRegistoEntValido) return;
      if (progresso && r % kPassoProgresso == 0) progresso(r, total);
      if (!(data.serial(p + kOffData).value_or(0) <= limite)) return;  // no date: 0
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

  // The rows as values, the names as stored; the texts are made when a row is written.
  LinhasBalanceteEntidades& res = out.linhas;
  std::vector<LinhasBalanceteEntidades::Registo>& linhas = res.regs_;
  std::vector<Chave> chavesTipo, chavesNome;
  QString textos;  // the keys' texts
  const QCollator& collator = collatorSemCaixa();
  if (entidades.isOpen()) {
    linhas.reserve(size_t(n));
    chavesNome.reserve(size_t(n));
    res.nomes_.reserve(size_t(n) * kLarguraNome);
    textos.reserve(qsizetype(n) * kLarguraNome);
    QString nome;
    const bool lido = entidades.forEach([&](qint64, const char* p) {
      if (caixabytes::f32(p + kOffEntActivo) != kEntidadeActiva) return;
      const qint32 codint = qFromLittleEndian<qint32>(p + kOffEntCodint);
      const float t = caixabytes::f32(p + kOffEntTipo);
      if (codint <= 0 || !listada(tipo, t)) return;
      LinhasBalanceteEntidades::Registo l;
      l.codint = codint;
      // The few type codes met, each with its cells and key; compared by bits, so a NaN
      // finds its own.
      const auto it = std::find_if(res.tipos_.begin(), res.tipos_.end(),
                                   [&](const auto& k) { return std::memcmp(&k.codigo, &t, sizeof t) == 0; });
      l.tipo = quint32(it - res.tipos_.begin());
      if (it == res.tipos_.end()) {
        res.tipos_.push_back({t, plat::Format(t, QString()), NomeTipoBalancete(tipo, t)});
        chavesTipo.push_back(chave(res.tipos_.back().texto, textos));
      }
      // An entity number past the file has no sums (its record lies elsewhere).
      if (codint <= n) {
        l.debito = debitos[size_t(codint)];
        l.credito = creditos[size_t(codint)];
      }
      l.nome = quint32(res.nomes_.size());
      l.largNome = quint8(plat::semBrancosFinais(p + kOffEntNome, kLarguraNome));
      res.nomes_.append(p + kOffEntNome, l.largNome);
      nome.truncate(0);
      plat::cp1252::appendDecoded(nome, p + kOffEntNome, l.largNome);
      chavesNome.push_back(chave(nome, textos));
      linhas.push_back(l);
    });
    if (!lido) {
      out.erro = falhaLeitura(kFicheiroEntidades);
      res = {};
      return out;
    }
  }

  std::vector<quint32>& ordem = res.ordem_;
  ordem.resize(linhas.size());
  std::iota(ordem.begin(), ordem.end(), 0u);
  std::stable_sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) {
    const int c = comparar(chavesTipo[linhas[a].tipo], chavesTipo[linhas[b].tipo], collator, textos);
    return c != 0 ? c < 0 : comparar(chavesNome[a], chavesNome[b], collator, textos) < 0;
  });

  // The balances from the totals as shown, to the cent.
  double soma = 0;
  for (quint32 k : ordem) {
    LinhasBalanceteEntidades::Registo& l = linhas[k];
    l.saldo = plat::amountShown(l.debito) - plat::amountShown(l.credito);
    soma += l.saldo;
    l.soma = soma;
  }
  return out;
}

void LinhasBalanceteEntidades::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  if (i >= ordem_.size() || ordem_[i] >= regs_.size()) {
    for (int k = 0; k < kColunasBalancete; ++k) linha.fechar();
    return;
  }
  const Registo& r = regs_[ordem_[i]];
  QString& t = linha.texto();
  const plat::NumberFormat& valor = plat::numberFormat(kFormatoValor);
  const Tipo* tipo = r.tipo < tipos_.size() ? &tipos_[r.tipo] : nullptr;
  if (tipo) t += tipo->texto;
  linha.fechar();
  plat::cp1252::appendDecoded(t, nomes_.data() + r.nome, r.largNome);
  linha.fechar();
  if (tipo) t += tipo->nome;
  linha.fechar();
  valor.append(r.debito, t);
  linha.fechar();
  valor.append(r.credito, t);
  linha.fechar();
  valor.append(r.saldo > 0 ? r.saldo : 0.0, t);
  linha.fechar();
  valor.append(r.saldo < 0 ? -r.saldo : 0.0, t);
  linha.fechar();
  valor.append(r.soma, t);
  linha.fechar();
  plat::juntarNumero(t, r.codint);
  linha.fechar();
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

}  // namespace terceiros
