#pragma once
// The report by the chart of accounts: revenue, expenses and result of every account of a
// code range over a period, each account carrying its sub-accounts, viewed down to a level
// with branches opened and closed, and listed in full or simplified.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "janelas/rotaimpressao.h"
#include "reports/janelarelatorio.h"
#include "platform/recordscan.h"
#include "reports/relatorioplano.h"
#include "reports/tituloperiodo.h"

class QComboBox;
class QFrame;
class QLabel;
namespace ctl {
class BtImg;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace relatorios {

// One account of the range as the grid shows it.
struct LinhaPlano {
  QString codigo;     // column 0: indent, code, " + " when sub-accounts follow
  QString descricao;  // column 1: indent, description
  QString chave;      // column 2: the code trimmed; its length is the level
  QString codInt;     // column 3
  // Columns 4 to 6 ("###,##0.00"); all three empty for an account whose internal number
  // lies outside the sums table.
  QString receitas, despesas, resultado;
  std::optional<MontantesPlano> montantes;  // what those three show; none when empty
};

struct RelatorioPlano {
  std::vector<LinhaPlano> linhas;  // in code order
  QString contaAte;                // the upper bound after the range rule (a "z" appended)
  QString totalReceitas, totalDespesas, resultado;  // "0.00"
  MontantesPlano totais;  // the amounts those texts were written from
  // Shares of the total revenue ("100%", "25%"): only when that total is not 0.
  bool comPercentagens = false;
  QString partReceitas, partDespesas, partResultado;
};

// The window's titles: "Relatório de Contas entre ... até ...", of a month, of a year.
const TextosTituloPeriodo& TextosRelatorioPlano();

// The highest internal number summed, whatever the counter says: beyond it the counter is
// taken as damaged (as the rebuild does) and an account shows empty amounts.
inline constexpr double kMaxCodIntRelatorioPlano = 10'000'000;

// The valid diary movements from the day of `desde` to that of `ate` (a text that is no
// date counts as day 0), summed per account; the active accounts whose code lies from
// conta1 to conta2 (conta2 takes a "z" when equal to conta1) in code order, each with its
// own sums plus those of every account of the range whose code begins with its code,
// added in cents; the totals of the own sums and their shares. Reads the program folder.
RelatorioPlano CalcularRelatorioPlano(const QString& desde, const QString& ate, const QString& conta1,
                                      const QString& conta2,
                                      const std::function<void(double registo)>& progresso = {});
// The same over given files and counter (tests, benchmarks); a null view adds nothing.
RelatorioPlano CalcularRelatorioPlano(const QString& desde, const QString& ate, const QString& conta1,
                                      const QString& conta2, std::shared_ptr<const plat::RecordView> diario,
                                      const plat::RecordView* contas, double ultimoCodInt,
                                      const std::function<void(double registo)>& progresso = {});

class Ziv43B : public relatorios::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit Ziv43B(QWidget* parent = nullptr);
  ~Ziv43B() override;

  // ---- controls, by their names ----
  plat::Imagem* Image1(int i) const;  // backdrops: 0 the title strip, 1 the rest
  ctl::Nimbreluro* LB2 = nullptr;  // title; tag the period kind, tool-tip its unit word
  ctl::Nimbreluro* LB4 = nullptr;  // holds the grid
  plat::Grelha* Grid1 = nullptr;
  QFrame* Line3 = nullptr;
  ctl::Nimbreluro* Lb3 = nullptr;  // bottom bar
  ctl::Nimbreluro* LV1 = nullptr;  // totals
  QLabel *TRecG = nullptr, *TDespG = nullptr, *ResG = nullptr;
  QLabel *PDG = nullptr, *PCG = nullptr, *PSG = nullptr;
  ctl::BtImg* Botao9 = nullptr;  // "Imprimir": the print panel
  ctl::BtImg* Botao12 = nullptr;  // "Filtrar Níveis"
  ctl::BtImg* Botao14 = nullptr;  // " Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;  // "Voltar"
  // The query panel.
  ctl::Nimbreluro* Frame1 = nullptr;
  ctl::Txt* Desde = nullptr;
  ctl::Txt* Ate = nullptr;
  ctl::Txt* NConta1 = nullptr;
  ctl::Txt* NConta2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QComboBox* Combo4 = nullptr;
  ctl::BtImg* Botao13 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao11 = nullptr;  // "Consultar"
  ctl::Nimbreluro* LBS3 = nullptr;  // progress of the computation
  plat::Imagem* Picture2 = nullptr;
  // The level panel.
  ctl::Nimbreluro* FrameVer = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::BtImg* Botao10 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao5 = nullptr;  // "Filtar"
  // The print panel.
  ctl::Nimbreluro* FramePrint = nullptr;
  QComboBox* Combo1 = nullptr;
  ctl::ChBx* ChBx1 = nullptr;  // only accounts with amounts
  ctl::ChBx* ChBx2 = nullptr;  // simplified listing; hidden
  ctl::BtImg* Botao4 = nullptr;  // "Impressora Propriedades"
  ctl::BtImg* Botao8 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao3 = nullptr;  // "Ver Antes"
  ctl::BtImg* Botao2 = nullptr;  // "Imprimir"
  ctl::Nimbreluro* LV3 = nullptr;  // progress of a listing
  plat::Imagem* Picture1 = nullptr;
  plat::RotuloOculto* Label2 = nullptr;  // full listing: "0" prints, "1" previews
  plat::RotuloOculto* Label6 = nullptr;  // simplified listing: the same

  // What the listings read from the window, as it stands.
  relatorios::DadosRelatorioPlano dadosListagem() const;
  // The listing; tests put their own in its place.
  std::function<bool(const relatorios::DadosRelatorioPlano&, bool simplificado, double modo,
                     const relatorios::ProgressoRelatorioFn&)>
      listar = [](const relatorios::DadosRelatorioPlano& d, bool simplificado, double modo,
                  const relatorios::ProgressoRelatorioFn& p) {
        return relatorios::ListarRelatorioPlano(d, simplificado, modo, p);
      };

  // ---- handlers ----
  void Botao11_Click();  // the computation
  void Combo3_Click();
  void Combo4_Click();
  void Botao14_Click();
  void Botao13_Click();
  void Botao12_Click();
  void Botao10_Click();
  void Botao5_Click();  // level filter
  void Botao9_Click();
  void Botao8_Click();
  void Botao3_Click();  // preview
  void Botao2_Click();  // print
  void Botao4_Click();  // printer set-up
  void Botao1_Click();  // "Voltar"
  void Label2_Click();
  void Label6_Click();
  void Grid1_DblClick();  // branch toggle
  void Grid1_KeyPress(qint16& keyAscii);
  void Grid1_KeyDown(qint16& keyCode, qint16 shift);
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);  // Botao1, Botao5, Botao9
  void NConta_KeyPress(ctl::Txt* campo, qint16& keyAscii);
  void NConta_LostFocus(ctl::Txt* campo);

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void carregarContas();
  void mostrar(const relatorios::RelatorioPlano& r);
  void dispor() override;
  void escolherConta(QComboBox* lista, ctl::Txt* campo);
  void procurarConta(ctl::Txt* campo);
  void listagem(bool simplificado);
  void iniciarListagem(janelas::Rota rota);
  void progresso(double registo);
  void sair() override;
  // Grid row `linha`'s computation row, its code and its height as styled; none, empty
  // and 0 for a row that has none.
  const relatorios::LinhaPlano* linhaDe(int linha) const;
  QString chave(int linha) const;
  int alturaGravada(int linha) const;

  // The last computation: a grid row's RowData is its row here plus one (0 none), so the
  // listings take the amounts the row shows from the computation, not from its cells.
  relatorios::RelatorioPlano plano_;
  // The shares PDG, PCG and PSG show: the design's until a computation has shares, then
  // the last such computation's. The listings take these, not the labels.
  std::array<QString, 3> partes_{QStringLiteral("100%"), QStringLiteral("100%"), QStringLiteral("100%")};
  // Each of its rows' height in twips as the level style left it: a hidden row prints at it.
  std::vector<int> alturas_;
  std::array<plat::Imagem*, 2> image1_{};
  QPixmap rascunho_;
  QImage barra_;          // Picture2's bar
  double escala_ = 1;     // register numbers across Picture2
  double ultimoRegisto_ = 0;
};

}  // namespace relatorios
