#pragma once
// The listing-header designer: frame, border, background picture, fixed texts and pictures
// placed on a scaled surface in centimetres, styled, stacked, previewed and saved.

#include <vector>

#include "designers/paineldesenho.h"
#include "printing/cabecalho.h"

namespace ctl {
class BtImg;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace desenho {

class CabDesigner : public JanelaDesenho {
  Q_OBJECT
 public:
  explicit CabDesigner(QWidget* parent = nullptr);  // the form's load
  ~CabDesigner() override;

  static constexpr int kLarguraDesenho = 12000;
  static constexpr int kAlturaDesenho = 9000;

  // ---- controls, by their names (the panels' are the common part's) ----
  plat::Grelha* GridF = nullptr;  // record viewer

  ctl::BtImg *Botao4 = nullptr, *Abrir = nullptr, *Botao8 = nullptr, *Botao5 = nullptr, *Botao1 = nullptr;
  plat::RotuloOculto *Label16 = nullptr, *LastFile = nullptr, *Ripa = nullptr;

  // ---- handlers ----
  void Form_KeyDown(qint16 tecla, qint16 shift) override;
  void Txt4_Click() override;
  void Botao1_Click();  // "Voltar"
  void Botao4_Click();  // "Novo"
  void Botao8_Click();  // "Gravar"
  void Label16_Click();  // reads the design file named by OpFile
  void Abrir_Click();   // imports another design
  void OpFile_Change();
  void Botao5_Click();  // "Ver Teste"

  // The frame record followed by the listed elements, as the save writes them.
  std::vector<impressao::RegItemCabecalho> registos() const;

 private:
  void criarControlos();
  void dispor() override;
  void carregar(const QString& ficheiro);
  bool mostrarRegistos();
};

// Opens the designer on a header design file (a bare name in the program folder), with a
// title when given; a designer already open is brought to the front with the new file.
CabDesigner* AbrirCabDesigner(const QString& ficheiro, const QString& titulo = {});

}  // namespace desenho
