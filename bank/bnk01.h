#pragma once
// BNK01, "Ficha de Conta Bancária": the association's bank accounts. The list of active
// accounts, the record of the chosen one beside its balances, a new account, changing and
// saving an account, its cards and cheque-book range, the NIB checked and completed from
// the bank directory, the statement and the help page.
#include <QWidget>

#include <array>
#include <vector>

#include "bank/ficheiros/contasbancarias.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
class QLabel;
namespace ctl {
class Botao;
class BtImg;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace banco {

class BNK01 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit BNK01(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  plat::Imagem* Image1(int i) const;  // 0 top strip, 1 backdrop below it
  ctl::Nimbreluro* INFO = nullptr;  // title
  ctl::BtImg* BtImg5 = nullptr;     // "Ajuda"
  ctl::Nimbreluro* FR1 = nullptr;   // record panel
  ctl::Txt *Txt1 = nullptr, *Txt3 = nullptr, *Txt4 = nullptr, *Txt5 = nullptr, *Txt6 = nullptr, *Txt7 = nullptr,
      *Txt8 = nullptr, *Txt9 = nullptr, *Txt10 = nullptr, *Txt11 = nullptr, *Txt12 = nullptr;
  ctl::Txt *Txt2 = nullptr, *Txt13 = nullptr, *Txt14 = nullptr, *Txt15 = nullptr;  // NIB parts
  ctl::Txt *Txt18 = nullptr, *Txt19 = nullptr;                                 // IBAN, BIC
  QComboBox* Combo1 = nullptr;  // account type
  QLabel* Label2 = nullptr;     // the NIB notice
  ctl::BtImg* BtImg3 = nullptr;  // "Cancelar" of the record panel
  ctl::Botao* Botao5 = nullptr; // "Gravar"
  ctl::Nimbreluro* La5 = nullptr;  // balances
  ctl::Nimbreluro *DebG = nullptr, *CreG = nullptr, *SalG = nullptr, *DebA = nullptr, *CreA = nullptr,
                  *SalA = nullptr, *DebM = nullptr, *CreM = nullptr, *SalM = nullptr, *SalT = nullptr,
                  *SaldoDis = nullptr;
  ctl::Nimbreluro* LA3 = nullptr;  // button column
  ctl::Botao *Botao2 = nullptr, *Botao3 = nullptr, *Botao6 = nullptr, *Botao4 = nullptr, *Botao8 = nullptr,
             *Botao1 = nullptr;
  ctl::BtImg* BtImg4 = nullptr;  // "Extracto de Conta"
  ctl::Nimbreluro* Frame1 = nullptr;  // account list
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  ctl::Nimbreluro* La6 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::BtImg* BtImg2 = nullptr;  // "Cancelar" of the list
  ctl::BtImg* Btimg1 = nullptr;  // "Confirmar"
  ctl::Nimbreluro* Frame2 = nullptr;  // cards
  ctl::Txt* CardNumber(int i) const;
  ctl::Txt* CardDate(int i) const;
  ctl::Txt* CardPhone(int i) const;
  ctl::Txt* CardObs(int i) const;
  ctl::Botao *Botao11 = nullptr, *Botao10 = nullptr;  // "Gravar", "Voltar"
  ctl::Nimbreluro* Frame4 = nullptr;  // cheque book
  ctl::Txt *Txt16 = nullptr, *Txt17 = nullptr;
  ctl::Nimbreluro* Ncheque = nullptr;
  ctl::Botao *Botao12 = nullptr, *Botao13 = nullptr;  // "Gravar", "Voltar"
  plat::RotuloOculto* Abre = nullptr;  // "1" starts a new account

  // The CodInt of the account in the record panel; 0 none or a new one.
  double contaActual() const { return conta_; }
  // Entering or changing: the record panel stands open over the window.
  bool aEditar() const;

  // ---- handlers ----
  void Grid1_Click();  // choose the account of the selected row
  void Grid1_DblClick();
  void Grid1_KeyPress(qint16& tecla);
  void Grid1_MouseDown(int botao);
  void Btimg1_Click();
  void BtImg2_Click();
  void Botao6_Click();  // new account
  void Botao4_Click();  // change
  void Botao5_Click();  // save
  void BtImg3_Click();  // leave entering or changing
  void Botao8_Click();  // reload the list
  void Botao2_Click();  // cards
  void Botao11_Click();
  void Botao10_Click();
  void Botao3_Click();  // cheque book
  void Botao12_Click();
  void Botao13_Click();
  void BtImg4_Click();  // statement
  void BtImg5_Click();  // help
  void Botao1_Click();
  void Txt1_KeyPress(qint16& tecla);  // find by number
  void Txt3_KeyPress(qint16& tecla);  // find by holder
  void Txt2_KeyPress(qint16& tecla);
  void Txt13_KeyPress(qint16& tecla);
  void Txt14_KeyPress(qint16& tecla);
  void Txt15_KeyPress(qint16& tecla);
  void Txt2_LostFocus();
  void Txt13_LostFocus();
  void Txt14_LostFocus();
  void Txt15_LostFocus();
  void Txt16_LostFocus();  // recount (Txt17 likewise)
  void Botao_KeyDown(ctl::Botao* botao, qint16 tecla);

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void criarRegisto();
  void criarSaldos();
  void criarLista();
  void criarCartoes();
  void criarLivroCheques();
  void dispor() override;
  void preencherLista();
  void ordenar(int coluna);
  void acoplarLista();
  void abrirListaGrande();
  void escolherConta();
  void escolherEAcoplar();
  void mostrarConta(const RegContaBancaria& c);
  void mostrarSaldos(qint16 codInt);
  void abrirPainelRegisto();
  void fecharPainelRegisto();
  void coresEdicao(bool novo);
  void coresVisualizacao();
  void titulo(const QString& texto);
  RegContaBancaria contaDoPainel() const;
  void acrescentarLinha(const RegContaBancaria& c);
  void mostrarAvisoNIB(bool correcto);
  void avancarEnter(QWidget* origem);

  std::array<plat::Imagem*, 2> image1_{};
  std::array<ctl::Txt*, kCartoesPorConta> cardNumber_{}, cardDate_{}, cardPhone_{}, cardObs_{};
  std::vector<ctl::Txt*> cadeiaEnter_;
  std::vector<TipoConta> tipos_;
  double conta_ = 0;
  qint16 tipoGuardado_ = 0;  // the loaded account's stored type, kept when no entry matches it
  double ultimaTecla_ = 0, ultimaLinha_ = 0;
  bool listaGrande_ = false;
};

}  // namespace banco
