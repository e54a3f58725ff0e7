/*
 * Loads and saves the letter's texts as a file of ten fixed-length records: an integer for the
 * heading switch, then nine texts. Each record begins with a two-byte tag and a two-byte value,
 * which is the number itself or the text's length. camposTexto gives reader and writer the same
 * field order. Both return an empty string on success and a message on failure.
 */
#include "terceiros/ficheiros/defcarta.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/cp1252.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "terceiros/ficheiros/entidades.h"

namespace terceiros {

namespace {

constexpr int kRegistos = 10;
constexpr qint16 kTagInteiro = 2, kTagTexto = 8;
// The association's town, as the letter's place before the date.
const QString kLocalPredefinido = QStringLiteral("Ribeira de Baixo");

// Records 2..10 in file order, with the name a refusal gives.
template <class T>
struct CampoTexto {
  // Points into the DefCarta given to camposTexto, so that object must outlive the array.
  T* texto;
  const char* nome;
};
// T follows the constness of D: a const DefCarta yields pointers to const texts for saving, a
// mutable one yields pointers that loading can assign through.
template <class D, class T = std::remove_reference_t<decltype((std::declval<D&>().local))>>
std::array<CampoTexto<T>, 9> camposTexto(D& d) {
  // This order is the file's layout; moving an entry would make files already saved load into the
  // wrong fields.
  return {{{&d.local, "Localidade + Data"},
           {&d.assunto, "Assunto"},
           {&d.corpo[0], "1ª linha do texto"},
           {&d.corpo[1], "2ª linha do texto"},
           {&d.corpo[2], "3ª linha do texto"},
           {&d.fecho[0], "1ª linha de fecho"},
           {&d.fecho[1], "2ª linha de fecho"},
           {&d.fecho[2], "3ª linha de fecho"},
           {&d.fecho[3], "4ª linha de fecho"}}};
}

qint16 lerInt16(const char* p) { return qFromLittleEndian<qint16>(p); }

// Record n (1-based) of the file's bytes as a text; a record past the end, never written
// or of an unknown tag reads empty, and a length is never taken past the record.
QString textoRegisto(const QByteArray& b, int n) {
  const qsizetype o = qsizetype(n - 1) * kRegistoDefCarta;
  // The tag and the value must both be there before they are read.
  if (o + 4 > b.size()) return {};
  const char* p = b.constData() + o;
  const qint16 tag = lerInt16(p);
  if (tag == kTagInteiro) return QString::number(lerInt16(p + 2));
  if (tag != kTagTexto) return {};
  const qsizetype disponivel = std::min<qsizetype>(kMaximoTextoCarta, b.size() - o - 4);
  // The stored length is signed and may be wrong: a negative one becomes 0, and 40 with only 10
  // bytes left in the file becomes 10.
  const qsizetype len = std::clamp<qsizetype>(lerInt16(p + 2), 0, disponivel);
  return plat::cp1252::decode(p + 4, int(len));
}

qint16 inteiroRegisto(const QByteArray& b, int n) {
  const qsizetype o = qsizetype(n - 1) * kRegistoDefCarta;
  if (o + 4 > b.size()) return 0;
  const char* p = b.constData() + o;
  return lerInt16(p) == kTagInteiro ? lerInt16(p + 2) : 0;
}

QByteArray registo(qint16 tag, qint16 valor, const QByteArray& texto = {}) {
  // Zero-filled to the full record length, so that the next record falls on its own offset
  // whatever the text's size.
  QByteArray r(kRegistoDefCarta, '\0');
  qToLittleEndian<qint16>(tag, r.data());
  qToLittleEndian<qint16>(valor, r.data() + 2);
  // The copy does not check the size: the text has to fit after the four leading bytes, which is
  // why GravarDefCarta measures it first.
  if (!texto.isEmpty()) std::copy(texto.begin(), texto.end(), r.begin() + 4);
  return r;
}

}  // namespace

DefCarta DefCartaPredefinida() {
  DefCarta d;
  d.cabecalho = true;
  d.local = kLocalPredefinido;
  d.assunto = QStringLiteral("Assunto: Pedido de Liquidação");
  d.corpo = {QStringLiteral("     Vimos por este meio, solicitar a V.Exa(s) a Liquidação dos documentos abaixo "),
             QStringLiteral("discriminados:"), QString()};
  d.fecho = {QStringLiteral("Sem outro assunto de momento,"), QStringLiteral("De V.Exa(s)"),
             QStringLiteral("Atentamente"), QStringLiteral("A direcção")};
  return d;
}

QString LerDefCarta(const QString& ficheiro, DefCarta& d) {
  QFile f(plat::resolvePath(ficheiro));
  // A missing file is no error and leaves d untouched, so values the caller put there beforehand
  // stand.
  if (!f.exists()) return {};
  if (!f.open(QIODevice::ReadOnly)) return TextoFalhaLeitura(ficheiro, f.errorString());
  // Ten records at most: nothing past them is read.
  const QByteArray b = f.read(qint64(kRegistos) * kRegistoDefCarta);
  // A failed read can still return some bytes, so the error is checked before any field of d is
  // changed.
  if (f.error() != QFileDevice::NoError) return TextoFalhaLeitura(ficheiro, f.errorString());
  d.cabecalho = inteiroRegisto(b, 1) == 1;
  int n = 2;
  // Every text is assigned, so a file that exists but is short blanks the fields it lacks.
  for (const auto& c : camposTexto(d)) *c.texto = textoRegisto(b, n++);
  return {};
}

QString GravarDefCarta(const QString& ficheiro, const DefCarta& d) {
  QByteArray dados = registo(kTagInteiro, d.cabecalho ? 1 : 0);
  for (const auto& c : camposTexto(d)) {
    const QByteArray t = plat::cp1252::encode(*c.texto);
    // Measured in encoded bytes, as stored. A text too long returns before anything is written,
    // leaving the existing file as it was.
    if (t.size() > kMaximoTextoCarta)
      return QStringLiteral("O texto \"%1\" tem mais de %2 caracteres: o ficheiro \"%3\" não foi gravado.")
          .arg(QString::fromUtf8(c.nome))
          .arg(kMaximoTextoCarta)
          .arg(ficheiro);
    dados += registo(kTagTexto, qint16(t.size()), t);
  }
  QString razao;
  if (!plat::rewriteFile(ficheiro, dados, &razao)) return plat::writeFailureText(ficheiro, razao);
  return {};
}

}  // namespace terceiros
