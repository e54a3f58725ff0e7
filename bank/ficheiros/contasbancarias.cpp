/*
 * Opens, rewrites, finds and annuls bank accounts, and reads and writes the cards, cheque books,
 * types and colours that go with them. An account's code is also its record number in the account,
 * card and cheque-book files, so one code leads to all three. Opening an account takes the next
 * code, moves the counter on, writes the card and cheque-book records and puts the account itself
 * last. Annulling changes the status in place, so the record and its code stay taken. Failures
 * come back as texts for the window, with empty meaning that there is nothing to tell.
 */
#include "bank/ficheiros/contasbancarias.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

#include "platform/counters.h"
#include "platform/definicoes.h"
#include "platform/format.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"

namespace banco {

namespace {

QString nome(const char* f) { return QString::fromLatin1(f); }

// Takes 64 bits so that a candidate such as 32768 can be tested before it is narrowed to the
// 16-bit code.
bool codigoValido(qint64 c) { return c >= 1 && c <= kCodigoContaMaximo; }

// The counter as a count of codes: a damaged value (not finite, negative, not whole)
// counts as 0, and the file's own records then keep the next code clear of the accounts.
qint64 contadorSao(QString* erro = nullptr) {
  const double c = LerContadorContas(erro);
  if (!std::isfinite(c) || c < 0 || c != std::floor(c)) return 0;
  // The cap keeps the cast within range for a huge counter; it lies far above the largest code, so
  // callers still see the codes as used up.
  return c > 1e9 ? qint64(1e9) : qint64(c);
}

// Writes one record and tells the failure as the window shows it.
QString gravarBytes(const char* ficheiro, int comprimento, qint64 n, const QByteArray& bytes) {
  return plat::writeRecordText(nome(ficheiro), comprimento, n, bytes);
}

template <class L>
QString gravar(const char* ficheiro, const L& layout, qint64 n, const typename L::Record& r) {
  return plat::writeRecordText(nome(ficheiro), layout, n, r);
}

template <class L>
typename L::Record ler(const char* ficheiro, const L& layout, qint64 n) {
  plat::RecordFile f(nome(ficheiro), layout.length(), plat::RecordFile::ReadOnly);
  return f.read(layout, n);
}

}  // namespace

// ---- accounts ----

double LerContadorContas(QString* erro) {
  bool lido = true;
  QString razao;
  const double c = plat::readCounterDouble(nome(kFicheiroContadorContasBancarias), &lido, &razao);
  if (erro) *erro = lido ? QString() : plat::readFailureText(nome(kFicheiroContadorContasBancarias), razao);
  return c;
}

std::vector<RegContaBancaria> ListarContas(QString* erro) {
  std::vector<RegContaBancaria> out;
  QString naoLido;
  const qint64 ultimo = std::min<qint64>(contadorSao(&naoLido), kCodigoContaMaximo);
  if (erro) *erro = naoLido;
  if (ultimo <= 0) return out;
  const plat::RecordView v(nome(kFicheiroContasBancarias), kRegContaBancaria.length());
  v.forEach([&](qint64 n, const char* p) {
    // Records are numbered by code, so the first one past the counter ends the scan. With a
    // counter of 12 and 15 records, 13 to 15 are not listed.
    if (n > ultimo) return false;
    const RegContaBancaria c = kRegContaBancaria.decode(p);
    if (c.conta()) out.push_back(c);
    return true;
  });
  return out;
}

// The status is not looked at: an annulled account is returned too, and the caller has to test
// conta() if it wants active ones. A code beyond the end of the file gives no value.
std::optional<RegContaBancaria> LerConta(qint16 codInt) {
  if (!codigoValido(codInt)) return std::nullopt;
  plat::RecordFile f(nome(kFicheiroContasBancarias), kRegContaBancaria.length(), plat::RecordFile::ReadOnly);
  if (codInt > f.count()) return std::nullopt;
  return f.read(kRegContaBancaria, codInt);
}

qint16 MaiorCodigoConta() {
  qint16 maior = 0;
  const plat::RecordView v(nome(kFicheiroContasBancarias), kRegContaBancaria.length());
  // CodInt is the first field of the record, at offset 0, so two bytes are enough and nothing else
  // is decoded. Annulled accounts count as well, which keeps their codes from looking free.
  v.forEach([&](qint64, const char* p) { maior = std::max(maior, qFromLittleEndian<qint16>(p)); });
  return maior;
}

// The next code is one above the largest of the counter, the number of records and the highest
// CodInt stored: 12, 14 and 13 give 15. A result of 0 means either a failed read, with the reason
// in erro, or no codes left, with erro untouched. The caller must therefore pass in an empty text
// to tell the two apart.
qint16 ProximoCodigoConta(QString* erro) {
  // A counter or an account file that cannot be read issues no code: code 1 would be an
  // account's that stands.
  QString naoLido;
  (void)LerContadorContas(&naoLido);
  if (!naoLido.isEmpty()) {
    if (erro) *erro = naoLido;
    return 0;
  }
  const plat::RecordView v(nome(kFicheiroContasBancarias), kRegContaBancaria.length());
  qint16 maiorCodigo = 0;
  if (!v.isOpen() && !v.errorString().isEmpty()) {
    if (erro) *erro = plat::readFailureText(nome(kFicheiroContasBancarias), v.errorString());
    return 0;
  }
  // The callback returns nothing and so cannot end the scan itself; a false result on an open view
  // is taken as a read that broke off, where the highest code found so far may be too low.
  if (!v.forEach([&](qint64, const char* p) { maiorCodigo = std::max(maiorCodigo, qFromLittleEndian<qint16>(p)); }) &&
      v.isOpen()) {
    if (erro) *erro = plat::readFailureText(nome(kFicheiroContasBancarias), v.errorString());
    return 0;
  }
  qint64 maior = contadorSao();
  maior = std::max(maior, v.count());
  maior = std::max<qint64>(maior, maiorCodigo);
  return codigoValido(maior + 1) ? qint16(maior + 1) : qint16(0);
}

QString TextoLimiteContas() {
  return QStringLiteral("Não é possível abrir mais contas: os %1 códigos de conta estão todos usados.")
      .arg(kCodigoContaMaximo);
}

GravacaoConta CriarConta(RegContaBancaria conta) {
  GravacaoConta r;
  QString naoLido;
  const qint16 codigo = ProximoCodigoConta(&naoLido);
  if (!naoLido.isEmpty()) {
    r.erro = naoLido;
    return r;
  }
  if (codigo == 0) {
    r.limite = true;
    r.erro = TextoLimiteContas();
    return r;
  }
  // The counter first: a code once issued is never issued again, whatever fails after.
  QString porque;
  if (!plat::writeCounterDouble(nome(kFicheiroContadorContasBancarias), codigo, &porque)) {
    r.erro = plat::writeFailureText(nome(kFicheiroContadorContasBancarias), porque);
    return r;
  }
  r.codigo = codigo;
  // The new account's cards record is all zero bytes, its CodInt included.
  const int lc = kRegCartoesConta.length();
  // A failure from here on returns with the code set but ok false: the code is used up although no
  // account was opened.
  if (r.erro = gravarBytes(kFicheiroCartoes, lc, codigo, QByteArray(lc, '\0')); !r.erro.isEmpty()) return r;
  RegNumCheques livro;
  livro.CodInt = codigo;
  if (r.erro = gravar(kFicheiroLivrosCheques, kRegNumCheques, codigo, livro); !r.erro.isEmpty()) return r;
  conta.CodInt = codigo;
  conta.Sit = kContaBancariaActiva;
  // The account goes last, so a failure in the card or cheque-book step leaves no active account
  // without those records.
  r.erro = gravar(kFicheiroContasBancarias, kRegContaBancaria, codigo, conta);
  r.ok = r.erro.isEmpty();
  return r;
}

// Whatever status the caller passes in, the record is written as active. A code out of range
// returns with ok false and no text.
GravacaoConta RegravarConta(RegContaBancaria conta) {
  GravacaoConta r;
  if (!codigoValido(conta.CodInt)) return r;
  r.codigo = conta.CodInt;
  conta.Sit = kContaBancariaActiva;
  r.erro = gravar(kFicheiroContasBancarias, kRegContaBancaria, conta.CodInt, conta);
  r.ok = r.erro.isEmpty();
  return r;
}

namespace {

// Record n of the accounts written back with Sit 2 and its other bytes as read, while
// `ainda` says it still holds the account meant.
template <class P>
GravacaoConta anularRegisto(qint64 n, P&& ainda, const QString& recusa) {
  GravacaoConta r;
  const QString ficheiro = nome(kFicheiroContasBancarias);
  QByteArray bytes;
  {
    plat::RecordFile f(ficheiro, kRegContaBancaria.length(), plat::RecordFile::ReadOnly);
    if (n >= 1 && f.isOpen() && n <= f.count()) bytes = f.readRaw(n);
  }
  const RegContaBancaria c = kRegContaBancaria.decode(bytes);
  // The empty test comes first, so `ainda` is never asked about a record that was not read.
  if (bytes.isEmpty() || !ainda(c)) {
    r.erro = recusa;
    return r;
  }
  r.codigo = c.CodInt;
  RegContaBancaria anulada = c;
  anulada.Sit = kContaBancariaAnulada;
  // Only the status changes: whatever the other bytes hold goes back unchanged.
  r.erro = plat::writeRecordText(ficheiro, kRegContaBancaria.length(), n,
                                 plat::ComCampos(kRegContaBancaria, bytes, anulada, {"Sit"}));
  r.ok = r.erro.isEmpty();
  return r;
}

}  // namespace

// Any record with a code above 0 is accepted, even one already annulled. The refusal is empty, so
// the caller has to look at ok, not at the text.
GravacaoConta AnularConta(qint16 codInt) {
  if (!codigoValido(codInt)) return {};
  return anularRegisto(codInt, [](const RegContaBancaria& c) { return c.CodInt > 0; }, QString());
}

std::optional<ContaEncontrada> ProcurarContaActiva(const QString& numero) {
  std::optional<ContaEncontrada> achada;
  const plat::RecordView v(nome(kFicheiroContasBancarias), kRegContaBancaria.length());
  v.forEach([&](qint64 n, const char* p) {
    const RegContaBancaria c = kRegContaBancaria.decode(p);
    if (!c.conta() || c.NumeroConta != numero) return true;
    // The record number is kept beside the account because the annulment writes by position and
    // then checks that the same account is still there. The first active match in file order wins.
    achada = ContaEncontrada{n, c};
    return false;
  });
  return achada;
}

GravacaoConta AnularConta(const ContaEncontrada& e) {
  const QString recusa =
      QStringLiteral("A conta Nº %1 já não é uma conta activa no registo %2 de \"%3\": não foi anulada.")
          .arg(e.conta.NumeroConta, QString::number(e.registo), nome(kFicheiroContasBancarias));
  return anularRegisto(
      e.registo,
      [&](const RegContaBancaria& c) {
        return c.conta() && c.CodInt == e.conta.CodInt && c.NumeroConta == e.conta.NumeroConta;
      },
      recusa);
}

// ---- cards and cheque book ----

RegCartoesConta LerCartoes(qint16 codInt) {
  if (!codigoValido(codInt)) return {};
  return ler(kFicheiroCartoes, kRegCartoesConta, codInt);
}

QString GravarCartoes(qint16 codInt, RegCartoesConta cartoes) {
  if (!codigoValido(codInt)) return QStringLiteral("Conta inexistente.");
  // The code given decides, not the one in the record: CriarConta leaves CodInt at 0 in the cards,
  // and the first save here fills it in.
  cartoes.CodInt = codInt;
  return gravar(kFicheiroCartoes, kRegCartoesConta, codInt, cartoes);
}

RegNumCheques LerLivroCheques(qint16 codInt) {
  if (!codigoValido(codInt)) return {};
  return ler(kFicheiroLivrosCheques, kRegNumCheques, codInt);
}

QString GravarLivroCheques(qint16 codInt, const RegNumCheques& livro) {
  if (!codigoValido(codInt)) return QStringLiteral("Conta inexistente.");
  RegNumCheques r = livro;
  r.CodInt = codInt;
  return gravar(kFicheiroLivrosCheques, kRegNumCheques, codInt, r);
}

QString TextoNumeroCheque(double numero) { return plat::Format(numero, QString()); }

std::optional<double> LerNumeroCheque(const QString& texto) {
  const QString t = texto.trimmed();
  // Up to 15 digits: every such number is exact in the stored 8-byte float.
  if (t.isEmpty() || t.size() > 15) return std::nullopt;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  return t.toDouble();
}

std::optional<double> ContarCheques(const QString& primeiro, const QString& ultimo) {
  const std::optional<double> a = LerNumeroCheque(primeiro), b = LerNumeroCheque(ultimo);
  if (!a || !b) return std::nullopt;
  // Both ends count: 101 to 150 gives 50. A reversed range is not refused, so 150 to 101 gives
  // -48.
  return *b + 1 - *a;
}

LivroChequesDoPainel LerLivroChequesDoPainel(qint16 codInt, const QString& primeiro, const QString& ultimo) {
  LivroChequesDoPainel r;
  const std::optional<double> a = LerNumeroCheque(primeiro), b = LerNumeroCheque(ultimo);
  if (!a) {
    r.erro = QStringLiteral("O Nº do 1º Cheque tem de ser um número inteiro, de 0 em diante.");
    return r;
  }
  if (!b) {
    r.erro = QStringLiteral("O Nº do Último Cheque tem de ser um número inteiro, de 0 em diante.");
    return r;
  }
  r.ok = true;
  r.livro = {codInt, *a, *b};
  return r;
}

// ---- account types ----

std::vector<TipoConta> LerTiposConta() {
  std::vector<TipoConta> out;
  const plat::RecordView v(nome(kFicheiroTiposConta), kRegTipoConta.length());
  v.forEach([&](qint64 n, const char* p) {
    if (n > kTiposConta) return false;
    const RegTipoConta t = kRegTipoConta.decode(p);
    // A blank description hides the type. The entry is built from the record number, not from
    // Codigo: record 3 with "Prazo" reads "03 - Prazo", and NumeroDaEntradaTipo relies on those
    // two leading digits.
    if (!t.Descricao.trimmed().isEmpty())
      out.push_back({qint16(n), t.Descricao, plat::Format(double(n), QStringLiteral("00")) + QStringLiteral(" - ") +
                                                 t.Descricao.trimmed()});
    return true;
  });
  return out;
}

qint16 NumeroDaEntradaTipo(const QString& entrada) {
  bool ok = false;
  const double v = plat::parseNumber(entrada.left(2), &ok);
  // The range is tested before the cast to 16 bits. Text that does not start with a number gives
  // 0, the value for no type.
  if (!ok || v != std::floor(v) || v < -32768 || v > 32767) return 0;
  return qint16(v);
}

int IndiceTipoConta(const std::vector<TipoConta>& tipos, qint16 tipo) {
  for (size_t i = 0; i < tipos.size(); ++i)
    if (NumeroDaEntradaTipo(tipos[i].entrada) == tipo) return int(i);
  return -1;
}

qint16 TipoContaAGravar(const std::vector<TipoConta>& tipos, int escolhido, qint16 guardado) {
  // With nothing chosen the stored type is kept. If an account has type 7 and that description is
  // now blank, IndiceTipoConta gives -1 and 7 is saved again instead of being lost.
  if (escolhido < 0 || size_t(escolhido) >= tipos.size()) return guardado;
  return NumeroDaEntradaTipo(tipos[size_t(escolhido)].entrada);
}

// ---- colours ----

RegCoresBanco LerCoresBanco() {
  // A file without a whole record (older readers left it created empty) would print black
  // on black: the editor's design colours stand in.
  plat::RecordFile f(nome(kFicheiroCoresBanco), kRegCoresBanco.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen() || f.count() < 1) return CoresBancoPredefinidas();
  return f.read(kRegCoresBanco, 1);
}

RegCoresBanco CoresBancoPredefinidas() {
  // The values are matched to the fields of RegCoresBanco by position, so a change of order there
  // must be made here too; the fourth, white, is the fill of the data cells.
  return {double(0xDE9843), double(0xFEF7E0), double(0x800000), double(0xFFFFFF),
          double(0x800000), double(0x800000), double(0x800000)};
}

// ---- the developer operator ----

QString OperadorProgramador() { return plat::definicaoTexto(QStringLiteral("Operador/Programador")); }

bool EOperadorProgramador(const QString& legendaOperador) {
  const QString nomeProgramador = OperadorProgramador();
  // Every text contains the empty text, so without this test a missing setting would make any
  // operator count as the developer.
  if (nomeProgramador.isEmpty()) return false;
  return legendaOperador.toUpper().contains(nomeProgramador.toUpper());
}

}  // namespace banco
