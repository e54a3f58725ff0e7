#pragma once
// The label designer: one card (a sticky label, an envelope, an address block, an asset
// label) of fixed texts, data fields, barcodes and pictures on the designers' surface, with
// the page grid the cards are printed in. One window class, two bindings: `EntDef` over the
// entities and `ImbDef` over the assets.
#include <QStringList>
#include <QWidget>

#include <optional>

#include "designers/ligacaoetiqueta.h"

namespace desenho {
class Superficie;
}

class EtqDesigner : public QWidget {
  Q_OBJECT
 public:
  // The form's load; the object name is the binding's window name.
  explicit EtqDesigner(const desenho::LigacaoEtiqueta& ligacao, QWidget* parent = nullptr);
  ~EtqDesigner() override;

  const desenho::LigacaoEtiqueta& ligacao() const { return lig_; }
  desenho::Superficie* Picture2 = nullptr;

  // The design as the window holds it, saved or not (what "Ver Teste" prints).
  desenho::DesenhoCartao desenhoActual() const;

  void Botao5_Click();  // "Ver Teste"

 private:
  const desenho::LigacaoEtiqueta& lig_;
};

// What a calling window sets on the designer it opens.
struct AberturaEtiquetas {
  QString ficheiro;                // `OpFile`: the design file, read when it exists
  QString titulo;                  // `Lb6`; empty keeps the designer's
  QStringList medidas;             // `Label20`..`Label25`; empty keeps the designer's
  std::optional<QString> infMed;   // `InfMed`
};

// Opens (or brings to the front with the new file) the designer of the binding.
EtqDesigner* AbrirEtqDesigner(const desenho::LigacaoEtiqueta& ligacao, const AberturaEtiquetas& a);
