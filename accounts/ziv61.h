#pragma once
// ZIV61, "Anular um Registo no Diário de Receitas e Despesas": the user enters a register
// number, sees the movement and annuls it (anulacao.h does the writing).
#include <QWidget>

#include <vector>

#include "accounts/ficheiros/anulacao.h"

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace contas {

class ZIV61 : public QWidget {
  Q_OBJECT

 public:
  explicit ZIV61(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  ctl::Nimbreluro* Titulo = nullptr;
  ctl::Txt* NReg = nullptr;
  ctl::Nimbreluro* Data = nullptr;
  ctl::Nimbreluro* Nconta = nullptr;
  ctl::Nimbreluro* Doc = nullptr;
  ctl::Nimbreluro* Ndoc = nullptr;
  ctl::Nimbreluro* Deb = nullptr;
  ctl::Nimbreluro* Cre = nullptr;
  ctl::Nimbreluro* Hist = nullptr;
  ctl::Botao* Botao2 = nullptr;  // "Anular Registo"
  ctl::Botao* Botao1 = nullptr;  // "Voltar"
  plat::Grelha* Grid1 = nullptr;  // hidden: the active accounts by code
  plat::Grelha* Grid2 = nullptr;  // hidden: the accounts to correct
  plat::RotuloOculto* Label11 = nullptr;  // NReg's text when the movement was loaded; "0" none

  // ---- procedures and handlers ----
  void LimparQd();
  void CarregaContas();
  void NReg_KeyPress(qint16& keyAscii);
  void Botao2_Click();
  void Botao1_Click();

 private:
  void criarControlos();
  std::vector<ContaActiva> contas_;
  qint32 numero_ = 0;
};

}  // namespace contas
