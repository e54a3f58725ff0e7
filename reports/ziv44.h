#pragma once
// The summarised account report: the balance of cash and banks before a period, the
// period's revenue, expenses and result, the balance at its end and the check that they agree.
#include <QLabel>
#include <QWidget>

#include <functional>

#include "reports/janelarelatorio.h"
#include "reports/relatorioresumido.h"

namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace relatorios {

// A label that also keeps a tag: the title label carries the period's kind there.
class RotuloComTag : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

 private:
  QString tag_;
};

class Ziv44 : public relatorios::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit Ziv44(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  plat::Imagem* Image1 = nullptr;  // background
  plat::Imagem* Image2 = nullptr;
  ctl::Nimbreluro* LB1 = nullptr;  // window title
  ctl::Nimbreluro* LB2 = nullptr;  // the statement
  RotuloComTag* Label11 = nullptr;  // period title; tag the kind, tool-tip the unit word
  QLabel* Label1 = nullptr;
  QLabel* SDAnt = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* SDCax = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* SDBnk = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Resultado = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Receita = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Despesa = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* SDSegue = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* SDCaxS = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* SDBnkS = nullptr;
  QLabel* Label15 = nullptr;  // the difference found by the check
  ctl::Nimbreluro* LB3 = nullptr;  // buttons
  ctl::BtImg* Botao7 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao1 = nullptr;  // "   Nova   Consulta"
  ctl::BtImg* Voltar = nullptr;
  plat::RotuloOculto* Label13 = nullptr;  // print switch: "1" prints, "0" previews
  ctl::Nimbreluro* FR1 = nullptr;  // period panel
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QLabel* Label10 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  QLabel* Label14 = nullptr;
  ctl::Txt* Txt2 = nullptr;
  ctl::BtImg* Botao2 = nullptr;  // "Consultar"
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  plat::Imagem* Picture1 = nullptr;  // progress
  QLabel* Label12 = nullptr;
  ctl::Nimbreluro* Fr2 = nullptr;  // print panel
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  ctl::BtImg* Botao4 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao5 = nullptr;  // "Ver Antes"
  ctl::BtImg* Botao6 = nullptr;  // "Cancelar"

  // What the page reads from the window, as it shows it now.
  relatorios::PaginaRelatorioResumido pagina() const;
  // The page's print; tests put their own in its place.
  std::function<bool(const relatorios::PaginaRelatorioResumido&, double modo)> imprimirPagina =
      relatorios::ImprimirRelatorioResumido;

  // ---- handlers ----
  void Botao1_Click();  // reopen the period panel
  void Botao2_Click();  // the computation
  void Botao3_Click();  // close the period panel
  void Botao4_Click();  // print
  void Botao5_Click();  // preview
  void Botao6_Click();  // close the print panel
  void Botao7_Click();  // open the print panel
  void Voltar_Click();
  void Label13_Click();

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void sair() override { Voltar_Click(); }  // a close that waited goes as "Voltar" goes
  void consultar();
  void etapa(const QString& texto);
  void progresso(double feito, double total);

  // The last computation's amounts, in the page's order (SDAnt, SDCax, SDBnk, Resultado,
  // Receita, Despesa, SDSegue, SDCaxS, SDBnkS): the print takes these, not the labels.
  std::array<double, 9> valores_{};
};

}  // namespace relatorios
