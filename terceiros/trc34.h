#pragma once
// TRC34, "Documentos por Receber de Terceiros", and TRC35, "Documentos por Pagar a
// Terceiros": one window set by its side. The user picks an entity with a balance, a
// period, and sees the documents still open that make up the balance, with their age and
// days overdue; prints them inside a request for payment or a payment letter. The window
// reads files only (and the letter settings it saves through its panel).
#include <QWidget>

#include <memory>
#include <vector>

#include "janelas/janelatrabalho.h"
#include "terceiros/documentospendentes.h"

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

class PainelCarta;

class TRC34 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  // The window's load.
  explicit TRC34(QWidget* parent = nullptr) : TRC34(LadoPendentes::Receber, parent) {}
  explicit TRC34(LadoPendentes lado, QWidget* parent = nullptr);

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;
  QLabel* Label1 = nullptr;        // "Entidade..: " and the name
  QLabel* Label2 = nullptr;        // the period
  ctl::Nimbreluro* LB3 = nullptr;
  plat::Grelha* Grid2 = nullptr;   // the documents
  ctl::Nimbreluro* LB4 = nullptr;  // button bar
  ctl::Botao* Botao4 = nullptr;    // "Imprimir"
  ctl::Botao* Botao3 = nullptr;    // "Nova Consulta"
  ctl::Botao* Botao2 = nullptr;    // "Voltar"
  ctl::Nimbreluro* FR1 = nullptr;  // entity picker
  QLabel* Label7 = nullptr;
  plat::Grelha* Grid1 = nullptr;   // the entities with a balance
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
  ctl::Botao* Botao9 = nullptr;    // the letter settings
  plat::RotuloOculto* Label5 = nullptr;  // "0" preview, any other number the printer
  PainelCarta* painel = nullptr;         // FR4

  // ---- handlers ----
  void EscolherEntidade();  // Grid1 DblClick / Enter, Botao12
  void Grid1_Click();
  void Grid1_KeyPress(qint16& k);
  void Botao1_Click();  // the consult
  void Botao2_Click();
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao9_Click();
  void Botao13_Click();
  void Label5_Click();  // the print

  LadoPendentes lado() const { return lado_; }
  double entidadeEscolhida() const { return entidade_; }
  double saldoEscolhido() const { return saldo_; }

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void esconderPainel(QWidget* painel);
  void activarBotoes(bool sim);
  void consultar();
  void imprimir();

  LadoPendentes lado_;
  double entidade_ = 0, saldo_ = 0;
  std::shared_ptr<const LinhasEntidadesPendentes> entidades_;  // the entity list's; a row's RowData is its place + 1
  std::vector<ValoresPendente> valores_;  // the documents' amounts; Grid2's RowData likewise
  double ultimaTecla_ = 0, ultimaLinha_ = 0;  // the entity list's type-ahead
};

// "Documentos por Pagar a Terceiros".
class TRC35 : public TRC34 {
  Q_OBJECT

 public:
  explicit TRC35(QWidget* parent = nullptr) : TRC34(LadoPendentes::Pagar, parent) {}
};

// Open the window, or bring the open one to the front.
TRC34* AbrirTRC34();
TRC35* AbrirTRC35();

}  // namespace terceiros
