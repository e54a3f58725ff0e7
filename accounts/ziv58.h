#pragma once
// "Limpeza de Ficheiros na Totalidade": deletes whole groups of data files so the
// association can start its books afresh.
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl

namespace contas {

struct GrupoLimpeza {
  QString legenda;
  QStringList ficheiros;  // deleted in this order; names match without regard to case
};
// The ten groups in the order they are processed (Check1 to Check10).
const std::vector<GrupoLimpeza>& GruposLimpeza();

class Ziv58 : public QWidget {
  Q_OBJECT

 public:
  explicit Ziv58(QWidget* parent = nullptr);

  ctl::Nimbreluro* LB1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  std::array<QCheckBox*, 10> Check{};  // Check1 .. Check10
  ctl::Botao* Botao2 = nullptr;        // "Eliminar"
  ctl::Botao* Botao1 = nullptr;        // "Voltar"

  void Botao2_Click();  // the clean-up
  void Botao1_Click();
};

}  // namespace contas
