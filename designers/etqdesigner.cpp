#include "designers/etqdesigner.h"

#include "designers/superficie.h"

EtqDesigner::EtqDesigner(const desenho::LigacaoEtiqueta& ligacao, QWidget* parent) : QWidget(parent), lig_(ligacao) {
  setObjectName(lig_.janela);
}

EtqDesigner::~EtqDesigner() = default;

desenho::DesenhoCartao EtqDesigner::desenhoActual() const { return {}; }

void EtqDesigner::Botao5_Click() {}

EtqDesigner* AbrirEtqDesigner(const desenho::LigacaoEtiqueta&, const AberturaEtiquetas&) { return nullptr; }
