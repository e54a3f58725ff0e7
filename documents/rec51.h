#pragma once
// "Bases de dados de Documentos Emitidos": the document headers file field by field, one
// row per record in record order, annulled documents included. It only reads.
#include <QWidget>

#include "janelas/janelatrabalho.h"

namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace documentos {

class Rec51 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Rec51(QWidget* parent = nullptr);  // the form's load

  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;
  static constexpr int kColunas = 22;

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // holds Grid1
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB3 = nullptr;  // holds Botao1
  ctl::Botao* Botao1 = nullptr;    // "Voltar"

  void Botao1_Click();

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
};

}  // namespace documentos
