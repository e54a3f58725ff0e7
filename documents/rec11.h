#pragma once
// Rec11, "Efectuar um Documento": the document form. The user picks the entity, fills the
// header data, adds, changes and removes lines while the five totals follow, saves the
// document as paid or to be received, and prints it.
#include <QWidget>

#include <functional>
#include <vector>

#include "documents/ficheiros/somargrid.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
class QLabel;
namespace ctl {
class Botao;
class BtImg;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
}  // namespace plat

namespace documentos {

struct EntidadeDocumento;
class PainelEntidadesDoc;
class PainelImpressaoDoc;

class Rec11 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Rec11(QWidget* parent = nullptr);  // the window's load

  // The line editor's fields the item picker fills.
  ctl::Txt* Designa = nullptr;
  ctl::Txt* Preco = nullptr;
  QComboBox* Iva = nullptr;
  ctl::Botao* Botao2 = nullptr;  // "Confirmar"

  // ---- instructions ----
  ctl::Nimbreluro* LIS = nullptr;
  QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
  // ---- the document's entity ----
  ctl::Nimbreluro* LB5 = nullptr;
  ctl::Txt *Txt3 = nullptr, *CodCli = nullptr, *NomeCli = nullptr, *MoraCli1 = nullptr, *MoraCli2 = nullptr,
      *LocaCli = nullptr;
  ctl::Botao* Botao4 = nullptr;  // "Lista de Entidades"
  // ---- header data ----
  ctl::Nimbreluro* LB6 = nullptr;
  ctl::Txt *Txt1 = nullptr, *Txt2 = nullptr, *Contrib = nullptr, *Data = nullptr;
  QComboBox* Docum = nullptr;
  ctl::Nimbreluro* Ndoc = nullptr;
  // ---- lines and totals ----
  ctl::Nimbreluro* LB3 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB8 = nullptr;
  ctl::Nimbreluro *TotIliq = nullptr, *TotDesc = nullptr, *TotLiq = nullptr, *TotIva = nullptr, *TotDoc = nullptr;
  // ---- buttons ----
  ctl::Nimbreluro* LB4 = nullptr;
  ctl::BtImg *Botao6 = nullptr, *Botao3 = nullptr, *Botao12 = nullptr, *Botao11 = nullptr, *Botao1 = nullptr;
  // ---- the line editor ----
  ctl::Nimbreluro* Frame1 = nullptr;
  QLabel* TituloEditor = nullptr;  // "Introduza a Descrição do movimento"
  ctl::Txt *Desc1 = nullptr, *Desc2 = nullptr;
  ctl::Botao *Botao20 = nullptr, *Botao9 = nullptr, *Botao5 = nullptr;
  // ---- the save panel ----
  ctl::Nimbreluro* FrGrava = nullptr;
  ctl::Nimbreluro* Nimbreluro2 = nullptr;
  ctl::BtImg *Botao17 = nullptr, *Botao18 = nullptr, *Botao19 = nullptr;
  // ---- the panels shared with other windows ----
  PainelEntidadesDoc* entidades = nullptr;  // FrameEnt, LA2
  PainelImpressaoDoc* impressao = nullptr;  // FrPrint, Label24

  // The document's entity: its codint (0 none) and its kind (1 debit, 2 credit, another
  // a register of 0). Another codint shows the designation's number again.
  qint32 codintEntidade() const { return codint_; }
  int tipoEntidade() const { return tipo_; }
  void DefinirEntidade(qint32 codint, int tipo);
  // The lines as entered, with their amounts, and the five totals.
  const std::vector<LinhaDocumento>& linhas() const { return linhas_; }
  const TotaisDocumento& totais() const { return totais_; }
  // The grid row the line editor changes, 0 while it enters a new line.
  int linhaEditada() const { return linhaEditada_; }
  // The save's choice: paid ("Documento Recebido") or to be received.
  bool pago() const { return pago_; }

  // Recomputes the amounts of every line and the five totals, and shows them.
  void SomarGrid();
  // Shows the designation's next number in Ndoc.
  void MostrarNumero();

  // ---- handlers ----
  void Botao3_Click();   // "Inserir Linha"
  void Grid1_DblClick();
  void Botao2_Click();   // "Confirmar"
  void Botao5_Click();   // "Cancelar"
  void Botao9_Click();   // "Anular Linha"
  void Botao20_Click();  // "Designações Existentes"
  void Botao12_Click();  // "Novo Documento"
  void Botao11_Click();  // "Gravar Documento"
  void Botao17_Click();  // "Documento Recebido"
  void Botao18_Click();  // "Doc. por Receber"
  void Botao19_Click();  // "Cancelar"
  void Label28_Click();  // the save, as pago() says
  void Botao6_Click();   // "Imprimir"
  void Label24_Click();  // the print
  void Botao1_Click();   // "Voltar"
  void Data_LostFocus();
  void Numero_LostFocus(ctl::Txt* campo);
  void Campo_KeyDown(QWidget* campo, qint16 tecla);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarControlos();
  void criarEditor();
  void criarGravacao();
  void ligar();
  void carregar();
  void dispor() override;
  void escolherEntidade(const EntidadeDocumento& e);
  void fecharEditor();
  void esconderPainel(QWidget* painel);
  void gravar();
  void imprimir();
  void activarBotoes(bool sim);
  void mostrarLinha(int linha);

  int linhaEditada_ = 0;
  bool pago_ = false;
  qint32 codint_ = 0;
  int tipo_ = 0;
  std::vector<LinhaDocumento> linhas_;  // row r of Grid1 is linhas_[r - 1]
  TotaisDocumento totais_;
};

}  // namespace documentos
