/*
 * Joins the boxes of a bank account number as digit text, derives or checks its control digits,
 * words the verdict for the form, and finds bank and branch names in the directory. Both
 * calculations build on JuntarNIB and differ in width: 19 digits to derive the control digits, 21
 * to validate the whole. The lookups compare numbers instead of text and read the directory in
 * record order until they have their match.
 */
#include "bank/ficheiros/nibconta.h"

#include "bank/ficheiros/bancoficheiros.h"
#include "common/converter.h"
#include "common/nib.h"
#include "platform/recordscan.h"

namespace banco {

namespace {

// True for an empty text as well, so callers test for emptiness themselves. The range test admits
// only 0 to 9, where QChar::isDigit would also accept the digits of other scripts.
bool soDigitos(const QString& t) {
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A box that holds a number: digits only, at least one.
bool numero(const QString& t) {
  const QString s = t.trimmed();
  return !s.isEmpty() && soDigitos(s);
}

// The value of a code box, compared with the directory's 16-bit codes; 0 for no number.
int codigo(const QString& t) {
  const QString s = t.trimmed();
  if (!numero(s)) return 0;
  bool ok = false;
  // Digits too many for 64 bits clear ok and end as -1 too: "32767" gives 32767, "32768" gives -1.
  const qint64 v = s.toLongLong(&ok);
  return ok && v <= 32767 ? int(v) : -1;  // -1: a number no record holds
}

QString titulo(const QString& t) { return comum::ConverterTexto(t.trimmed(), 3); }

}  // namespace

std::optional<QString> JuntarNIB(const QString& banco, const QString& balcao, const QString& conta,
                                 const QString& controlo, int digitos) {
  const QString j = banco.trimmed() + balcao.trimmed() + conta.trimmed() + controlo.trimmed();
  if (j.isEmpty() || !soDigitos(j)) return std::nullopt;
  // The zeros go in front of the whole join: bank "35" with a full branch of 4 and account of 11
  // makes 17 digits, and at width 19 two zeros turn the bank into 0035.
  return j.size() >= digitos ? j : QString(digitos - j.size(), u'0') + j;
}

std::optional<PropostaNIB> ProporDigitosNIB(const QString& banco, const QString& balcao, const QString& conta) {
  // Each box is tested alone because JuntarNIB accepts an empty part as long as another one has
  // digits.
  if (!numero(banco) || !numero(balcao) || !numero(conta)) return std::nullopt;
  const std::optional<QString> d19 = JuntarNIB(banco, balcao, conta, QString(), 19);
  if (!d19) return std::nullopt;
  PropostaNIB p;
  const qint16 n = comum::DigitosControloNIB(*d19);
  p.digitos = QString::number(n);
  // The number needs two places here though the box text has no padding: a check number of 7 gives
  // "7" in digitos and "07" at the end of nib.
  p.nib = *d19 + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  p.veredicto = comum::ValidarNIB(p.nib);
  return p;
}

std::optional<qint16> ValidarNIBDasPartes(const QString& banco, const QString& balcao, const QString& conta,
                                          const QString& controlo) {
  const std::optional<QString> d21 = JuntarNIB(banco, balcao, conta, controlo, 21);
  if (!d21) return std::nullopt;
  return comum::ValidarNIB(*d21);
}

AvisoNIB AvisoDoNIB(qint16 veredicto) {
  AvisoNIB a;
  if (veredicto < 0 || veredicto > 3) return a;
  a.conhecido = true;
  a.correcto = veredicto == 0;
  a.legenda = a.correcto ? QStringLiteral("NIB Correcto") : QStringLiteral("NIB Incorrecto");
  const QString base = QStringLiteral("Fv introduzir novamente o NIB Válido!");
  switch (veredicto) {
    case 1:
      a.mensagem = base + QStringLiteral("  ");
      a.titulo = QStringLiteral("NIB Inválido!");
      break;
    case 2:
      a.mensagem = base + QStringLiteral("\r\nComprimento do NIB é Inválido, são 21 dígitos!  ");
      a.titulo = QStringLiteral("Comprimento do NIB é Inválido");
      break;
    case 3:
      a.mensagem = base + QStringLiteral("\r\nBanco do NIB é Inválido!  ");
      a.titulo = QStringLiteral("Banco do Nib Inválido");
      break;
    default:
      break;
  }
  return a;
}

namespace {

// Reads the directory from its start; f(record) returns false to stop.
template <class F>
void lerDirectorio(F&& f) {
  const plat::RecordView v(QString::fromLatin1(kFicheiroBancos), kRegBancoBalcao.length());
  v.forEach([&](qint64, const char* p) { return f(kRegBancoBalcao.decode(p)); });
}

}  // namespace

DadosBalcao ProcurarBanco(const QString& banco) {
  DadosBalcao d;
  const int b = codigo(banco);
  if (b <= 0) return d;
  lerDirectorio([&](const RegBancoBalcao& r) {
    // Returning true moves on to the next record; false ends the scan.
    if (r.CodBanco != b) return true;
    d.banco = true;
    d.nomeBanco = titulo(r.NomeBanco);
    return false;
  });
  return d;
}

DadosBalcao ProcurarBancoBalcao(const QString& banco, const QString& balcao, bool exigirBalcao) {
  DadosBalcao d;
  const int b = codigo(banco), k = codigo(balcao);
  // Codes of 0 and -1 both stop here. Without exigirBalcao a branch box with no number still lets
  // the scan run, so the bank's name can be filled.
  if (b <= 0 || (exigirBalcao && k <= 0)) return d;
  lerDirectorio([&](const RegBancoBalcao& r) {
    if (r.CodBanco != b) return true;
    // Set again at each record of the bank: without a matching branch, nomeBanco ends up from the
    // bank's last record, while ProcurarBanco takes it from the first.
    d.banco = true;
    d.nomeBanco = titulo(r.NomeBanco);
    if (r.CodBalcao != k) return true;
    d.balcao = true;
    d.dependencia = titulo(r.NomeBalcao);
    d.morada = titulo(r.MoradaBalcao);
    d.localidade = titulo(r.LocalidadeBalcao);
    return false;
  });
  return d;
}

}  // namespace banco
