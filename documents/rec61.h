#pragma once
// "Anular um Documento": the user finds an issued document by its record number or by its
// document number, checks it and annuls it. Only the header's status changes.
#include <QWidget>

class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class RotuloOculto;
}

namespace documentos {

class Rec61 : public QWidget {
  Q_OBJECT

 public:
  explicit Rec61(QWidget* parent = nullptr);  // the form's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::BtImg* BtImg1 = nullptr;            // "Ajuda"
  ctl::Txt* Nreg = nullptr;                // the header's record number
  ctl::Nimbreluro *Data = nullptr, *Entidade = nullptr, *Doc = nullptr, *Valor = nullptr;
  ctl::Txt* NDoc = nullptr;                // the document number
  plat::RotuloOculto* Label8 = nullptr;    // the record on show, "0" when none
  ctl::BtImg* Botao2 = nullptr;            // "Anular"
  ctl::BtImg* Botao1 = nullptr;            // "Voltar"

  void LimparQd();

  // ---- handlers ----
  void Nreg_KeyPress(qint16& keyAscii);  // Enter looks the record up
  void NDoc_KeyPress(qint16& keyAscii);  // Enter looks the document number up
  void Botao2_Click();                   // annuls the document on show
  void BtImg1_Click();
  void Botao1_Click();

 private:
  void criarControlos();
};

}  // namespace documentos
