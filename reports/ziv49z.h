#pragma once
// The balance-variation windows: by month of a year (Ziv49Z) and over the last twelve years
// (Ziv49ZB), one design told apart by their differences.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

#include "janelas/janelatrabalho.h"
#include "reports/listagemvariacaoperiodos.h"
#include "reports/variacao.h"

class BtImg;
class Imagem;
class QComboBox;
class QLabel;
class Txt;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

class JanelaVariacao : public janelas::JanelaTrabalho {
  Q_OBJECT
 public:
  explicit JanelaVariacao(balanco::TipoVariacao tipo, QWidget* parent = nullptr);
  balanco::TipoVariacao tipo() const { return tipo_; }

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // grid frame
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Lb3 = nullptr;  // command bar
  BtImg* Botao9 = nullptr;         // opens the chart panel
  BtImg* Botao4 = nullptr;         // opens the table panel
  BtImg* Botao1 = nullptr;         // opens the consult panel
  BtImg* Botao2 = nullptr;         // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // consult panel
  ctl::Nimbreluro* LB12 = nullptr;    // its title and status line
  QLabel* Label30 = nullptr;
  Txt* Txt1 = nullptr;
  Imagem* Picture1 = nullptr;  // progress of the computation
  BtImg* Botao5 = nullptr;     // "Cancelar"
  BtImg* Botao3 = nullptr;     // "Consultar"
  ctl::Nimbreluro* Fr2 = nullptr;  // table panel
  ctl::Nimbreluro* Nimbreluro4 = nullptr;
  Imagem* Picture2 = nullptr;
  BtImg* Botao8 = nullptr;  // "Ver Antes"
  BtImg* Botao6 = nullptr;  // "Imprimir"
  BtImg* Botao7 = nullptr;  // "Cancelar"
  plat::RotuloOculto* Label19 = nullptr;  // table: "0" previews, any other number prints
  ctl::Nimbreluro* Fr5 = nullptr;         // chart panel
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QComboBox* Combo1 = nullptr;  // the lines charted
  Imagem* Picture3 = nullptr;
  BtImg* Botao12 = nullptr;  // "Ver Antes"
  BtImg* Botao10 = nullptr;  // "Imprimir"
  BtImg* Botao11 = nullptr;  // "Cancelar"
  plat::RotuloOculto* Label1 = nullptr;  // chart: "0" previews, any other number prints

  // The computation; tests put their own in its place.
  std::function<balanco::Variacao(balanco::TipoVariacao, const QString& data, const balanco::ProgressoBalanco&)>
      calcular = [](balanco::TipoVariacao t, const QString& data, const balanco::ProgressoBalanco& p) {
        return balanco::CalcularVariacao(t, data, p);
      };
  // The prints (true when printed); tests put their own in their place.
  std::function<bool(const relatorios::DadosVariacao&, balanco::TipoVariacao, int conta, double modo,
                     const relatorios::ProgressoPeriodosFn&)>
      listarGrafico = [](const relatorios::DadosVariacao& d, balanco::TipoVariacao t, int conta, double modo,
                         const relatorios::ProgressoPeriodosFn& p) {
        return relatorios::ListarGraficoVariacaoPeriodos(d, t, conta, modo, p);
      };
  std::function<bool(const relatorios::DadosVariacao&, balanco::TipoVariacao, double modo,
                     const relatorios::ProgressoPeriodosFn&)>
      listarTabela = [](const relatorios::DadosVariacao& d, balanco::TipoVariacao t, double modo,
                        const relatorios::ProgressoPeriodosFn& p) {
        return relatorios::ListarTabelaVariacaoPeriodos(d, t, modo, p);
      };

  // What the prints read from the window, as it stands.
  relatorios::DadosVariacao dadosListagem() const;

  // ---- handlers ----
  void Botao1_Click();  // consult panel
  void Botao2_Click();  // "Voltar"
  void Botao3_Click();  // the computation
  void Botao4_Click();  // table panel
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao9_Click();  // chart panel
  void Botao10_Click();
  void Botao11_Click();
  void Botao12_Click();
  void Label1_Click();   // the chart print
  void Label19_Click();  // the table print

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor() override;
  void sair() override;

  balanco::TipoVariacao tipo_;
  QPixmap rascunho_;
  relatorios::DadosVariacao dados_;  // the grid's rows with their amounts, for the prints
};

class Ziv49Z : public JanelaVariacao {
  Q_OBJECT
 public:
  explicit Ziv49Z(QWidget* parent = nullptr) : JanelaVariacao(balanco::TipoVariacao::Meses, parent) {}
};

class Ziv49ZB : public JanelaVariacao {
  Q_OBJECT
 public:
  explicit Ziv49ZB(QWidget* parent = nullptr) : JanelaVariacao(balanco::TipoVariacao::Anos, parent) {}
};
