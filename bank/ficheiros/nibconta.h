#pragma once
// The bank account number (NIB) as the record form takes it in four boxes: bank (4
// digits), branch (4), account (11) and check digits (2). The parts are joined and padded
// as digit texts, so every digit and every leading zero is kept. Bank and branch are
// looked up in the directory "Bnk_Nomes.db_".
#include <QString>

#include <optional>

namespace banco {

// The parts side by side, padded on the left with zeros to `digitos`; nullopt when the
// join is empty or holds anything but digits (blanks around a part are ignored). A join
// longer than `digitos` is returned whole.
std::optional<QString> JuntarNIB(const QString& banco, const QString& balcao, const QString& conta,
                                 const QString& controlo, int digitos);

struct PropostaNIB {
  QString digitos;        // the check number as the box gets it: "7", "11"
  QString nib;            // the 21 digits it makes with the first three parts
  qint16 veredicto = 2;   // ValidarNIB of those 21 digits
};
// Leaving the account box: when bank, branch and account all hold numbers, the check
// digits of their 19 digits, and the verdict of the whole number they make.
std::optional<PropostaNIB> ProporDigitosNIB(const QString& banco, const QString& balcao, const QString& conta);

// Leaving the check-digit box: ValidarNIB of the four boxes joined and padded to 21;
// nullopt when the join is no number (all boxes empty), and nothing is shown.
std::optional<qint16> ValidarNIBDasPartes(const QString& banco, const QString& balcao, const QString& conta,
                                          const QString& controlo);

// What the form shows for a verdict.
struct AvisoNIB {
  bool conhecido = false;  // 0 to 3; any other verdict changes nothing
  bool correcto = false;   // "NIB Correcto" in green, else "NIB Incorrecto" in red
  QString legenda;
  QString mensagem;        // empty: no message box (critical icon, OK)
  QString titulo;
};
AvisoNIB AvisoDoNIB(qint16 veredicto);

// The directory's answer for a bank and branch, texts trimmed and in title case.
struct DadosBalcao {
  bool banco = false;   // a record of the bank was read: nomeBanco is set
  bool balcao = false;  // a record of bank and branch matched: the three below are set
  QString nomeBanco;
  QString dependencia, morada, localidade;
};
// Leaving the bank box: the first record of the bank. Nothing for a code of 0 or no number
// or without the directory.
DadosBalcao ProcurarBanco(const QString& banco);
// Leaving the branch box (exigirBalcao: a branch code of 0 fills nothing), or after the
// check digits (no such test): every record of the bank read until the first that also
// matches the branch. Codes compare as numbers: "35" and "0035" are one bank.
DadosBalcao ProcurarBancoBalcao(const QString& banco, const QString& balcao, bool exigirBalcao = true);

}  // namespace banco
