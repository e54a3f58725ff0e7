#pragma once
// The diary listing windows: Ziv41 ("Consultar o Diário de Movimentos", the valid
// movements, with totals and the check of each movement's cash and bank links) and its
// twin Ziv62 ("Consultar o Movimentos Anulados", the annulled movements, restored with
// the Delete key). One class builds both; the differences follow from the mode.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <memory>

#include "accounts/listagemdiario.h"
#include "janelas/janelatrabalho.h"

class QProgressBar;
class QPushButton;
namespace ctl {
class BtImg;
class Controlo;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class FonteLinhas;
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace contas {

class JanelaListagemDiario : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  ModoDiario modo() const { return modo_; }

  // ---- controls, by their names ----
  ctl::Nimbreluro* LX1 = nullptr;  // title strip
  ctl::Nimbreluro* Lx2 = nullptr;  // grid panel
  plat::Grelha* Grid2 = nullptr;
  ctl::Nimbreluro* Lx3 = nullptr;  // bottom bar
  ctl::Controlo* Botao4 = nullptr;  // "Imprimir"
  ctl::Controlo* Botao3 = nullptr;  // "Nova Consulta"
  ctl::Controlo* Voltar = nullptr;
  QLabel* Label13 = nullptr;  // totals (valid listing only)
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* Label18 = nullptr;
  ctl::Nimbreluro* Frame1 = nullptr;  // query panel
  ctl::Nimbreluro* FramePrint = nullptr;
  QLabel* Image3[2] = {};  // decoration (valid listing only)
  ctl::Txt* Txt5 = nullptr;  // registers (valid listing only)
  ctl::Txt* Txt6 = nullptr;
  ctl::Txt* Desde = nullptr;
  ctl::Txt* Ate = nullptr;
  ctl::Txt* NConta1 = nullptr;
  ctl::Txt* NConta2 = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::Txt* Txt3 = nullptr;
  ctl::Txt* Txt4 = nullptr;
  QComboBox* Doc1 = nullptr;
  QComboBox* Doc2 = nullptr;
  ctl::Controlo* Botao2 = nullptr;  // "Cancelar"
  ctl::Controlo* Botao1 = nullptr;  // "Consultar"
  QPushButton* Command1 = nullptr;  // never visible (valid listing only)
  ctl::Txt* Text1 = nullptr;        // hidden, unused
  ctl::Txt* Txt1 = nullptr;         // page range
  ctl::Txt* Txt2 = nullptr;
  ctl::Controlo* Botao8 = nullptr;  // printer settings
  ctl::Controlo* Botao5 = nullptr;  // "Imprimir"
  ctl::Controlo* Botao7 = nullptr;  // "Ver Antes"
  ctl::Controlo* Botao6 = nullptr;  // "Cancelar"
  ctl::Nimbreluro* InfP = nullptr;  // progress overlay
  QLabel* Label10 = nullptr;
  QProgressBar* Picture1 = nullptr;
  plat::RotuloOculto* Label9 = nullptr;  // "1" printer, "0" preview

  // ---- handlers ----
  void Botao1_Click();  // query
  void Botao2_Click();
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Voltar_Click();
  void Grid2_Click();  // header click: sort
  void Grid2_KeyDown(qint16& keyCode, qint16 shift);  // Delete restores (annulled listing)
  void Combo_LostFocus(int lista);   // 1 or 2
  void NConta_Enter(int campo);      // 1 or 2: Enter or leaving the field
  void Data_LostFocus(ctl::Txt* campo);  // Ate (and Desde on the annulled listing)
  void Label9_Click();               // the print

  // Public procedure: the running balance of column 9 in the present row order.
  void SomaGrid();
  // The sort of a header click on a column.
  void OrdenarColuna(int coluna);

  bool colunasLigacaoReveladas() const { return revelado_; }

 protected:
  JanelaListagemDiario(ModoDiario modo, const QString& nome, QWidget* parent);
  void depoisDeMostrar() override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void esconderPaineis();
  void revelarLigacoes();

  ModoDiario modo_;
  bool revelado_ = false;
  // The last query's rows as values, which the grid draws and a header sort reorders; the
  // print takes them from here.
  std::shared_ptr<const plat::FonteLinhas> resultado_;
  QPixmap rascunho_;
};

class Ziv41 : public JanelaListagemDiario {
  Q_OBJECT
 public:
  explicit Ziv41(QWidget* parent = nullptr) : JanelaListagemDiario(ModoDiario::Validos, QStringLiteral("Ziv41"), parent) {}
};

}  // namespace contas
