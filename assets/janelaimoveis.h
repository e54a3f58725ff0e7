#pragma once
// What the asset windows share: the main window's picture and icon the assets window
// takes as it loads, and the frame of the three asset lists (assets in use, written off,
// acquired between dates): title, grid with its sort by a heading and its running sum,
// type-ahead, button bar, consult and print panels, the resize rule and the print run.
#include <QDate>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "assets/ficheiros/imoveis.h"
#include "janelas/janelatrabalho.h"
#include "platform/linhassobpedido.h"

class QComboBox;
class QRadioButton;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace imobilizado {

enum class ListagemImoveis;

struct ServicosJanelasImoveis {
  std::function<QImage()> fundo;  // the main window's background picture (Image2)
  std::function<QIcon()> icone;   // the main window's icon
  // "Impressão de Etiquetas": the asset labels' window, when the labels are built.
  std::function<void()> etiquetas;
};
// Set once by the program when it wires its menus; tests may set parts of it.
ServicosJanelasImoveis& ServicosImoveis();

// ---- the grid of the assets in use and of the written-off assets ----------------------------

inline constexpr int kColunasImoveis = 12;
// "Cód.|>Quant.|<Descrição do Imóvel|..." and its widths.
extern const char* const kFormatoGrelhaImoveis;
extern const int kLargurasGrelhaImoveis[kColunasImoveis];

// Fills `linha` with the twelve cells of an asset: number, quantity, description, unit
// price, date, life, value, current value, running sum (soma grows by the current value),
// age, accumulated depreciation and the date's day serial, depreciated at `hoje`. Returns
// the amounts those cells show, for the sums.
SomasImovel LinhaImovel(plat::LinhaGrelha& linha, const RegImovel& r, const QDate& hoje, double& soma);
// The amounts the cells of an asset show: its value, and its depreciation's accumulated
// amount and current value.
SomasImovel SomasMostradas(const RegImovel& r, const Amortizacao& a);

// Writes the cells of an asset as a list's grid shows them, as LinhaImovel does.
using EscritaLinhaImovel = SomasImovel (*)(plat::LinhaGrelha& linha, const RegImovel& r, const QDate& hoje,
                                           double& soma);

// The assets a consult lists, kept as values: Linha writes row i's cells with `escrever`,
// the running sum from the rows before it.
class LinhasImoveis : public plat::LinhasSobPedido<LinhasImoveis, kColunasImoveis> {
 public:
  LinhasImoveis(EscritaLinhaImovel escrever, const QDate& hoje) : escrever_(escrever), hoje_(hoje) {}
  // Appends an asset; the running sum grows by its current value.
  void juntar(const RegImovel& r);
  size_t size() const { return regs_.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
  // The amounts row i's cells show; none past the rows.
  const SomasImovel& valores(size_t i) const;
  // The asset of row i; nullptr past the rows.
  const RegImovel* imovel(size_t i) const { return i < regs_.size() ? &regs_[i].imovel : nullptr; }

 private:
  struct Registo {
    RegImovel imovel;
    double somaAntes = 0;  // the running sum of the rows before
    SomasImovel valores;
  };
  EscritaLinhaImovel escrever_;
  QDate hoje_;
  double soma_ = 0;
  std::vector<Registo> regs_;
};
// A stored date as the grids show it ("dd-mm-yyyy"); a text that is no date as it is.
QString TextoDataImovel(const QString& data);
// Fills both location lists with the entries, the first shown in a and the last in b.
void EncherListasLocais(QComboBox* a, QComboBox* b, const QStringList& entradas);
// The lower bound of a consult: 0 when the list shows its first entry (assets without a
// location come in), else the entry's number.
qint32 LocalInferior(const QComboBox* lista);

// The simple listing's title: `titulo`, or `prefixo` and the location's name when both
// lists show the same entry.
QString TituloPorLocal(const QString& titulo, const QString& prefixo, const QString& local1, const QString& local2);

// ---- the list windows' frame ---------------------------------------------------------------

struct DesenhoListaImoveis {
  const char* nome;        // the window's name
  const char* titulo;      // LB1
  quint32 fundo;           // the window's background (OLE colour)
  const char* formato;     // the grid's format string
  std::vector<int> larguras;
  int colunaData;          // the heading that sorts by...
  int colunaSerial;        // ...this hidden column, as numbers
  int colunaSoma;          // SomaImb's running sum of the current values
  QRect grelha;            // Grid1 in LB2 (twips)
  QSize fr1;               // the consult panel
  QPoint botao9, botao10;  // its "Cancelar" and "Consultar" (1455 x 615)
  QSize fprint;            // the print panel
  bool opcoes;             // "Listagem Completa" / "Listagem Simples" offered
};

class JanelaListaImoveis : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  // The window's load: controls, grid heading, the consult panel in front.
  JanelaListaImoveis(const DesenhoListaImoveis& desenho, QWidget* parent);

  static constexpr int kLargura = 9600, kAltura = 7200;

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;
  ctl::Nimbreluro* LB2 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB3 = nullptr;
  ctl::Botao* Botao2 = nullptr;   // "Imprimir"
  ctl::Botao* Botao11 = nullptr;  // "Nova Consulta"
  ctl::Botao* Botao1 = nullptr;   // "Voltar"
  ctl::Nimbreluro* FR1 = nullptr; // the consult panel; each window fills it
  ctl::Botao* Botao9 = nullptr;   // "Cancelar"
  ctl::Botao* Botao10 = nullptr;  // "Consultar"
  ctl::Nimbreluro* Fprint = nullptr;
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // "Imprimir Relação de Imóveis"
  QRadioButton* Option1 = nullptr;  // "Listagem Completa"; nullptr without options
  QRadioButton* Option2 = nullptr;  // "Listagem Simples"
  ctl::Botao* Botao4 = nullptr;   // "Ver Antes"
  ctl::Botao* Botao3 = nullptr;   // "Imprimir"
  ctl::Botao* Botao5 = nullptr;   // "Cancelar"
  plat::RotuloOculto* Label1 = nullptr;  // the (complete) listing: "0" preview, else the printer
  plat::RotuloOculto* Label7 = nullptr;  // the simple listing; nullptr without options

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao9_Click();
  void Botao10_Click();
  void Botao11_Click();
  void Label1_Click();
  void Label7_Click();
  void Grid1_MouseDown(int botao);
  void Grid1_KeyPress(qint16& tecla);
  // The running sum again, over the rows in their present order.
  void SomaImb();

 protected:
  // The consult of Botao10, under the hourglass and the busy guard.
  virtual void consultar() = 0;
  // The listing a print label starts, and its title.
  virtual ListagemImoveis listagem(bool completa) const = 0;
  virtual QString tituloListagem(bool completa) const = 0;

  // The grid's rows from row 1 on, one for each asset, kept beside the grid: the running
  // sum and the listings add the amounts their cells show.
  void mostrarLinhas(LinhasImoveis linhas);
  // The asset grid row `linha` shows (by its RowData), or nullptr.
  const RegImovel* imovelDaLinha(int linha) const;
  void dispor() override;

  const DesenhoListaImoveis& desenho_;
  double ultimaTecla_ = 0;
  double ultimaLinha_ = 0;

 private:
  void imprimir(plat::RotuloOculto* rotulo, bool completa);
  const SomasImovel& valoresDaLinha(int linha) const;
  // The rows shown; each grid row's RowData is its place here + 1.
  std::shared_ptr<const LinhasImoveis> linhas_;
  // Beside each of them, the running sum SomaImb last wrote in its cell; none while the
  // cell shows the consult's own.
  std::vector<std::optional<double>> somas_;
};

}  // namespace imobilizado
