#pragma once
// The association's trial balance at a date: the nine balance lines with their debit or
// credit balance and the totals, in a grid, printed on one page.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "reports/balanco.h"
#include "reports/consultabalanco.h"
#include "reports/listagembalanco.h"

namespace ctl {
class Nimbreluro;
}
namespace plat {
class Grelha;
}

namespace relatorios {

class Ziv49Y : public JanelaConsultaBalanco {
  Q_OBJECT
 public:
  explicit Ziv49Y(QWidget* parent = nullptr);

  // ---- controls, by their names (the rest are the shell's) ----
  ctl::Nimbreluro* LB2 = nullptr;  // holds the grid
  plat::Grelha* Grid1 = nullptr;

  // The print; tests put their own in its place.
  std::function<bool(const balanco::DadosBalancete&, double modo, const impressao::ProgressoListagemFn&)> listar =
      balanco::ListarBalancete;

  // What the print reads from the window, as it stands.
  balanco::DadosBalancete dadosListagem() const;

  // ---- handlers ----
  void Label19_Click() override;  // the print

 private:
  void prepararGrelha();
  void mostrar();  // rows 1 to 10 from valores_
  void limpar() override;
  void mostrarValores(const balanco::ValoresBalanco& v) override;
  void disporCorpo() override;

  // The last computation's amounts, which the grid and the print show; none before one.
  std::optional<balanco::ValoresBalanco> valores_;
  QPixmap rascunho_;
};

}  // namespace relatorios
