#pragma once
// The label designer: one card (a sticky label, an envelope, an address block, an asset
// label) of fixed texts, data fields, barcodes and pictures on the designers' surface, with
// the page grid the cards are printed in. One window class, two bindings: `EntDef` over the
// entities and `ImbDef` over the assets.
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

#include "designers/ligacaoetiqueta.h"
#include "designers/paineldesenho.h"

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace desenho {

class EtqDesigner : public JanelaDesenho {
  Q_OBJECT
 public:
  // The form's load; the object name is the binding's window name.
  explicit EtqDesigner(const desenho::LigacaoEtiqueta& ligacao, QWidget* parent = nullptr);
  ~EtqDesigner() override;

  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;

  const desenho::LigacaoEtiqueta& ligacao() const { return lig_; }

  // ---- controls, by their names (the panels' are the common part's) ----
  ctl::Nimbreluro* FRame2 = nullptr;  // page panel
  ctl::Botao *Botao10 = nullptr, *Botao11 = nullptr, *Botao12 = nullptr;

  ctl::Botao* Botao13 = nullptr;  // "Aplicar Cabeçalho", hidden
  ctl::Botao *Command1 = nullptr, *Command2 = nullptr;  // "-" and "+", hidden

  ctl::Nimbreluro* InfMed = nullptr;
  plat::Imagem* Nimbreluro3 = nullptr;
  QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
         *Label25 = nullptr;
  ctl::Txt *Txt6 = nullptr, *Txt7 = nullptr, *Txt8 = nullptr, *Txt9 = nullptr, *Txt10 = nullptr, *Txt12 = nullptr;
  ctl::Botao* Botao4 = nullptr;  // "Voltar" of the page panel

  ctl::Botao *Botao7 = nullptr, *Botao8 = nullptr, *Botao5 = nullptr, *Botao6 = nullptr, *Botao9 = nullptr,
             *Botao1 = nullptr;
  plat::RotuloOculto* Label26 = nullptr;
  QImage Image2;  // what an "F1" picture shows

  // ---- handlers ----
  void Form_KeyDown(qint16 tecla, qint16 shift) override;
  void Txt4_Click() override;
  void OpFile_Change();
  void Label26_Click();  // reads the design file named by OpFile
  void Botao1_Click();   // "Voltar"
  void Botao4_Click();   // the page panel's "Voltar"
  void Botao5_Click();   // "Ver Teste"
  void Botao6_Click();   // "Definir Medidas"
  void Botao7_Click();   // "Abrir Ficheiro"
  void Botao8_Click();   // "Gravar Ficheiro"
  void Botao9_Click();   // "Novo Projecto"
  void Botao10_Click();  // replace a text on every item
  void Botao11_Click();  // replace a back colour
  void Botao12_Click();  // replace a letter colour
  void Botao13_Click();  // add the items of the header design "fer2004cab.imf"
  void Command1_Click();  // halve the design
  void Command2_Click();  // double it

  // The card record followed by the listed items, as the save writes them.
  std::vector<RegItemEtiqueta> registos() const;
  // The design as the window holds it, saved or not (what "Ver Teste" prints).
  desenho::DesenhoCartao desenhoActual() const;

 private:
  void criarControlos();
  void criarPainelPagina();
  void dispor() override;
  void substituirCor(bool fundo);
  void escalar(double factor);
  double numeroCaixa(const ctl::Txt* caixa) const;  // 0 for a text that is no number
  qint16 inteiroCaixa(const ctl::Txt* caixa) const;

  const desenho::LigacaoEtiqueta& lig_;
  quint32 corDialogo_ = 0;  // the colour dialog keeps its colour from one use to the next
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

}  // namespace desenho
