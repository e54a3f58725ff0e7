#pragma once
// The entity panels of the document form: the list of entities ("FrameEnt"), from which
// the document's entity is chosen, and the entity editor ("LA2"), which creates or
// changes an entity without leaving the form through the entity register's own save, so
// both windows share one numbering and write the same records.
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QComboBox;
class QWidget;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Grelha;
class Imagem;
}

namespace documentos {

// The entity chosen for the document, as the list's row holds it.
struct EntidadeDocumento {
  QString codigo, nome, morada1, morada2, localidade, contribuinte, prefixo;
  QString codint;  // column 5 of the list ("IntCli")
  QString tipo;    // column 8 ("TPZ"): "1", "2", "3"
};

class PainelEntidadesDoc : public QObject {
  Q_OBJECT

 public:
  // The controls are children of `janela` (the document form), found by their names.
  // `escolher` puts the chosen entity on the form; `abrirLinha` opens the line editor for
  // a new line, as "Inserir Linha" does.
  PainelEntidadesDoc(QWidget& janela, std::function<void(const EntidadeDocumento&)> escolher,
                     std::function<void()> abrirLinha);

  // ---- the list, FrameEnt (11055 x 6975) ----
  ctl::Nimbreluro* FrameEnt = nullptr;
  ctl::Nimbreluro* Lab7 = nullptr;  // "Faça duplo clique sobre a entidade a quem efectuar Recibo"
  ctl::Nimbreluro* LB9 = nullptr;
  plat::Grelha* Grid2 = nullptr;
  ctl::BtImg *Botao13 = nullptr, *BtImg3 = nullptr, *Botao7 = nullptr, *Botao8 = nullptr, *BtImg4 = nullptr;
  plat::Imagem* SB1 = nullptr;  // the list's shadow (the form's shared shadow box)

  // ---- the editor, LA2 (6495 x 6615) ----
  ctl::Nimbreluro* LA2 = nullptr;
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // "Criar Ficha Nova de Entidade"
  ctl::Txt *Codigo = nullptr, *Prefix = nullptr, *Nome = nullptr, *Mora1 = nullptr, *Mora2 = nullptr, *Loca = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::Txt *Txt4 = nullptr, *Txt5 = nullptr, *Telef1 = nullptr, *Telef2 = nullptr, *Telem = nullptr, *Fax = nullptr,
      *Mail = nullptr;
  ctl::BtImg *BtImg2 = nullptr, *BtImg1 = nullptr;  // "Gravar", "Voltar"
  plat::Imagem* sb2 = nullptr;

  // The form's load: the kinds list, then the list's set-up and rows.
  void PreencherTipos();
  void PreencherLista();
  // "Lista de Entidades", and the form's load: the list over its shadow, Grid2 focused.
  void MostrarLista();
  // Enter in CodCli: the first row whose code equals `codigo` exactly is chosen; false
  // (nothing changed) when none does.
  bool EscolherPorCodigo(const QString& codigo);
  // The resize: both panels centred in the client area.
  void Centrar();

  // The list's handlers.
  void Botao8_Click();  // "Confirmar"
  void Botao7_Click();  // "Cancelar"
  void Botao13_Click(); // "Criar Nova Entidade"
  void BtImg3_Click();  // "Alterar Ficha Entidade"
  void BtImg4_Click();  // "Ajuda"
  // The editor's.
  void BtImg2_Click();  // "Gravar"
  void BtImg1_Click();  // "Voltar"
  void Grid2_DblClick();
  void Grid2_KeyPress(qint16& tecla);
  void Grid2_MouseDown(int botao);  // a press on the header row sorts by its column
  void Txt4_LostFocus();
  // The entity the editor holds: its codint, 0 a new one.
  qint32 entidadeEditor() const { return entidadeEditor_; }

 private:
  void ordenar(int coluna);
  void escolherLinhaActual();
  void mostrarEditor();
  void carregarEditor();  // the entity the editor holds, when one above 0, into its fields

  QWidget& janela_;
  std::function<void(const EntidadeDocumento&)> escolher_;
  std::function<void()> abrirLinha_;
  qint32 entidadeEditor_ = 0;
  bool carregado_ = false;          // the last carregarEditor loaded its entity
  bool premidoCabecalho_ = false;   // the last press was on the header row
  // Each row's entity as read, by its codint (the row's RowData): a choice takes the
  // record's values, whatever a cell shows.
  std::map<qint32, EntidadeDocumento> fichas_;
};

}  // namespace documentos
