#pragma once
// "Relação de Documentos Emitidos": the valid documents of a period with a running sum, the
// print of that list and the reprint of the document of the current row from its stored
// records. The window reads the document files only; it writes nothing but the print
// options the document windows share (through the print panel).
#include <QWidget>

#include <memory>

#include "janelas/janelatrabalho.h"

class QLabel;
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

namespace documentos {

class ListaDocumentos;
class PainelImpressaoDoc;

class Rec42 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Rec42(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  plat::Imagem* Image1(int i) const;  // 0 the band over the top, 1 behind the rest
  ctl::Nimbreluro* LB1 = nullptr;  // "Relação de Documentos Emitidos"
  ctl::Nimbreluro* LB2 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB3 = nullptr;  // button bar
  ctl::BtImg* Botao1 = nullptr;    // "Voltar"
  ctl::BtImg* Botao4 = nullptr;    // "Nova Consulta"
  ctl::BtImg* Botao6 = nullptr;    // "Imprimir Mapa"
  ctl::BtImg* Botao5 = nullptr;    // "Imprimir Documento"
  ctl::Nimbreluro* FrCons = nullptr;  // the period
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QLabel* Label1 = nullptr;
  ctl::Txt* Txt1 = nullptr;  // from
  QLabel* Label2 = nullptr;
  ctl::Txt* Txt2 = nullptr;  // to
  ctl::BtImg* Botao2 = nullptr;  // "Consultar"
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  // FrPrint, Nimbreluro2, Option1, Option2, Label25, Combo1 and the hidden Label3
  // ("1" printer, "0" preview).
  PainelImpressaoDoc* impressao = nullptr;
  ctl::Nimbreluro* FrPrint2 = nullptr;  // the list's print
  ctl::Nimbreluro* Nimbreluro3 = nullptr;
  plat::RotuloOculto* Label4 = nullptr;  // "1" printer, "0" preview
  ctl::BtImg* Botao16(int i) const;  // 0..2 in FrPrint, 3..5 in FrPrint2: "Cancelar", "Ver Antes", "Imprimir"

  // ---- handlers ----
  void Botao2_Click();  // the search
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao1_Click();
  void Botao16_Click(int i);
  void Label3_Click();  // the reprint of the current row's document
  void Label4_Click();  // the print of the list

 protected:
  void aoMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void esconderPainel(QWidget* painel);
  void procurar();
  void reimprimir();
  void imprimirLista();

  // The documents the last search found; each grid row keeps its document's place + 1.
  std::shared_ptr<const ListaDocumentos> lista_;

  plat::Imagem* image1_[2] = {};
  ctl::BtImg* botao16_[6] = {};
};

// Opens the window, or brings the open one to the front.
Rec42* AbrirRec42();

}  // namespace documentos
