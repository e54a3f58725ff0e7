#include "reports/mapa.h"

#include "accounts/contas.h"
#include "common/datas.h"

#include <algorithm>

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
  return NomeMapa(tipo);  // TODO(h-mapas): whole-month title
}

}  // namespace relatorios
