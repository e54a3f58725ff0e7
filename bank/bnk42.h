#pragma once
// The windows over a grid of bank movements of a period, from one class and a table of
// their differences:
//  - BNK42 "Diário de Movimentos": the valid movements of a period and range of kinds,
//    their totals, a sort by the column titles;
//  - BNK64 "Registos Anulados": the annulled ones; Delete restores the row's movement;
//  - BNK62 "Anular um Registo no Diário de Movimentos": the valid ones of a period;
//    Delete or "Anular Registo" annuls the row's movement and takes the row out.
// Each prints its grid (the movement listing). Only the restoration and the annulment
// write, one movement's status each; a write that does not happen is told.
#include <QPixmap>
#include <QWidget>

#include <memory>

#include "bank/ficheiros/diariomovimentos.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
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

namespace banco {

enum class VarianteMovimentos { Diario, Anulados, Anulacao };

class JanelaMovimentos : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  // ---- controls, by their names ----
  ctl::Nimbreluro* Lm1 = nullptr;  // title
  ctl::Nimbreluro* Lm2 = nullptr;  // frame of the grid
  plat::Grelha* Grid1 = nullptr;
  QLabel* Label3 = nullptr;        // the annulment's note (BNK62 only)
  ctl::Nimbreluro* Lm3 = nullptr;  // button bar (with the totals, but in BNK62)
  QLabel* Label7 = nullptr;        // total of the debits (not in BNK62)
  QLabel* Label8 = nullptr;        // total of the credits
  QLabel* Label10 = nullptr;       // their difference
  ctl::BtImg* Botao9 = nullptr;    // "Anular Registo Nº ..." (BNK62 only)
  ctl::BtImg* Botao5 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao4 = nullptr;    // "Nova Consulta" / "Nova Pesquisa"
  ctl::BtImg* Botao1 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // the query panel
  ctl::Nimbreluro* Lvu = nullptr;     // its title
  ctl::Txt* Desde = nullptr;
  ctl::Txt* Ate = nullptr;
  QComboBox* Combo1 = nullptr;  // lower kind (not in BNK62)
  QComboBox* Combo2 = nullptr;  // upper kind
  plat::Imagem* Pic1 = nullptr;  // the query's progress
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao2 = nullptr;  // "Consultar" / "Procurar"
  ctl::Nimbreluro* Fprint = nullptr;   // the print panel
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // its title
  plat::Imagem* Picture1 = nullptr;    // the print's progress
  ctl::BtImg* Botao6 = nullptr;        // "Imprimir"
  ctl::BtImg* Botao7 = nullptr;        // "Ver Antes"
  ctl::BtImg* Botao8 = nullptr;        // "Cancelar"
  plat::RotuloOculto* LV1 = nullptr;   // "0" preview, any other number the printer

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();  // the query
  void Botao3_Click();
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao9_Click();
  void LV1_Click();  // the print
  void Grid1_MouseDown(int button);
  void Grid1_KeyDown(qint16 keyCode);
  void Grid1_RowColChange();

  VarianteMovimentos variante() const { return v_; }

 protected:
  JanelaMovimentos(VarianteMovimentos v, QWidget* parent);

  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void activarBotoes(bool sim);
  void anular();
  void restaurar();
  // The query's row that grid row r shows (by its RowData, which a sort moves with it);
  // -1 for none.
  qint64 linhaDaConsulta(int r) const;

  VarianteMovimentos v_;
  // The last query's rows, which the grid shows; the print and the row's movement come
  // from here.
  std::shared_ptr<const DiarioMovimentos> consulta_ = std::make_shared<DiarioMovimentos>();
  QPixmap rascunho_;
};

class BNK42 : public JanelaMovimentos {
  Q_OBJECT
 public:
  explicit BNK42(QWidget* parent = nullptr) : JanelaMovimentos(VarianteMovimentos::Diario, parent) {}
};

class BNK64 : public JanelaMovimentos {
  Q_OBJECT
 public:
  explicit BNK64(QWidget* parent = nullptr) : JanelaMovimentos(VarianteMovimentos::Anulados, parent) {}
};

class BNK62 : public JanelaMovimentos {
  Q_OBJECT
 public:
  explicit BNK62(QWidget* parent = nullptr) : JanelaMovimentos(VarianteMovimentos::Anulacao, parent) {}
};

}  // namespace banco
