#include "documents/painelentidadesdoc.h"

#include "accounts/janelascontas.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/hiddenlabel.h"

// A first form: the entity panel's owner completes it.
PainelEntidadesDoc::PainelEntidadesDoc(QWidget& janela, std::function<void(const EntidadeDocumento&)> escolher,
                                       std::function<void()> abrirLinha)
    : QObject(&janela), janela_(janela), escolher_(std::move(escolher)), abrirLinha_(std::move(abrirLinha)) {
  FrameEnt = janelas::Painel(&janela, QStringLiteral("FrameEnt"), QString(), 0, 0, 11055, 6975);
  LA2 = janelas::Painel(&janela, QStringLiteral("LA2"), QString(), 0, 0, 6495, 6615);
  LA2->hide();
  Label33 = new plat::RotuloOculto(QStringLiteral("Label33"), QStringLiteral("0"), this);
}

void PainelEntidadesDoc::PreencherTipos() {}
void PainelEntidadesDoc::PreencherLista() {}
void PainelEntidadesDoc::MostrarLista() { FrameEnt->show(); FrameEnt->raise(); }
bool PainelEntidadesDoc::EscolherPorCodigo(const QString&) { return false; }
void PainelEntidadesDoc::Centrar() {}
void PainelEntidadesDoc::Botao8_Click() {}
void PainelEntidadesDoc::Botao7_Click() { FrameEnt->hide(); if (abrirLinha_) abrirLinha_(); }
void PainelEntidadesDoc::Botao13_Click() {}
void PainelEntidadesDoc::BtImg3_Click() {}
void PainelEntidadesDoc::BtImg4_Click() {}
void PainelEntidadesDoc::BtImg2_Click() {}
void PainelEntidadesDoc::BtImg1_Click() {}
