#pragma once
// Trc36, Trc37 and Trc38: the trial balance of the entities at a date (all, the clients,
// the suppliers), one design set by the table of the three, with its print.
#include <QWidget>

#include "janelas/crescimento.h"
#include "janelas/janelatrabalho.h"
#include "terceiros/ficheiros/balanceteentidades.h"

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace terceiros {

// What differs between the three windows.
struct VarianteBalancete {
  const char* nome;     // the window's name
  TipoBalancete tipo;   // the entities listed
  const char* titulo;   // caption of LB1
  const char* listagem; // title of the print, followed by the date
};
const VarianteBalancete& VarianteDe(TipoBalancete tipo);

class Trc36 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Trc36(TipoBalancete tipo = TipoBalancete::Todas, QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;
  plat::Grelha* Grid1 = nullptr;   // the balance
  ctl::Nimbreluro* LB3 = nullptr;  // button bar
  ctl::Botao* Botao5 = nullptr;    // "Imprimir"
  ctl::Botao* Botao4 = nullptr;    // "Nova Consulta"
  ctl::Botao* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Fr1 = nullptr;  // the date
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QLabel* Label1 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  plat::Imagem* Picture1 = nullptr;  // progress of the computation
  ctl::Botao* Botao3 = nullptr;    // "Cancelar"
  ctl::Botao* Botao2 = nullptr;    // "Consultar"
  ctl::Nimbreluro* Fr2 = nullptr;  // print panel
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  ctl::Botao* Botao7 = nullptr;    // "Cancelar"
  ctl::Botao* Botao6 = nullptr;    // "Ver Antes"
  ctl::Botao* Botao8 = nullptr;    // "Imprimir"
  plat::RotuloOculto* Label2 = nullptr;  // "0" preview, any other number the printer

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();  // the computation
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label2_Click();  // the print

  TipoBalancete tipo() const { return variante_.tipo; }

 private:
  void criarControlos();
  void abrirComTodasAsColunas();
  void carregar();
  void dispor() override;
  void activarBotoes(bool sim);
  void consultar();
  void imprimir();

  const VarianteBalancete& variante_;
  janelas::Crescimento crescimento_;
  // The last computation's rows, which the grid shows; the print takes them from here.
  std::shared_ptr<const LinhasBalanceteEntidades> linhas_;
};

// Open the window, or bring the open one to the front.
Trc36* AbrirTrc36();
Trc36* AbrirTrc37();
Trc36* AbrirTrc38();

}  // namespace terceiros
