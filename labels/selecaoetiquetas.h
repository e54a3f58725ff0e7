#pragma once
// The selection window of the label prints: every listed record of a data file in the
// upper grid, the chosen ones in the lower grid (moved by double click, Enter, a typed
// code), sorted by the boxes of the print panel and printed one designed card each into
// the preview or onto the printer. One class, four windows: the entity labels (`Trc39`),
// the A4 address sheets (`Trc392`), the envelopes (`Trc391`) and the asset labels (`IMB32`),
// each a table of settings.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "designers/etqdesigner.h"
#include "janelas/janelatrabalho.h"
#include "labels/impressaoetiquetas.h"

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
namespace ctl {
class Botao;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class LinhaGrelha;
class RotuloOculto;
}  // namespace plat

namespace etiquetas {

// An envelope size: the option's caption and its design file.
struct Envelope {
  QString legenda;
  QString ficheiro;
};

// What a listed record's row stands for, kept with the row wherever a sort or a move takes it.
struct ChaveSelecao {
  qint32 registo = 0;  // the record the print reads; 0 none
  QString codigo;      // what the grid's box takes as the row is entered
};

// What sets one selection window apart.
struct DefinicaoSelecao {
  QString nome;              // the window's name
  // Texts.
  QString titulo;            // `LB1`
  QString tituloImpressao;   // `Nimbreluro2`
  QString botaoDesenho;      // `Botao3`
  QString porSeleccionar;    // `Label2`
  QString seleccionados;     // `Label3`
  QString dicaCima;          // `Txt2`'s tool tip
  QString dicaBaixo;         // `Txt1`'s tool tip
  QString naoEncontrado;     // a code typed into `Txt2` that is not in `Grid1`
  QString naoEncontradoBaixo;  // one typed into `Txt1` that is not in `Grid2`
  QString semSeleccao;       // "Imprimir" or a run with nothing chosen
  QString semDesenho;        // a run without its design file
  // The binding (its data file and record length) and how one record becomes a row and its
  // key: false leaves it out.
  const desenho::LigacaoEtiqueta& (*ligacao)() = nullptr;
  std::function<bool(const char* registo, plat::LinhaGrelha& linha, ChaveSelecao& chave)> linha;
  // The grids.
  QString formato;
  std::vector<int> larguras;   // twips
  int colunaChave = 0;         // the record number; the last column
  int fimOrdemCarga = 0;       // after a load: key columns 1 to this, generic ascending
  bool ordenarAoRepor = false; // "Repôr Tabelas" sorts as the load does
  QStringList caixasOrdem;     // `ChBx1` captions, box k sorting from column k
  // The designer.
  desenho::AberturaEtiquetas abertura;  // its file is the design file (the chosen size's for envelopes)
  std::vector<Envelope> envelopes;  // empty: no size choice
  int envelopeInicial = 0;
};

const DefinicaoSelecao& DefinicaoTrc39();   // "Impressão de Etiquetas"
const DefinicaoSelecao& DefinicaoTrc392();  // "Impressão de Moradas em Folha A-4"
const DefinicaoSelecao& DefinicaoTrc391();  // "Impressão de Moradas - Envelopes"
const DefinicaoSelecao& DefinicaoIMB32();   // the assets' "Impressão de Etiquetas"

class SelecaoEtiquetas : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  static constexpr int kLargura = 9600, kAltura = 7200;

  // The window's load: the controls, both grids set up, the upper one filled and sorted.
  explicit SelecaoEtiquetas(const DefinicaoSelecao& d, QWidget* parent = nullptr);
  ~SelecaoEtiquetas() override;

  const DefinicaoSelecao& definicao() const { return def_; }

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // upper panel
  QLabel* Label2 = nullptr;
  QLabel* Label8 = nullptr;        // "Código"
  ctl::Txt* Txt2 = nullptr;        // code box of the upper grid
  ctl::Nimbreluro* LB4 = nullptr;
  plat::Grelha* Grid1 = nullptr;   // not chosen
  ctl::Nimbreluro* LB3 = nullptr;  // lower panel
  QLabel* Label3 = nullptr;
  QLabel* Label7 = nullptr;
  ctl::Txt* Txt1 = nullptr;        // code box of the lower grid
  ctl::Nimbreluro* LB5 = nullptr;
  plat::Grelha* Grid2 = nullptr;   // chosen, in print order
  ctl::Nimbreluro* Frame1 = nullptr;  // button column
  ctl::Botao* Botao14 = nullptr;   // "Repôr Tabelas"
  QFrame* Line2 = nullptr;         // nullptr on the envelopes' window
  QFrame* Line1 = nullptr;
  QGroupBox* Frame3 = nullptr;     // envelope sizes; nullptr elsewhere
  std::vector<QRadioButton*> Opt;
  ctl::Botao* Botao4 = nullptr;    // "Definições da Impressora"
  ctl::Botao* Botao3 = nullptr;    // the designer
  ctl::Botao* Botao2 = nullptr;    // "Imprimir": the print panel
  ctl::Botao* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Frame4 = nullptr;  // print panel
  ctl::Nimbreluro* Nimbreluro2 = nullptr;
  QFrame* Line7 = nullptr;
  QFrame* Line6 = nullptr;
  std::vector<ctl::ChBx*> ChBx1;   // sort boxes
  ctl::Botao* Botao10 = nullptr;   // "Ver Antes"
  ctl::Botao* Botao7 = nullptr;    // "Imprimir"
  ctl::Botao* Botao9 = nullptr;    // "Cancelar"
  plat::RotuloOculto* Label1 = nullptr;  // the run's mode: "0" preview, "1" printer
  ctl::Nimbreluro* Frame2 = nullptr;     // the run's progress
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  plat::Imagem* FLS = nullptr;
  plat::RotuloOculto* ANT = nullptr;   // type-ahead: the row reached
  plat::RotuloOculto* ANTK = nullptr;  // type-ahead: the last key

  // ---- handlers ----
  void Grid1_DblClick();
  void Grid2_DblClick();
  void Grid1_KeyPress(qint16& k);
  void Grid2_KeyPress(qint16& k);
  void Grid1_Click();
  void Grid2_Click();
  void Txt2_KeyPress(qint16& k);
  void Txt1_KeyPress(qint16& k);
  void Botao14_Click();  // "Repôr Tabelas"
  void Botao3_Click();   // the designer
  void Botao4_Click();   // printer setup
  void Botao2_Click();   // the print panel
  void ChBx1_Click(int k);
  void Botao10_Click();  // "Ver Antes"
  void Botao7_Click();   // "Imprimir"
  void Botao9_Click();   // "Cancelar"
  void Botao1_Click();   // "Voltar"
  void Label1_Click();   // the print run

  // What the designer button hands the designer now (the chosen size's file on envelopes).
  desenho::AberturaEtiquetas aberturaDesenho() const;
  // The design file a run reads now.
  QString ficheiroDesenho() const;

  // The print run; tests put a stand-in.
  std::function<bool(const PedidoEtiquetas&, const DestinoEtiquetas&, const QDateTime&,
                     const std::function<void(int)>&)>
      correrImpressao = ImprimirEtiquetas;

 protected:
  void aoFechar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarControlos();
  void prepararGrelhas();
  void encher();  // the listed records into Grid1, in file order
  void dispor() override;
  void mover(plat::Grelha* de, plat::Grelha* para);
  void procurarCodigo(ctl::Txt* caixa, plat::Grelha* grelha, plat::Grelha* outra, const QString& mensagem,
                      bool mensagemAntes);
  void teclaGrelha(plat::Grelha* grelha, plat::Grelha* outra, qint16& k);
  void cliqueGrelha(plat::Grelha* grelha);
  void ordenarCaixa(int k);
  void imprimir();
  void activarComandos(bool sim);

  // The key of the row whose RowData is k, the place + 1 of its record in chaves_; none for
  // any other.
  const ChaveSelecao& chaveDe(const plat::Grelha* grelha, int linha) const;

  const DefinicaoSelecao& def_;
  std::vector<ChaveSelecao> chaves_;  // the records of the last load, in file order
  bool envelopes_ = false;
  bool aEncher_ = false;
};

// Open the windows (modeless; an open one comes to the front).
SelecaoEtiquetas* AbrirTrc39();
SelecaoEtiquetas* AbrirTrc392();
SelecaoEtiquetas* AbrirTrc391();
SelecaoEtiquetas* AbrirIMB32();

}  // namespace etiquetas
