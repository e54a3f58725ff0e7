#pragma once
// The window of one entity's account over a period: the entity picked from a list (a click
// on a column title sorts it, a letter finds the next name, Enter or a double click
// chooses), the period asked, the entity's rows in a grid under its name and the period,
// and their print with its progress. The statement (TRC33) and the documents due
// (TRC34/TRC35) are made of it; what they list, read and print is theirs.
#include <QString>

#include <functional>
#include <vector>

#include "janelas/crescimento.h"
#include "janelas/janelatrabalho.h"
#include "printing/envio.h"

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

// What the windows made of it show differently.
struct DesenhoJanelaEntidade {
  QString nome, titulo;
  QString pedido;           // over the entity list (Label7)
  QString tituloPeriodo;    // of the period panel (Nimbreluro1)
  QString tituloImpressao;  // of the print panel (Nimbreluro3)
  QString definicoes;       // the print panel's settings button (Botao9); none when empty
  int topoBarra = 840;      // the print's progress bar in its panel
  QString formatoEntidades;            // Grid1
  std::vector<int> largurasEntidades;
  QString formatoLinhas;               // Grid2
  std::vector<int> largurasLinhas;
  QString (*inicioPeriodo)(const QString& hoje) = nullptr;  // the period's first day offered
  bool exigeEntidade = false;  // a query before an entity is chosen does nothing
};

class JanelaEntidade : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;
  QLabel* Label1 = nullptr;        // "Entidade..: " and the name
  QLabel* Label2 = nullptr;        // the period
  ctl::Nimbreluro* LB3 = nullptr;
  plat::Grelha* Grid2 = nullptr;   // the entity's rows
  ctl::Nimbreluro* LB4 = nullptr;  // button bar
  ctl::Botao* Botao4 = nullptr;    // "Imprimir"
  ctl::Botao* Botao3 = nullptr;    // "Nova Consulta"
  ctl::Botao* Botao2 = nullptr;    // "Voltar"
  ctl::Nimbreluro* FR1 = nullptr;  // entity picker
  QLabel* Label7 = nullptr;
  plat::Grelha* Grid1 = nullptr;   // the entities to pick from
  ctl::Botao* Botao13 = nullptr;   // "Cancelar"
  ctl::Botao* Botao12 = nullptr;   // "Confirmar"
  ctl::Nimbreluro* Fr2 = nullptr;  // period
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QLabel* Label3 = nullptr;
  ctl::Txt* Txt1 = nullptr;        // from
  QLabel* Label4 = nullptr;
  ctl::Txt* Txt2 = nullptr;        // to
  ctl::Botao* Botao5 = nullptr;    // "Cancelar"
  ctl::Botao* Botao1 = nullptr;    // "Consultar"
  ctl::Nimbreluro* Fr3 = nullptr;  // print panel
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  ctl::Botao* Botao9 = nullptr;    // the print's settings, where the window has them
  plat::Imagem* Picture1 = nullptr;  // the print's progress
  ctl::Botao* Botao8 = nullptr;    // "Cancelar"
  ctl::Botao* Botao6 = nullptr;    // "Ver Antes"
  ctl::Botao* Botao7 = nullptr;    // "Imprimir"
  plat::RotuloOculto* Label5 = nullptr;  // "0" preview, any other number the printer

  // ---- handlers ----
  void EscolherEntidade();  // Grid1 DblClick / Enter, Botao12
  void Grid1_Click();
  void Grid1_KeyPress(qint16& k);
  void Botao1_Click();  // the query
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

 protected:
  // Builds the controls; the window's constructor then adds its own and calls carregar().
  JanelaEntidade(DesenhoJanelaEntidade desenho, QWidget* parent);

  // The load: the grids' columns, the entity list, the period up to today, the picker shown.
  void carregar();

  // Fills Grid1 with the entities to pick from; returns a read error to tell, or nothing.
  virtual QString encherEntidades() = 0;
  // Once at the load, before the picker shows: what else the window reads.
  virtual void aoCarregar() {}
  // Grid1's row r (one of its rows) names the chosen entity.
  virtual void escolherLinha(int r) = 0;
  // Fills Grid2 with the chosen entity's rows over the period; returns a read error to
  // tell, or nothing.
  virtual QString consultarPeriodo(const QString& desde, const QString& ate) = 0;
  // Empties Grid2 and what the window keeps beside its rows.
  virtual void limparLinhas() = 0;
  // The print of Grid2's rows as they stand now, to be written with its progress.
  using EscritaImpressao = std::function<impressao::ResultadoListagem(const impressao::ProgressoListagemFn& progresso)>;
  virtual EscritaImpressao impressao() = 0;

  void dispor() override;
  void depoisDeMostrar() override;

  double entidade_ = 0;

 private:
  void criarControlos();
  void activarBotoes(bool sim);
  void consultar();
  void imprimir();

  DesenhoJanelaEntidade desenho_;
  janelas::Crescimento crescimento_;
  double ultimaTecla_ = 0, ultimaLinha_ = 0;  // the entity list's type-ahead
};

}  // namespace terceiros
