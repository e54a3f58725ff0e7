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

class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class Txt;
class Imagem;
namespace ctl {
class Botao;
class ChBx;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class RotuloOculto;
}
namespace desenho {
class Superficie;
}

class EtqDesigner : public QWidget {
  Q_OBJECT
 public:
  // The form's load; the object name is the binding's window name.
  explicit EtqDesigner(const desenho::LigacaoEtiqueta& ligacao, QWidget* parent = nullptr);
  ~EtqDesigner() override;

  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;

  const desenho::LigacaoEtiqueta& ligacao() const { return lig_; }

  // ---- controls, by their names ----
  ctl::Nimbreluro* fr1 = nullptr;   // item panel
  ctl::Nimbreluro* LB5 = nullptr;   // title strip
  ctl::Nimbreluro* Lb6 = nullptr;   // title
  ctl::Nimbreluro* FRA1 = nullptr;  // card panel
  ctl::Nimbreluro* FRA2 = nullptr;  // font panel
  ctl::Nimbreluro* LB2 = nullptr;   // design area
  ctl::Nimbreluro* LB1 = nullptr;   // button bar
  ctl::Nimbreluro* FRame2 = nullptr;  // page panel
  QScrollBar* HS1 = nullptr;
  QScrollBar* VS1 = nullptr;
  desenho::Superficie* Picture2 = nullptr;

  QComboBox* Combo1 = nullptr;
  Txt *NCampo = nullptr, *Topo = nullptr, *Esq = nullptr, *Comp = nullptr, *Alt = nullptr;
  ctl::Nimbreluro *Fundo = nullptr, *Borda = nullptr, *Letra = nullptr;
  ctl::ChBx *ChBx9 = nullptr, *ChBx10 = nullptr;
  ctl::Botao *Botao2 = nullptr, *Botao3 = nullptr, *Botao10 = nullptr, *Botao11 = nullptr, *Botao12 = nullptr;

  Txt *Txt1 = nullptr, *Txt2 = nullptr, *Txt5 = nullptr;
  ctl::ChBx* ChBx7 = nullptr;
  ctl::Nimbreluro* Txt4 = nullptr;
  ctl::Botao* Botao13 = nullptr;  // "Aplicar Cabeçalho", hidden

  Txt* Txt11 = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::ChBx *ChBx1 = nullptr, *ChBx2 = nullptr, *ChBx3 = nullptr, *ChBx4 = nullptr, *ChBx5 = nullptr,
            *ChBx6 = nullptr;
  ctl::Botao *Command1 = nullptr, *Command2 = nullptr;  // "-" and "+", hidden

  ctl::Nimbreluro* InfMed = nullptr;
  Imagem* Nimbreluro3 = nullptr;
  QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
         *Label25 = nullptr;
  Txt *Txt6 = nullptr, *Txt7 = nullptr, *Txt8 = nullptr, *Txt9 = nullptr, *Txt10 = nullptr, *Txt12 = nullptr;
  ctl::Botao* Botao4 = nullptr;  // "Voltar" of the page panel

  ctl::Botao *Botao7 = nullptr, *Botao8 = nullptr, *Botao5 = nullptr, *Botao6 = nullptr, *Botao9 = nullptr,
             *Botao1 = nullptr;
  plat::RotuloOculto *OpFile = nullptr, *Label26 = nullptr;
  QMenu* Px = nullptr;
  QImage Image2;  // what an "F1" picture shows

  // ---- handlers ----
  void Form_KeyDown(qint16 tecla, qint16 shift);
  void Txt1_Change();
  void Txt2_Change();
  void HS1_Change();
  void VS1_Change();
  void Txt4_Click();
  void Txt5_DblClick();
  void Txt5_KeyDown(qint16 tecla);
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
  void LB2_Click();

  // The card record followed by the listed items, as the save writes them.
  std::vector<RegItemEtiqueta> registos() const;
  // The design as the window holds it, saved or not (what "Ver Teste" prints).
  desenho::DesenhoCartao desenhoActual() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarControlos();
  void criarPainelPagina();
  void dispor();
  void maximosBarras();
  void tamanhoSuperficie();
  void substituirCor(bool fundo);
  void escalar(double factor);
  double numeroCaixa(const Txt* caixa) const;  // 0 for a text that is no number
  qint16 inteiroCaixa(const Txt* caixa) const;

  const desenho::LigacaoEtiqueta& lig_;
  const QEvent* teclaVista_ = nullptr;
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
