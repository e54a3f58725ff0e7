#include "reports/mapa.h"

#include "accounts/contas.h"
#include "accounts/diario.h"
#include "accounts/listagemdiario.h"
#include "cash/caixabytes.h"
#include "common/datas.h"
#include "common/erros.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "reports/varrimentodiario.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace relatorios {

namespace {
QString semBrancosFinais(QString s) {
  qsizetype n = s.size();
  while (n > 0 && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QChar(0))) --n;
  s.truncate(n);
  return s;
}
}  // namespace

CaminhosContas::CaminhosContas(std::vector<ContaAtiva> contas) : contas_(std::move(contas)) {
  std::stable_sort(contas_.begin(), contas_.end(), [](const ContaAtiva& a, const ContaAtiva& b) {
    return a.codigo.compare(b.codigo, Qt::CaseInsensitive) < 0;
  });
  for (int i = 0; i < int(contas_.size()); ++i) porCodigo_.emplace(contas_[size_t(i)].codigo, i);
}

CaminhosContas CaminhosContas::LerPlano() {
  std::vector<ContaAtiva> v;
  for (const RegConta& c : LerContas(true)) {
    if (!c.activa()) continue;
    v.push_back({semBrancosFinais(c.Codigo), semBrancosFinais(c.Designacao)});
  }
  return CaminhosContas(std::move(v));
}

std::vector<LinhaCaminho> CaminhosContas::Linhas(const QString& codigo) const {
  std::vector<LinhaCaminho> r;
  for (int k = 1; k <= codigo.size(); ++k) {
    const auto [de, ate] = porCodigo_.equal_range(codigo.left(k));
    for (auto it = de; it != ate; ++it) r.push_back({k, contas_[size_t(it->second)].descricao});
  }
  return r;
}

QString CaminhosContas::Caminho(const QString& codigo, int recuo) const {
  QString s;
  for (const LinhaCaminho& l : Linhas(codigo))
    s += QString(recuo * (l.comprimento - 1), QLatin1Char(' ')) + l.descricao + QChar(13);
  return s + QString(recuo * int(codigo.size()), QLatin1Char(' '));
}

QString NomeMapa(TipoMapa tipo) {
  switch (tipo) {
    case TipoMapa::Receitas:
      return QStringLiteral("Mapa de Receitas");
    case TipoMapa::Despesas:
      return QStringLiteral("Mapa de Despesas");
    case TipoMapa::ReceitasDespesas:
      break;
  }
  return QStringLiteral("Mapa de Receitas e Despesas");
}

QString TituloMapa(TipoMapa tipo, const QString& desde, const QString& ate) {
  bool mes = false;
  try {
    mes = MesCompleto(desde, ate);
  } catch (const ErroTipo&) {
    mes = false;  // a period text that is no date: the plain title
  }
  int y = 0, m = 0, d = 0;
  if (!mes || !plat::parseDateText(ate, y, m, d)) return NomeMapa(tipo);
  return NomeMapa(tipo) + QStringLiteral(" do mês de ") + NomeMes(qint16(m)) + QStringLiteral(" de ") +
         QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
}

namespace {

const int kOffData = OffsetCampo(kRegDiario, "Data");
const int kOffCodigo = OffsetCampo(kRegDiario, "Codigo");
const int kOffTipo = OffsetCampo(kRegDiario, "TipoDocumento");
const int kOffNumDoc = OffsetCampo(kRegDiario, "NumDocumento");
const int kOffHistorico = OffsetCampo(kRegDiario, "Historico");

// A stored text field, trailing blanks and NULs removed.
QString campo(const char* p, int largura) {
  while (largura > 0 && (p[largura - 1] == ' ' || p[largura - 1] == '\0')) --largura;
  return plat::cp1252::decode(p, largura);
}

// The descriptions of "Ziv_Dscr.db_", element t for record t (element 0 unused), in one read.
std::vector<QString> descricoesDocumentos() {
  std::vector<QString> d(1);
  plat::scanRecords(QString::fromLatin1(kFicheiroDocumentos), kRegDocumento, [&](qint64 n, const RegDocumento& r) {
    if (n >= qint64(d.size())) d.resize(size_t(n) + 1);
    d[size_t(n)] = semBrancosFinais(r.Descricao);
  });
  return d;
}

// The type's record taken to the nearest whole number; a type with no record gives "".
const QString& descricaoTipo(const std::vector<QString>& d, float tipo) {
  static const QString vazio;
  const double t = plat::roundHalfEven(double(tipo));
  if (!(t >= 1 && t < double(d.size()))) return vazio;
  return d[size_t(t)];
}

// Cents of an amount text as the locale writes it; 0 for a text that is no number.
qint64 centimosDoTexto(const QString& t) {
  bool ok = false;
  const double v = plat::parseNumber(t, &ok);
  return ok ? plat::formattedCents(v).value_or(0) : 0;
}

QString textoCentimos(qint64 c) { return TextoValor(plat::Currency::fromRaw(c * 100)); }

}  // namespace

std::vector<QStringList> ConsultarMapa(TipoMapa tipo, double desde, double ate, const CaminhosContas& contas,
                                       const std::function<void(double registo)>& progresso) {
  PedidoVarrimento p;
  p.regra.desde = desde;
  p.regra.ate = ate;
  p.regra.valores = tipo == TipoMapa::Receitas   ? Valores::ComReceita
                    : tipo == TipoMapa::Despesas ? Valores::ComDespesa
                                                 : Valores::Todos;
  p.manterMovimentos = true;
  p.progresso = progresso;
  const ResultadoVarrimento r = VarrerDiario(p);
  std::vector<QStringList> linhas;
  if (!r.diario || r.movimentos.empty()) return linhas;
  const std::vector<QString> documentos = descricoesDocumentos();

  // Date order; one day's movements keep their file order.
  std::vector<size_t> ordem(r.movimentos.size());
  std::iota(ordem.begin(), ordem.end(), size_t(0));
  std::stable_sort(ordem.begin(), ordem.end(),
                   [&](size_t a, size_t b) { return r.movimentos[a].serial < r.movimentos[b].serial; });

  // Paths and dates repeat: each is made once.
  QHash<QString, QString> caminhos;
  int serialAnterior = 0;
  QString dataAnterior, serialTexto;
  bool temAnterior = false;

  linhas.reserve(ordem.size());
  for (size_t i : ordem) {
    const MovimentoMantido& m = r.movimentos[i];
    const char* reg = r.diario->record(m.registo);
    if (!reg) continue;
    QStringList c;
    c.reserve(kColunasMapa);
    if (!temAnterior || m.serial != serialAnterior) {
      temAnterior = true;
      serialAnterior = m.serial;
      serialTexto = m.serial ? QString::number(m.serial) : QString();
      dataAnterior = m.serial ? plat::dateText(m.serial) : QString();
    }
    // A date that is no date is shown as it stands.
    c << (m.serial ? dataAnterior : caixabytes::textoData(reg + kOffData));
    const QString codigo = campo(reg + kOffCodigo, 12);
    c << codigo;
    auto it = caminhos.constFind(codigo);
    if (it == caminhos.constEnd()) it = caminhos.insert(codigo, contas.Caminho(codigo, 5));
    const QString historico = campo(reg + kOffHistorico, 50);
    c << *it + historico;
    c << descricaoTipo(documentos, caixabytes::f32(reg + kOffTipo));
    c << campo(reg + kOffNumDoc, 15);
    switch (tipo) {
      case TipoMapa::Receitas:
        c << TextoValor(m.receita) << QString();
        break;
      case TipoMapa::Despesas:
        c << TextoValor(m.despesa) << QString();
        break;
      case TipoMapa::ReceitasDespesas:
        c << TextoValor(m.receita) << TextoValor(m.despesa);
        break;
    }
    c << historico << serialTexto;
    linhas.push_back(std::move(c));
  }
  return linhas;
}

int AlturaLinhaMapa(const QStringList& linha) { return 310 * int(linha.value(kMapaConta).size()); }

QString SomasMapa::textoReceitas() const { return textoCentimos(receitas); }
QString SomasMapa::textoDespesas() const { return textoCentimos(despesas); }
QString SomasMapa::textoResultado() const { return textoCentimos(receitas - despesas); }

SomasMapa SomarMapa(TipoMapa tipo, std::vector<QStringList>& linhas) {
  SomasMapa s;
  for (QStringList& l : linhas) {
    if (l.size() < kColunasMapa) l.resize(kColunasMapa);
    s.receitas += centimosDoTexto(l[kMapaValor]);
    if (tipo == TipoMapa::ReceitasDespesas)
      s.despesas += centimosDoTexto(l[kMapaSoma]);
    else
      l[kMapaSoma] = textoCentimos(s.receitas);
  }
  return s;
}

}  // namespace relatorios
