#pragma once
// "Visualizar o Plano de Contas": the chart as a tree with the revenue, expenses and
// result of every active account, for all years and the current year, the class totals
// with their percentages, a level view and the print of the balances.
#include <QWidget>

#include <array>
#include <memory>

#include "accounts/ficheiros/planocontas.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace contas {

class ArvoreContas;

class Ziv11 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Ziv11(QWidget* parent = nullptr);  // the window's load
  ~Ziv11() override;

  // ---- controls, by their names ----
  ctl::Nimbreluro *LB1 = nullptr, *LB2 = nullptr, *Lb3 = nullptr, *LB4 = nullptr, *LV1 = nullptr;
  ctl::Nimbreluro *FrameVer = nullptr, *FramePrint = nullptr, *LV2 = nullptr, *LV3 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label12 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  // Totals and their percentages: TRecG, TDespG, ResG, TRecA, TDespA, ResA; PDG, PCG,
  // PSG, PDA, PCA, PSA.
  QLabel *TRecG = nullptr, *TDespG = nullptr, *ResG = nullptr, *TRecA = nullptr, *TDespA = nullptr, *ResA = nullptr;
  QLabel *PDG = nullptr, *PCG = nullptr, *PSG = nullptr, *PDA = nullptr, *PCA = nullptr, *PSA = nullptr;
  ctl::Botao *Botao1 = nullptr, *Botao2 = nullptr, *Botao3 = nullptr, *Botao4 = nullptr, *Botao5 = nullptr,
             *Botao8 = nullptr, *Botao9 = nullptr, *Botao10 = nullptr, *Botao12 = nullptr;
  QComboBox* Combo1 = nullptr;  // print level
  QComboBox* Combo2 = nullptr;  // view level
  QComboBox* Combo3 = nullptr;  // orientation
  plat::RotuloOculto* Label2 = nullptr;  // "0" printer, "1" preview; its click is the print
  plat::Imagem* Picture1 = nullptr;

  ArvoreContas& arvore() { return *arvore_; }

  // ---- handlers ----
  void Grid1_DblClick();
  void Grid1_KeyPress(qint16& tecla);
  void Grid1_KeyDown(qint16& tecla, qint16 shift);
  void Botao12_Click();  // shows FrameVer
  void Botao10_Click();  // hides it
  void Botao5_Click();   // level view
  void Botao9_Click();   // shows FramePrint
  void Botao8_Click();   // hides it
  void Botao4_Click();   // printer dialog
  void Botao2_Click();   // print on the printer
  void Botao3_Click();   // preview
  void Combo3_Click();   // orientation
  void Botao1_Click();   // "Voltar"
  void Label2_Click();   // the print of the balances

 private:
  void criarControlos();
  void dispor() override;
  void moverComTecla(ctl::Botao* origem, qint16 tecla);

  std::unique_ptr<ArvoreContas> arvore_;
  TotaisPlano totaisPlano_;  // what the totals and their percentages show
  std::array<QLabel*, 6> totais_{};
  std::array<QLabel*, 6> percentagens_{};
};

}  // namespace contas
