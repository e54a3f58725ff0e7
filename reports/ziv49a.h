#pragma once
// The detailed account report: a period's revenue and expense movements side by side, each
// side in date order, with the balance brought forward, the totals, the result and the
// balance carried forward.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "accounts/ficheiros/diario.h"
#include "platform/memoriagrande.h"
#include "platform/record.h"
#include "platform/recordscan.h"
#include "platform/yield.h"
#include "reports/janelarelatorio.h"
#include "reports/relatoriodetalhado.h"
#include "reports/tituloperiodo.h"

class QLabel;
class QRadioButton;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace relatorios {

// The bytes of a movement's texts as stored (blank or NUL padded), copied during the
// diary pass, so that the texts are made only as the grid is filled.
struct MovimentoDetalhado {
  quint32 tipo = 0;  // document type record with a description, 0 for none
  char data[plat::widthOf(contas::kRegDiario, "Data")] = {};
  char numero[plat::widthOf(contas::kRegDiario, "NumDocumento")] = {};
  char historico[plat::widthOf(contas::kRegDiario, "Historico")] = {};
};

// One side's entry. A period may hold a million of them.
struct EntradaDetalhada {
  int serial = 0;          // day serial of the date (0 for a text that is no date)
  quint32 movimento = 0;   // index in RelatorioDetalhado::movimentos
  plat::Currency valor;    // the side's amount
};

struct RelatorioDetalhado {
  plat::VetorGrande<EntradaDetalhada> receitas, despesas;  // each side in date order
  double saldoInicial = 0, totalReceitas = 0, totalDespesas = 0;
  plat::VetorGrande<MovimentoDetalhado> movimentos;  // in file order, shared by both sides
  // Per document type record (element 0: none): "description " with trailing blanks cut,
  // and the description with blanks cut at both ends.
  std::vector<QString> tipoDocumento, tipoDescricao;
};

// The texts of an entry as the grid shows them.
enum class CampoDetalhado {
  Historico,    // trailing blanks cut
  Documento,    // description, one blank, number
  Importancia,  // "###,##0.00"
  Data,         // as stored, trailing blanks cut
  Descricao,    // blanks cut at both ends
  Numero,       // trailing blanks cut
};

// Writes the texts of one report's entries.
class TextosDetalhados {
 public:
  explicit TextosDetalhados(const RelatorioDetalhado& r);
  // Appends the field's text to `out`.
  void acrescentar(QString& out, const EntradaDetalhada& e, CampoDetalhado c) const;

 private:
  const RelatorioDetalhado& r_;
  QChar ponto_, grupo_;
};

// An amount as plat::Format(v.toDouble(), "###,##0.00") writes it, appended to `out`,
// without its text-pattern work; the program locale's separators are passed.
void AcrescentarValor(QString& out, plat::Currency v, QChar ponto, QChar grupo);
// The whole cents that text shows, signed.
qint64 CentimosMostrados(plat::Currency v);

// The report's titles: the window's own texts and capitalised unit words.
const TextosTituloPeriodo& TextosRelatorioDetalhado();

// Sorts one side by day serial; equal dates keep their order. The computation sorts both
// sides, so the grid is filled in order and never sorted again.
void OrdenarDatas(plat::VetorGrande<EntradaDetalhada>& lado);

// The valid diary movements from the day of `desde` to that of `ate` (both included), a
// movement with a revenue on the left, one with an expense on the right (both sides when
// it has both, neither when it has none), the totals in four-decimal fixed point, and the
// cash and bank balance before the first day. A bound that is no date gives no movement;
// a first one that is no date, no balance either. Reads the program folder's files.
RelatorioDetalhado CalcularRelatorioDetalhado(const QString& desde, const QString& ate);
// The same over given files (tests, benchmarks); a null view adds nothing.
RelatorioDetalhado CalcularRelatorioDetalhado(const QString& desde, const QString& ate,
                                              std::shared_ptr<const plat::RecordView> diario,
                                              const plat::RecordView* documentos, const plat::RecordView* caixa,
                                              const plat::RecordView* banco);

class Ziv49a : public relatorios::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit Ziv49a(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  plat::Imagem* Image1(int i) const;  // backdrops: 0 the title strip, 1 the rest
  ctl::Nimbreluro* La1 = nullptr;  // title; tag the period kind, tool-tip its unit word
  ctl::Nimbreluro* La2 = nullptr;  // grid, period line and totals
  QLabel* Label1 = nullptr;        // the period line
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Lab1 = nullptr;  // totals box
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  ctl::Nimbreluro* AB1 = nullptr;  // revenue
  ctl::Nimbreluro* AB2 = nullptr;  // balance brought forward
  ctl::Nimbreluro* AB3 = nullptr;  // expenses
  ctl::Nimbreluro* AB4 = nullptr;  // balance carried forward
  ctl::Nimbreluro* AB5 = nullptr;  // result
  ctl::Nimbreluro* La3 = nullptr;  // button bar
  ctl::BtImg* Botao4 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao5 = nullptr;    // new query
  ctl::BtImg* Botao2 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Fr1 = nullptr;  // period panel
  ctl::Txt* Txt1 = nullptr;
  ctl::Txt* Txt2 = nullptr;
  ctl::BtImg* Botao1 = nullptr;  // "Consultar"
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  plat::Imagem* Picture1 = nullptr;  // shown while the files are read
  ctl::Nimbreluro* Fr2 = nullptr;  // print panel
  QRadioButton* Option1 = nullptr;  // portrait
  QRadioButton* Option2 = nullptr;  // landscape
  ctl::BtImg* Botao6 = nullptr;     // "Imprimir"
  ctl::BtImg* Botao7 = nullptr;     // "Cancelar"
  ctl::BtImg* Botao8 = nullptr;     // "Ver Antes"
  plat::Imagem* Picture2 = nullptr;
  plat::RotuloOculto* Label7 = nullptr;  // portrait listing: "1" prints, "0" previews
  plat::RotuloOculto* Label9 = nullptr;  // landscape listing: the same

  // The amounts of the last computation, which the listings read.
  double SaldoInicial = 0;
  double TotalReceitas = 0;
  double TotalDespesas = 0;

  // What the listings read from the window, as it stands.
  relatorios::DadosRelatorioDetalhado dadosListagem() const;
  // The listing, its progress drawn in Picture2; tests put their own in its place.
  std::function<bool(const relatorios::DadosRelatorioDetalhado&, bool horizontal, double modo)> listar =
      [this](const relatorios::DadosRelatorioDetalhado& d, bool horizontal, double modo) {
        return relatorios::ListarRelatorioDetalhado(d, horizontal, modo,
                                                    [this](int linha, int linhas) { progressoListagem(linha, linhas); });
      };

  // Each side of Grid1 in date order, numbered again from 1.

  // ---- handlers ----
  void Botao1_Click();  // the computation
  void Botao2_Click();  // "Voltar"
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label7_Click();  // portrait listing
  void Label9_Click();  // landscape listing
  void Txt1_KeyDown(qint16& keyCode, qint16 shift);
  void Txt1_KeyPress(qint16& keyAscii);
  void Txt1_LostFocus();
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void mostrar();
  void dispor() override;
  void listagem(bool horizontal);
  // Picture2 shown with a bar of the rows written; pending events run now and then.
  void progressoListagem(int linha, int linhas);

  // The last computation, whose entries the grid shows: the listings print from it.
  relatorios::RelatorioDetalhado relatorio_;
  std::array<plat::Imagem*, 2> image1_{};
  QPixmap rascunho_;
  plat::Yielder cederListagem_;
};

}  // namespace relatorios
