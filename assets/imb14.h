#pragma once
// Imb14, "Localização de Imóveis": the list of the asset locations, where the user adds a
// location or renames one. The only writer of "Imb_Local.db_"; locations are never removed.
#include <QWidget>

class QGroupBox;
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

namespace imobilizado {

class Imb14 : public QWidget {
  Q_OBJECT

 public:
  explicit Imb14(QWidget* parent = nullptr);  // the window's load: the list of the locations

  static constexpr int kLargura = 4455, kAltura = 4455;

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // the list's panel
  QLabel* Label1 = nullptr;                // "Localizações Existentes"
  plat::Grelha* Grid1 = nullptr;           // "N.Ordem|Nome do Local"
  QGroupBox* Frame1 = nullptr;             // the entry panel, over the list
  QLabel* Label2 = nullptr;                // "Nome do Local"
  ctl::Txt* Txt1 = nullptr;
  ctl::Botao* Botao3 = nullptr;            // "Gravar"
  ctl::Botao* Botao1 = nullptr;            // "Inserir Novo Local"
  ctl::Botao* Botao2 = nullptr;            // "Alterar Local"
  ctl::Botao* Botao7 = nullptr;            // "Voltar"
  plat::RotuloOculto* Label3 = nullptr;    // shows the location being changed; "0" a new one

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao7_Click();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int linhaDoLocal(qint32 numero) const;
  // The location the entry panel changes (0 a new one), shown also in Label3.
  void mudarLocal(qint32 numero);
  bool ocupado_ = false;  // a save's message is up
  qint32 local_ = 0;
};

QWidget* AbrirImb14();

}  // namespace imobilizado
