#pragma once
// TRC33, "Extracto de Conta de Terceiros": the statement of current account of one entity
// over a period, picked from the active entities, with its running balance, and its
// print. The window reads files only.
#include <QWidget>

#include <memory>

#include "janelas/janelatrabalho.h"

class Imagem;
class QLabel;
class Txt;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace terceiros {

class LinhasExtractoEntidade;

class TRC33 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit TRC33(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;
  QLabel* Label1 = nullptr;        // "Entidade..: " and the name
  QLabel* Label2 = nullptr;        // the period
  ctl::Nimbreluro* LB3 = nullptr;
  plat::Grelha* Grid2 = nullptr;   // the statement
  ctl::Nimbreluro* LB4 = nullptr;  // button bar
  ctl::Botao* Botao4 = nullptr;    // "Imprimir"
  ctl::Botao* Botao3 = nullptr;    // "Nova Consulta"
  ctl::Botao* Botao2 = nullptr;    // "Voltar"
  ctl::Nimbreluro* FR1 = nullptr;  // entity picker
  QLabel* Label7 = nullptr;
  plat::Grelha* Grid1 = nullptr;   // the active entities
  ctl::Botao* Botao13 = nullptr;   // "Cancelar"
  ctl::Botao* Botao12 = nullptr;   // "Confirmar"
  ctl::Nimbreluro* Fr2 = nullptr;  // period
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QLabel* Label3 = nullptr;
  Txt* Txt1 = nullptr;             // from
  QLabel* Label4 = nullptr;
  Txt* Txt2 = nullptr;             // to
  ctl::Botao* Botao5 = nullptr;    // "Cancelar"
  ctl::Botao* Botao1 = nullptr;    // "Consultar"
  ctl::Nimbreluro* Fr3 = nullptr;  // print panel
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  Imagem* Picture1 = nullptr;      // the print's progress
  ctl::Botao* Botao8 = nullptr;    // "Cancelar"
  ctl::Botao* Botao6 = nullptr;    // "Ver Antes"
  ctl::Botao* Botao7 = nullptr;    // "Imprimir"
  plat::RotuloOculto* Label5 = nullptr;  // "0" preview, any other number the printer

  // ---- handlers ----
  void EscolherEntidade();  // Grid1 DblClick / Enter, Botao12
  void Grid1_Click();
  void Grid1_KeyPress(qint16& k);
  void Botao1_Click();  // the statement
  void Botao2_Click();
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao13_Click();
  void Label5_Click();  // the print

  double entidadeEscolhida() const { return entidade_; }
  // How often a query lets events in; a test sets 0 so it does at every step, however fast.
  void setYieldIntervalForTests(int ms) { intervaloCeder_ = ms; }

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void esconderPainel(QWidget* painel);
  void activarBotoes(bool sim);
  void consultar();
  void limparExtracto();
  void imprimir();

  // The statement's rows beside Grid2: a grid row's RowData is its place in them + 1.
  std::shared_ptr<const LinhasExtractoEntidade> extracto_;
  double entidade_ = 0;
  double ultimaTecla_ = 0, ultimaLinha_ = 0;  // the entity list's type-ahead
  int intervaloCeder_ = 50;
};

// Opens the statement window, or brings the open one to the front.
TRC33* AbrirTRC33();

}  // namespace terceiros
