#pragma once
// TRC11, "Criar ou alterar a ficha de uma entidade": the active entities in a grid, the
// chosen one's record with its debits, credits and balance, a new entity, saving and
// annulling, and the check that a typed code is not another entity's.
#include <QWidget>

#include <vector>

#include "janelas/janelatrabalho.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

class QComboBox;
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace terceiros {

class TRC11 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit TRC11(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* LA1 = nullptr;  // title
  ctl::Nimbreluro* LA2 = nullptr;  // the entry panel
  ctl::Txt *Codigo = nullptr, *Prefix = nullptr, *Nome = nullptr, *Mora1 = nullptr, *Mora2 = nullptr, *Loca = nullptr,
      *Contrib = nullptr, *Txt1 = nullptr, *Telef1 = nullptr, *Telef2 = nullptr, *Telem = nullptr, *Fax = nullptr,
      *Mail = nullptr;
  QComboBox* Combo1 = nullptr;  // the entity's kind
  QLabel* AvisoNIF = nullptr;   // under the tax number: shown while it fails its check
  ctl::Nimbreluro *DEB = nullptr, *CRE = nullptr, *SAD = nullptr;
  plat::RotuloOculto* Label12 = nullptr;  // shows the codint of the entity on the form; "0" a new one
  plat::RotuloOculto* Inserir = nullptr;  // "1" starts a new entity
  ctl::Nimbreluro* LA3 = nullptr;         // the grid's panel
  QLabel* Label13 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LA4 = nullptr;  // button bar
  ctl::Botao *Botao4 = nullptr, *Botao3 = nullptr, *Botao2 = nullptr, *Botao1 = nullptr;

  // ---- handlers ----
  void Grid1_DblClick();
  void Grid1_KeyPress(qint16& tecla);
  void Grid1_MouseDown(int botao);
  void Botao3_Click();  // "Inserir Nova Ficha"
  void Botao2_Click();  // "Gravar"
  void Botao4_Click();  // "Anular Ficha"
  void Botao1_Click();  // "Voltar"
  void Codigo_KeyPress(qint16& tecla);
  void Contrib_LostFocus();
  void Campo_KeyDown(ctl::Txt* campo, qint16 tecla);
  void Campo_KeyPress(ctl::Txt* campo, qint16& tecla);

  // Grid columns.
  enum Coluna { kColCodigo = 0, kColNome, kColMorada, kColLocalidade, kColCodint, kColTipo, kColNomeTipo, kColunas };

 private:
  void criarControlos();
  void criarFicha();
  void carregar();
  void dispor() override;
  void acrescentarLinha(const RegRecEnt& e);
  void escolherEntidade();
  void verificarCodigo();
  void mostrarTotais(qint32 codint);
  qint32 entidadeNoForm() const;
  // The entity that grid row r lists (by its RowData), or nullptr.
  const RegRecEnt* fichaDaLinha(int r) const;
  // The entity on the form (0 a new one), shown also in Label12.
  void mudarEntidade(qint32 codint);
  // The box above, below and after each entry box, in the form's order.
  struct Vizinhos {
    ctl::Txt* campo;
    ctl::Txt* acima;
    ctl::Txt* abaixo;
    QWidget* enter;
  };
  std::vector<Vizinhos> vizinhos_;
  std::vector<RegRecEnt> fichas_;  // the listed entities, by their rows' RowData
  qint32 entidade_ = 0;            // codint of the entity on the form; 0 a new one
};

}  // namespace terceiros
