#include "designers/ligacaoetiqueta.h"

namespace desenho {

const LigacaoEtiqueta& LigacaoEntidades() {
  static const LigacaoEtiqueta l = [] {
    LigacaoEtiqueta r;
    r.janela = QStringLiteral("EntDef");
    r.ficheiroDados = QStringLiteral("RecEnt.db_");
    return r;
  }();
  return l;
}

const LigacaoEtiqueta& LigacaoImoveis() {
  static const LigacaoEtiqueta l = [] {
    LigacaoEtiqueta r;
    r.janela = QStringLiteral("ImbDef");
    r.ficheiroDados = QStringLiteral("IMBBas.db_");
    return r;
  }();
  return l;
}

CamposRegisto CamposEntidade(const RegRecEnt&, const QDateTime&) { return {}; }
CamposRegisto CamposImovel(const RegImovel&, const QDateTime&) { return {}; }

ValorItem ValorDoItem(const LigacaoEtiqueta&, const QString& legenda, const CamposRegisto&) {
  return {legenda, {}};
}

PassoCartoes::PassoCartoes(const GrelhaCartoes& g) : g_(g) {}
double PassoCartoes::x() const { return g_.esquerda + xo_; }
double PassoCartoes::y() const { return g_.topo + yo_; }
int PassoCartoes::pagina() const { return pagina_; }
void PassoCartoes::avancar() {}

void EscreverCartao(const LigacaoEtiqueta&, const DesenhoCartao&, const CamposRegisto&, double, double, int,
                    const QString&) {}

bool MostrarPaginaTeste(const LigacaoEtiqueta&, const DesenhoCartao&, const QDateTime&) { return false; }

}  // namespace desenho
