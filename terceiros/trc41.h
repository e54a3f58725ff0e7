#pragma once
// Trc41 ("Definir Documentos": the ten document designations with their next numbers,
// records 1..10 of "Rec_Docs.db_") and Trc43 ("Definir Modos de Pagamento": the ten payment
// methods, records 21..30, next number always 0). One window class serves both; the rows'
// reading, checking and saving are plain functions below it.
#include <QWidget>

#include <array>
#include <optional>

#include "terceiros/ficheiros/entidadesficheiros.h"

class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl

namespace terceiros {

// Which ten records of "Rec_Docs.db_" a window keeps.
enum class TabelaDocumentos { Designacoes, ModosPagamento };

inline constexpr int kLinhasTabelaDocumentos = 10;
using LinhasDocumentos = std::array<RegRecDocs, kLinhasTabelaDocumentos>;

// The first record of the table: 1 for the designations, 21 for the payment methods.
int PrimeiroRegistoTabela(TabelaDocumentos tabela);

// The ten records of the table (a missing file, or records past its end, read as zero
// records). Empty on success, else the message: the file and the system's reason.
QString LerTabelaDocumentos(TabelaDocumentos tabela, LinhasDocumentos* linhas);

// A next number typed by the user: a number in the locale, rounded to the nearest whole
// number (a half to the even one), from -32768 to 32767. None for an empty text, a lone
// "-" or separator, anything else that is no number, or a number out of that range.
std::optional<qint16> NumeroSeguinte(const QString& texto);

// Writes the ten records at once, designations cut to 20 characters; the payment methods'
// numbers are written 0 whatever they hold. The other records keep their bytes; records
// between the file's end and the table become zero records. The file is replaced whole
// (a temporary file and a rename), so a failed save leaves it as it was. Empty on
// success, else the message: the file and the system's reason.
QString GravarTabelaDocumentos(TabelaDocumentos tabela, const LinhasDocumentos& linhas);

// The window of either table; Trc41 and Trc43 below name it.
class JanelaTabelaDocumentos : public QWidget {
  Q_OBJECT

 public:
  JanelaTabelaDocumentos(TabelaDocumentos tabela, QWidget* parent = nullptr);  // the window's load

  TabelaDocumentos tabela() const { return tabela_; }

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // panel of the rows
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // bottom panel, the buttons
  std::array<QLabel*, 3> Label1{};         // column captions (the third only in Trc41)
  std::array<ctl::Nimbreluro*, kLinhasTabelaDocumentos> Nimbreluro4{};  // "01" .. "10"
  std::array<ctl::Txt*, kLinhasTabelaDocumentos> Txt1{};  // designations
  std::array<ctl::Txt*, kLinhasTabelaDocumentos> Txt3{};  // next numbers (Trc41 only)
  ctl::Botao* Botao2 = nullptr;  // "Gravar"
  ctl::Botao* Botao1 = nullptr;  // "Voltar"

  // ---- handlers ----
  void Botao2_Click();
  void Botao1_Click();
  void Txt3_KeyPress(int indice, qint16& keyAscii);

 private:
  TabelaDocumentos tabela_;
};

class Trc41 : public JanelaTabelaDocumentos {
  Q_OBJECT
 public:
  explicit Trc41(QWidget* parent = nullptr) : JanelaTabelaDocumentos(TabelaDocumentos::Designacoes, parent) {}
};

class Trc43 : public JanelaTabelaDocumentos {
  Q_OBJECT
 public:
  explicit Trc43(QWidget* parent = nullptr) : JanelaTabelaDocumentos(TabelaDocumentos::ModosPagamento, parent) {}
};

}  // namespace terceiros
