#pragma once
// "Definir Plano de Contas": the chart as a tree; create an account, change its
// description, delete it, open every branch, print the chart, read the help page.
#include <QWidget>

#include <memory>

#include "janelas/janelatrabalho.h"
#include "platform/yield.h"

class QComboBox;
class QFrame;
class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace contas {

class ArvoreContas;

class Ziv12 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Ziv12(QWidget* parent = nullptr);  // the window's load
  ~Ziv12() override;

  // ---- controls, by their names ----
  ctl::Nimbreluro *LB2 = nullptr, *LB4 = nullptr, *Lb3 = nullptr;
  ctl::Nimbreluro *LB5 = nullptr, *FrameEli = nullptr, *FramePrint = nullptr, *LV3 = nullptr;
  ctl::BtImg *BtImg1 = nullptr, *BtImg2 = nullptr, *BtImg3 = nullptr;
  ctl::BtImg *Botao1 = nullptr, *Botao2 = nullptr, *Botao3 = nullptr, *Botao4 = nullptr, *Botao5 = nullptr,
        *Botao6 = nullptr, *Botao7 = nullptr, *Botao8 = nullptr, *Botao9 = nullptr, *Botao10 = nullptr,
        *Botao11 = nullptr, *Botao12 = nullptr, *Botao13 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label12 = nullptr;
  QFrame* Shape2 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Txt* Codigo = nullptr;
  ctl::Txt* Txt1 = nullptr;
  double cdInterno = 0;                     // CodInt of the account in the edit panel; 0 new
  plat::RotuloOculto* Label6 = nullptr;     // CodInt offered for deletion
  plat::RotuloOculto* Label2 = nullptr;     // print destination: "0" preview, "1" printer
  QComboBox* Combo1 = nullptr;              // print level
  plat::Imagem* Picture1 = nullptr;         // print progress bar

  ArvoreContas& arvore() { return *arvore_; }

  // ---- handlers ----
  void Grid1_Click();
  void Grid1_DblClick();
  void Grid1_KeyPress(qint16& tecla);
  void Grid1_KeyDown(qint16& tecla, qint16 shift);
  void Botao2_Click();  // opens the edit panel
  void Botao8_Click();  // closes it
  void Codigo_KeyPress(qint16& tecla);
  void Codigo_LostFocus();
  void BtImg2_Click();  // "+": next sibling
  void BtImg3_Click();  // "->": first child
  void Txt1_KeyPress(qint16& tecla);
  void Botao3_Click();  // GravarConta
  void Botao4_Click();  // opens the delete panel
  void Botao7_Click();  // EliminarConta
  void Botao6_Click();  // closes the delete panel
  void Botao5_Click();  // ExpandirTudo
  void Botao9_Click();  // opens the print panel
  void Botao10_Click();  // print on the printer
  void Botao11_Click();  // preview
  void Botao12_Click();  // printer dialog
  void Botao13_Click();  // closes the print panel
  void BtImg1_Click();   // help
  void Botao1_Click();   // "Voltar"
  void Label2_Click();   // the print of the chart

  void ProcurarCodigo();
  void GravarConta();
  void EliminarConta();

 private:
  void criarControlos();
  void dispor() override;
  void moverComTecla(ctl::BtImg* origem, qint16 tecla);
  void ceder();

  std::unique_ptr<ArvoreContas> arvore_;
  plat::Yielder ceder_;  // the load and the save let the window repaint now and then
};

}  // namespace contas
