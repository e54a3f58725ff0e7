#pragma once
// Cax32 and Cax33, "Folha de Caixa": the cash sheet of one day and of a period. Receipts
// and payments side by side with the balance brought forward, the two totals and the
// balance carried forward; printed portrait or landscape from its print panel. The two
// windows are one implementation with a flag; what differs is listed where it is used.
#include <QWidget>

#include <array>
#include <memory>

#include "cash/ficheiros/folhacaixa.h"
#include "janelas/janelatrabalho.h"

class QLabel;
class QRadioButton;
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

namespace caixa {

class FolhaCaixaJanela : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  // ---- controls, by their names ----
  ctl::Nimbreluro* La1 = nullptr;  // title "Folha de Caixa"
  ctl::Nimbreluro* La2 = nullptr;  // main panel
  QLabel* Label1 = nullptr;        // the sheet's title line
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Lab1 = nullptr;  // totals panel
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  ctl::Nimbreluro* AB1 = nullptr;  // receipts of the days
  ctl::Nimbreluro* AB2 = nullptr;  // balance brought forward
  ctl::Nimbreluro* AB3 = nullptr;  // payments of the days
  ctl::Nimbreluro* AB4 = nullptr;  // balance carried forward
  ctl::Nimbreluro* La3 = nullptr;  // button bar
  ctl::BtImg* Botao4 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao5 = nullptr;    // "Nova Consulta"
  ctl::BtImg* Botao2 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Fr1 = nullptr;  // query panel
  QLabel* Label2 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  QLabel* Label8 = nullptr;  // Cax33 only
  ctl::Txt* Txt2 = nullptr;  // Cax33 only
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao1 = nullptr;  // "Consultar"
  plat::Imagem* Picture1 = nullptr;  // progress of the scan
  ctl::Nimbreluro* Fr2 = nullptr;  // print panel
  plat::Imagem* Picture2 = nullptr;  // progress of a print
  QRadioButton* Option1 = nullptr;  // portrait
  QRadioButton* Option2 = nullptr;  // landscape
  ctl::BtImg* BtImg1(int i) const;  // 0 "Ver Antes", 1 "Cancelar", 2 "Imprimir"
  plat::RotuloOculto* Label7 = nullptr;  // portrait print: "0" preview, "1" printer
  plat::RotuloOculto* Label9 = nullptr;  // landscape print: the same

  // The sums of the last computation, which the prints read.
  double EntradasAnteriores = 0;
  double SaidasAnteriores = 0;
  double TotalRecebimentos = 0;
  double TotalPagamentos = 0;

  // ---- handlers ----
  void Botao1_Click();  // the computation
  void Botao2_Click();
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void BtImg1_Click(int i);
  void Label7_Click();  // portrait print
  void Label9_Click();  // landscape print
  void Txt1_KeyDown(qint16& keyCode, qint16 shift);
  void Txt1_KeyPress(qint16& keyAscii);
  void Txt1_LostFocus();
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);

  bool entreDatas() const { return entreDatas_; }

 protected:
  FolhaCaixaJanela(bool entreDatas, const QString& nome, QWidget* parent);  // the window's load

  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor() override;
  void activarBotoes(bool sim);
  void mostrarFolha(FolhaCaixa f);
  void imprimir(int orientacao);  // 1 portrait (Label7), 2 landscape (Label9)

  const bool entreDatas_;
  std::array<ctl::BtImg*, 3> btImg1_{};
  // The sheet the grid shows, which the prints take.
  std::shared_ptr<const FolhaCaixa> folha_;
};

// The sheet of one day.
class Cax32 : public FolhaCaixaJanela {
  Q_OBJECT
 public:
  explicit Cax32(QWidget* parent = nullptr) : FolhaCaixaJanela(false, QStringLiteral("Cax32"), parent) {}
};

// The sheet of a period, each side in date order.
class Cax33 : public FolhaCaixaJanela {
  Q_OBJECT
 public:
  explicit Cax33(QWidget* parent = nullptr) : FolhaCaixaJanela(true, QStringLiteral("Cax33"), parent) {}
};

}  // namespace caixa
