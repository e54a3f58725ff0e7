#pragma once
// The print panel of the document windows, "Imprimir o Documento": the paper model, the
// number of copies and the buttons "Imprimir", "Ver Antes" and "Cancelar". The model and
// the copies are kept in "RecImp.inf" as they are chosen, so every document window finds
// the last choice. The document form's panel also opens the header designer and the
// documents' colour editor.
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;
namespace ctl {
class BtImg;
class Nimbreluro;
}
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace documentos {

// The names a window gives the panel's controls, and how it keeps the copies: the list
// of issued documents names them its own way and keeps the copies as soon as one is picked.
struct NomesPainelImpressaoDoc {
  QString titulo = QStringLiteral("Nimbreluro1");
  QString rotuloVias = QStringLiteral("Label23");
  QString botoes[3] = {QStringLiteral("Botao14_0"), QStringLiteral("Botao14_1"), QStringLiteral("Botao14_2")};
  QString rotuloOculto = QStringLiteral("Label24");
  bool gravarViasAoEscolher = false;  // else when the list loses the focus
  // A stored model neither A-4 nor A-5 selects A-4, a missing one A-5 (else neither).
  bool outroModeloA4 = false;
};

class PainelImpressaoDoc : public QObject {
  Q_OBJECT

 public:
  // `comConfiguracao`: the document form's panel (5295 x 4335, with BtImg5 and BtImg6);
  // else 5295 x 3495. The controls are children of `janela`, found by their names.
  PainelImpressaoDoc(QWidget& janela, bool comConfiguracao, const NomesPainelImpressaoDoc& nomes = {});

  ctl::Nimbreluro* FrPrint = nullptr;
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // "Imprimir o Documento"
  QGroupBox* Frame2 = nullptr;             // "Modelo do Documento"
  QRadioButton* Option1 = nullptr;         // "A-4 (Uma Impressão por Folha)"
  QRadioButton* Option2 = nullptr;         // "A-5 (Duas Impressões por Folha A-4)"
  QComboBox* Combo1 = nullptr;             // "Nº de vias a Imprimir": "1".."5"
  ctl::BtImg* Botao14(int i) const;        // 0 "Imprimir", 1 "Ver Antes", 2 "Cancelar"
  plat::RotuloOculto* Label24 = nullptr;   // "1" printer, "0" preview
  ctl::BtImg* BtImg5 = nullptr;            // "Configurar cabeçalho dos documentos": CabDesigner on "RecCab.Inf"
  ctl::BtImg* BtImg6 = nullptr;            // "Configurar as cores no documento": EditorCoresDoc

  // The load's reading of "RecImp.inf": selects the model and shows the copies; stores
  // nothing.
  void LerOpcoes();
  bool a4() const;
  int vias() const;

  // Shows the panel centred over its window with the shadow; Esconder hides both.
  void Mostrar(plat::Imagem* sombra);
  void Esconder();

  // Runs when Label24 is clicked: the window's print (it reads Label24's caption).
  std::function<void()> aoImprimir;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget& janela_;
  bool gravarViasAoEscolher_ = false;
  bool outroModeloA4_ = false;
  plat::Imagem* sombra_ = nullptr;
  ctl::BtImg* botao14_[3] = {};
};

// Opens the documents' colour editor (one at a time).
void AbrirEditorCoresDoc();

}  // namespace documentos
