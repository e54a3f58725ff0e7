#pragma once
// The listing-header designer: frame, border, background picture, fixed texts and pictures
// placed on a scaled surface in centimetres, styled, stacked, previewed and saved.
#include <QWidget>

#include <vector>

#include "printing/cabecalho.h"

class BtImg;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class Txt;
namespace ctl {
class Botao;
class ChBx;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat
namespace desenho {
class Superficie;
}

class CabDesigner : public QWidget {
  Q_OBJECT
 public:
  explicit CabDesigner(QWidget* parent = nullptr);  // the form's load
  ~CabDesigner() override;

  static constexpr int kLarguraDesenho = 12000;
  static constexpr int kAlturaDesenho = 9000;

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB5 = nullptr;  // title strip
  ctl::Nimbreluro* Lb6 = nullptr;  // title
  ctl::Nimbreluro* fr1 = nullptr;  // element panel
  ctl::Nimbreluro* FRA1 = nullptr;  // frame panel
  ctl::Nimbreluro* FRA2 = nullptr;  // font panel
  ctl::Nimbreluro* LB2 = nullptr;  // design area
  ctl::Nimbreluro* LB1 = nullptr;  // button bar
  QScrollBar* HS1 = nullptr;
  QScrollBar* VS1 = nullptr;
  desenho::Superficie* Picture2 = nullptr;
  plat::Grelha* GridF = nullptr;  // record viewer

  QComboBox* Combo1 = nullptr;
  Txt *NCampo = nullptr, *Topo = nullptr, *Esq = nullptr, *Comp = nullptr, *Alt = nullptr;
  ctl::Nimbreluro *Fundo = nullptr, *Borda = nullptr, *Letra = nullptr;
  ctl::ChBx *ChBx9 = nullptr, *ChBx10 = nullptr;
  ctl::Botao *Botao2 = nullptr, *Botao3 = nullptr;

  Txt *Txt1 = nullptr, *Txt2 = nullptr, *Txt5 = nullptr;
  ctl::ChBx* ChBx7 = nullptr;
  ctl::Nimbreluro* Txt4 = nullptr;

  Txt* Txt11 = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::ChBx *ChBx1 = nullptr, *ChBx2 = nullptr, *ChBx3 = nullptr, *ChBx4 = nullptr, *ChBx5 = nullptr,
            *ChBx6 = nullptr;

  BtImg *Botao4 = nullptr, *Abrir = nullptr, *Botao8 = nullptr, *Botao5 = nullptr, *Botao1 = nullptr;
  plat::RotuloOculto *OpFile = nullptr, *Label16 = nullptr, *LastFile = nullptr, *Ripa = nullptr;
  QMenu* Px = nullptr;

  // ---- handlers ----
  void Form_KeyDown(qint16 tecla, qint16 shift);
  void Txt1_Change();
  void Txt2_Change();
  void HS1_Change();
  void VS1_Change();
  void Txt4_Click();
  void Txt5_DblClick();
  void Txt5_KeyDown(qint16 tecla);
  void Botao1_Click();  // "Voltar"
  void Botao4_Click();  // "Novo"
  void Botao8_Click();  // "Gravar"
  void Label16_Click();  // reads the design file named by OpFile
  void Abrir_Click();   // imports another design
  void OpFile_Change();
  void Botao5_Click();  // "Ver Teste"
  void LB2_Click();

  // The frame record followed by the listed elements, as the save writes them.
  std::vector<RegItemCabecalho> registos() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarControlos();
  void dispor();
  void carregar(const QString& ficheiro);
  void maximosBarras();
  void tamanhoSuperficie();
  bool mostrarRegistos();

  const QEvent* teclaVista_ = nullptr;
};

// Opens the designer on a header design file (a bare name in the program folder), with a
// title when given; a designer already open is brought to the front with the new file.
CabDesigner* AbrirCabDesigner(const QString& ficheiro, const QString& titulo = {});
