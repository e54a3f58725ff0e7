#include "reports/listagemresumo.h"

#include <QWidget>

namespace relatorios {

// TODO(h-listresumo): everything below
qint16 PaginasQuadro(const std::vector<QStringList>& linhas, bool soComValores) { return 0; }

PainelImpressaoResumo::PainelImpressaoResumo(QWidget& janela, TipoResumo tipo, std::function<DadosQuadro()> dados)
    : QObject(&janela), janela_(janela), tipo_(tipo), dados_(std::move(dados)) {}

void PainelImpressaoResumo::Mostrar(Imagem* sombra) { sombra_ = sombra; }
void PainelImpressaoResumo::Esconder() {}

double MostrarGraficoResumo(TipoResumo tipo, const DadosQuadro& dados) { return 1000; }

}  // namespace relatorios
