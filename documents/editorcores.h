#pragma once
// "Definir cores nos documentos": the one colour record of the printed documents
// ("Rec_Cor.inf"): seven colours, each chosen in the colour dialog, and the command of the
// title cells.
#include <QWidget>

#include <array>

#include "printing/coreslistagem.h"

class QLabel;
class QPushButton;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl

namespace documentos {

class EditorCoresDoc : public QWidget {
  Q_OBJECT

 public:
  explicit EditorCoresDoc(QWidget* parent = nullptr);  // the load: reads the record

  static constexpr int kCores = 7;
  ctl::Nimbreluro* Nimbreluro2 = nullptr;      // "Definir cores nos documentos"
  std::array<QLabel*, kCores> Label{};         // what each colour is for
  std::array<QPushButton*, kCores> Cor{};      // "Cor1".."Cor7": the swatches
  ctl::Txt* Comando = nullptr;                 // the title cells' command
  ctl::Botao* Botao1 = nullptr;                // "Gravar"
  ctl::Botao* Botao2 = nullptr;                // "Voltar"

  const impressao::RegCorListagem& registo() const { return reg_; }
  void EscolherCor(int i);  // 0..6: the colour dialog on swatch i
  void Gravar();

 private:
  double& cor(int i);
  void mostrarCor(int i);
  void alterado();

  impressao::RegCorListagem reg_;
};

}  // namespace documentos
