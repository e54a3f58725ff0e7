/*
 * Keeps the fixed assets and their locations in two record files and works out depreciation from
 * an asset's value, life and year. Each call opens its file anew and nothing is cached, so a
 * caller sees what the file holds at that moment. Bulk reads go through lerTodos, while single
 * reads and writes use a RecordFile, with a record's number equal to its position. Failures come
 * back as message text rather than exceptions. Records are not removed: a write-off only changes
 * Estado.
 */
#include "assets/ficheiros/imoveis.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

#include "platform/dates.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/errosistema.h"

namespace imobilizado {

namespace {

QString falhaLeitura(const char* ficheiro, const QString& razao) {
  return plat::readFailureText(QString::fromLatin1(ficheiro), razao);
}

// Why a file that exists could not be read: the system's reason where opening it tells one.
QString razaoLeitura(const char* ficheiro) {
  // Opens the file a second time only to learn the system's reason. If this open succeeds, the
  // fault lay in the reading, so the general text is given.
  QFile f(plat::resolvePath(QString::fromLatin1(ficheiro)));
  if (!f.open(QIODevice::ReadOnly)) return plat::razaoFicheiro(f);
  return QStringLiteral("O ficheiro não pode ser lido até ao fim.");
}

bool existe(const char* ficheiro) { return QFileInfo::exists(plat::resolvePath(QString::fromLatin1(ficheiro))); }

// Reads every record of the file in one scan; a missing file gives none and no error.
template <class L, class R>
QString lerTodos(const char* ficheiro, const L& layout, std::vector<R>& destino) {
  // Tested before opening, so that a missing file counts as empty while one that exists but cannot
  // be read yields a message.
  if (!existe(ficheiro)) return {};
  const plat::RecordView v(QString::fromLatin1(ficheiro), layout.length());
  // Clamped at 0 because a negative count cast to size_t would ask for an enormous reservation.
  destino.reserve(size_t(std::max<qint64>(0, v.count())));
  if (!v.forEach([&](qint64, const char* p) { destino.push_back(layout.decode(p)); }))
    return falhaLeitura(ficheiro, razaoLeitura(ficheiro));
  return {};
}

QString falhaEscrita(const char* ficheiro, const plat::RecordFile& f) {
  return plat::writeFailureText(QString::fromLatin1(ficheiro), f.errorString());
}

// The year of a date text; nothing for a text that is no date.
std::optional<int> ano(const QString& data) {
  int y = 0, m = 0, d = 0;
  if (!plat::parseDateText(data, y, m, d)) return std::nullopt;
  return y;
}

// Rounds to two decimals with halves away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
double centimos(double v) { return plat::roundHalfAway(v, 2); }

}  // namespace

// ---- locations ------------------------------------------------------------------------------

QString TextoLocal(qint32 numero, const QString& nome) {
  QString t = QString::number(numero);
  // Pads a single digit only: 7 becomes "07", while 100 stays as it is and a negative number is
  // left alone.
  if (numero >= 0 && t.size() < 2) t.prepend(u'0');
  // The stored name without trailing blanks.
  qsizetype fim = nome.size();
  while (fim > 0 && nome.at(fim - 1) == u' ') --fim;
  return t + QStringLiteral(" - ") + nome.left(fim);
}

qint32 CodigoLocal(const QString& texto) {
  qsizetype i = 0;
  qint64 n = 0;
  // Stops at the first character that is not an ASCII digit, since isDigit() alone also accepts
  // digits of other scripts. "07 - Armazém" gives 7.
  while (i < texto.size() && texto.at(i).isDigit() && texto.at(i).unicode() < 128) {
    n = n * 10 + (texto.at(i).unicode() - '0');
    // Tested after each digit, so n stays far below the qint64 limit; 2147483648 already returns
    // 0.
    if (n > std::numeric_limits<qint32>::max()) return 0;
    ++i;
  }
  return qint32(n);
}

QString RestoTextoLocal(const QString& texto) {
  const qsizetype i = texto.indexOf(QStringLiteral(" - "));
  // Skips the blank and the dash but keeps the second blank. The first separator counts, so a name
  // that itself contains " - " stays whole. Without a separator the first four characters are
  // dropped, the length of "07 -".
  return i >= 0 ? texto.mid(i + 2) : texto.mid(4);
}

Locais LerLocais() {
  Locais r;
  std::vector<RegLocalImovel> todos;
  r.erro = lerTodos(kFicheiroLocais, kRegLocalImovel, todos);
  // Runs even when erro is set, so a caller must check erro before taking the list as complete.
  for (RegLocalImovel& l : todos)
    if (l.Estado == EstadoActivo) r.locais.push_back(std::move(l));
  return r;
}

QStringList TextosLocais(const std::vector<RegLocalImovel>& locais) {
  QStringList t;
  t.reserve(qsizetype(locais.size()));
  for (const RegLocalImovel& l : locais) t << TextoLocal(l.Numero, l.Nome);
  return t;
}

qint32 GravarLocal(qint32 numero, const QString& nome, QString* erro) {
  plat::RecordFile f(QString::fromLatin1(kFicheiroLocais), kRegLocalImovel.length());
  if (!f.isOpen()) {
    if (erro) *erro = falhaEscrita(kFicheiroLocais, f);
    return 0;
  }
  // A positive number rewrites that record; zero or a negative one takes the next free position.
  const qint32 n = numero > 0 ? numero : f.nextRecord();
  RegLocalImovel r;
  r.Numero = n;
  r.Nome = nome;
  r.Estado = EstadoActivo;
  if (n <= 0 || !f.write(kRegLocalImovel, n, r)) {
    if (erro) *erro = falhaEscrita(kFicheiroLocais, f);
    return 0;
  }
  if (erro) erro->clear();
  return n;
}

// ---- assets -------------------------------------------------------------------------------

Imoveis LerImoveis() {
  Imoveis r;
  r.erro = lerTodos(kFicheiroImoveis, kRegImovel, r.imoveis);
  return r;
}

bool LerImovel(qint32 n, RegImovel& r, QString* erro) {
  // Cleared first, so false with an empty *erro means there is no such record, and false with text
  // means the file could not be opened. In both cases r is left untouched.
  if (erro) erro->clear();
  if (n <= 0 || !existe(kFicheiroImoveis)) return false;
  const plat::RecordFile f(QString::fromLatin1(kFicheiroImoveis), kRegImovel.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen()) {
    if (erro) *erro = falhaLeitura(kFicheiroImoveis, f.errorString());
    return false;
  }
  if (n > f.count()) return false;
  r = f.read(kRegImovel, n);
  return true;
}

qint32 AcrescentarImovel(RegImovel r, QString* erro) {
  plat::RecordFile f(QString::fromLatin1(kFicheiroImoveis), kRegImovel.length());
  if (!f.isOpen()) {
    if (erro) *erro = falhaEscrita(kFicheiroImoveis, f);
    return 0;
  }
  const qint32 n = f.nextRecord();
  // r is the function's own copy, so stamping the number and state leaves the caller's record
  // unchanged.
  r.Numero = n;
  r.Estado = EstadoActivo;
  if (n <= 0 || !f.write(kRegImovel, n, r)) {
    if (erro) *erro = falhaEscrita(kFicheiroImoveis, f);
    return 0;
  }
  if (erro) erro->clear();
  return n;
}

bool RegravarImovel(qint32 n, RegImovel r, QString* erro) {
  if (erro) erro->clear();
  plat::RecordFile f(QString::fromLatin1(kFicheiroImoveis), kRegImovel.length());
  if (!f.isOpen()) {
    if (erro) *erro = falhaEscrita(kFicheiroImoveis, f);
    return false;
  }
  // A number outside the file returns false with *erro empty, unlike a failed write. The check
  // also keeps a rewrite from extending the file.
  if (n <= 0 || n > f.count()) return false;
  r.Numero = n;
  // The state passed in is ignored: rewriting a written-off asset puts it back in use.
  r.Estado = EstadoActivo;
  if (!f.write(kRegImovel, n, r)) {
    if (erro) *erro = falhaEscrita(kFicheiroImoveis, f);
    return false;
  }
  return true;
}

bool AbaterImovel(qint32 n, QString* erro) {
  if (erro) erro->clear();
  if (n <= 0 || !existe(kFicheiroImoveis)) return false;
  plat::RecordFile f(QString::fromLatin1(kFicheiroImoveis), kRegImovel.length());
  if (!f.isOpen()) {
    if (erro) *erro = falhaEscrita(kFicheiroImoveis, f);
    return false;
  }
  if (n > f.count()) return false;
  // The whole record is read and written back, so the other fields survive. A second write-off of
  // the same asset stops at the state test and writes nothing.
  RegImovel r = f.read(kRegImovel, n);
  if (r.Estado != EstadoActivo) return false;
  r.Estado = EstadoAbatido;
  if (!f.write(kRegImovel, n, r)) {
    if (erro) *erro = falhaEscrita(kFicheiroImoveis, f);
    return false;
  }
  return true;
}

// ---- depreciation -----------------------------------------------------------------------

Amortizacao RegraAmortizacao(double valor, int vida, const QString& dataAquisicao, const QDate& referencia) {
  Amortizacao a;
  if (!std::isfinite(valor)) valor = 0;
  const std::optional<int> y = ano(dataAquisicao);
  // Only the years are subtracted: bought on 31 December 2019, an asset is already 1 year old on 1
  // January 2020.
  a.idade = y && referencia.isValid() ? referencia.year() - *y : 0;
  // Rounded before it is multiplied by the age. 1000 over 3 years gives 333.33, so at age 2 the
  // accumulated figure is 666.66 and the current value 333.34.
  a.anual = vida < 1 ? 0 : centimos(valor / vida);
  a.actual = centimos(valor - a.idade * a.anual);
  a.acumulada = centimos(a.idade * a.anual);
  // Strictly greater, so the last year keeps the rounding remainder: in that example age 3 leaves
  // 0.01, and only age 4 gives 0 and 1000 accumulated.
  if (a.idade > vida) {
    a.actual = 0;
    a.acumulada = centimos(valor);
  }
  return a;
}

PrevisaoAmortizacao PreverAmortizacao(const QString& valor, const QString& vida, const QString& data,
                                      const QDate& hoje, const QString& anualMostrado) {
  PrevisaoAmortizacao p;
  const std::optional<int> y = ano(data);
  const int idade = y && hoje.isValid() ? hoje.year() - *y : 0;
  bool okValor = false, okVida = false;
  const double v = plat::parseTypedNumber(valor, &okValor);
  const double l = plat::parseTypedNumber(vida, &okVida);
  // The finite test also rejects a quotient that overflows. Value 1000 and life 4 give 250 a year,
  // hence 500 at age 2 and, with no end-of-life rule, -750 at age 7.
  if (okValor && okVida && l != 0 && std::isfinite(v / l)) {
    p.anualCalculado = true;
    p.anual = centimos(v / l);
  } else {
    bool okMostrado = false;
    // The shown figure is used but anualCalculado stays false, so the caller can tell it was not
    // recomputed. If it is no number either, both flags stay false.
    p.anual = plat::parseNumber(anualMostrado, &okMostrado);
    if (!okMostrado) return p;
  }
  if (okValor && std::isfinite(v - idade * p.anual)) {
    p.actualCalculado = true;
    p.actual = centimos(v - idade * p.anual);
  }
  return p;
}

}  // namespace imobilizado
