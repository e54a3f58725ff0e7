#include "documents/painelimpressaodoc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "accounts/janelascontas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/hiddenlabel.h"

// A first form: the printer's owner completes it.
PainelImpressaoDoc::PainelImpressaoDoc(QWidget& janela, bool comConfiguracao) : QObject(&janela), janela_(janela) {
  FrPrint = janelas::Painel(&janela, QStringLiteral("FrPrint"), QString(), 0, 0, 5295, comConfiguracao ? 4335 : 3495);
  FrPrint->hide();
  Nimbreluro1 = janelas::Painel(FrPrint, QStringLiteral("Nimbreluro1"), QStringLiteral("Imprimir o Documento"), 120, 120, 5055, 375);
  Frame2 = new QGroupBox(QStringLiteral("Modelo do Documento"), FrPrint);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Option1 = new QRadioButton(QStringLiteral("A-4 (Uma Impressão por Folha)"), Frame2);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("A-5 (Duas Impressões por Folha A-4)"), Frame2);
  Option2->setObjectName(QStringLiteral("Option2"));
  Combo1 = janelas::Lista(FrPrint, QStringLiteral("Combo1"), {"1", "2", "3", "4", "5"}, 120, 2000, 1000, 315);
  Combo1->setCurrentIndex(2);
  const char* textos[3] = {"Imprimir", "Ver Antes", "Cancelar"};
  for (int i = 0; i < 3; ++i) {
    botao14_[i] = janelas::BotaoImagem(FrPrint, QStringLiteral("Botao14_%1").arg(i), QString::fromUtf8(textos[i]),
                                       120 + i * 1700, 2600, 1600, 615);
  }
  Label24 = new plat::RotuloOculto(QStringLiteral("Label24"), QStringLiteral("0"), &janela);
  if (comConfiguracao) {
    BtImg5 = janelas::BotaoImagem(FrPrint, QStringLiteral("BtImg5"), QStringLiteral("Configurar cabeçalho dos documentos"), 120, 3300, 2500, 615);
    BtImg6 = janelas::BotaoImagem(FrPrint, QStringLiteral("BtImg6"), QStringLiteral("Configurar as cores no documento"), 2700, 3300, 2500, 615);
  }
}

BtImg* PainelImpressaoDoc::Botao14(int i) const { return i >= 0 && i < 3 ? botao14_[i] : nullptr; }
void PainelImpressaoDoc::LerOpcoes() {}
bool PainelImpressaoDoc::a4() const { return !Option2->isChecked(); }
int PainelImpressaoDoc::vias() const { return Combo1->currentText().toInt(); }
void PainelImpressaoDoc::Mostrar(Imagem* sombra) { sombra_ = sombra; janelas::MostrarPainel(sombra, FrPrint, janela_); }
void PainelImpressaoDoc::Esconder() { FrPrint->hide(); }
