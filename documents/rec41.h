#pragma once
// "Visualizar um Documento": the documents of a period, one brought back into view and reprinted.
// The window reads the document files only; it writes nothing but the print options the
// document form shares (through the print panel).
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "documents/ficheiros/documentosficheiros.h"
#include "documents/ficheiros/listadocumentos.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
namespace ctl {
class Botao;
class BtImg;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class LinhaGrelha;
class RotuloOculto;
}  // namespace plat

namespace documentos {

class PainelImpressaoDoc;

class Rec41 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Rec41(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  plat::Imagem* Image1 = nullptr;  // the band over the top
  plat::Imagem* Image2 = nullptr;  // behind the rest
  ctl::Nimbreluro* LB5 = nullptr;  // the entity
  QLabel* Label1 = nullptr;
  ctl::Txt* Txt3 = nullptr;  // prefix
  QLabel* Label2 = nullptr;
  ctl::Txt* CodCli = nullptr;
  QLabel* Label3 = nullptr;
  ctl::Txt* NomeCli = nullptr;
  QLabel* Label4 = nullptr;
  ctl::Txt* MoraCli1 = nullptr;
  ctl::Txt* MoraCli2 = nullptr;
  QLabel* Label5 = nullptr;
  ctl::Txt* LocaCli = nullptr;
  ctl::Nimbreluro* LB6 = nullptr;  // the document
  QLabel* Label6 = nullptr;
  ctl::Txt* Txt1 = nullptr;  // "N/Assistente"
  QLabel* Label7 = nullptr;
  ctl::Txt* Txt2 = nullptr;  // "Condições de Pgtº"
  QLabel* Label8 = nullptr;
  ctl::Txt* Contrib = nullptr;
  QLabel* Label9 = nullptr;
  ctl::Txt* Data = nullptr;
  QLabel* Label10 = nullptr;
  ctl::Txt* Docum = nullptr;
  QLabel* Label11 = nullptr;
  ctl::Txt* NDoc = nullptr;
  ctl::Nimbreluro* LB3 = nullptr;
  plat::Grelha* Grid1 = nullptr;  // the lines
  ctl::Nimbreluro* LB8 = nullptr;  // the totals
  QLabel* Label12 = nullptr;
  ctl::Nimbreluro* TotIliq = nullptr;
  QLabel* Label13 = nullptr;
  ctl::Nimbreluro* TotDesc = nullptr;
  QLabel* Label14 = nullptr;
  ctl::Nimbreluro* TotLiq = nullptr;
  QLabel* Label15 = nullptr;
  ctl::Nimbreluro* TotIva = nullptr;
  QLabel* Label16 = nullptr;
  ctl::Nimbreluro* TotDoc = nullptr;
  ctl::Nimbreluro* LB4 = nullptr;  // button bar
  ctl::Botao* Botao6 = nullptr;    // "Imprimir"
  ctl::Botao* Botao12 = nullptr;   // "Ver Outro Doc."
  ctl::Botao* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* FrCons = nullptr;  // the period
  ctl::Nimbreluro* Nimbreluro2 = nullptr;
  QLabel* Label17 = nullptr;
  ctl::Txt* Txt4 = nullptr;  // from
  QLabel* Label18 = nullptr;
  ctl::Txt* Txt5 = nullptr;  // to
  ctl::Botao* Botao3 = nullptr;  // "Cancelar"
  ctl::Botao* Botao2 = nullptr;  // "Consultar"
  ctl::Nimbreluro* FrDoc = nullptr;  // the list
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  ctl::Nimbreluro* LB2 = nullptr;
  plat::Grelha* Grid2 = nullptr;
  ctl::BtImg* BtImg1(int i) const;  // 0 "Confirmar", 1 "Cancelar"
  PainelImpressaoDoc* impressao = nullptr;  // FrPrint, its options, Botao14 and Label24

  // ---- handlers ----
  void Botao2_Click();  // the search
  void Botao3_Click();
  void AbrirDocumento();  // Grid2 DblClick, BtImg1 index 0
  void BtImg1_Click(int i);
  void Botao12_Click();
  void Botao6_Click();
  void Botao1_Click();
  void Label24_Click();  // the print

 protected:
  void aoMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void esconderPainel(QWidget* painel);
  void activarBotoes(bool sim);
  void procurar();
  void imprimir();

  ctl::BtImg* btImg1_[2] = {};
  // The documents the last search found; each grid row keeps its document's place + 1.
  std::shared_ptr<const ListaDocumentos> lista_;
  // The document in view as read: its lines and its stored totals, which the print takes.
  std::vector<RegRecLin> linhas_;
  double totais_[5] = {};  // Iliq, Desc, Iliq - Desc, TIva, Total
};

// Opens the window, or brings the open one to the front.
Rec41* AbrirRec41();

}  // namespace documentos
